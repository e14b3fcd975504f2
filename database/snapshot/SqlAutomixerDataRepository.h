#pragma once

#include "core/loading/IAutomixerData.h"
#include "database/snapshot/SqlAutomixerData.h"
#include "database/snapshot/SqlRepository.h"

namespace Kestrune::Core {
class IAutomixer;
}

namespace Kestrune {
namespace Database {

// The per-snapshot store of the automixer, table "Automixer".
class SqlAutomixerDataRepository
    : public SqlRepository<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData, SqlAutomixerData>
{
public:
    // The database must outlive the repository.
    explicit SqlAutomixerDataRepository(ISessionDatabase* database);
    ~SqlAutomixerDataRepository() override;

protected:
    std::shared_ptr<SqlAutomixerData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                               Kestrune::Core::IAutomixer* automixer) const override;
};

} // namespace Database
} // namespace Kestrune
