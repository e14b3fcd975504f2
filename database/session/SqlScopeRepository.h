/*
 * Keeps one cached record for each key of scope type, object type and object identifier, backed by
 * a database table. The cache is filled on first use and emptied by clearCache, after which
 * records are looked up in the table again.
 */
#pragma once

#include "core/session/IScopeRepository.h"
#include "core/session/ScopeType.h"
#include "database/session/SessionTableRepository.h"

#include <QMutex>

namespace KestruneDatabase {

class SqlLoadScope;

// Table Scope: the recall scopes of every object safe and of every kind of object.
class SqlScopeRepository : public Kestrune::Database::SessionTableRepository, public KestruneCore::IScopeRepository
{
public:
    SqlScopeRepository(Kestrune::Database::ISessionDatabase* database,
                       std::unique_ptr<Kestrune::Database::IIdentityProvider> identities);
    ~SqlScopeRepository() override;

    // The weak pointer is empty if no identity was available for a new record. Lock it for each
    // use, as clearCache may drop the record in between.
    std::weak_ptr<KestruneCore::ILoadScope> loadSafeScope(KestruneCore::ScopeObjectType objectType,
                                                          quint64 objectIdentifier) override;
    std::weak_ptr<KestruneCore::ILoadScope> loadGlobalScope(KestruneCore::ScopeObjectType objectType) override;

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    std::weak_ptr<KestruneCore::ILoadScope> loadOrCreate(KestruneCore::ScopeType scopeType,
                                                         KestruneCore::ScopeObjectType objectType,
                                                         quint64 objectIdentifier);
    void ensureLoaded();
    // Under m_mutex.
    std::shared_ptr<SqlLoadScope> find(KestruneCore::ScopeType scopeType, KestruneCore::ScopeObjectType objectType,
                                       quint64 objectIdentifier) const;

    // Guards m_loaded and m_scopes, which have to change together.
    mutable QMutex m_mutex;
    bool m_loaded = false;
    std::vector<std::shared_ptr<SqlLoadScope>> m_scopes;
    // Atomic because loadOrCreate uses the statement ids after it has released m_mutex.
    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_update{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
