/*
 * Keeps the gangs of the session in a list and passes each creation and deletion on to the Gang
 * table. Listing and creating first make sure the table has been read. The list is changed under
 * m_mutex, while the statements are written after the mutex is released. The list holds the owning
 * pointers and callers get weak ones, so a gang can vanish for them once it is deleted or the
 * cache is cleared.
 */
#include "database/session/SqlGangRepository.h"

#include "database/session/SqlGangData.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>

#include <algorithm>

using namespace Kestrune::Database;

namespace KestruneDatabase {

namespace {

const char* const kSelect = "SELECT * FROM Gang";
const char* const kInsert = "INSERT INTO Gang (id, gangType, color) VALUES (:id, :gangType, :color)";
const char* const kDelete = "DELETE FROM Gang WHERE id = :id";

} // namespace

SqlGangRepository::SqlGangRepository(ISessionDatabase* database, std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "Gang")
{
    // In the constructor body the members and this class's overrides are in place, so a callback
    // during registration would find them ready.
    registerAsObserver();
}

SqlGangRepository::~SqlGangRepository() = default;

std::vector<std::weak_ptr<KestruneCore::IGangData>> SqlGangRepository::loadAllGangs()
{
    ensureLoaded();
    QMutexLocker lock(&m_mutex);
    return {m_gangs.begin(), m_gangs.end()};
}

std::weak_ptr<KestruneCore::IGangData> SqlGangRepository::createGang(KestruneCore::GangType gangType,
                                                                     const QString& color)
{
    ensureLoaded();
    const std::optional<quint64> id = nextIdentity();
    // Without an id nothing is cached or written, and the caller gets an empty pointer.
    if (!id)
        return {};
    auto gang = std::make_shared<SqlGangData>(*id, gangType, color);
    {
        QMutexLocker lock(&m_mutex);
        m_gangs.push_back(gang);
    }
    // The 3 matches the number of values bound below, one for each placeholder in kInsert.
    SqlQueryParameters parameters(*id, 3);
    parameters.bind<unsigned long long>(":id", *id);
    parameters.bind(":gangType", gangType);
    parameters.bind<QString>(":color", color);
    write(m_insert, std::move(parameters));
    return gang;
}

void SqlGangRepository::deleteGang(quint64 id)
{
    // Declared outside the locked block so that the record outlives the lock: if this is the last
    // reference, it is destroyed after the mutex is released.
    std::shared_ptr<SqlGangData> removed;
    {
        QMutexLocker lock(&m_mutex);
        const auto found = std::find_if(m_gangs.begin(), m_gangs.end(),
                                        [id](const std::shared_ptr<SqlGangData>& gang) { return gang->id() == id; });
        if (found == m_gangs.end())
            return;
        removed = *found;
        m_gangs.erase(found);
    }
    SqlQueryParameters parameters(id, 1);
    parameters.bind<unsigned long long>(":id", id);
    write(m_delete, std::move(parameters));
}

void SqlGangRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_delete, queries, QueryType::Delete, kDelete);
}

void SqlGangRepository::clearCache()
{
    // Declared before the lock, hence destroyed after it: the old records go away with the mutex
    // already free.
    std::vector<std::shared_ptr<SqlGangData>> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_gangs);
    m_loaded = false;
}

void SqlGangRepository::ensureLoaded()
{
    // Gang records never change, so nothing is followed.
    loadOnce<QMutexLocker>(m_mutex, m_loaded, m_gangs, kSelect, [](SqlGangData*) {});
}

} // namespace KestruneDatabase
