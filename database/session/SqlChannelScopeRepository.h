#pragma once

#include "core/session/IChannelScopeRepository.h"
#include "core/session/ScopeType.h"
#include "database/session/SessionTableRepository.h"

#include <QReadWriteLock>

#include <unordered_map>

namespace KestruneDatabase {

class SqlChannelLoadScopeData;

// Table ChannelLoadScope: the recall flags of every channel safe and of every kind of
// channel. Looked up by recall workers and the GUI thread at once, under a read-write lock.
class SqlChannelScopeRepository : public Kestrune::Database::SessionTableRepository,
                                  public KestruneCore::IChannelScopeRepository
{
public:
    SqlChannelScopeRepository(Kestrune::Database::ISessionDatabase* database,
                              std::unique_ptr<Kestrune::Database::IIdentityProvider> identities);
    ~SqlChannelScopeRepository() override;

    std::weak_ptr<KestruneCore::IChannelLoadScopeData> loadChannelSafeScope(KestruneCore::ScopeChannelType channelType,
                                                                             quint16 channelNumber) override;
    std::weak_ptr<KestruneCore::IChannelLoadScopeData> loadChannelGlobalScope(
        KestruneCore::ScopeChannelType channelType) override;

protected:
    void registerStatements(Kestrune::Database::IQueryRepository* queries) override;
    void clearCache() override;

private:
    std::weak_ptr<KestruneCore::IChannelLoadScopeData> loadOrCreate(KestruneCore::ScopeType scopeType,
                                                                     KestruneCore::ScopeChannelType channelType,
                                                                     quint16 channelNumber);
    void ensureLoaded();
    // Under the lock.
    std::shared_ptr<SqlChannelLoadScopeData> find(KestruneCore::ScopeType scopeType,
                                                  KestruneCore::ScopeChannelType channelType,
                                                  quint16 channelNumber) const;
    // Under the write lock.
    void indexScopes();

    mutable QReadWriteLock m_lock;
    bool m_loaded = false;
    std::vector<std::shared_ptr<SqlChannelLoadScopeData>> m_scopes;
    // Every recall asks for the scopes of every channel, many times over: the first record of
    // each (scope, channel type, number) in m_scopes, valid while m_indexedScopes is its size.
    std::unordered_map<quint64, std::shared_ptr<SqlChannelLoadScopeData>> m_index;
    size_t m_indexedScopes = 0;
    std::atomic<quint64> m_insert{Kestrune::Database::QueryId::None};
    std::atomic<quint64> m_update{Kestrune::Database::QueryId::None};
};

} // namespace KestruneDatabase
