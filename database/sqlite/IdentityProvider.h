#pragma once

#include "database/sqlite/IIdentityProvider.h"

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <string>

namespace Kestrune {
namespace Database {

class ISessionDatabase;

// Row ids of one table: the first use after construction or reset reads the table's
// largest id, or takes the one read ahead, then ids count up atomically. Repositories that share a provider share
// its sequence.
class IdentityProvider : public IIdentityProvider
{
public:
    IdentityProvider(std::string table, ISessionDatabase* database);

    void reset() override;
    void readAhead() override;
    // Blocks until the database thread has read the table; never call it on that thread.
    // Throws SessionFileException when the read fails, so that no record is made with an
    // id that may already exist; the next call reads again.
    unsigned long long getNextIdentity() override;

private:
    void loadBase();

    const std::string m_table;
    ISessionDatabase* m_database;
    std::atomic<unsigned long long> m_next{1};
    std::atomic<bool> m_loaded{false};
    std::mutex m_mutex;
    // The read of the largest id started ahead, and what it found.
    std::shared_future<void> m_ahead;
    std::shared_ptr<std::atomic<unsigned long long>> m_aheadLargest;
};

} // namespace Database
} // namespace Kestrune
