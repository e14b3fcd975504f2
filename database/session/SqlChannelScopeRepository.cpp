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
constexpr size_t kColumnCount = 4 + KestruneCore::IChannelLoadScopeData::FlagCount;

std::string insertStatement()
{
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
    return loadOrCreate(ScopeType::Global, channelType, 0);
}

void SqlChannelScopeRepository::registerStatements(IQueryRepository* queries)
{
    registerStatement(m_insert, queries, QueryType::Insert, insertStatement());
    registerStatement(m_update, queries, QueryType::Update, updateStatement());
}

void SqlChannelScopeRepository::clearCache()
{
    std::vector<std::shared_ptr<SqlChannelLoadScopeData>> dropped;
    QWriteLocker lock(&m_lock);
    dropped.swap(m_scopes);
    m_loaded = false;
}

std::weak_ptr<KestruneCore::IChannelLoadScopeData> SqlChannelScopeRepository::loadOrCreate(
    ScopeType scopeType, ScopeChannelType channelType, quint16 channelNumber)
{
    ensureLoaded();
    {
        QReadLocker lock(&m_lock);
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
        m_scopes.push_back(created);
    }
    writeChanges(created.get(), m_update, kColumnCount);
    writeRecord(m_insert, *created, kColumnCount);
    return created;
}

void SqlChannelScopeRepository::ensureLoaded()
{
    loadOnce<QWriteLocker>(m_lock, m_loaded, m_scopes, kSelect,
                           [this](SqlChannelLoadScopeData* record) { writeChanges(record, m_update, kColumnCount); });
}

std::shared_ptr<SqlChannelLoadScopeData> SqlChannelScopeRepository::find(ScopeType scopeType,
                                                                         ScopeChannelType channelType,
                                                                         quint16 channelNumber) const
{
    const auto found = std::find_if(m_scopes.begin(), m_scopes.end(),
                                    [=](const std::shared_ptr<SqlChannelLoadScopeData>& scope) {
                                        return scope->scopeType() == scopeType && scope->channelType() == channelType
                                            && scope->channelNumber() == channelNumber;
                                    });
    return found == m_scopes.end() ? nullptr : *found;
}

} // namespace KestruneDatabase
