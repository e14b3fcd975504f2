#pragma once

#include "core/session/IPresetRepository.h"
#include "database/session/SessionTableRepository.h"

namespace Kestrune {
namespace Database {

// Table Preset. It holds nothing between calls, so a file change only renews its
// statements. The composition root registers it with the database.
class SqlPresetRepository : public SessionTableRepository, public Kestrune::Core::IPresetRepository
{
public:
    SqlPresetRepository(ISessionDatabase* database, std::unique_ptr<IIdentityProvider> identities);
    ~SqlPresetRepository() override;

    quint64 createPreset(const Kestrune::Core::PresetData& preset, const QByteArray& data) override;
    void removePreset(quint64 id) override;
    std::map<quint64, Kestrune::Core::PresetData> loadAllPresets() override;
    QByteArray loadPresetData(quint64 id) override;
    bool update(quint64 id, const Kestrune::Core::PresetData& preset) override;

protected:
    void registerStatements(IQueryRepository* queries) override;
    void clearCache() override;

private:
    std::atomic<quint64> m_insert{QueryId::None};
    std::atomic<quint64> m_update{QueryId::None};
    std::atomic<quint64> m_delete{QueryId::None};
};

} // namespace Database
} // namespace Kestrune
