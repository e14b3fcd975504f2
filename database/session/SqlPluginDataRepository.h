#pragma once

#include "core/session/IPluginDataRepository.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

#include <set>

namespace Kestrune {
namespace Database {

// Table PluginData: bytes per plug-in id. Read on "PluginThread", written from the GUI
// thread, so the list of stored ids is guarded.
class SqlPluginDataRepository : public SessionTableRepository, public Kestrune::Core::IPluginDataRepository
{
public:
    explicit SqlPluginDataRepository(ISessionDatabase* database);
    ~SqlPluginDataRepository() override;

    std::string loadPluginData(quint16 pluginId) override;
    void savePluginData(quint16 pluginId, const QByteArray& data) override;

protected:
    void registerStatements(IQueryRepository* queries) override;
    void clearCache() override;

private:
    // False when the ids could not be read.
    bool ensureLoaded();

    mutable QMutex m_mutex;
    bool m_loaded = false;
    std::set<quint16> m_pluginIds;
    std::atomic<quint64> m_insert{QueryId::None};
    std::atomic<quint64> m_update{QueryId::None};
};

} // namespace Database
} // namespace Kestrune
