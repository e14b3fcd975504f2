#include "database/snapshot/SqlAutomixerDataRepository.h"

#include "database/sqlite/IdentityProvider.h"

namespace Kestrune {
namespace Database {

SqlAutomixerDataRepository::SqlAutomixerDataRepository(ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<IdentityProvider>(SqlAutomixerData::createMappings().tableName, database))
{
}

SqlAutomixerDataRepository::~SqlAutomixerDataRepository() = default;

std::shared_ptr<SqlAutomixerData> SqlAutomixerDataRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, Kestrune::Core::IAutomixer* automixer) const
{
    // Nothing of the automixer is a key; its values reach the record through the copier.
    Q_UNUSED(automixer)
    return std::make_shared<SqlAutomixerData>(id, snapshotId);
}

} // namespace Database
} // namespace Kestrune
