/*
 * Makes the new row object for an effect in a snapshot, taking just the effect number from the
 * live effect and leaving the rest to SqlRepository.
 */
#include "database/snapshot/SqlEffectRepository.h"

#include "core/effects/IEffect.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// Ids are issued for the table named by the rows' own mapping, so the name is written once.
SqlEffectRepository::SqlEffectRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlEffectData::createMappings().tableName,
                                                                           database))
{
}

SqlEffectRepository::~SqlEffectRepository() = default;

std::shared_ptr<SqlEffectData> SqlEffectRepository::createDataItemFromEntity(unsigned long long id,
                                                                             unsigned long long snapshotId,
                                                                             KestruneCore::IEffect* effect) const
{
    // Without an effect the result is an empty pointer.
    if (!effect)
        return {};
    return std::make_shared<SqlEffectData>(id, snapshotId, effect->effectNumber());
}

} // namespace KestruneDatabase
