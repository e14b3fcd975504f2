/*
 * Ties a table repository to the session file that is currently open. Opening and closing a file
 * each advance a counter, drop the held records and set or reset the statement ids; reads block
 * until the database has answered, whereas writes are only queued, under the id found in their
 * slot. A slot holding None swallows its write, so a record may go on announcing changes after a
 * close.
 */
#include "database/session/SessionTableRepository.h"

#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/ISessionDatabase.h"

#include <QDebug>
#include <QString>

#include <exception>
#include <future>

namespace Kestrune {
namespace Database {

SessionTableRepository::SessionTableRepository(ISessionDatabase* database,
                                               std::unique_ptr<IIdentityProvider> identities, std::string table)
    : m_database(database)
    , m_identities(std::move(identities))
    , m_table(std::move(table))
{
}

SessionTableRepository::~SessionTableRepository() = default;

// Kept apart from the constructor because the observer calls reach the pure virtual
// registerStatements and clearCache, which need the derived object's members to exist.
void SessionTableRepository::registerAsObserver()
{
    if (m_database)
        m_database->registerObserver(this);
}

void SessionTableRepository::databaseOpen(IQueryRepository* queries)
{
    // Counted before the cache is cleared: a load that ends after the clearing finds another count
    // in loadOnce and discards its rows, and one that ended earlier has them cleared.
    ++m_generation;
    clearCache();
    registerStatements(queries);
}

void SessionTableRepository::databaseClosed()
{
    ++m_generation;
    if (m_identities)
        m_identities->reset();
    for (std::atomic<quint64>* slot : m_registered)
        slot->store(QueryId::None);
    m_registered.clear();
    clearCache();
}

void SessionTableRepository::registerStatement(std::atomic<quint64>& slot, IQueryRepository* queries,
                                               QueryType type, const std::string& sql)
{
    // The slot's address is kept as well, so that databaseClosed can reset it; the slot must
    // therefore outlive its registration.
    slot.store(queries->registerQuery(type, sql).value());
    m_registered.push_back(&slot);
}

bool SessionTableRepository::loadRows(const std::string& sql, const std::function<void(const SqLiteRow&)>& onRow)
{
    if (!m_database)
        return false;
    try {
        // get() blocks until the load is done and rethrows its failure here, where it becomes a
        // logged false.
        m_database->load(sql, onRow, [] {}).get();
        return true;
    } catch (const std::exception& error) {
        qCritical().noquote() << QStringLiteral("Unable to load table %1. Exception was: %2")
                                     .arg(QString::fromStdString(m_table), QString::fromUtf8(error.what()));
    } catch (...) {
        qCritical().noquote() << QStringLiteral("Unable to load table %1.").arg(QString::fromStdString(m_table));
    }
    return false;
}

void SessionTableRepository::readAheadIdentities()
{
    if (m_identities)
        m_identities->readAhead();
}

std::optional<quint64> SessionTableRepository::nextIdentity()
{
    if (!m_identities)
        return std::nullopt;
    try {
        return m_identities->getNextIdentity();
    } catch (const std::exception& error) {
        // The provider has logged the cause; nothing is stored under an id that may be taken.
        qWarning().noquote() << QStringLiteral("Unable to create a record in table %1: %2")
                                    .arg(QString::fromStdString(m_table), QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

void SessionTableRepository::write(const std::atomic<quint64>& slot, SqlQueryParameters&& parameters)
{
    // Read once, so that a close between the check and the call cannot put None into the QueryId.
    const quint64 id = slot.load();
    if (m_database && id != QueryId::None)
        m_database->execute(QueryId(id), std::move(parameters));
}

bool SessionTableRepository::canWrite(const std::atomic<quint64>& slot) const
{
    return m_database && slot.load() != QueryId::None;
}

quint64 SessionTableRepository::fileGeneration() const
{
    return m_generation.load();
}

ISessionDatabase* SessionTableRepository::database() const
{
    return m_database;
}

const std::string& SessionTableRepository::table() const
{
    return m_table;
}

} // namespace Database
} // namespace Kestrune
