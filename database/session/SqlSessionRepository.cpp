/*
 * Loads, creates and caches the single session record, and builds its SQL from one list of
 * columns. Loading prefers the cached record and otherwise reads the table, keeping the result
 * only if the database file has not changed meanwhile. Creating replaces the cached record and
 * writes a row. Both paths pass the record through adopt, so that its later changes are written
 * with the update statement.
 */
#include "database/session/SqlSessionRepository.h"

#include "database/session/SqlSessionData.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>
#include <QThread>

namespace Kestrune {
namespace Database {

namespace {

const char* const kSelect = "SELECT * FROM Session";
// Has to equal the number of values SqlSessionData binds; a list shorter than this would leave
// null pointers at the end of the array.
constexpr size_t kColumnCount = 37;
// In the order SqlSessionData binds them.
const char* const kColumns[kColumnCount] = {
    "id", "defaultSnapshotNumber", "name", "fileUrl", "sampleRate", "syncSource", "surfaceBrightness",
    "overBridgeBrightness", "screenBrightness", "autoSaveOn", "crashRecovery", "auxesToFadersEnabled",
    "automixerWeightsOnFaders", "soloSelectsChannel", "soloAssignsAuxesToFaders", "soloOnChannelBusSetupSelect",
    "soloOpensCgSpill", "soloSoloesCgMembers", "controlGroupSpillPosition", "animateLayerChange",
    "doubleTapFlattensEqBand", "disableSnapshotButtons", "disableMasterMuteButton", "disableMasterFader",
    "globalTapTempo", "globalTapTempoEnabled", "masterFaderChannelType", "masterFaderChannelNumber",
    "gpiSnapshotTrigger", "attack", "release", "peakHold", "oversTimeout", "exoMadiTransmitModePort1",
    "exoMadiTransmitModePort2", "exoV2424CardOperationModePort1", "exoV2424CardOperationModePort2"};

// Builds both lists in one pass so that names and placeholders stay in step: the first two columns
// give "id, defaultSnapshotNumber" and ":id, :defaultSnapshotNumber".
std::string insertStatement()
{
    std::string names;
    std::string values;
    for (const char* column : kColumns) {
        names += names.empty() ? "" : ", ";
        values += values.empty() ? "" : ", ";
        names += column;
        values += std::string(":") + column;
    }
    return "INSERT INTO Session (" + names + ") VALUES (" + values + ")";
}

std::string updateStatement()
{
    std::string assignments;
    // Starts at 1 to leave out the id, which belongs in the WHERE clause. The id must therefore
    // stay first in kColumns.
    for (size_t i = 1; i < kColumnCount; ++i) {
        assignments += assignments.empty() ? "" : ", ";
        assignments += std::string(kColumns[i]) + " = :" + kColumns[i];
    }
    return "UPDATE Session SET " + assignments + " WHERE id = :id";
}

} // namespace

SqlSessionRepository::SqlSessionRepository(ISessionDatabase* database)
    : SessionTableRepository(database, nullptr, "Session")
{
    registerAsObserver();
}

SqlSessionRepository::~SqlSessionRepository() = default;

std::weak_ptr<Kestrune::Core::ISessionData> SqlSessionRepository::loadSessionData()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_data)
            return m_data;
    }
    // Taken before the read, so that a change of file during the read shows up in the comparison
    // below.
    const quint64 generation = fileGeneration();
    QThread* caller = QThread::currentThread();
    std::shared_ptr<KestruneDatabase::SqlSessionData> stored;
    const bool loaded = loadRows(kSelect, [&stored, caller](const SqLiteRow& row) {
        // Keeps the first row and ignores further ones.
        if (stored)
            return;
        stored = std::make_shared<KestruneDatabase::SqlSessionData>(row);
        // A QObject belongs to the thread that creates it and can be moved only from there, so the
        // move happens inside the row callback, whichever thread runs it.
        stored->moveToThread(caller);
    });
    if (!loaded || !stored)
        return {};
    QMutexLocker lock(&m_mutex);
    // Another thread may have cached a record first, which then wins. If the generation differs,
    // the row came from the previous file and is dropped; with nothing cached, the result is an
    // empty weak pointer.
    if (!m_data && generation == fileGeneration())
        m_data = adopt(stored);
    return m_data;
}

std::weak_ptr<Kestrune::Core::ISessionData> SqlSessionRepository::createSessionData(const QString& name)
{
    auto data = std::make_shared<KestruneDatabase::SqlSessionData>(KestruneDatabase::SqlSessionData::SessionRowId, name);
    {
        QMutexLocker lock(&m_mutex);
        m_data = adopt(data);
    }
    writeRecord(m_insert, *data, kColumnCount);
    return data;
}

void SqlSessionRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, insertStatement());
    registerStatement(m_update, queries, QueryType::Update, updateStatement());
}

void SqlSessionRepository::clearCache()
{
    // Outlives the lock, so the record is destroyed after the mutex is released.
    std::shared_ptr<KestruneDatabase::SqlSessionData> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_data);
}

std::shared_ptr<KestruneDatabase::SqlSessionData>
SqlSessionRepository::adopt(std::shared_ptr<KestruneDatabase::SqlSessionData> data)
{
    writeChanges(data.get(), m_update, kColumnCount);
    return data;
}

} // namespace Database
} // namespace Kestrune
