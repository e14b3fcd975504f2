#pragma once

struct sqlite3;

namespace Kestrune {
namespace Database {

// The connections whose statements give up at a stop request. SQLite asks its progress
// handler only between the steps of its virtual machine, and one step may take long: an
// integrity check walks the whole file in one. A watcher thread therefore interrupts the
// connections listed here for as long as it sees the stop request: the statement that runs
// then fails with SQLITE_INTERRUPT at its next page.
class StoppableConnections
{
public:
    static void add(sqlite3* connection);
    // Once this returns, the connection is not interrupted any more: it may be closed.
    static void remove(sqlite3* connection);

    // How often the watcher looks for the stop request while connections are listed.
    static constexpr int PollIntervalMs = 10;
};

} // namespace Database
} // namespace Kestrune
