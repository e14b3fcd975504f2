#pragma once

#include "database/sqlite/QueryId.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <utility>

namespace Kestrune {
namespace Database {

class IDatabaseObserver;
class SqLiteRow;

// Query interface of the session database. Every call may come from any thread; the
// statements themselves run on the database thread.
class ISessionDatabase
{
public:
    virtual ~ISessionDatabase() = default;

    // Runs the query on the database thread, calling onRow per result row and then onDone.
    // The future is ready once onDone has returned and holds any failure.
    virtual std::future<void> load(const std::string& sql, std::function<void(const SqLiteRow&)> onRow,
                                   std::function<void()> onDone) = 0;
    // The same for a query run again and again with other values: its text names parameters
    // (":snapshotId") that take the values given. It is prepared once per open file and kept
    // for the next load of the same text. A read that a newer request may make needless (the
    // records of a snapshot whose recall was overtaken) comes with a flag: set before the
    // read's turn has come, the read is given up unrun (neither onRow nor onDone is called, and
    // the future holds a SessionFileException); one that has begun runs to its end. Null for a
    // read that is never given up.
    virtual std::future<void> loadPrepared(const std::string& sql, SqlQueryParameters parameters,
                                           std::function<void(const SqLiteRow&)> onRow, std::function<void()> onDone,
                                           std::shared_ptr<const std::atomic<bool>> givenUp) = 0;
    // A query that only reads, for one of many independent reads of a large file: it sees every
    // statement handed in before it, as load does, but may run beside the database thread's
    // work and beside other such reads, calling onRow on the thread that runs it. The future
    // holds any failure. Where nothing runs beside, it is a load.
    virtual std::future<void> loadAlongside(const std::string& sql, std::function<void(const SqLiteRow&)> onRow)
    {
        return load(sql, std::move(onRow), [] {});
    }
    // Queues a registered statement; never blocks and reports no outcome.
    virtual void execute(QueryId id, SqlQueryParameters&& parameters) = 0;
    // Queues a statement of its own text (prepared once per open file and kept), in order with
    // the registered ones and as a part of the same action: for the statements whose text
    // depends on what they write, such as an UPDATE over the rows of many snapshots.
    virtual void executeText(const std::string& sql, SqlQueryParameters&& parameters) = 0;
    // The observer must live as long as the database.
    virtual void registerObserver(IDatabaseObserver* observer) = 0;
    // Whether every statement handed in so far is in the file (or was given up as one that
    // can never be written): a read of the file then sees every change handed in.
    virtual bool allStored() const { return true; }
};

} // namespace Database
} // namespace Kestrune
