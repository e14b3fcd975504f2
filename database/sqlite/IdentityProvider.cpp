/*
 * Hands out record ids for one table by reading MAX(id) once and then counting up from it in an
 * atomic. m_loaded says whether that base is valid: getNextIdentity tests it without the lock and
 * takes m_mutex only when the base must be read. readAhead can start the read early and leaves a
 * future that loadBase consumes; reset drops both, so the next id reads the table again.
 */
#include "database/sqlite/IdentityProvider.h"

#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SqLiteRow.h"

#include <QDebug>

#include <algorithm>
#include <cctype>
#include <utility>

namespace Kestrune {
namespace Database {

namespace {

const std::string kMaxIdQuery = "SELECT MAX(id) AS max_id FROM ";
const std::string kMaxIdColumn = "max_id";

// The table name is pasted into the query, so only a plain identifier is accepted.
bool isPlainIdentifier(const std::string& name)
{
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        return false;
    // The cast to unsigned char is needed because isalnum is undefined for negative char values.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

} // namespace

IdentityProvider::IdentityProvider(std::string table, ISessionDatabase* database)
    : m_table(std::move(table))
    , m_database(database)
{
}

void IdentityProvider::reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_next = 1;
    m_loaded = false;
    m_ahead = std::shared_future<void>();
    m_aheadLargest.reset();
}

void IdentityProvider::readAhead()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A bad table name is passed over quietly here; loadBase reports it by throwing when an id is
    // asked for.
    if (m_loaded.load(std::memory_order_relaxed) || m_ahead.valid() || !isPlainIdentifier(m_table))
        return;
    // Shared with the row callback, which may run after this method has returned or after reset
    // has dropped m_aheadLargest.
    auto largest = std::make_shared<std::atomic<unsigned long long>>(0);
    try {
        m_ahead = m_database
                      ->load(
                          kMaxIdQuery + m_table,
                          [largest](const SqLiteRow& row) { largest->store(row.value<unsigned long long>(kMaxIdColumn)); },
                          [] {})
                      .share();
        // Set only once load has returned, so a throw leaves m_ahead invalid and loadBase takes
        // its own read.
        m_aheadLargest = std::move(largest);
    } catch (const std::exception& error) {
        // The first new id reads the table itself.
        qWarning().noquote() << QStringLiteral("Unable to read ahead the identities of table %1: %2")
                                    .arg(QString::fromStdString(m_table), QString::fromUtf8(error.what()));
    }
}

unsigned long long IdentityProvider::getNextIdentity()
{
    if (!m_loaded.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Another thread may have read the base while this one waited for the lock.
        if (!m_loaded.load(std::memory_order_relaxed))
            loadBase();
    }
    // With a largest id of 41, m_next is 42: this call returns 42 and leaves 43.
    return m_next.fetch_add(1);
}

// Runs under the m_mutex that getNextIdentity holds, so callers that arrive before the base is
// known wait for one read.
void IdentityProvider::loadBase()
{
    if (m_ahead.valid()) {
        // Taken out of the member first, so a failed early read is used once and not met again by
        // the next call.
        const std::shared_future<void> ahead = std::exchange(m_ahead, std::shared_future<void>());
        const std::shared_ptr<std::atomic<unsigned long long>> largest = std::move(m_aheadLargest);
        try {
            ahead.get();
            m_next = largest->load() + 1;
            // Stored after m_next: the release pairs with the acquire in getNextIdentity, so a
            // thread that sees true also sees the base.
            m_loaded.store(true, std::memory_order_release);
            return;
        } catch (const std::exception&) {
            // Read again below, with the failure logged there if it stays.
        }
    }
    try {
        if (!isPlainIdentifier(m_table))
            throw SessionFileException("Not a table name: \"" + m_table + "\"");
        unsigned long long largest = 0;
        std::future<void> done = m_database->load(
            kMaxIdQuery + m_table, [&largest](const SqLiteRow& row) { largest = row.value<unsigned long long>(kMaxIdColumn); },
            [] {});
        // Waits for the read to end, since the callback writes to a local variable of this call.
        done.get();
        m_next = largest + 1;
        m_loaded.store(true, std::memory_order_release);
    } catch (const std::exception& error) {
        const std::string text = "Unable to get identity for table " + m_table + " The exception was: " + error.what();
        qCritical().noquote() << QString::fromStdString(text);
        throw SessionFileException(text);
    }
}

} // namespace Database
} // namespace Kestrune
