#pragma once

#include "core/loading/IEffectData.h"
#include "database/snapshot/SqlEffectData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IEffect;
}

namespace KestruneDatabase {

// The per-snapshot store of the effects rack, table "Effect".
class SqlEffectRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IEffect, KestruneCore::IEffectData, SqlEffectData>
{
public:
    // The database must outlive the repository.
    explicit SqlEffectRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlEffectRepository() override;

protected:
    std::shared_ptr<SqlEffectData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                            KestruneCore::IEffect* effect) const override;
};

} // namespace KestruneDatabase
