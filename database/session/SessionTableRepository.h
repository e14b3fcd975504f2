#pragma once

#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/IIdentityProvider.h"
#include "database/sqlite/QueryId.h"
#include "database/sqlite/QueryType.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <QObject>
#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace Kestrune {
namespace Database {

class ISessionDatabase;
class SqLiteRow;

// Common ground of the session-wide table repositories. Statements are registered anew for
// each opened file; whatever a repository holds is dropped whenever the file changes, so
// nothing of one session leaks into the next. Loads are awaited on the caller's thread
// (never the database thread). Writes while no file is open go nowhere.
class SessionTableRepository : public IDatabaseObserver
{
public:
    ~SessionTableRepository() override;

    void databaseOpen(IQueryRepository* queries) final;
    void databaseClosed() final;

protected:
    // The provider may be null for tables whose keys are not drawn from one.
    SessionTableRepository(ISessionDatabase* database, std::unique_ptr<IIdentityProvider> identities,
                           std::string table);

    // Called last by the constructors of the repositories that register themselves.
    void registerAsObserver();

    // Both on the database thread: register every statement through registerStatement, and
    // forget every held record (under the repository's own lock).
    virtual void registerStatements(IQueryRepository* queries) = 0;
    virtual void clearCache() = 0;

    void registerStatement(std::atomic<quint64>& slot, IQueryRepository* queries, QueryType type,
                           const std::string& sql);

    // Runs the query and waits for it. A failure is logged and answers false; the rows
    // already handed to onRow stay handed.
    bool loadRows(const std::string& sql, const std::function<void(const SqLiteRow&)>& onRow);
    // Every row of the query as a record made from it, owned by the calling thread; nothing
    // (logged) when the read failed.
    template <typename Record>
    std::optional<std::vector<std::shared_ptr<Record>>> loadRecords(const std::string& sql)
    {
        QThread* caller = QThread::currentThread();
        std::vector<std::shared_ptr<Record>> records;
        if (!loadRows(sql, [&records, caller](const SqLiteRow& row) {
                records.push_back(std::make_shared<Record>(row));
                if constexpr (std::is_base_of_v<QObject, Record>)
                    records.back()->moveToThread(caller);
            }))
            return std::nullopt;
        return records;
    }
    // Reads the table into records once per file, under the repository's lock (a Locker
    // over the Mutex). Records made before the read stay behind the stored ones; follow is
    // called for each stored one. False when the read failed or the file changed meanwhile.
    template <typename Locker, typename Mutex, typename Record, typename Follow>
    bool loadOnce(Mutex& mutex, bool& loaded, std::vector<std::shared_ptr<Record>>& records, const std::string& sql,
                  Follow follow)
    {
        {
            Locker lock(&mutex);
            if (loaded)
                return true;
        }
        const quint64 generation = fileGeneration();
        std::optional<std::vector<std::shared_ptr<Record>>> stored = loadRecords<Record>(sql);
        if (!stored)
            return false;
        Locker lock(&mutex);
        if (loaded)
            return true;
        if (generation != fileGeneration())
            return false;
        for (const std::shared_ptr<Record>& record : *stored)
            follow(record.get());
        stored->insert(stored->end(), records.begin(), records.end());
        records.swap(*stored);
        loaded = true;
        return true;
    }
    // Queues the statement with every column of the record.
    template <typename Record>
    void writeRecord(const std::atomic<quint64>& statement, const Record& record, size_t columnCount)
    {
        SqlQueryParameters parameters(record.id(), columnCount);
        record.bindValues(parameters);
        write(statement, std::move(parameters));
    }
    // Has every announced change of the record written with the statement, for as long as
    // the record lives.
    template <typename Record>
    void writeChanges(Record* record, const std::atomic<quint64>& statement, size_t columnCount)
    {
        QObject::connect(
            record, &Record::dataChanged, record,
            [this, record, &statement, columnCount] { writeRecord(statement, *record, columnCount); },
            Qt::DirectConnection);
    }
    // The next id of the table, or nothing (logged) when it cannot be read.
    std::optional<quint64> nextIdentity();
    // Starts reading the table's largest id without waiting for it, so that the first new row
    // later does not wait for the file.
    void readAheadIdentities();
    // Queues the statement; nothing while no statement is registered.
    void write(const std::atomic<quint64>& slot, SqlQueryParameters&& parameters);
    bool canWrite(const std::atomic<quint64>& slot) const;

    // Counts every open and close: a load that started under another count belongs to a
    // file that is gone.
    quint64 fileGeneration() const;

    ISessionDatabase* database() const;
    const std::string& table() const;

private:
    ISessionDatabase* m_database;
    std::unique_ptr<IIdentityProvider> m_identities;
    const std::string m_table;
    std::atomic<quint64> m_generation{0};
    // Written and read on the database thread only.
    std::vector<std::atomic<quint64>*> m_registered;
};

} // namespace Database
} // namespace Kestrune
