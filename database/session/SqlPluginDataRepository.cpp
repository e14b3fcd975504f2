/*
 * Stores one block of bytes per plug-in but keeps just the ids of the stored plug-ins in memory;
 * the bytes are read from the table on each request. The id set spares a query for a plug-in
 * without data and decides between insert and update when saving. It is filled on first use and
 * emptied by clearCache.
 */
#include "database/session/SqlPluginDataRepository.h"

#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/SqLiteRow.h"

#include <QDebug>
#include <QMutexLocker>

#include <exception>

namespace Kestrune {
namespace Database {

namespace {

const char* const kSelectIds = "SELECT pluginId FROM PluginData";
// Only the integer id is appended.
const char* const kSelectData = "SELECT data FROM PluginData WHERE pluginId = ";
const char* const kInsert = "INSERT INTO PluginData (pluginId, data) VALUES (:pluginId, :data)";
const char* const kUpdate = "UPDATE PluginData SET data = :data WHERE pluginId = :pluginId";

} // namespace

SqlPluginDataRepository::SqlPluginDataRepository(ISessionDatabase* database)
    : SessionTableRepository(database, nullptr, "PluginData")
{
    registerAsObserver();
}

SqlPluginDataRepository::~SqlPluginDataRepository() = default;

std::string SqlPluginDataRepository::loadPluginData(quint16 pluginId)
{
    ensureLoaded();
    {
        QMutexLocker lock(&m_mutex);
        // A plug-in without a stored row gives an empty string, with no query for its data.
        if (m_pluginIds.count(pluginId) == 0)
            return {};
    }
    std::string data;
    // The callback writes into the local string, so get() has to wait for the load before the
    // method returns; a failure surfaces there as an exception.
    try {
        database()
            ->load(kSelectData + std::to_string(pluginId),
                   [&data](const SqLiteRow& row) { data = row.value<std::string>("data"); }, [] {})
            .get();
    } catch (const std::exception& error) {
        qCritical().noquote() << QStringLiteral("Unable to load plugin data. Exception was: %1")
                                     .arg(QString::fromUtf8(error.what()));
        return {};
    }
    return data;
}

void SqlPluginDataRepository::savePluginData(quint16 pluginId, const QByteArray& data)
{
    // Both checks come before the id is noted. An id noted without its row being written would
    // make the next save choose an update that matches no row.
    if (!canWrite(m_insert) || !ensureLoaded())
        return;
    bool known = false;
    {
        QMutexLocker lock(&m_mutex);
        // insert reports whether the id was new: the first save for plug-in 7 yields known = false
        // and an insert, the next one an update. Test and entry share one lock, so two saves
        // cannot both take the id for new.
        known = !m_pluginIds.insert(pluginId).second;
    }
    SqlQueryParameters parameters(pluginId, 2);
    parameters.bind<unsigned short>(":pluginId", pluginId);
    parameters.bind<QByteArray>(":data", data);
    write(known ? m_update : m_insert, std::move(parameters));
}

void SqlPluginDataRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
}

void SqlPluginDataRepository::clearCache()
{
    QMutexLocker lock(&m_mutex);
    m_pluginIds.clear();
    m_loaded = false;
}

bool SqlPluginDataRepository::ensureLoaded()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_loaded)
            return true;
    }
    // Taken before the read, to tell afterwards whether the rows still belong to the current file.
    const quint64 generation = fileGeneration();
    std::set<quint16> stored;
    if (!loadRows(kSelectIds, [&stored](const SqLiteRow& row) { stored.insert(row.value<unsigned short>("pluginId")); }))
        return false;
    QMutexLocker lock(&m_mutex);
    // The mutex was free during the read, so another thread may have finished loading meanwhile;
    // its result is kept.
    if (m_loaded)
        return true;
    // The generation moved on during the read, so the ids may come from the earlier file. They are
    // dropped and m_loaded stays false, which lets a later call read again.
    if (generation != fileGeneration())
        return false;
    m_pluginIds.insert(stored.begin(), stored.end());
    m_loaded = true;
    return true;
}

} // namespace Database
} // namespace Kestrune
