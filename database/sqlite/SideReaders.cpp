/*
 * Runs queries on pool threads, each on a read-only connection that is taken from an idle list or
 * newly opened. A read carries the generation current when it was started, and its connection
 * returns to the list only if that generation still holds. The mutex guards the list, while rows
 * are read outside it.
 */
#include "database/sqlite/SideReaders.h"

#include "common/StopRequest.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <utility>

namespace Kestrune {
namespace Database {

SideReaders::SideReaders()
{
    // With 4 ideal threads the pool gets 4, with 16 it gets 6, and it never gets fewer than one.
    m_pool.setMaxThreadCount(std::max(1, std::min(QThread::idealThreadCount(), MostReaders)));
}

SideReaders::~SideReaders()
{
    m_pool.waitForDone();
}

void SideReaders::start(const QString& path, const std::string& sql, std::function<void(const SqLiteRow&)> onRow,
                        std::shared_ptr<std::promise<void>> done)
{
    const quint64 generation = m_generation.load();
    m_pool.start([this, path, generation, sql, onRow = std::move(onRow), done = std::move(done)] {
        try {
            std::unique_ptr<SqLiteDatabase> connection = take(path, generation);
            {
                // The inner block ends the statement before the connection is given back, since
                // another thread may take it at once.
                std::unique_ptr<SqLiteStatement> statement = connection->prepare(sql);
                const SqLiteRow row(*statement);
                while (statement->step())
                    onRow(row);
            }
            // Comes before the promise is fulfilled, so a caller that waits for it can reuse this
            // connection. After an exception the connection is closed instead.
            giveBack(std::move(connection), path, generation);
            done->set_value();
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });
}

void SideReaders::forget()
{
    // Declared before the lock, so the connections close after the mutex is released.
    std::vector<Idle> gone;
    std::lock_guard<std::mutex> lock(m_idleMutex);
    m_generation.fetch_add(1);
    gone.swap(m_idle);
}

std::unique_ptr<SqLiteDatabase> SideReaders::take(const QString& path, quint64 generation)
{
    {
        std::lock_guard<std::mutex> lock(m_idleMutex);
        const auto found = std::find_if(m_idle.begin(), m_idle.end(), [&](const Idle& idle) {
            return idle.generation == generation && idle.path == path;
        });
        if (found != m_idle.end()) {
            std::unique_ptr<SqLiteDatabase> connection = std::move(found->connection);
            m_idle.erase(found);
            return connection;
        }
    }
    // Read-only connections give up at a stop request.
    auto connection = std::make_unique<SqLiteDatabase>(path, SqLiteDatabase::OpenMode::ReadOnly);
    connection->setLockWait([] { return !Kestrune::Common::StopRequest::isRaised(); });
    return connection;
}

void SideReaders::giveBack(std::unique_ptr<SqLiteDatabase> connection, const QString& path, quint64 generation)
{
    std::lock_guard<std::mutex> lock(m_idleMutex);
    if (generation == m_generation.load())
        m_idle.push_back({generation, path, std::move(connection)});
}

} // namespace Database
} // namespace Kestrune
