/*
 * Looks up records of table Scope by scope type, object type and object identifier, and creates a
 * record when the lookup misses. Both public loaders pass through loadOrCreate, which fills the
 * cache first, searches it under the mutex, and writes a row only for a record it has just added.
 * The vector holds the shared ownership while callers get weak pointers, so emptying it in
 * clearCache lets go of the records.
 */
#include "database/session/SqlScopeRepository.h"

#include "database/session/SqlLoadScope.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QMutexLocker>

#include <algorithm>

using namespace Kestrune::Database;
using KestruneCore::ScopeObjectType;
using KestruneCore::ScopeType;

namespace KestruneDatabase {

namespace {

const char* const kSelect = "SELECT * FROM Scope";
const char* const kInsert = "INSERT INTO Scope (id, scopeType, objectType, objectIdentifier, scopeEnabled) "
                            "VALUES (:id, :scopeType, :objectType, :objectIdentifier, :scopeEnabled)";
const char* const kUpdate = "UPDATE Scope SET scopeType = :scopeType, objectType = :objectType, objectIdentifier = "
                            ":objectIdentifier, scopeEnabled = :scopeEnabled WHERE id = :id";
// Matches the five placeholders of kInsert; kUpdate has the same five, since the id moves to its
// WHERE clause.
constexpr size_t kColumnCount = 5;

} // namespace

SqlScopeRepository::SqlScopeRepository(ISessionDatabase* database, std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "Scope")
{
    registerAsObserver();
}

SqlScopeRepository::~SqlScopeRepository() = default;

std::weak_ptr<KestruneCore::ILoadScope> SqlScopeRepository::loadSafeScope(ScopeObjectType objectType,
                                                                          quint64 objectIdentifier)
{
    return loadOrCreate(ScopeType::Safe, objectType, objectIdentifier);
}

std::weak_ptr<KestruneCore::ILoadScope> SqlScopeRepository::loadGlobalScope(ScopeObjectType objectType)
{
    // A global scope belongs to a kind of object and not to one object, so 0 fills the identifier
    // part of the key.
    return loadOrCreate(ScopeType::Global, objectType, 0);
}

void SqlScopeRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, kInsert);
    registerStatement(m_update, queries, QueryType::Update, kUpdate);
}

void SqlScopeRepository::clearCache()
{
    // Declared before the lock and therefore destroyed after it, so records released here run
    // their destructors with the mutex free.
    std::vector<std::shared_ptr<SqlLoadScope>> dropped;
    QMutexLocker lock(&m_mutex);
    dropped.swap(m_scopes);
    m_loaded = false;
}

std::weak_ptr<KestruneCore::ILoadScope> SqlScopeRepository::loadOrCreate(ScopeType scopeType,
                                                                         ScopeObjectType objectType,
                                                                         quint64 objectIdentifier)
{
    ensureLoaded();
    {
        QMutexLocker lock(&m_mutex);
        if (std::shared_ptr<SqlLoadScope> found = find(scopeType, objectType, objectIdentifier))
            return found;
    }
    // Taken with the mutex released. Without an identity nothing is cached or written, and the
    // caller gets an empty weak pointer.
    const std::optional<quint64> id = nextIdentity();
    if (!id)
        return {};
    auto created = std::make_shared<SqlLoadScope>(*id, scopeType, objectType, objectIdentifier);
    {
        QMutexLocker lock(&m_mutex);
        // Another thread may have added the same key while the mutex was free. Its record wins,
        // and the identity taken here goes unused.
        if (std::shared_ptr<SqlLoadScope> found = find(scopeType, objectType, objectIdentifier))
            return found;
        m_scopes.push_back(created);
    }
    // Records from the table get the same call in ensureLoaded, so later changes are handled alike
    // for both.
    writeChanges(created.get(), m_update, kColumnCount);
    writeRecord(m_insert, *created, kColumnCount);
    return created;
}

void SqlScopeRepository::ensureLoaded()
{
    loadOnce<QMutexLocker>(m_mutex, m_loaded, m_scopes, kSelect, [this](SqlLoadScope* record) { writeChanges(record, m_update, kColumnCount); });
}

std::shared_ptr<SqlLoadScope> SqlScopeRepository::find(ScopeType scopeType, ScopeObjectType objectType,
                                                       quint64 objectIdentifier) const
{
    const auto found = std::find_if(m_scopes.begin(), m_scopes.end(), [=](const std::shared_ptr<SqlLoadScope>& scope) {
        return scope->scopeType() == scopeType && scope->objectType() == objectType
            && scope->objectIdentifier() == objectIdentifier;
    });
    return found == m_scopes.end() ? nullptr : *found;
}

} // namespace KestruneDatabase
