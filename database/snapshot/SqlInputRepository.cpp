/*
 * Sets up the store for input rows and builds a new SqlInputData from an IInput.
 */
#include "database/snapshot/SqlInputRepository.h"

#include "core/processing/IInput.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

namespace {
const char* const kTable = "Input";
} // namespace

// The identity provider is created here for this one table, whereas the dynamics stores are handed
// a provider they share.
SqlInputRepository::SqlInputRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(), std::make_shared<Kestrune::Database::IdentityProvider>(kTable, database))
{
}

SqlInputRepository::~SqlInputRepository() = default;

// Takes just the two channel keys from the input; the settings keep the defaults declared in
// SqlInputData. A null input gives an empty pointer, so the result has to be checked.
std::shared_ptr<SqlInputData> SqlInputRepository::createDataItemFromEntity(unsigned long long id,
                                                                           unsigned long long snapshotId,
                                                                           KestruneCore::IInput* input) const
{
    if (!input)
        return {};
    const quint16 channelNumber = input->channelNumber();
    const KestruneCore::ChannelType channelType = input->channelType();
    return std::make_shared<SqlInputData>(id, snapshotId, channelNumber, channelType);
}

} // namespace KestruneDatabase
