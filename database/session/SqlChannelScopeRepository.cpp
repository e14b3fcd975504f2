/*
 * Finds the load scope of a channel, or creates and stores it on first request. A request searches
 * under the read lock, then loads the table, indexes it under the write lock and searches again,
 * and only then draws an id and adds a new record. List and index share ownership of the records,
 * and the index counts as complete only while m_indexedScopes equals the list's size. No lock is
 * held while waiting for the database.
 */
#include "database/session/SqlChannelScopeRepository.h"

#include "database/session/SqlChannelLoadScopeData.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteRow.h"

#include <QReadLocker>
#include <QWriteLocker>

#include <algorithm>

using namespace Kestrune::Database;
using KestruneCore::ScopeChannelType;
using KestruneCore::ScopeType;

namespace KestruneDatabase {

namespace {

const char* const kSelect = "SELECT * FROM ChannelLoadScope";
// The 4 stands for id, scopeType, channelType and channelNumber; 21 flags make 25.
constexpr size_t kColumnCount = 4 + KestruneCore::IChannelLoadScopeData::FlagCount;

quint64 scopeKey(ScopeType scopeType, ScopeChannelType channelType, quint16 channelNumber)
{
    // Scope type takes bits 32 and up, channel type bits 16 to 31, channel number bits 0 to 15: 1,
    // 2 and 5 give 4294967296 + 131072 + 5 = 4295098373. The widening to quint64 must come before
    // the shifts, and channel types must fit 16 bits or two keys could coincide.
    return (quint64(quint32(scopeType)) << 32) | (quint64(quint16(channelType)) << 16) | channelNumber;
}

std::string insertStatement()
{
    // Names and placeholders grow in the same loop, so they stay in step with each other and with
    // bindValues.
    std::string names = "id, scopeType, channelType, channelNumber";
    std::string values = ":id, :scopeType, :channelType, :channelNumber";
    for (const char* column : SqlChannelLoadScopeData::flagColumns()) {
        names += std::string(", ") + column;
        values += std::string(", :") + column;
    }
    return "INSERT INTO ChannelLoadScope (" + names + ") VALUES (" + values + ")";
}

std::string updateStatement()
{
    // Starts without id, which only selects the row.
    std::string assignments = "scopeType = :scopeType, channelType = :channelType, channelNumber = :channelNumber";
    for (const char* column : SqlChannelLoadScopeData::flagColumns())
        assignments += std::string(", ") + column + " = :" + column;
    return "UPDATE ChannelLoadScope SET " + assignments + " WHERE id = :id";
}

} // namespace

SqlChannelScopeRepository::SqlChannelScopeRepository(ISessionDatabase* database,
                                                     std::unique_ptr<IIdentityProvider> identities)
    : SessionTableRepository(database, std::move(identities), "ChannelLoadScope")
{
    registerAsObserver();
}

SqlChannelScopeRepository::~SqlChannelScopeRepository() = default;

std::weak_ptr<KestruneCore::IChannelLoadScopeData> SqlChannelScopeRepository::loadChannelSafeScope(
    ScopeChannelType channelType, quint16 channelNumber)
{
    return loadOrCreate(ScopeType::Safe, channelType, channelNumber);
}

std::weak_ptr<KestruneCore::IChannelLoadScopeData> SqlChannelScopeRepository::loadChannelGlobalScope(
    ScopeChannelType channelType)
{
    // Channel number 0 makes every request for a channel type meet the same record.
    return loadOrCreate(ScopeType::Global, channelType, 0);
}

void SqlChannelScopeRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, insertStatement());
    registerStatement(m_update, queries, QueryType::Update, updateStatement());
}

void SqlChannelScopeRepository::clearCache()
{
    // Both are declared before the lock and destroyed after its release, so the records die
    // without holding up readers.
    std::vector<std::shared_ptr<SqlChannelLoadScopeData>> dropped;
    std::unordered_map<quint64, std::shared_ptr<SqlChannelLoadScopeData>> droppedIndex;
    QWriteLocker lock(&m_lock);
    dropped.swap(m_scopes);
    droppedIndex.swap(m_index);
    m_indexedScopes = 0;
    m_loaded = false;
}

std::weak_ptr<KestruneCore::IChannelLoadScopeData> SqlChannelScopeRepository::loadOrCreate(
    ScopeType scopeType, ScopeChannelType channelType, quint16 channelNumber)
{
    {
        QReadLocker lock(&m_lock);
        // Before the load the list may lack stored records, so it is not searched yet.
        if (m_loaded) {
            if (std::shared_ptr<SqlChannelLoadScopeData> found = find(scopeType, channelType, channelNumber))
                return found;
        }
    }
    // Called without the lock: it waits for the database thread, which itself takes m_lock in
    // clearCache, so holding it here could block both for good.
    ensureLoaded();
    {
        // A write lock, since indexScopes may rebuild the map.
        QWriteLocker lock(&m_lock);
        indexScopes();
        if (std::shared_ptr<SqlChannelLoadScopeData> found = find(scopeType, channelType, channelNumber))
            return found;
    }
    // The id is drawn outside the lock: drawing it may wait for the database thread.
    const std::optional<quint64> id = nextIdentity();
    if (!id)
        return {};
    auto created = std::make_shared<SqlChannelLoadScopeData>(*id, scopeType, channelType, channelNumber);
    {
        QWriteLocker lock(&m_lock);
        // Another thread may have made it meanwhile; its record wins and this id stays unused.
        if (std::shared_ptr<SqlChannelLoadScopeData> found = find(scopeType, channelType, channelNumber))
            return found;
        // Must be asked before push_back changes the size. With 10 of 10 indexed, the record joins
        // both and the count becomes 11; with 8 of 10, the index stays behind and find goes
        // through the list.
        const bool indexed = m_indexedScopes == m_scopes.size();
        m_scopes.push_back(created);
        if (indexed) {
            m_index.emplace(scopeKey(scopeType, channelType, channelNumber), created);
            m_indexedScopes = m_scopes.size();
        }
    }
    writeChanges(created.get(), m_update, kColumnCount);
    // Reached only by the thread whose record entered the list, so a scope requested by two
    // threads at once is inserted once.
    writeRecord(m_insert, *created, kColumnCount);
    return created;
}

void SqlChannelScopeRepository::ensureLoaded()
{
    loadOnce<QWriteLocker>(m_lock, m_loaded, m_scopes, kSelect,
                           [this](SqlChannelLoadScopeData* record) { writeChanges(record, m_update, kColumnCount); });
}

// The caller must hold m_lock, at least for reading. Either path gives the first matching record
// of the list.
std::shared_ptr<SqlChannelLoadScopeData> SqlChannelScopeRepository::find(ScopeType scopeType,
                                                                         ScopeChannelType channelType,
                                                                         quint16 channelNumber) const
{
    if (m_indexedScopes == m_scopes.size()) {
        const auto indexed = m_index.find(scopeKey(scopeType, channelType, channelNumber));
        return indexed == m_index.end() ? nullptr : indexed->second;
    }
    // Until the index is built again after a load, the list is searched.
    const auto found = std::find_if(m_scopes.begin(), m_scopes.end(),
                                    [=](const std::shared_ptr<SqlChannelLoadScopeData>& scope) {
                                        return scope->scopeType() == scopeType && scope->channelType() == channelType
                                            && scope->channelNumber() == channelNumber;
                                    });
    return found == m_scopes.end() ? nullptr : *found;
}

void SqlChannelScopeRepository::indexScopes()
{
    // A load puts the stored records in front of those made before it, so the index is built
    // again from the first record on whenever the list changed behind it.
    if (m_indexedScopes == m_scopes.size())
        return;
    m_index.clear();
    // emplace leaves an existing key alone, so of two records with the same key the earlier one is
    // found, as in the list search.
    for (const std::shared_ptr<SqlChannelLoadScopeData>& scope : m_scopes)
        m_index.emplace(scopeKey(scope->scopeType(), scope->channelType(), scope->channelNumber()), scope);
    m_indexedScopes = m_scopes.size();
}

} // namespace KestruneDatabase
