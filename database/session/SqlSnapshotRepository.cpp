/*
 * Keeps the rows of table Snapshot as shared objects in memory and sends changes to the database
 * as registered statements. Public calls first go through ensureLoaded(), then work on m_snapshots
 * under m_mutex, and issue their writes after releasing it. New records, ordinary or reserved, all
 * pass through store(). Callers receive weak pointers, so the list decides how long a record lives
 * unless someone holds a locked copy.
 */
#include "database/session/SqlSnapshotRepository.h"

#include "core/session/ISnapshotDataProvider.h"
#include "database/session/SqlSnapshotData.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>

#include <algorithm>

using namespace Kestrune::Database;

namespace KestruneDatabase {

namespace {

const char* const kSelect = "SELECT * FROM Snapshot";
const char* const kInsert = "INSERT INTO Snapshot (id, number, name, note, hasUnsavedChanges, gpoSnapshotBehaviour) "
                            "VALUES (:id, :number, :name, :note, :hasUnsavedChanges, :gpoSnapshotBehaviour)";
const char* const kUpdate = "UPDATE Snapshot SET number = :number, name = :name, note = :note, "
                            "hasUnsavedChanges = :hasUnsavedChanges, gpoSnapshotBehaviour = :gpoSnapshotBehaviour "
                            "WHERE id = :id";
const char* const kDelete = "DELETE FROM Snapshot WHERE id = :id";
// Matches the six values that SqlSnapshotData::bindValues() binds; a new column has to be added
// there, in kInsert, in kUpdate and here.
constexpr size_t kColumnCount = 6;

// The two reserved records sit in the same table and list as the ordinary ones, and their fixed
// ids are what tells them apart.
bool isReserved(quint64 id)
{
    return id == KestruneCore::ISnapshotRepository::CrashRecoverySnapshotId
        || id == KestruneCore::ISnapshotRepository::SessionSnapshotId;
}

} // namespace

SqlSnapshotRepository::SqlSnapshotRepository(ISessionDatabase* database, std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "Snapshot")
{
    registerAsObserver();
}

SqlSnapshotRepository::~SqlSnapshotRepository() = default;

void SqlSnapshotRepository::ensureCrashRecoverySnapshotExists()
{
    ensureReservedSnapshotExists(CrashRecoverySnapshotId, CrashRecoverySnapshotNumber);
}

void SqlSnapshotRepository::ensureSessionSnapshotExists()
{
    ensureReservedSnapshotExists(SessionSnapshotId, SessionSnapshotNumber);
}

std::vector<std::weak_ptr<KestruneCore::ISnapshotData>> SqlSnapshotRepository::loadAllSnapshots()
{
    ensureLoaded();
    // Insert New then takes its id without waiting for a file another program may hold.
    readAheadIdentities();
    std::vector<std::weak_ptr<KestruneCore::ISnapshotData>> snapshots;
    QMutexLocker lock(&m_mutex);
    for (const std::shared_ptr<SqlSnapshotData>& snapshot : m_snapshots) {
        if (!isReserved(snapshot->id()))
            snapshots.push_back(snapshot);
    }
    return snapshots;
}

// Returns an empty pointer, with nothing stored, when no identity can be had. The number has to
// fit 16 bits, as the cast keeps just the low ones: 65537 would become 1.
std::weak_ptr<KestruneCore::ISnapshotData> SqlSnapshotRepository::createSnapshotData(
    int number, KestruneCore::ISnapshotDataProvider* provider)
{
    ensureLoaded();
    const std::optional<quint64> id = nextIdentity();
    if (!id)
        return {};
    auto data = std::make_shared<SqlSnapshotData>(*id, static_cast<quint16>(number));
    // The provider fills the record before store() has its changes followed, so these first values
    // travel with the INSERT instead of causing updates.
    if (provider)
        provider->setDataValues(data.get());
    store(data);
    return data;
}

// An id that is not in the list ends the call without a DELETE.
void SqlSnapshotRepository::deleteSnapshot(quint64 id)
{
    ensureLoaded();
    // Declared outside the locked block to keep the record alive past the erase; if this is the
    // last reference, it is destroyed after the mutex is released.
    std::shared_ptr<SqlSnapshotData> removed;
    {
        QMutexLocker lock(&m_mutex);
        const auto found = std::find_if(m_snapshots.begin(), m_snapshots.end(),
                                        [id](const std::shared_ptr<SqlSnapshotData>& data) { return data->id() == id; });
        if (found == m_snapshots.end())
            return;
        removed = *found;
        m_snapshots.erase(found);
    }
    SqlQueryParameters parameters(id, 1);
    parameters.bind<unsigned long long>(":id", id);
    write(m_delete, std::move(parameters));
}

void SqlSnapshotRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
    registerStatement(m_delete, queries, QueryType::Delete, kDelete);
}

void SqlSnapshotRepository::clearCache()
{
    // Declared before the lock, so it is destroyed after it: the old records are freed once the
    // mutex is open again.
    std::vector<std::shared_ptr<SqlSnapshotData>> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_snapshots);
    m_loaded = false;
}

void SqlSnapshotRepository::ensureLoaded()
{
    loadOnce<QMutexLocker>(m_mutex, m_loaded, m_snapshots, kSelect, [this](SqlSnapshotData* record) { writeChanges(record, m_update, kColumnCount); });
}

// Repeated calls leave an existing record and its values alone, because just the id is checked.
// The inner block releases the mutex before store(), which locks it again.
void SqlSnapshotRepository::ensureReservedSnapshotExists(quint64 id, quint16 number)
{
    ensureLoaded();
    {
        QMutexLocker lock(&m_mutex);
        if (std::any_of(m_snapshots.begin(), m_snapshots.end(),
                        [id](const std::shared_ptr<SqlSnapshotData>& data) { return data->id() == id; }))
            return;
    }
    store(std::make_shared<SqlSnapshotData>(id, number));
}

void SqlSnapshotRepository::store(const std::shared_ptr<SqlSnapshotData>& data)
{
    // Done before the record enters the list, so a change by someone who finds it there is already
    // followed.
    writeChanges(data.get(), m_update, kColumnCount);
    {
        QMutexLocker lock(&m_mutex);
        m_snapshots.push_back(data);
    }
    writeRecord(m_insert, *data, kColumnCount);
}

} // namespace KestruneDatabase
