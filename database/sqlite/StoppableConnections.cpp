#include "database/sqlite/StoppableConnections.h"

#include "common/StopRequest.h"

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include <pthread.h>

namespace Kestrune {
namespace Database {

namespace {

// The signal handler only sets a flag, so the stop request is looked for, not announced. The
// thread starts with the first listed connection and runs until the process ends; it waits
// without a timeout while no connection is listed.
class Watcher
{
public:
    Watcher() { ::pthread_atfork(&Watcher::beforeFork, &Watcher::afterForkInParent, &Watcher::afterForkInChild); }

    void add(sqlite3* connection)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_connections.insert(connection);
            if (m_forked)
                return;
            if (!m_started) {
                std::thread([this] { watch(); }).detach();
                m_started = true;
            }
        }
        m_changed.notify_all();
    }

    void remove(sqlite3* connection)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_connections.erase(connection);
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_connections.empty()) {
                m_changed.wait(lock);
                continue;
            }
            // While the request stands, whatever statement a listed connection runs gives up
            // within a poll.
            if (Common::StopRequest::isRaised()) {
                for (sqlite3* connection : m_connections)
                    sqlite3_interrupt(connection);
            }
            m_changed.wait_for(lock, std::chrono::milliseconds(StoppableConnections::PollIntervalMs));
        }
    }

    // A child process of a fork has none of the parent's threads, and a copy of the
    // parent's waits on the condition: the list is held across the fork so that the child
    // gets it whole and unlocked, and the child lists its connections without a watcher.
    // Its statements still give up at the progress handler's next call.
    static void beforeFork();
    static void afterForkInParent();
    static void afterForkInChild();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::set<sqlite3*> m_connections;
    bool m_started = false;
    bool m_forked = false;
};

// Never destroyed: the thread waits on it until the process ends.
Watcher& watcher()
{
    static Watcher* const instance = new Watcher;
    return *instance;
}

void Watcher::beforeFork()
{
    watcher().m_mutex.lock();
}

void Watcher::afterForkInParent()
{
    watcher().m_mutex.unlock();
}

void Watcher::afterForkInChild()
{
    Watcher& instance = watcher();
    instance.m_forked = true;
    instance.m_mutex.unlock();
}

} // namespace

void StoppableConnections::add(sqlite3* connection)
{
    watcher().add(connection);
}

void StoppableConnections::remove(sqlite3* connection)
{
    watcher().remove(connection);
}

} // namespace Database
} // namespace Kestrune
