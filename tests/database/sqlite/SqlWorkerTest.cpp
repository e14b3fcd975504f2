#include "common/StopRequest.h"
#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/KeptChangesFile.h"
#include "database/sqlite/LostChangesNote.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SessionFileNotOpenException.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include "tests/support/LogCapture.h"
#include "tests/support/SessionFileRows.h"
#include "tests/support/OpenableSqlWorker.h"
#include "tests/support/SessionFileLock.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/UnwritableFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>

#include <unistd.h>

using namespace Kestrune::Database;

namespace {

constexpr std::chrono::seconds kBound(5);

template <typename T>
bool ready(std::future<T>& future)
{
    return future.wait_for(kBound) == std::future_status::ready;
}

// Polls a condition for a bounded time while the database thread works.
template <typename Condition>
bool eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kBound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}

// Everything the observers hear, in order, with the thread they heard it on.
class EventLog
{
public:
    void add(const std::string& event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(event);
        m_threads.push_back(QThread::currentThread());
    }

    std::vector<std::string> events() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    std::vector<QThread*> threads() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::vector<QThread*> m_threads;
};

class RecordingObserver : public IDatabaseObserver
{
public:
    using Queries = std::vector<std::pair<QueryType, std::string>>;

    RecordingObserver(std::string name, EventLog& log, Queries queries = {})
        : m_name(std::move(name))
        , m_log(log)
        , m_queries(std::move(queries))
    {
    }

    // Runs first thing in databaseOpen, on the database thread.
    std::function<void()> whileOpening;

    void databaseOpen(IQueryRepository* repository) override
    {
        if (whileOpening)
            whileOpening();
        m_log.add(m_name + " open");
        std::vector<QueryId> ids;
        for (const auto& query : m_queries)
            ids.push_back(repository->registerQuery(query.first, query.second));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ids = ids;
    }

    void databaseClosed() override
    {
        m_log.add(m_name + " closed");
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ids.clear();
    }

    std::vector<QueryId> ids() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ids;
    }

    QueryId id(size_t index) const
    {
        const std::vector<QueryId> all = ids();
        return index < all.size() ? all[index] : QueryId();
    }

private:
    std::string m_name;
    EventLog& m_log;
    Queries m_queries;
    mutable std::mutex m_mutex;
    std::vector<QueryId> m_ids;
};

// Counts the rows each transaction wrote, and can make commits fail.
class TransactionRecorder
{
public:
    void install(sqlite3* database)
    {
        sqlite3_update_hook(database, &TransactionRecorder::onChange, this);
        sqlite3_commit_hook(database, &TransactionRecorder::onCommit, this);
        sqlite3_rollback_hook(database, &TransactionRecorder::onRollback, this);
    }

    void failNextCommits(int count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_failures = count;
    }

    // Rows written by each committed transaction that wrote any.
    std::vector<int> batches() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_batches;
    }

private:
    static void onChange(void* self, int, const char*, const char*, sqlite3_int64)
    {
        auto* recorder = static_cast<TransactionRecorder*>(self);
        std::lock_guard<std::mutex> lock(recorder->m_mutex);
        ++recorder->m_pending;
    }

    static int onCommit(void* self)
    {
        auto* recorder = static_cast<TransactionRecorder*>(self);
        std::lock_guard<std::mutex> lock(recorder->m_mutex);
        if (recorder->m_failures > 0) {
            --recorder->m_failures;
            return 1;
        }
        if (recorder->m_pending > 0)
            recorder->m_batches.push_back(recorder->m_pending);
        recorder->m_pending = 0;
        return 0;
    }

    static void onRollback(void* self)
    {
        auto* recorder = static_cast<TransactionRecorder*>(self);
        std::lock_guard<std::mutex> lock(recorder->m_mutex);
        recorder->m_pending = 0;
    }

    mutable std::mutex m_mutex;
    int m_pending = 0;
    int m_failures = 0;
    std::vector<int> m_batches;
};

// Holds the database thread inside a job, so that everything handed in meanwhile reaches
// the worker in one pass once the gate opens.
class Gate
{
public:
    explicit Gate(OpenableSqlWorker& worker)
    {
        std::future<void> started = m_started.get_future();
        std::shared_future<void> opened = m_open.get_future().share();
        m_job = worker.queueJob([this, opened] {
            m_started.set_value();
            opened.wait_for(kBound);
        });
        m_holding = started.wait_for(kBound) == std::future_status::ready;
    }

    ~Gate() { open(); }

    bool holding() const { return m_holding; }

    void open()
    {
        if (m_opened)
            return;
        m_opened = true;
        m_open.set_value();
        m_job.wait_for(kBound);
    }

private:
    std::promise<void> m_started;
    std::promise<void> m_open;
    std::future<void> m_job;
    bool m_holding = false;
    bool m_opened = false;
};

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS Item(id INTEGER PRIMARY KEY, value);"
    "CREATE TABLE IF NOT EXISTS Parent(id INTEGER PRIMARY KEY);"
    "CREATE TABLE IF NOT EXISTS Child(id INTEGER PRIMARY KEY,"
    "  parentId INTEGER REFERENCES Parent(id) DEFERRABLE INITIALLY DEFERRED);";

// What a Save as marks in the copy.
const std::string kSessionTable = "CREATE TABLE IF NOT EXISTS Session(id INTEGER PRIMARY KEY, crashRecovery, fileUrl TEXT);";

const std::string kInsertItem = "INSERT INTO Item(id, value) VALUES (:id, :value)";
const std::string kUpdateItem = "UPDATE Item SET value = :value WHERE id = :id";
const std::string kDeleteItem = "DELETE FROM Item WHERE id = :id";
const std::string kAddToItem = "UPDATE Item SET value = value + :value WHERE id = :id";
const std::string kInsertChild = "INSERT INTO Child(id, parentId) VALUES (:id, :parentId)";

enum WriterQuery : size_t
{
    InsertItem,
    UpdateItem,
    DeleteItem,
    AddToItem,
    InsertChild,
};

class SqlWorkerTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path = dir.filePath("session.db");
    EventLog log;
    TransactionRecorder transactions;
    RecordingObserver writer{"writer",
                             log,
                             {{QueryType::Insert, kInsertItem},
                              {QueryType::Update, kUpdateItem},
                              {QueryType::Delete, kDeleteItem},
                              {QueryType::Update, kAddToItem},
                              {QueryType::Insert, kInsertChild}}};
    // Observers must outlive the worker, which tells them of the close when it stops.
    std::deque<RecordingObserver> observers;
    std::unique_ptr<OpenableSqlWorker> worker = std::make_unique<OpenableSqlWorker>();

    RecordingObserver& observer(const std::string& name, RecordingObserver::Queries queries = {})
    {
        observers.emplace_back(name, log, std::move(queries));
        return observers.back();
    }

    void SetUp() override
    {
        worker->registerObserver(&writer);
        worker->start();
    }

    void TearDown() override
    {
        if (!worker)
            return;
        worker->stop();
        EXPECT_TRUE(worker->wait(5000));
    }

    std::future<void> openFile(const std::string& extraSchema = {})
    {
        return worker->openFile(path, [this, extraSchema](SqLiteDatabase& database) {
            database.execute(kSchema + extraSchema);
            transactions.install(database.handle());
        });
    }

    void open(const std::string& extraSchema = {})
    {
        std::future<void> opened = openFile(extraSchema);
        ASSERT_TRUE(ready(opened));
        opened.get();
    }

    // One text column "v" of every row, read through the worker.
    std::vector<std::string> select(const std::string& sql)
    {
        auto rows = std::make_shared<std::vector<std::string>>();
        std::future<void> done =
            worker->load(sql, [rows](const SqLiteRow& row) { rows->push_back(row.value<std::string>("v")); }, [] {});
        EXPECT_TRUE(ready(done)) << sql;
        done.get();
        return *rows;
    }

    std::vector<std::string> items() { return select("SELECT id || '=' || ifnull(value, 'NULL') AS v FROM Item ORDER BY id"); }

    // Another client's exclusive, write and read lock in turn, each held for `heldMs` while
    // two inserts and an update are handed in: each delays them, and drops none.
    void expectEachLockToDelayTheStatementsAndDropNone(unsigned long heldMs)
    {
        unsigned long long base = 0;
        for (const char* begin : {SessionFileLock::Exclusive, SessionFileLock::Immediate, SessionFileLock::Read}) {
            SCOPED_TRACE(begin);
            base += 10;
            {
                SessionFileLock lock(path, begin);
                ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
                write(InsertItem, base + 1, 10);
                write(InsertItem, base + 2, 20);
                write(UpdateItem, base + 1, 11);
                QThread::msleep(heldMs);
            }
            const std::string first = std::to_string(base + 1);
            const std::string second = std::to_string(base + 2);
            EXPECT_EQ(
                select("SELECT id || '=' || value AS v FROM Item WHERE id > " + std::to_string(base) + " ORDER BY id"),
                (std::vector<std::string>{first + "=11", second + "=20"}));
        }
    }

    static void expectDiscarded(std::future<void>& job)
    {
        ASSERT_TRUE(ready(job));
        try {
            job.get();
            FAIL() << "a discarded job ran";
        } catch (const std::future_error& error) {
            EXPECT_EQ(error.code(), std::future_errc::broken_promise);
        }
    }

    // Read straight from the file once the worker has let go of it.
    int itemsInClosedFile()
    {
        SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
        std::unique_ptr<SqLiteStatement> statement = file.prepare("SELECT count(*) AS rows FROM Item");
        EXPECT_TRUE(statement->step());
        return SqLiteRow(*statement).value<int>("rows");
    }

    void write(WriterQuery query, unsigned long long id, const QVariant& value, const char* name = ":value")
    {
        SqlQueryParameters parameters(id, 2);
        parameters.bind<unsigned long long>(":id", id);
        parameters.bind<QVariant>(name, value);
        worker->execute(writer.id(query), std::move(parameters));
    }
};

// A clean start keeps the previous working file beside the new one, under a name that says
// why and when, with its journal; one that cannot be moved stays in use.
TEST(SqlWorkerStartTest, PreparesTheSessionFolderAndKeepsThePreviousWorkingFileAsideOnACleanStart)
{
    const QRegularExpression keptName(QStringLiteral("^autosave\\.clean-start-\\d{8}-\\d{6}\\.session$"));
    enum class Before
    {
        Nothing,
        File,
        Folder
    };
    struct Case
    {
        const char* name;
        Before before;
        bool cleanStart;
        bool keptAside;
    };
    const Case cases[] = {
        {"clean start keeps the file aside", Before::File, true, true},
        {"no clean start leaves it in use", Before::File, false, false},
        {"nothing to keep", Before::Nothing, true, false},
        {"a folder in its place is kept aside too", Before::Folder, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryHome home;
        const QString working = home.filePath(QStringLiteral(".autosave.session"));
        const QString journal = working + QStringLiteral("-journal");
        ASSERT_EQ(OpenableSqlWorker::workingFilePath(), working);
        if (c.before == Before::Folder) {
            ASSERT_TRUE(QDir().mkpath(working + "/inside"));
        } else if (c.before == Before::File) {
            QFile file(working);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("yesterday's show");
            QFile companion(journal);
            ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
            companion.write("its journal");
        }
        const QStringList before = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        LogCapture capture;
        OpenableSqlWorker worker(c.cleanStart);
        const QStringList after = QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        if (!c.keptAside) {
            EXPECT_EQ(after, before);
            EXPECT_TRUE(worker.keptWorkingFile().isEmpty());
            EXPECT_TRUE(capture.messages(QtInfoMsg).isEmpty());
            EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty());
        } else {
            const QStringList kept = after.filter(keptName);
            ASSERT_EQ(kept.size(), 1) << after.join(' ').toStdString();
            const QString keptPath = home.filePath(kept.front());
            EXPECT_EQ(worker.keptWorkingFile(), keptPath);
            EXPECT_FALSE(QFileInfo::exists(working));
            EXPECT_FALSE(QFileInfo::exists(journal));
            if (c.before == Before::File) {
                EXPECT_EQ(after, (QStringList{kept.front(), kept.front() + "-journal"}));
                QFile keptFile(keptPath);
                ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
                EXPECT_EQ(keptFile.readAll(), QByteArray("yesterday's show"));
                QFile keptJournal(keptPath + "-journal");
                ASSERT_TRUE(keptJournal.open(QIODevice::ReadOnly));
                EXPECT_EQ(keptJournal.readAll(), QByteArray("its journal"));
            } else {
                EXPECT_TRUE(QFileInfo::exists(keptPath + "/inside"));
            }
            EXPECT_EQ(capture.messages(QtInfoMsg),
                      QStringList{"Started with a clean session as asked; the previous session file was moved to "
                                  + keptPath});
            EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty());
        }
        EXPECT_TRUE(capture.messages(QtCriticalMsg).isEmpty());
        EXPECT_EQ(worker.objectName(), QStringLiteral("DatabaseThread"));
    }

    TemporaryHome home;
    const QByteArray savedHome = qgetenv("HOME");
    const QString missing = home.filePath(QStringLiteral("a/b"));
    qputenv("HOME", missing.toLocal8Bit());
    {
        OpenableSqlWorker worker(false);
        EXPECT_TRUE(QFileInfo(missing).isDir());
    }
    QFile blocker(home.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    const QString impossible = blocker.fileName() + QStringLiteral("/home");
    qputenv("HOME", impossible.toLocal8Bit());
    {
        LogCapture capture;
        OpenableSqlWorker worker(false);
        EXPECT_EQ(capture.messages(QtCriticalMsg), QStringList{QStringLiteral("Unable to create session path: ") + impossible});
    }
    qputenv("HOME", savedHome);
}

// A working file that cannot be moved out of the way (its folder cannot be written) stays in
// use: nothing is lost, and the log says so.
TEST(SqlWorkerStartTest, ACleanStartWhoseWorkingFileCannotBeMovedGoesOnWithIt)
{
    TemporaryHome home;
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    {
        QFile file(working);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("yesterday's show");
    }
    LogCapture capture;
    {
        UnwritableFile lockedHome(home.path());
        if (!lockedHome.failure().isEmpty())
            GTEST_SKIP() << lockedHome.failure().toStdString();
        OpenableSqlWorker worker(true);
        EXPECT_TRUE(worker.keptWorkingFile().isEmpty());
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{".autosave.session"});
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("yesterday's show"));
    const QStringList warnings = capture.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 2) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].startsWith("Unable to move the session file " + working + " to "
                                       + home.filePath(QStringLiteral("autosave.clean-start-"))))
        << warnings[0].toStdString();
    EXPECT_EQ(warnings[1], "Unable to move the autosave file aside. Can't start app with clean session...");
    EXPECT_TRUE(capture.messages(QtCriticalMsg).isEmpty());
}

TEST_F(SqlWorkerTest, WithoutAnOpenFileLoadsAreRefusedAndStatementsDropped)
{
    LogCapture capture;
    bool called = false;
    std::future<void> refused =
        worker->load("SELECT 1 AS v", [&called](const SqLiteRow&) { called = true; }, [&called] { called = true; });
    ASSERT_EQ(refused.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    try {
        refused.get();
        FAIL() << "a load ran without a file";
    } catch (const SessionFileNotOpenException& error) {
        EXPECT_STREQ(error.what(), "Unable to execute the load command as the database is not open.");
    }
    worker->execute(QueryId(7), SqlQueryParameters(1, 0));
    worker->execute(QueryId(1), SqlQueryParameters(1, 0));
    EXPECT_FALSE(called);
    EXPECT_TRUE(capture.messages().isEmpty());

    open();
    write(InsertItem, 1, 10);
    std::future<void> closed = worker->closeFile();
    ASSERT_TRUE(ready(closed));
    closed.get();
    write(InsertItem, 2, 20);
    EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);
    open();
    EXPECT_EQ(items(), (std::vector<std::string>{"1=10"}));
}

TEST_F(SqlWorkerTest, AnOpenFileJournalsPersistentlyAndEnforcesForeignKeys)
{
    open();
    std::string journal;
    int foreignKeys = -1;
    std::future<void> journalRead = worker->load(
        "PRAGMA journal_mode", [&journal](const SqLiteRow& row) { journal = row.value<std::string>("journal_mode"); },
        [] {});
    std::future<void> keysRead = worker->load(
        "PRAGMA foreign_keys", [&foreignKeys](const SqLiteRow& row) { foreignKeys = row.value<int>("foreign_keys"); },
        [] {});
    ASSERT_TRUE(ready(journalRead));
    ASSERT_TRUE(ready(keysRead));
    journalRead.get();
    keysRead.get();
    EXPECT_EQ(journal, "persist");
    EXPECT_EQ(foreignKeys, 1);
}

TEST_F(SqlWorkerTest, LoadCallsRowsInOrderThenDoneOnTheDatabaseThread)
{
    open();
    std::vector<std::string> calls;
    std::vector<QThread*> threads;
    std::future<void> done = worker->load(
        "SELECT 'a' AS v UNION ALL SELECT 'b' UNION ALL SELECT 'c'",
        [&](const SqLiteRow& row) {
            calls.push_back(row.value<std::string>("v"));
            threads.push_back(QThread::currentThread());
        },
        [&] {
            calls.push_back("done");
            threads.push_back(QThread::currentThread());
        });
    ASSERT_TRUE(ready(done));
    done.get();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c", "done"}));
    EXPECT_EQ(threads, std::vector<QThread*>(4, worker.get()));
}

TEST_F(SqlWorkerTest, LoadEndsAtTheFirstFailureAndKeepsItInTheFuture)
{
    open();
    const std::string threeRows = "SELECT 'a' AS v UNION ALL SELECT 'b' UNION ALL SELECT 'c'";
    std::vector<std::string> seen;
    bool done = false;
    std::future<void> failed = worker->load(
        threeRows,
        [&](const SqLiteRow& row) {
            seen.push_back(row.value<std::string>("v"));
            if (seen.size() == 2)
                throw std::runtime_error("row two");
        },
        [&] { done = true; });
    ASSERT_TRUE(ready(failed));
    try {
        failed.get();
        FAIL() << "the failure was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "row two");
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(done);

    std::future<void> badSql = worker->load("SELEC v", [](const SqLiteRow&) {}, [&] { done = true; });
    ASSERT_TRUE(ready(badSql));
    EXPECT_THROW(badSql.get(), SqLiteException);

    std::future<void> missingColumn =
        worker->load(threeRows, [](const SqLiteRow& row) { row.value<int>("foo"); }, [&] { done = true; });
    ASSERT_TRUE(ready(missingColumn));
    EXPECT_THROW(missingColumn.get(), SqLiteException);

    std::future<void> failingDone = worker->load(threeRows, [](const SqLiteRow&) {}, [] { throw std::logic_error("done"); });
    ASSERT_TRUE(ready(failingDone));
    EXPECT_THROW(failingDone.get(), std::logic_error);
    EXPECT_FALSE(done);
}

// At a stop request a load of very many rows gives up, without calling done, instead of
// holding the shut-down until it has read them all; a small load still completes.
TEST_F(SqlWorkerTest, AStopRequestEndsALoadOfVeryManyRowsButNotASmallOne)
{
    using Kestrune::Common::StopRequest;
    open();
    StopRequest::raise();
    std::vector<std::string> small;
    bool smallDone = false;
    std::future<void> few = worker->load(
        "SELECT 'a' AS v UNION ALL SELECT 'b'", [&](const SqLiteRow& row) { small.push_back(row.value<std::string>("v")); },
        [&] { smallDone = true; });
    long long rows = 0;
    bool manyDone = false;
    std::future<void> many = worker->load(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) SELECT i AS v FROM n",
        [&](const SqLiteRow&) { ++rows; }, [&] { manyDone = true; });
    const bool fewReady = ready(few);
    const bool manyReady = ready(many);
    StopRequest::clear();
    ASSERT_TRUE(fewReady);
    EXPECT_NO_THROW(few.get());
    EXPECT_EQ(small, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(smallDone);
    ASSERT_TRUE(manyReady);
    try {
        many.get();
        FAIL() << "the load read every row";
    } catch (const SessionFileException& error) {
        EXPECT_STREQ(error.what(), "The load was stopped: the program is stopping.");
    }
    EXPECT_LT(rows, 10000);
    EXPECT_FALSE(manyDone);
}

TEST_F(SqlWorkerTest, ALoadSeesEveryStatementHandedInBeforeIt)
{
    open();
    // A late observer holds the database thread at the start of a pass, before its jobs,
    // so the load below would run ahead of the statements unless they go first.
    std::promise<void> started;
    std::promise<void> release;
    std::future<void> holding = started.get_future();
    std::shared_future<void> released = release.get_future().share();
    RecordingObserver& blocker = observer("blocker");
    blocker.whileOpening = [&started, released] {
        started.set_value();
        released.wait_for(kBound);
    };
    worker->registerObserver(&blocker);
    ASSERT_TRUE(eventually([&] { return holding.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));

    write(InsertItem, 1, 10);
    write(UpdateItem, 1, 11);
    auto rows = std::make_shared<std::vector<std::string>>();
    std::future<void> loaded = worker->load(
        "SELECT id || '=' || value AS v FROM Item", [rows](const SqLiteRow& row) { rows->push_back(row.value<std::string>("v")); },
        [] {});
    release.set_value();
    ASSERT_TRUE(ready(loaded));
    loaded.get();
    EXPECT_EQ(*rows, (std::vector<std::string>{"1=11"}));
}

// A load run again and again with other values is prepared once and kept for the file: each
// run reads the rows of its own values, and a table made anew with its columns moved is read
// by their new places.
TEST_F(SqlWorkerTest, APreparedLoadIsPreparedOnceAndReadsEachRunsRowsByTheirColumns)
{
    sqlite3* handle = nullptr;
    std::future<void> opened = worker->openFile(path, [&handle](SqLiteDatabase& database) {
        database.execute(std::string(kSchema)
                         + "CREATE TABLE Row (snapshotId INTEGER, v TEXT);"
                           "INSERT INTO Row VALUES (1, 'one'), (2, 'two'), (2, 'deux');");
        handle = database.handle();
    });
    ASSERT_TRUE(ready(opened));
    opened.get();
    const std::string sql = "SELECT * FROM Row WHERE snapshotId = :snapshotId ORDER BY v";
    const auto read = [&](unsigned long long snapshotId) {
        auto rows = std::make_shared<std::vector<std::string>>();
        SqlQueryParameters parameters(snapshotId, 1);
        parameters.bind(":snapshotId", snapshotId);
        std::future<void> done = worker->loadPrepared(
            sql, std::move(parameters), [rows](const SqLiteRow& row) { rows->push_back(row.value<std::string>("v")); },
            [] {}, nullptr);
        EXPECT_TRUE(ready(done));
        done.get();
        return *rows;
    };
    EXPECT_EQ(read(2), (std::vector<std::string>{"deux", "two"}));
    EXPECT_EQ(read(1), std::vector<std::string>{"one"});
    EXPECT_TRUE(read(3).empty());

    int kept = 0;
    int runs = 0;
    std::future<void> counted = worker->queueJob([&] {
        for (sqlite3_stmt* statement = sqlite3_next_stmt(handle, nullptr); statement;
             statement = sqlite3_next_stmt(handle, statement)) {
            if (sql == sqlite3_sql(statement)) {
                ++kept;
                runs = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_RUN, 0);
            }
        }
    });
    ASSERT_TRUE(ready(counted));
    counted.get();
    EXPECT_EQ(kept, 1) << "one statement for every run, kept between them";
    EXPECT_EQ(runs, 3);

    for (const char* change : {"DROP TABLE Row", "CREATE TABLE Row (v TEXT, snapshotId INTEGER)",
                               "INSERT INTO Row VALUES ('uno', 1)"})
        EXPECT_TRUE(select(change).empty());
    EXPECT_EQ(read(1), std::vector<std::string>{"uno"});
}

// Reads beside the database thread: each sees what was handed in before it, several run at
// once on connections of their own, a stop request ends a long one, and after another file is
// opened they read that file.
TEST_F(SqlWorkerTest, ReadsAlongsideSeeWhatWasHandedInBeforeRunSideBySideAndFollowTheOpenFile)
{
    using Kestrune::Common::StopRequest;
    const auto readAlongside = [this](const std::string& sql) {
        auto rows = std::make_shared<std::vector<std::string>>();
        std::future<void> done =
            worker->loadAlongside(sql, [rows](const SqLiteRow& row) { rows->push_back(row.value<std::string>("v")); });
        EXPECT_TRUE(ready(done)) << sql;
        done.get();
        return *rows;
    };
    EXPECT_THROW(worker->loadAlongside("SELECT 1 AS v", {}).get(), SessionFileNotOpenException);

    open();
    write(InsertItem, 1, 10);
    write(InsertItem, 2, 20);
    write(UpdateItem, 1, 11);
    EXPECT_EQ(readAlongside("SELECT id || '=' || value AS v FROM Item ORDER BY id"),
              (std::vector<std::string>{"1=11", "2=20"}));

    if (QThread::idealThreadCount() > 1) {
        // Each read's row waits for the other's: only reads that run at once both end in time.
        std::mutex mutex;
        std::condition_variable changed;
        int inside = 0;
        bool bothInside = true;
        const auto meet = [&](const SqLiteRow&) {
            std::unique_lock<std::mutex> lock(mutex);
            ++inside;
            changed.notify_all();
            if (!changed.wait_for(lock, kBound, [&] { return inside == 2; }))
                bothInside = false;
        };
        std::future<void> first = worker->loadAlongside("SELECT 1 AS v", meet);
        std::future<void> second = worker->loadAlongside("SELECT 2 AS v", meet);
        ASSERT_TRUE(ready(first));
        ASSERT_TRUE(ready(second));
        first.get();
        second.get();
        EXPECT_TRUE(bothInside) << "the reads ran one after the other";
    }

    StopRequest::raise();
    long long rows = 0;
    std::future<void> many = worker->loadAlongside(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000000) SELECT i AS v FROM n",
        [&rows](const SqLiteRow&) { ++rows; });
    const bool stopped = ready(many);
    StopRequest::clear();
    ASSERT_TRUE(stopped);
    EXPECT_THROW(many.get(), SqLiteException);
    EXPECT_LT(rows, 100000000);

    const QString other = dir.filePath("other.db");
    std::future<void> opened = worker->openFile(other, [](SqLiteDatabase& database) { database.execute(kSchema); });
    ASSERT_TRUE(ready(opened));
    opened.get();
    write(InsertItem, 7, 70);
    EXPECT_EQ(readAlongside("SELECT id || '=' || value AS v FROM Item ORDER BY id"), (std::vector<std::string>{"7=70"}));
}

TEST_F(SqlWorkerTest, UnregisteredStatementIsLoggedAndDropped)
{
    open();
    LogCapture capture;
    SqlQueryParameters parameters(1, 2);
    parameters.bind<unsigned long long>(":id", 1);
    parameters.bind<int>(":value", 1);
    worker->execute(QueryId(7), std::move(parameters));
    EXPECT_EQ(capture.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Unable to execute query with id: 7 The query can't be found...")});
    EXPECT_TRUE(items().empty());
    EXPECT_TRUE(transactions.batches().empty());
}

TEST_F(SqlWorkerTest, WaitingUpdateOfTheSameRecordTakesTheNewValuesInItsPlace)
{
    open("INSERT INTO Item VALUES (1, 0), (2, 0);"
         "CREATE TABLE Log(entry TEXT);"
         "CREATE TRIGGER Inserted AFTER INSERT ON Item BEGIN INSERT INTO Log VALUES ('insert ' || NEW.id); END;"
         "CREATE TRIGGER Updated AFTER UPDATE ON Item BEGIN "
         "  INSERT INTO Log VALUES ('update ' || NEW.id || '=' || NEW.value); END;");
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        write(UpdateItem, 1, 10);
        write(InsertItem, 3, 30);
        write(UpdateItem, 1, 11);
        write(AddToItem, 1, 100);
        write(UpdateItem, 2, 20);
        write(InsertItem, 4, 40);
        write(UpdateItem, 1, 12);
    }
    EXPECT_EQ(select("SELECT entry AS v FROM Log ORDER BY rowid"),
              (std::vector<std::string>{"update 1=12", "insert 3", "update 1=112", "update 2=20", "insert 4"}));
    EXPECT_EQ(items(), (std::vector<std::string>{"1=112", "2=20", "3=30", "4=40"}));
}

TEST_F(SqlWorkerTest, StatementsAreWrittenInTransactionsOfAtMost500)
{
    open();
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        for (unsigned long long id = 1; id <= 1200; ++id)
            write(InsertItem, id, static_cast<int>(id));
    }
    EXPECT_EQ(select("SELECT count(*) AS v FROM Item"), std::vector<std::string>{"1200"});
    EXPECT_EQ(transactions.batches(), (std::vector<int>{500, 500, 200}));
}

// A user action's statements are written in one transaction of their own, however many,
// once the outermost of its nested scopes has ended: until then a load sees none of them,
// and the statements handed in around them are written in their turn.
TEST_F(SqlWorkerTest, AnActionIsWrittenWholeInOneTransactionOnceItEndsHoweverLarge)
{
    open();
    for (unsigned long long id = 1; id <= 300; ++id)
        write(InsertItem, id, static_cast<int>(id));
    worker->beginAction();
    worker->beginAction();
    for (unsigned long long id = 301; id <= 1300; ++id)
        write(InsertItem, id, static_cast<int>(id));
    worker->endAction();
    // The worker gathers and writes what it can meanwhile; a load sees every statement
    // handed in before it but those of the action still open.
    QThread::msleep(5 * SqlWorker::IdleSleepMs);
    EXPECT_EQ(select("SELECT count(*) AS v FROM Item"), std::vector<std::string>{"300"});
    worker->endAction();
    write(InsertItem, 1301, 1301);
    EXPECT_EQ(select("SELECT count(*) AS v FROM Item"), std::vector<std::string>{"1301"});
    const std::vector<int> batches = transactions.batches();
    ASSERT_FALSE(batches.empty());
    EXPECT_NE(std::find(batches.begin(), batches.end(), 1000), batches.end())
        << "the action's 1000 rows in one transaction";
    int written = 0;
    for (int rows : batches)
        written += rows;
    EXPECT_EQ(written, 1301);
}

// An update of an action is never merged into a waiting update outside it (which would write
// the action's value before the action ends), nor a later one into the action's.
TEST_F(SqlWorkerTest, AnActionsUpdateWaitsApartFromTheUpdatesOfTheSameRowAroundIt)
{
    open("INSERT INTO Item VALUES (1, 0);");
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        write(UpdateItem, 1, 10);
        worker->beginAction();
        write(UpdateItem, 1, 20);
        write(InsertItem, 2, 20);
        write(UpdateItem, 1, 21);
    }
    EXPECT_EQ(items(), (std::vector<std::string>{"1=10"}));
    worker->endAction();
    write(UpdateItem, 1, 30);
    EXPECT_EQ(items(), (std::vector<std::string>{"1=30", "2=20"}));
    const std::vector<int> batches = transactions.batches();
    ASSERT_GE(batches.size(), 2u);
    EXPECT_EQ(batches[0], 1) << "the update before the action alone";
    EXPECT_GE(batches[1], 2) << "the action's update and insert together";
}

// A statement of its own text (an update over the rows of many snapshots) is written in the
// order it was handed in among the registered ones, as a part of the open action, and never
// merged into or with an update of a row; one that cannot run is logged and skipped, and the
// rest of its batch is written.
TEST_F(SqlWorkerTest, AStatementOfItsOwnTextIsWrittenInHandInOrderWithinItsAction)
{
    open("INSERT INTO Item VALUES (1, 0); INSERT INTO Item VALUES (2, 0); INSERT INTO Item VALUES (3, 0);");
    LogCapture capture;
    worker->beginAction();
    write(UpdateItem, 2, 5);
    SqlQueryParameters over(0, 1);
    over.bind<int>(":value", 20);
    worker->executeText("UPDATE Item SET value = :value WHERE id IN (1, 2)", std::move(over));
    worker->executeText("UPDATE NoSuchTable SET value = 1", SqlQueryParameters(0, 0));
    write(UpdateItem, 1, 30);
    QThread::msleep(5 * SqlWorker::IdleSleepMs);
    EXPECT_EQ(items(), (std::vector<std::string>{"1=0", "2=0", "3=0"})) << "nothing while the action is open";
    worker->endAction();
    write(UpdateItem, 2, 40);
    EXPECT_EQ(items(), (std::vector<std::string>{"1=30", "2=40", "3=0"}));
    worker->beginAction();
    write(UpdateItem, 1, 50);
    SqlQueryParameters again(0, 1);
    again.bind<int>(":value", 60);
    worker->executeText("UPDATE Item SET value = :value WHERE id IN (1, 3)", std::move(again));
    write(UpdateItem, 1, 70);
    worker->endAction();
    EXPECT_EQ(items(), (std::vector<std::string>{"1=70", "2=40", "3=60"}))
        << "an update after the statement is not merged into one before it";
    EXPECT_EQ(capture.messages(QtWarningMsg).filter(QStringLiteral("UPDATE NoSuchTable")).size(), 1);
}

// A file that closes while an action is still being handed in (a quit, a load) takes none of
// it: what came before the action is written, the action's statements are dropped with a
// log line, and the rest of the action, handed in after the close, reaches no file either.
TEST_F(SqlWorkerTest, AnActionStillOpenWhenItsFileClosesIsDroppedWhole)
{
    open();
    LogCapture capture;
    write(InsertItem, 1, 10);
    worker->beginAction();
    write(InsertItem, 2, 20);
    write(InsertItem, 3, 30);
    std::future<void> closed = worker->closeFile();
    ASSERT_TRUE(ready(closed));
    closed.get();
    EXPECT_EQ(itemsInClosedFile(), 1);
    EXPECT_EQ(capture.messages(QtCriticalMsg),
              QStringList{QStringLiteral("SqlWorker: 2 statements of an action that had not ended when %1 closed were "
                                         "not stored, so that the file holds none of it.")
                              .arg(path)});

    open();
    write(InsertItem, 4, 40);
    worker->endAction();
    write(InsertItem, 5, 50);
    EXPECT_EQ(items(), (std::vector<std::string>{"1=10", "5=50"}));
}

// A stop that must give up what the file cannot take (here a full disk) gives up whole
// actions: the file keeps no part of an action, even one far larger than a transaction of
// statements that belong to none.
TEST_F(SqlWorkerTest, AStopThatGivesUpChangesGivesUpWholeActions)
{
    sqlite3* handle = nullptr;
    std::future<void> opened = worker->openFile(path, [&handle](SqLiteDatabase& database) {
        database.execute(kSchema);
        handle = database.handle();
    });
    ASSERT_TRUE(ready(opened));
    opened.get();
    write(InsertItem, 1, 10);
    // In the file before the action, not in the action's transaction.
    std::future<void> flushed = worker->flush();
    ASSERT_TRUE(ready(flushed));
    flushed.get();
    // Room for some 500 rows of a kilobyte, not for 1000.
    std::future<void> limited = worker->queueJob([&handle] {
        sqlite3_stmt* count = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(handle, "PRAGMA page_count", -1, &count, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        const int pages = sqlite3_column_int(count, 0);
        sqlite3_finalize(count);
        const std::string limit = "PRAGMA max_page_count = " + std::to_string(pages + 180);
        ASSERT_EQ(sqlite3_exec(handle, limit.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    });
    ASSERT_TRUE(ready(limited));
    limited.get();
    LogCapture capture;
    QSignalSpy told(worker.get(), &SqlWorker::writesNotStored);
    worker->beginAction();
    for (unsigned long long id = 2; id <= 1001; ++id)
        write(InsertItem, id, QByteArray(1000, 'x'));
    worker->endAction();
    ASSERT_TRUE(eventually([&] { return told.count() == 1; }));
    worker->stop();
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_EQ(itemsInClosedFile(), 1) << "none of the action";
    EXPECT_EQ(capture.messages(QtWarningMsg)
                  .filter(QStringLiteral("SqlWorker: 1000 statements could not be stored in %1 before the stop "
                                         "(database or disk is full); they are kept in")
                              .arg(path))
                  .size(),
              1)
        << capture.messages(QtWarningMsg).join('\n').toStdString();
    EXPECT_TRUE(KeptChangesFile::remove(SqlWorker::workingFilePath()));
}

TEST_F(SqlWorkerTest, AFailingStatementIsLoggedAndTheRestOfTheBatchIsWritten)
{
    open("INSERT INTO Item VALUES (1, 0);");
    LogCapture capture;
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        write(InsertItem, 1, 10);
        write(InsertItem, 2, 20, ":nope");
        write(InsertItem, 3, 30);
        write(UpdateItem, 9, 90);
    }
    EXPECT_EQ(items(), (std::vector<std::string>{"1=0", "3=30"}));
    EXPECT_EQ(transactions.batches(), std::vector<int>{1});
    EXPECT_EQ(capture.messages(QtWarningMsg),
              (QStringList{QStringLiteral("Unable to execute query. The exception was: ") + QString::fromStdString(kInsertItem)
                               + QStringLiteral("\nERROR: UNIQUE constraint failed: Item.id"),
                           QStringLiteral("Unable to execute query. The exception was: ") + QString::fromStdString(kInsertItem)
                               + QStringLiteral("\nERROR: no such parameter: :nope")}));
    EXPECT_TRUE(capture.contains(QtDebugMsg, QStringLiteral("Execute statement returned value of 0 for query:  ")
                                                 + QString::fromStdString(kUpdateItem)));
}

TEST_F(SqlWorkerTest, AStatementWhoseFailureEndsTheTransactionIsSkippedAndTheRestOfItsBatchIsWrittenInOne)
{
    // SQLite rolls the whole transaction back on some failures (a full disk, or as here a
    // trigger): the statements before it are undone and those after it must not run
    // outside a transaction.
    open("CREATE TRIGGER Refuse BEFORE INSERT ON Item WHEN NEW.value = 666 BEGIN "
         "  SELECT RAISE(ROLLBACK, 'refused'); END;");
    LogCapture capture;
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        write(InsertItem, 1, 10);
        write(UpdateItem, 1, 11);
        write(InsertItem, 2, 666);
        write(InsertItem, 3, 30);
    }
    EXPECT_EQ(items(), (std::vector<std::string>{"1=11", "3=30"}));
    EXPECT_EQ(transactions.batches(), std::vector<int>{3});
    EXPECT_EQ(capture.messages(QtWarningMsg),
              QStringList{QStringLiteral("Unable to execute query. The exception was: ") + QString::fromStdString(kInsertItem)
                          + QStringLiteral("\nERROR: refused")});
    EXPECT_EQ(capture.messages(QtCriticalMsg),
              QStringList{QStringLiteral("SqlWorker: A failing statement rolled back the transaction of 4 statements; "
                                         "the others are written again.")});
}

TEST_F(SqlWorkerTest, AValueThatCannotBeBoundIsWrittenAsNullNotAsAnEarlierValue)
{
    open();
    LogCapture capture;
    write(InsertItem, 1, 10);
    write(InsertItem, 2, QVariant(QDate(2020, 1, 1)));
    EXPECT_EQ(items(), (std::vector<std::string>{"1=10", "2=NULL"}));
    EXPECT_EQ(capture.messages(QtDebugMsg),
              QStringList{QStringLiteral("Unable to bind value :value -type-> %1").arg(int(QMetaType::QDate))});
}

TEST_F(SqlWorkerTest, AFailedCommitIsRetried)
{
    open();
    LogCapture capture;
    transactions.failNextCommits(1);
    {
        // Both statements wait for the same batch.
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        write(InsertItem, 1, 10);
        write(InsertItem, 2, 20);
    }
    EXPECT_TRUE(eventually([this] { return items().size() == 2; }));
    const QStringList critical = capture.messages(QtCriticalMsg);
    ASSERT_EQ(critical.size(), 1);
    EXPECT_TRUE(critical.first().startsWith(QStringLiteral("SqlWorker: Unable to commit 2 statements (attempt 1 of 3). ")))
        << critical.first().toStdString();
}

TEST_F(SqlWorkerTest, ACommitThatKeepsFailingIsRolledBackAndDroppedAfterBoundedAttempts)
{
    open();
    LogCapture capture;
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        write(InsertItem, 1, 10);
        write(InsertChild, 5, 99, ":parentId");
    }
    const QString dropped = QStringLiteral("SqlWorker: Dropped 2 statements that could not be committed.");
    ASSERT_TRUE(eventually([&] { return capture.contains(QtCriticalMsg, dropped); }));
    const QStringList critical = capture.messages(QtCriticalMsg);
    ASSERT_EQ(critical.size(), 4);
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_TRUE(critical[attempt - 1].startsWith(
            QStringLiteral("SqlWorker: Unable to commit 2 statements (attempt %1 of 3). The exception was: ").arg(attempt)));
    EXPECT_TRUE(critical[0].endsWith(QStringLiteral("FOREIGN KEY constraint failed")));
    EXPECT_EQ(critical[3], dropped);

    // No transaction was left open: later statements are written.
    write(InsertItem, 2, 20);
    EXPECT_EQ(items(), std::vector<std::string>{"2=20"});
    EXPECT_TRUE(select("SELECT id AS v FROM Child").empty());
}

TEST_F(SqlWorkerTest, ObserversHearOpenAndCloseInOrderWithIdsCountedPerFile)
{
    RecordingObserver& second = observer("second", {{QueryType::Delete, kDeleteItem}});
    worker->registerObserver(&second);
    worker->registerObserver(&writer);
    worker->registerObserver(nullptr);

    open();
    const std::vector<QueryId> firstIds = writer.ids();
    EXPECT_EQ(firstIds, (std::vector<QueryId>{QueryId(1), QueryId(2), QueryId(3), QueryId(4), QueryId(5)}));
    EXPECT_EQ(second.ids(), std::vector<QueryId>{QueryId(6)});
    open();
    EXPECT_EQ(writer.ids(), firstIds);
    EXPECT_EQ(second.ids(), std::vector<QueryId>{QueryId(6)});

    EXPECT_EQ(log.events(), (std::vector<std::string>{"writer open", "second open", "writer closed", "second closed",
                                                      "writer open", "second open"}));
    EXPECT_EQ(log.threads(), std::vector<QThread*>(6, worker.get()));

    // A statement queued in the first file's name runs as the same statement of the second.
    write(InsertItem, 1, 10);
    EXPECT_EQ(items(), std::vector<std::string>{"1=10"});
}

TEST_F(SqlWorkerTest, AStatementThatDoesNotCompileFailsTheOpen)
{
    RecordingObserver& broken = observer("broken", {{QueryType::Insert, "INSERT INTO Nowhere VALUES (:id)"}});
    RecordingObserver& after = observer("after");
    worker->registerObserver(&broken);
    worker->registerObserver(&after);

    std::future<void> opened = openFile();
    ASSERT_TRUE(ready(opened));
    try {
        opened.get();
        FAIL() << "the open succeeded";
    } catch (const SqLiteException& error) {
        EXPECT_EQ(error.errorCode(), SQLITE_ERROR);
        EXPECT_STREQ(error.what(), "no such table: Nowhere");
    }
    EXPECT_EQ(log.events(), (std::vector<std::string>{"writer open", "broken open", "writer closed", "broken closed"}));

    LogCapture capture;
    write(InsertItem, 1, 10);
    EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);
    EXPECT_TRUE(capture.messages().isEmpty());
}

TEST_F(SqlWorkerTest, AnObserverRegisteredWhileAFileIsOpenHearsOfItAfterRegistering)
{
    open();
    RecordingObserver& late = observer("late", {{QueryType::Insert, kInsertItem}});
    worker->registerObserver(&late);
    // A whole pass of the worker goes by: the late observer is not called from inside
    // its registration.
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(log.events(), std::vector<std::string>{"writer open"});

    ASSERT_TRUE(eventually([&] { return late.ids().size() == 1; }));
    EXPECT_EQ(late.ids(), std::vector<QueryId>{QueryId(6)});
    EXPECT_EQ(log.events(), (std::vector<std::string>{"writer open", "late open"}));
    EXPECT_EQ(log.threads().back(), worker.get());

    SqlQueryParameters parameters(4, 2);
    parameters.bind<unsigned long long>(":id", 4);
    parameters.bind<int>(":value", 40);
    worker->execute(late.id(0), std::move(parameters));
    EXPECT_EQ(items(), std::vector<std::string>{"4=40"});

    std::future<void> closed = worker->closeFile();
    ASSERT_TRUE(ready(closed));
    closed.get();
    EXPECT_EQ(log.events(), (std::vector<std::string>{"writer open", "late open", "writer closed", "late closed"}));
}

TEST_F(SqlWorkerTest, CloseWritesQueuedStatementsAndDiscardsTheJobsBehindIt)
{
    open();
    std::future<void> closed;
    std::future<void> discarded;
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        write(InsertItem, 1, 10);
        closed = worker->closeFile();
        discarded = worker->load("SELECT 1 AS v", {}, {});
    }
    ASSERT_TRUE(ready(closed));
    closed.get();
    expectDiscarded(discarded);
    EXPECT_EQ(log.events(), (std::vector<std::string>{"writer open", "writer closed"}));
    EXPECT_EQ(itemsInClosedFile(), 1);
}

TEST_F(SqlWorkerTest, StopReturnsAtOnceThenWritesQueuedStatementsAndClosesTheFile)
{
    open();
    std::future<void> pending;
    {
        Gate gate(*worker);
        ASSERT_TRUE(gate.holding());
        pending = worker->load("SELECT 1 AS v", {}, {});
        write(InsertItem, 1, 10);
        // The database thread is held, so stop() cannot be waiting for it.
        worker->stop();
    }
    ASSERT_TRUE(worker->wait(5000));
    expectDiscarded(pending);
    EXPECT_EQ(log.events(), (std::vector<std::string>{"writer open", "writer closed"}));

    EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);
    std::future<void> late = worker->queueJob([] {});
    expectDiscarded(late);
    EXPECT_EQ(itemsInClosedFile(), 1);
}

TEST_F(SqlWorkerTest, DestroyingARunningWorkerWritesQueuedStatementsAndClosesTheFileFirst)
{
    open();
    // Keeps the database thread busy while the statement is handed in and the worker goes.
    std::future<void> busy = worker->queueJob([] { QThread::msleep(100); });
    write(InsertItem, 1, 10);
    worker.reset();
    EXPECT_EQ(busy.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(log.events(), (std::vector<std::string>{"writer open", "writer closed"}));
    EXPECT_EQ(itemsInClosedFile(), 1);
}

// Another client's lock on the file delays the statements handed in meanwhile, whichever step
// of the batch meets it (the first write, or the COMMIT behind a reader), and drops none.
TEST_F(SqlWorkerTest, AnotherClientsLockDelaysTheStatementsAndDropsNone)
{
    open();
    LogCapture capture;
    // Long past the batch's first attempt.
    ASSERT_NO_FATAL_FAILURE(expectEachLockToDelayTheStatementsAndDropNone(500));
    EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty()) << capture.messages(QtWarningMsg).join('\n').toStdString();
    EXPECT_TRUE(capture.messages(QtCriticalMsg).isEmpty()) << capture.messages(QtCriticalMsg).join('\n').toStdString();
}

// A file in write-ahead-log mode that another client has open cannot leave that mode, and
// SQLite would not wait for the client to let go: the file opens as it is and stays in that
// mode. The client's locks, and another's beside it, delay the statements handed in meanwhile
// as in any file, and drop none; the client reads what was written. The file leaves that mode
// for the program's own once the program has it to itself.
TEST_F(SqlWorkerTest, AFileInWriteAheadLogModeThatAnotherClientHasOpenStaysSoAndItsLocksDelayTheStatements)
{
    {
        SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute(kSchema);
        file.execute("PRAGMA journal_mode = WAL;");
    }
    // Open, having read it.
    auto client = std::make_unique<SessionFileLock>(path, "SELECT count(*) FROM Item");
    ASSERT_TRUE(client->held()) << client->failure().toStdString();
    LogCapture capture;
    open();
    EXPECT_EQ(select("SELECT journal_mode AS v FROM pragma_journal_mode"), std::vector<std::string>{"wal"});
    ASSERT_NO_FATAL_FAILURE(expectEachLockToDelayTheStatementsAndDropNone(300));
    EXPECT_EQ(SessionFileRows(path).rows("SELECT count(*) FROM Item"), QStringList{"6"});
    EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty()) << capture.messages(QtWarningMsg).join('\n').toStdString();
    EXPECT_TRUE(capture.messages(QtCriticalMsg).isEmpty()) << capture.messages(QtCriticalMsg).join('\n').toStdString();

    std::future<void> closed = worker->closeFile();
    ASSERT_TRUE(ready(closed));
    closed.get();
    client.reset();
    open();
    EXPECT_EQ(select("SELECT journal_mode AS v FROM pragma_journal_mode"), std::vector<std::string>{"persist"});
    EXPECT_EQ(items().size(), 6u);
}

// Another SQLite client's committed write (an sqlite3 shell, a script) while the worker has the
// file open, in either journal mode: told once, with the file, and logged once, whether the
// worker next writes at once or is idle; the worker's own writes, its checkpoint and a Save as
// are never told, nor a commit made while the file was closed once it is opened again. The
// worker keeps its own: its next write of the row stores its value over the client's.
TEST_F(SqlWorkerTest, AnotherClientsCommitIsToldOnceAndTheWorkersOwnWritesNever)
{
    const auto commitAsAnotherClient = [this](const std::string& sql) {
        SqLiteDatabase client(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
        QElapsedTimer waited;
        waited.start();
        client.setLockWait([&waited] { return !waited.hasExpired(5000); });
        client.execute(sql);
    };
    const QString line = QStringLiteral("SqlWorker: Another program changed the session file %1 while this program "
                                        "had it open. The console keeps the session as it shows it, and its changes "
                                        "are stored over the other program's; the other program's changes are not "
                                        "shown.")
                             .arg(QDir::toNativeSeparators(path));
    // What the file held of the second item when the worker told, on its own thread.
    QStringList fileWhenTold;
    QObject::connect(
        worker.get(), &SqlWorker::changedByOther, worker.get(),
        [this, &fileWhenTold] { fileWhenTold = SessionFileRows(path).rows("SELECT value FROM Item WHERE id = 2"); },
        Qt::DirectConnection);
    for (const bool writeAheadLog : {false, true}) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "persistent journal");
        QFile::remove(path);
        std::unique_ptr<SessionFileLock> keepsItOpen;
        if (writeAheadLog) {
            {
                SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
                file.execute(kSchema + kSessionTable);
                file.execute("PRAGMA journal_mode = WAL;");
            }
            keepsItOpen = std::make_unique<SessionFileLock>(path, "SELECT count(*) FROM Item");
            ASSERT_TRUE(keepsItOpen->held()) << keepsItOpen->failure().toStdString();
        }
        sqlite3* handle = nullptr;
        std::future<void> opened = worker->openFile(path, [&handle](SqLiteDatabase& database) {
            database.execute(kSchema + kSessionTable);
            handle = database.handle();
        });
        ASSERT_TRUE(ready(opened));
        opened.get();
        EXPECT_EQ(select("SELECT journal_mode AS v FROM pragma_journal_mode"),
                  std::vector<std::string>{writeAheadLog ? "wal" : "persist"});
        QSignalSpy told(worker.get(), &SqlWorker::changedByOther);
        LogCapture capture;

        // The worker's own: writes, a checkpoint, a Save as, and idle looks after them.
        for (unsigned long long id = 1; id <= 3; ++id)
            write(InsertItem, id, 10);
        std::future<void> flushed = worker->flush();
        ASSERT_TRUE(ready(flushed));
        std::future<void> checkpoint = worker->queueJob(
            [&handle] { ASSERT_EQ(sqlite3_exec(handle, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK); });
        ASSERT_TRUE(ready(checkpoint));
        write(UpdateItem, 1, 11);
        std::future<void> saved = worker->saveAs(QUrl::fromLocalFile(dir.filePath("saved.session")));
        ASSERT_TRUE(ready(saved));
        saved.get();
        write(UpdateItem, 2, 21);
        EXPECT_EQ(items(), (std::vector<std::string>{"1=11", "2=21", "3=10"}));
        QThread::msleep(SqlWorker::StorageRetryMs * 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(told.count(), 0) << capture.messages().join('\n').toStdString();

        // The client commits while the worker is idle: the worker's look tells it.
        commitAsAnotherClient("UPDATE Item SET value = 99 WHERE id = 1;");
        ASSERT_TRUE(eventually([&] { return told.count() == 1; })) << "told while idle";
        EXPECT_EQ(told[0][0].toString(), QDir::toNativeSeparators(path));
        // Kept its own: the next write of the row stores the worker's value, and is not told.
        write(UpdateItem, 1, 12);
        EXPECT_EQ(items(), (std::vector<std::string>{"1=12", "2=21", "3=10"}));

        // The client commits twice with a write of the worker's queued behind it: told once,
        // before that write is stored over the client's.
        {
            Gate gate(*worker);
            ASSERT_TRUE(gate.holding());
            commitAsAnotherClient("UPDATE Item SET value = 98 WHERE id = 2;");
            commitAsAnotherClient("UPDATE Item SET value = 97 WHERE id = 3;");
            write(UpdateItem, 2, 22);
        }
        ASSERT_TRUE(eventually([&] { return told.count() == 2; })) << "told as the worker writes";
        EXPECT_EQ(items(), (std::vector<std::string>{"1=12", "2=22", "3=97"}));
        EXPECT_EQ(fileWhenTold, QStringList{"98"}) << "told before the worker's write was stored";
        QThread::msleep(SqlWorker::StorageRetryMs * 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(told.count(), 2) << "each change told once";
        EXPECT_EQ(capture.messages(QtWarningMsg), (QStringList{line, line}));

        // A commit while the file is closed is part of the file the next open opens.
        std::future<void> closed = worker->closeFile();
        ASSERT_TRUE(ready(closed));
        closed.get();
        commitAsAnotherClient("UPDATE Item SET value = 96 WHERE id = 3;");
        open();
        write(UpdateItem, 1, 13);
        EXPECT_EQ(items(), (std::vector<std::string>{"1=13", "2=22", "3=96"}));
        QThread::msleep(SqlWorker::StorageRetryMs * 2);
        QCoreApplication::processEvents();
        EXPECT_EQ(told.count(), 2) << "a commit before the open is not told";

        closed = worker->closeFile();
        ASSERT_TRUE(ready(closed));
        closed.get();
        keepsItOpen.reset();
    }
}

// Another client's lock that holds the worker up for longer than HeldNoticeMs is told once,
// with the file, never before that time; it is told over once the worker gets through, and
// the work it held up is done. A lock the worker meets for a moment is not told at all.
TEST_F(SqlWorkerTest, ALockThatHoldsTheWorkerUpPastItsBoundIsToldWithItsFileAndToldOverWhenItGoes)
{
    open();
    QSignalSpy told(worker.get(), &SqlWorker::heldByOtherChanged);
    QElapsedTimer handedIn;
    qint64 toldAfterMs = -1;
    QObject::connect(
        worker.get(), &SqlWorker::heldByOtherChanged, worker.get(),
        [&](const QString& file) {
            if (!file.isEmpty())
                toldAfterMs = handedIn.elapsed();
        },
        Qt::DirectConnection);

    {
        SessionFileLock lock(path);
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        write(InsertItem, 1, 10);
        QThread::msleep(100);
    }
    ASSERT_TRUE(eventually([this] { return items() == std::vector<std::string>{"1=10"}; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(told.count(), 0) << "a lock of a moment";

    struct Case
    {
        const char* lock;
        bool load;
    };
    unsigned long long id = 1;
    for (const Case& held : {Case{SessionFileLock::Exclusive, false}, Case{SessionFileLock::Read, false},
                             Case{SessionFileLock::Exclusive, true}}) {
        SCOPED_TRACE(std::string(held.lock) + (held.load ? " load" : " write"));
        told.clear();
        toldAfterMs = -1;
        ++id;
        auto lock = std::make_unique<SessionFileLock>(path, held.lock);
        ASSERT_TRUE(lock->held()) << lock->failure().toStdString();
        handedIn.start();
        std::future<void> loaded;
        if (held.load)
            loaded = worker->load("SELECT id FROM Item", [](const SqLiteRow&) {}, [] {});
        else
            write(InsertItem, id, 10);
        ASSERT_TRUE(eventually([&] { return told.count() == 1; }));
        EXPECT_GE(toldAfterMs, SqlWorker::HeldNoticeMs);
        EXPECT_EQ(told[0][0].toString(), QDir::toNativeSeparators(path));
        // Told once however long it lasts.
        QThread::msleep(300);
        QCoreApplication::processEvents();
        EXPECT_EQ(told.count(), 1);

        lock.reset();
        ASSERT_TRUE(eventually([&] { return told.count() == 2; }));
        EXPECT_EQ(told[1][0].toString(), QString());
        if (held.load) {
            ASSERT_TRUE(ready(loaded));
            loaded.get();
        } else {
            EXPECT_EQ(select("SELECT value AS v FROM Item WHERE id = " + std::to_string(id)),
                      std::vector<std::string>{"10"});
        }
    }
}

// A load meets another client's write lock: it waits for it and reads every row, and gives up
// at once at a stop request.
TEST_F(SqlWorkerTest, ALoadWaitsForAnotherClientsLockAndGivesUpAtAStopRequest)
{
    open("INSERT INTO Item VALUES (1, 10);");
    const auto rows = std::make_shared<std::vector<std::string>>();
    const auto startLoad = [this, rows] {
        return worker->load("SELECT id || '=' || value AS v FROM Item",
                            [rows](const SqLiteRow& row) { rows->push_back(row.value<std::string>("v")); }, [] {});
    };
    {
        SessionFileLock lock(path);
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        std::future<void> waiting = startLoad();
        EXPECT_EQ(waiting.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
            << "the load waits for the lock";
        lock.release();
        ASSERT_TRUE(ready(waiting));
        waiting.get();
        EXPECT_EQ(*rows, std::vector<std::string>{"1=10"});
    }
    rows->clear();
    SessionFileLock lock(path);
    ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
    std::future<void> stopped = startLoad();
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
    Kestrune::Common::StopRequest::raise();
    const std::future_status status = stopped.wait_for(std::chrono::seconds(1));
    Kestrune::Common::StopRequest::clear();
    ASSERT_EQ(status, std::future_status::ready) << "a stop request ends the wait";
    EXPECT_THROW(stopped.get(), SqLiteException);
    EXPECT_TRUE(rows->empty());
}

// A stop while another client holds a lock for less than the stop's bound: the queued
// statements are still written once the lock goes, the worker ending only then.
TEST_F(SqlWorkerTest, AStopWaitsForAnotherClientsLockToWriteTheQueuedStatements)
{
    open();
    auto lock = std::make_unique<SessionFileLock>(path);
    ASSERT_TRUE(lock->held()) << lock->failure().toStdString();
    write(InsertItem, 1, 10);
    QThread::msleep(100);
    worker->stop();
    EXPECT_FALSE(worker->wait(SqlWorker::QuitLockWaitMs / 3)) << "the stop waits for the lock";
    lock.reset();
    ASSERT_TRUE(worker->wait(5000));
    EXPECT_EQ(itemsInClosedFile(), 1);
    EXPECT_FALSE(QFileInfo::exists(KeptChangesFile::pathBeside(SqlWorker::workingFilePath()))) << "nothing kept";
}

// Past its bound a stopping worker ends and keeps what it could not write beside the working
// file. The next worker writes it to that file in one transaction, before anything else, when
// the file is as the stop left it; otherwise (the file changed, what was kept is damaged, a text
// the program no longer makes) nothing of it is written, it is set aside and the loss is told.
TEST_F(SqlWorkerTest, AStopUnderALastingLockKeepsWhatItCouldNotWriteForTheNextStartOfTheSameFile)
{
    enum class Meanwhile
    {
        Nothing,
        // A byte-identical copy with its times (cp -p) put in the file's place.
        CopiedInPlace,
        FileChanged,
        KeptFileDamaged,
        OtherTexts,
    };
    struct Case
    {
        const char* name;
        Meanwhile meanwhile;
        // What the next start's load reads, and the count it tells as lost (none: 0).
        std::vector<std::string> items;
        int lost;
    };
    const Case cases[] = {
        {"the same file takes them", Meanwhile::Nothing, {"1=11", "2=20", "3=31"}, 0},
        {"a byte-identical copy in its place takes them", Meanwhile::CopiedInPlace, {"1=11", "2=20", "3=31"}, 0},
        {"a file changed since is not written", Meanwhile::FileChanged, {"1=10", "9=90"}, 4},
        {"a damaged record is not read", Meanwhile::KeptFileDamaged, {"1=10"}, -1},
        {"only the program's own texts are run", Meanwhile::OtherTexts, {"1=10"}, 4},
    };
    const RecordingObserver::Queries queries{{QueryType::Insert, kInsertItem}, {QueryType::Update, kUpdateItem}};
    const auto prepare = [](SqLiteDatabase& database) { database.execute(kSchema); };
    const auto itemsOf = [](OpenableSqlWorker& reader) {
        auto rows = std::make_shared<std::vector<std::string>>();
        std::future<void> done = reader.load("SELECT id || '=' || value AS v FROM Item ORDER BY id",
                                             [rows](const SqLiteRow& row) { rows->push_back(row.value<std::string>("v")); },
                                             [] {});
        EXPECT_TRUE(ready(done));
        done.get();
        return *rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryHome home;
        const QString working = SqlWorker::workingFilePath();
        const QString kept = KeptChangesFile::pathBeside(working);
        {
            RecordingObserver& first = observer("first", queries);
            OpenableSqlWorker stopping;
            stopping.registerObserver(&first);
            stopping.start();
            std::future<void> opened = stopping.openFile(working, prepare);
            ASSERT_TRUE(ready(opened));
            opened.get();
            const auto hand = [&](size_t query, unsigned long long id, int value) {
                SqlQueryParameters parameters(id, 2);
                parameters.bind<unsigned long long>(":id", id);
                parameters.bind<int>(":value", value);
                stopping.execute(first.id(query), std::move(parameters));
            };
            hand(0, 1, 10);
            std::future<void> flushed = stopping.flush();
            ASSERT_TRUE(ready(flushed));

            LogCapture capture;
            SessionFileLock lock(working);
            ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
            hand(1, 1, 11);
            stopping.beginAction();
            hand(0, 2, 20);
            hand(0, 3, 30);
            hand(1, 3, 31);
            stopping.endAction();
            QThread::msleep(100);
            QElapsedTimer stoppedIn;
            stoppedIn.start();
            stopping.stop();
            ASSERT_TRUE(stopping.wait(SqlWorker::QuitLockWaitMs + 5000));
            EXPECT_GE(stoppedIn.elapsed(), SqlWorker::QuitLockWaitMs - 100);
            // The bound is the program's own wait; the rest is a busy machine's.
            EXPECT_LT(stoppedIn.elapsed(), SqlWorker::QuitLockWaitMs + 2500);
            EXPECT_TRUE(capture.messages(QtCriticalMsg).isEmpty()) << capture.messages(QtCriticalMsg).join('\n').toStdString();
            EXPECT_EQ(capture.messages(QtWarningMsg).filter(QStringLiteral("kept in")).size(), 1);
        }
        EXPECT_EQ(SessionFileRows(working).rows("SELECT id || '=' || value FROM Item"), QStringList{"1=10"});
        ASSERT_TRUE(QFileInfo(kept).isFile());
        EXPECT_FALSE(QFileInfo::exists(LostChangesNote::pathBeside(working)));

        RecordingObserver::Queries nextQueries = queries;
        if (c.meanwhile == Meanwhile::CopiedInPlace) {
            const QString copy = working + QStringLiteral(".copy");
            ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), working, copy}), 0);
            ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(working).constData()), 0);
        } else if (c.meanwhile == Meanwhile::FileChanged) {
            SqLiteDatabase other(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
            other.execute("INSERT INTO Item(id, value) VALUES (9, 90)");
        } else if (c.meanwhile == Meanwhile::KeptFileDamaged) {
            QFile file(kept);
            ASSERT_TRUE(file.resize(file.size() / 2));
        } else if (c.meanwhile == Meanwhile::OtherTexts) {
            nextQueries = {{QueryType::Insert, "INSERT INTO Item(value, id) VALUES (:value, :id)"},
                           {QueryType::Update, kUpdateItem}};
        }

        RecordingObserver& second = observer("second", nextQueries);
        OpenableSqlWorker next;
        QSignalSpy lost(&next, &SqlWorker::changesLost);
        next.registerObserver(&second);
        next.start();
        LogCapture capture;
        std::future<void> opened = next.openFile(working, prepare);
        ASSERT_TRUE(ready(opened));
        opened.get();
        EXPECT_EQ(itemsOf(next), c.items);
        EXPECT_FALSE(QFileInfo::exists(kept)) << "taken once";
        const QStringList setAside =
            QDir(home.path()).entryList({QString::fromLatin1(KeptChangesFile::SetAsidePrefix) + '*'}, QDir::Files | QDir::Hidden);
        if (c.lost == 0) {
            EXPECT_TRUE(lost.isEmpty());
            EXPECT_TRUE(setAside.isEmpty());
            EXPECT_EQ(capture.messages(QtInfoMsg).filter(QStringLiteral("Stored the 4 statements the previous run kept")).size(), 1)
                << capture.messages(QtInfoMsg).join('\n').toStdString();
        } else {
            ASSERT_EQ(lost.size(), 1);
            EXPECT_EQ(lost[0][0].toInt(), c.lost);
            EXPECT_EQ(setAside.size(), 1) << "set aside, never deleted";
            EXPECT_EQ(capture.messages(QtCriticalMsg).size(), 1);
        }
        next.stop();
        ASSERT_TRUE(next.wait(5000));
    }
}

// A statement of its own text that the program makes (an edit written into the rows of many
// snapshots) is kept at a stop as the registered ones are, and stored by the next start; a text
// of any other shape in the record is never run, and the record is told as lost.
TEST_F(SqlWorkerTest, TheProgramsOwnTextsAreKeptAtAStopAndNoOtherTextIsRunFromTheRecord)
{
    const char* const schema =
        "CREATE TABLE IF NOT EXISTS Row(id INTEGER PRIMARY KEY, snapshotId INTEGER, channel INTEGER, level, level_saved);";
    const RecordingObserver::Queries queries{
        {QueryType::Insert,
         "INSERT INTO Row (id, snapshotId, channel, level, level_saved) VALUES (:id, :snapshotId, :channel, :level, "
         ":level_saved)"},
        {QueryType::Update, "UPDATE Row SET level = :level, level_saved = :level_saved WHERE id = :id"}};
    const auto prepare = [schema](SqLiteDatabase& database) {
        database.execute(schema);
        database.execute("INSERT OR IGNORE INTO Row VALUES (1, 1, 5, 0, 0), (2, 2, 5, 0, 0), (3, 2, 6, 0, 0);");
    };
    struct Case
    {
        const char* name;
        std::string text;
        QStringList rows;
        bool lost;
    };
    const Case cases[] = {
        {"the program's text", "UPDATE Row SET level = :level, level_saved = :level WHERE snapshotId IN (1, 2) AND channel = :channel",
         {"1|-6|-6", "2|-6|-6", "3|0|0"}, false},
        {"another text", "UPDATE Row SET level = :level WHERE snapshotId IN (1, 2) OR channel = :channel",
         {"1|0|0", "2|0|0", "3|0|0"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryHome home;
        const QString working = SqlWorker::workingFilePath();
        {
            RecordingObserver& first = observer("first", queries);
            OpenableSqlWorker stopping;
            stopping.registerObserver(&first);
            stopping.start();
            std::future<void> opened = stopping.openFile(working, prepare);
            ASSERT_TRUE(ready(opened));
            opened.get();
            LogCapture capture;
            SessionFileLock lock(working);
            ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
            SqlQueryParameters parameters(0, 2);
            parameters.bind<int>(":level", -6);
            parameters.bind<int>(":channel", 5);
            stopping.executeText(c.text, std::move(parameters));
            QThread::msleep(100);
            stopping.stop();
            ASSERT_TRUE(stopping.wait(SqlWorker::QuitLockWaitMs + 5000));
        }
        ASSERT_TRUE(QFileInfo(KeptChangesFile::pathBeside(working)).isFile());

        RecordingObserver& second = observer("second", queries);
        OpenableSqlWorker next;
        QSignalSpy lost(&next, &SqlWorker::changesLost);
        next.registerObserver(&second);
        next.start();
        LogCapture capture;
        std::future<void> opened = next.openFile(working, prepare);
        ASSERT_TRUE(ready(opened));
        opened.get();
        next.stop();
        ASSERT_TRUE(next.wait(5000));
        EXPECT_EQ(SessionFileRows(working).rows("SELECT id, level, level_saved FROM Row ORDER BY id"), c.rows);
        EXPECT_EQ(lost.size(), c.lost ? 1 : 0);
    }
}

// The working file at its path in a temporary home, one row in it, and a record of the changes
// a stop kept for it (1 becomes 11, 2=20 is added) naming it as it is.
struct KeptForNextStart
{
    TemporaryHome home;
    QString working = SqlWorker::workingFilePath();
    QString record = KeptChangesFile::pathBeside(working);
    RecordingObserver::Queries queries{{QueryType::Insert, kInsertItem}, {QueryType::Update, kUpdateItem}};

    // Written in write-ahead-log mode when asked, as another client may leave it.
    void make(bool writeAheadLog = false)
    {
        {
            SqLiteDatabase file(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
            if (writeAheadLog)
                file.execute("PRAGMA journal_mode = WAL");
            file.execute(kSchema);
            file.execute("INSERT INTO Item(id, value) VALUES (1, 10)");
        }
        KeptChangesFile::Content kept;
        kept.file = *KeptChangesFile::FileIdentity::of(working);
        kept.time = QDateTime::fromString(QStringLiteral("2026-12-17T00:30:00.250Z"), Qt::ISODateWithMs);
        kept.reason = QStringLiteral("another program holds a lock on it");
        kept.statements = {{kUpdateItem, 0, {{":id", QVariant(qulonglong(1))}, {":value", QVariant(11)}}},
                           {kInsertItem, 0, {{":id", QVariant(qulonglong(2))}, {":value", QVariant(20)}}}};
        kept.token = KeptChangesFile::newToken();
        QString failure;
        ASSERT_TRUE(KeptChangesFile::write(working, kept, &failure)) << failure.toStdString();
    }

    // A start's open of the working file; false when it failed.
    bool open(OpenableSqlWorker& worker, RecordingObserver& observer, OpenableSqlWorker::SchemaPreparation prepare)
    {
        worker.registerObserver(&observer);
        worker.start();
        std::future<void> opened = worker.openFile(working, std::move(prepare));
        EXPECT_TRUE(ready(opened));
        try {
            opened.get();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // What the next start reads, tells lost and logs, with what is left beside the file.
    struct Outcome
    {
        std::vector<std::string> items;
        std::vector<int> lost;
        QStringList logged;
        QStringList setAside;
        bool recordLeft = true;
    };
    Outcome nextStart(RecordingObserver& observer)
    {
        Outcome outcome;
        OpenableSqlWorker next;
        QSignalSpy lost(&next, &SqlWorker::changesLost);
        LogCapture capture;
        if (open(next, observer, [](SqLiteDatabase& database) { database.execute(kSchema); })) {
            auto rows = std::make_shared<std::vector<std::string>>();
            std::future<void> done =
                next.load("SELECT id || '=' || value AS v FROM Item ORDER BY id",
                          [rows](const SqLiteRow& row) { rows->push_back(row.value<std::string>("v")); }, [] {});
            EXPECT_TRUE(ready(done));
            done.get();
            outcome.items = *rows;
        }
        next.stop();
        EXPECT_TRUE(next.wait(5000));
        for (const QList<QVariant>& signal : lost)
            outcome.lost.push_back(signal[0].toInt());
        outcome.logged = capture.messages();
        outcome.setAside = QDir(home.path()).entryList({QString::fromLatin1(KeptChangesFile::SetAsidePrefix) + '*'},
                                                       QDir::Files | QDir::Hidden);
        outcome.recordLeft = QFileInfo::exists(record);
        return outcome;
    }
};

// A start killed after it stored what the previous stop kept, before it removed their record,
// left the file holding the record's token: the next start tells nothing lost and stores
// nothing twice, whatever was written since. One killed before its COMMIT left no token, and
// the file as the stop left it: the next start stores them. A file without the token that
// another client wrote to once, on this same SQLite library, is a loss, in either journal mode.
TEST_F(SqlWorkerTest, AStartKilledBeforeItRemovedTheKeptChangesItStoredLeavesThemStoredOnce)
{
    enum class Killed
    {
        BeforeCommit,
        AfterCommit,
    };
    struct Case
    {
        const char* name;
        bool writeAheadLog;
        Killed killed;
        bool anotherWrite;
        std::vector<std::string> items;
        int lost;
        const char* told;
    };
    const char* const storedNow = "Stored the 2 statements the previous run kept at its stop";
    const char* const storedThen = "were stored by the start before this one, which stopped before it removed";
    const Case cases[] = {
        {"killed before its COMMIT: stored now", false, Killed::BeforeCommit, false, {"1=11", "2=20"}, 0, storedNow},
        {"killed after its COMMIT: stored then", false, Killed::AfterCommit, false, {"1=11", "2=20"}, 0, storedThen},
        {"killed after its COMMIT, in write-ahead-log mode", true, Killed::AfterCommit, false, {"1=11", "2=20"}, 0,
         storedThen},
        {"another client's write since its COMMIT", false, Killed::AfterCommit, true, {"1=11", "2=20", "9=90"}, 0,
         storedThen},
        {"another client's write in its place", false, Killed::BeforeCommit, true, {"1=10", "9=90"}, 2, nullptr},
        {"another client's write in its place, in write-ahead-log mode", true, Killed::BeforeCommit, true,
         {"1=10", "9=90"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptForNextStart kept;
        ASSERT_NO_FATAL_FAILURE(kept.make(c.writeAheadLog));
        if (c.killed == Killed::AfterCommit) {
            // The record as a start found it, put back as its kill would have left it.
            QByteArray record;
            {
                QFile file(kept.record);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                record = file.readAll();
            }
            {
                OpenableSqlWorker killed;
                ASSERT_TRUE(kept.open(killed, observer("killed", kept.queries),
                                      [](SqLiteDatabase& database) { database.execute(kSchema); }));
                killed.stop();
                ASSERT_TRUE(killed.wait(5000));
            }
            ASSERT_FALSE(QFileInfo::exists(kept.record));
            QFile file(kept.record);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(record), record.size());
        }
        if (c.anotherWrite) {
            SqLiteDatabase other(kept.working, SqLiteDatabase::OpenMode::ReadWriteCreate);
            other.execute("INSERT INTO Item(id, value) VALUES (9, 90)");
        }

        const KeptForNextStart::Outcome next = kept.nextStart(observer("next", kept.queries));
        EXPECT_EQ(next.items, c.items);
        EXPECT_FALSE(next.recordLeft) << "taken once";
        if (c.lost == 0) {
            EXPECT_TRUE(next.lost.empty());
            EXPECT_TRUE(next.setAside.isEmpty());
            EXPECT_EQ(next.logged.filter(QString::fromLatin1(c.told)).size(), 1) << next.logged.join('\n').toStdString();
        } else {
            EXPECT_EQ(next.lost, std::vector<int>{c.lost});
            EXPECT_EQ(next.setAside.size(), 1) << "set aside, never deleted";
            EXPECT_EQ(next.logged.filter(QStringLiteral("the session file is no longer as that stop left it")).size(), 1)
                << next.logged.join('\n').toStdString();
        }
    }
}

// The first open may change the working file itself before it applies what the previous stop
// kept: it takes the file out of write-ahead-log mode, migrates it. An open that ends there (a
// stop, a failure) leaves the kept changes naming the file as it left it, for the next start to
// store; another client's write to the file meanwhile still makes them a loss.
TEST_F(SqlWorkerTest, AnOpenEndingBeforeItAppliesTheKeptChangesLeavesThemForTheFileAsItLeftIt)
{
    enum class During
    {
        JournalSwitch,
        Migration,
        AnotherWrite,
    };
    struct Case
    {
        const char* name;
        During during;
        std::vector<std::string> items;
        int lost;
    };
    const Case cases[] = {
        {"out of write-ahead-log mode, then an observer fails", During::JournalSwitch, {"1=11", "2=20"}, 0},
        {"a migration, then a stop in the check", During::Migration, {"1=11", "2=20"}, 0},
        {"another client's write, then an observer fails", During::AnotherWrite, {"1=10", "9=90"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptForNextStart kept;
        ASSERT_NO_FATAL_FAILURE(kept.make(c.during == During::JournalSwitch));
        RecordingObserver& failing = observer("failing", kept.queries);
        const QString working = kept.working;
        failing.whileOpening = [&c, working] {
            if (c.during == During::AnotherWrite) {
                SqLiteDatabase other(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
                other.execute("INSERT INTO Item(id, value) VALUES (9, 90)");
            }
            if (c.during != During::Migration)
                throw std::runtime_error("the observer fails");
        };
        {
            OpenableSqlWorker ended;
            EXPECT_FALSE(kept.open(ended, failing, [&c](SqLiteDatabase& database) {
                database.execute(kSchema);
                if (c.during == During::Migration) {
                    database.execute("CREATE TABLE Extra(id INTEGER PRIMARY KEY)");
                    throw SessionFileException("The check was stopped.");
                }
            }));
            ended.stop();
            ASSERT_TRUE(ended.wait(5000));
        }
        ASSERT_TRUE(QFileInfo::exists(kept.record));
        if (c.during == During::JournalSwitch) {
            EXPECT_FALSE(QFileInfo::exists(working + "-wal")) << "switched";
        }

        const KeptForNextStart::Outcome next = kept.nextStart(observer("next", kept.queries));
        EXPECT_EQ(next.items, c.items);
        EXPECT_FALSE(next.recordLeft);
        EXPECT_EQ(next.lost, c.lost == 0 ? std::vector<int>{} : std::vector<int>{c.lost});
        EXPECT_EQ(next.setAside.size(), c.lost == 0 ? 0 : 1);
    }
}

// Writes that another client's lock holds up count as kept changes once the wait has lasted,
// and no longer once written. A stop after the user let them go ends without waiting out the
// lock and leaves no note of them for the next start.
TEST_F(SqlWorkerTest, WritesHeldUpByALockAreKeptChangesThatAStopMayLetGo)
{
    open();
    {
        SessionFileLock lock(path);
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        write(InsertItem, 1, 10);
        write(InsertItem, 2, 20);
        write(UpdateItem, 2, 21);
        ASSERT_TRUE(eventually([&] { return worker->keptChanges().count == 3; })) << worker->keptChanges().count;
        EXPECT_EQ(worker->keptChanges().reason, "another program holds a lock on it");
        EXPECT_EQ(worker->keptChanges().file, path);
    }
    ASSERT_TRUE(eventually([&] { return worker->keptChanges().count == 0; }));
    EXPECT_EQ(items(), (std::vector<std::string>{"1=10", "2=21"}));

    LogCapture capture;
    SessionFileLock lock(path);
    ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
    write(InsertItem, 3, 30);
    ASSERT_TRUE(eventually([&] { return worker->keptChanges().count == 1; }));
    worker->letKeptChangesGo();
    QElapsedTimer stopping;
    stopping.start();
    worker->stop();
    ASSERT_TRUE(worker->wait(SqlWorker::QuitLockWaitMs));
    EXPECT_LT(stopping.elapsed(), SqlWorker::QuitLockWaitMs / 2) << "the lock is not waited out";
    EXPECT_EQ(capture.messages(QtCriticalMsg),
              QStringList{QStringLiteral("SqlWorker: 1 statements could not be stored in %1: database is locked").arg(path)});
    EXPECT_FALSE(QFileInfo::exists(LostChangesNote::pathBeside(SqlWorker::workingFilePath())));
    worker.reset();
    lock.release();
    EXPECT_EQ(itemsInClosedFile(), 2);
}

// A Save as while another client's write lock holds the statements up does not wait for that
// lock: the copy holds them, and the file takes them once the lock goes.
TEST_F(SqlWorkerTest, ASaveAsWhileALockHoldsTheWritesUpHoldsThemWithoutWaiting)
{
    open("CREATE TABLE Session(crashRecovery INTEGER, fileUrl TEXT); INSERT INTO Session VALUES (1, NULL);");
    const QString saved = dir.filePath("saved.session");
    {
        SessionFileLock lock(path, SessionFileLock::Immediate);
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        write(InsertItem, 1, 10);
        write(UpdateItem, 1, 11);
        ASSERT_TRUE(eventually([&] { return worker->keptChanges().count > 0; }));
        std::future<void> save = worker->saveAs(QUrl::fromLocalFile(saved));
        ASSERT_TRUE(ready(save)) << "the save does not wait for the lock";
        EXPECT_NO_THROW(save.get());
        EXPECT_EQ(SessionFileRows(saved).rows("SELECT id || '=' || value FROM Item"), QStringList{"1=11"});
        EXPECT_EQ(SessionFileRows(saved).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
        // The copy carries its own name; the working file is named by the session once it is there.
        EXPECT_EQ(SessionFileRows(saved).rows("SELECT fileUrl FROM Session"),
                  QStringList{QUrl::fromLocalFile(saved).toString()});
        EXPECT_GT(worker->keptChanges().count, 0) << "still kept for the file";
    }
    EXPECT_TRUE(eventually([&] { return worker->keptChanges().count == 0; }));
    EXPECT_EQ(items(), std::vector<std::string>{"1=11"});
}

// A file that cannot take the writes (a full disk) is told once, however many changes follow;
// a Save as meanwhile holds every change, the kept ones included, and the kept changes reach
// the file once it can be written again.
TEST_F(SqlWorkerTest, AFileThatCannotBeWrittenIsToldOnceAndTakesTheKeptChangesOnceItCanAgain)
{
    sqlite3* handle = nullptr;
    const auto pragma = [this, &handle](const char* sql) {
        std::future<void> done = worker->queueJob([&handle, sql] { sqlite3_exec(handle, sql, nullptr, nullptr, nullptr); });
        ASSERT_TRUE(ready(done));
    };
    const QString reason = QStringLiteral("database or disk is full");
    std::future<void> opened = worker->openFile(path, [&handle](SqLiteDatabase& database) {
        database.execute(kSchema + kSessionTable);
        handle = database.handle();
    });
    ASSERT_TRUE(ready(opened));
    opened.get();
    QSignalSpy told(worker.get(), &SqlWorker::writesNotStored);
    LogCapture capture;

    pragma("PRAGMA max_page_count = 1");
    write(InsertItem, 1, QByteArray(256 * 1024, 'x'));
    ASSERT_TRUE(eventually([&] { return told.count() == 1; }));
    EXPECT_FALSE(worker->allStored());
    write(InsertItem, 2, 20);
    write(UpdateItem, 2, 21);
    const QString saved = dir.filePath("saved.session");
    std::future<void> save = worker->saveAs(QUrl::fromLocalFile(saved));
    ASSERT_TRUE(ready(save));
    save.get();
    EXPECT_EQ(SessionFileRows(saved).rows("SELECT id || '=' || length(value) || '/' || substr(value, 1, 1) FROM Item "
                                          "ORDER BY id"),
              QStringList({"1=262144/x", "2=2/2"}))
        << "the saved file holds the kept changes";
    EXPECT_GT(worker->keptChanges().count, 0) << "and they are still kept for the file, counted for whoever asks";
    EXPECT_EQ(worker->keptChanges().file, path);
    EXPECT_EQ(worker->keptChanges().reason, reason);
    QThread::msleep(SqlWorker::StorageRetryMs + 300);
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told[0][0].toString(), path);
    EXPECT_EQ(told[0][1].toString(), reason);
    EXPECT_EQ(capture.messages(QtCriticalMsg),
              QStringList{QStringLiteral("SqlWorker: The session file %1 cannot be written: %2. Changes are kept and "
                                         "stored once it can be written again.")
                              .arg(path, reason)});
    EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty()) << capture.messages(QtWarningMsg).join('\n').toStdString();

    pragma("PRAGMA max_page_count = 1000000");
    EXPECT_TRUE(eventually([&] {
        return SessionFileRows(path).rows("SELECT id || '=' || length(value) FROM Item ORDER BY id")
               == QStringList({"1=262144", "2=2"});
    })) << SessionFileRows(path).rows("SELECT id || '=' || value FROM Item").join(' ').toStdString();
    EXPECT_TRUE(eventually([&] { return worker->allStored(); }));
    EXPECT_EQ(worker->keptChanges().count, 0);
    EXPECT_EQ(told.count(), 1);
}

// The file removed or moved away under the worker: the session it still has open, with the
// changes handed in since, is written to a new file at its path, which takes every later
// change; a moved file is left where it is, as it was. Each is told once, with where the
// moved file is; nothing is told as not stored.
TEST_F(SqlWorkerTest, AFileRemovedOrMovedAwayIsWrittenAnewAtItsPathWithTheChangesHandedInSince)
{
    const QString moved = dir.filePath("moved.db");
    struct Case
    {
        const char* name;
        std::function<void()> takeAway;
        QString movedTo;
    };
    const std::vector<Case> cases{
        {"removed", [&] { ASSERT_TRUE(QFile::remove(path)); }, QString()},
        {"moved away", [&] { ASSERT_TRUE(QFile::rename(path, moved)); }, moved},
    };
    for (const Case& gone : cases) {
        SCOPED_TRACE(gone.name);
        QFile::remove(path);
        QFile::remove(moved);
        open();
        write(InsertItem, 1, 10);
        std::future<void> flushed = worker->flush();
        ASSERT_TRUE(ready(flushed));
        QSignalSpy writtenAnew(worker.get(), &SqlWorker::workingFileWrittenAnew);
        QSignalSpy notStored(worker.get(), &SqlWorker::writesNotStored);
        QSignalSpy changedByOther(worker.get(), &SqlWorker::changedByOther);
        LogCapture capture;

        gone.takeAway();
        write(UpdateItem, 1, 11);
        write(InsertItem, 2, 20);
        ASSERT_TRUE(eventually([&] { return writtenAnew.count() == 1; }));
        EXPECT_EQ(writtenAnew[0][0].toString(), path);
        EXPECT_EQ(writtenAnew[0][1].toString(), gone.movedTo);
        EXPECT_EQ(SessionFileRows::rowsOnceEqual(path, "SELECT id || '=' || value FROM Item ORDER BY id",
                                                 {"1=11", "2=20"}, 5000),
                  QStringList({"1=11", "2=20"}));
        write(InsertItem, 3, 30);
        EXPECT_EQ(items(), (std::vector<std::string>{"1=11", "2=20", "3=30"})) << "later changes go to the new file";
        if (!gone.movedTo.isEmpty())
            EXPECT_EQ(SessionFileRows(moved).rows("SELECT id || '=' || value FROM Item ORDER BY id"),
                      QStringList{"1=10"})
                << "the moved file as it was";
        EXPECT_EQ(writtenAnew.count(), 1);
        EXPECT_EQ(notStored.count(), 0);
        EXPECT_EQ(changedByOther.count(), 0) << "the new file is the program's own";
        const QString what = gone.movedTo.isEmpty() ? QStringLiteral("removed") : "moved to " + moved;
        EXPECT_EQ(capture.messages(QtInfoMsg).filter(QStringLiteral("was %1 while").arg(what)).size(), 1)
            << capture.messages(QtInfoMsg).join('\n').toStdString();
        std::future<void> closed = worker->closeFile();
        ASSERT_TRUE(ready(closed));
        closed.get();
        EXPECT_EQ(SessionFileRows(path).rows("SELECT count(*) FROM Item"), QStringList{"3"});
    }
}

// Moved away with another file put in its place: that file is the user's and is neither
// written over nor into; the changes stay in the program, told as such, with no wait offered
// (none could end). A Save as puts them in a file: from then on only later ones are counted.
TEST_F(SqlWorkerTest, AFileMovedAwayWithAnotherPutInItsPlaceLeavesThatFileAlone)
{
    const QString moved = dir.filePath("moved.db");
    open(kSessionTable);
    write(InsertItem, 1, 10);
    std::future<void> flushed = worker->flush();
    ASSERT_TRUE(ready(flushed));
    QSignalSpy writtenAnew(worker.get(), &SqlWorker::workingFileWrittenAnew);
    QSignalSpy notStored(worker.get(), &SqlWorker::writesNotStored);
    QSignalSpy replaced(worker.get(), &SqlWorker::workingFileReplaced);
    LogCapture capture;

    ASSERT_TRUE(QFile::rename(path, moved));
    {
        QFile other(path);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("the user's own notes");
    }
    write(UpdateItem, 1, 11);
    ASSERT_TRUE(eventually([&] { return replaced.count() == 1; }));
    EXPECT_EQ(replaced[0][0].toString(), path);
    EXPECT_EQ(notStored.count(), 0) << "no promise to store them once the file can be written";
    ASSERT_TRUE(eventually([&] { return worker->keptChanges().count == 1; }));
    EXPECT_EQ(worker->keptChanges().reason, QStringLiteral("it was moved or removed while the program had it open, "
                                                           "and another file was put in its place"));
    EXPECT_FALSE(worker->keptChanges().canWait);
    QFile other(path);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("the user's own notes"));
    EXPECT_EQ(SessionFileRows(moved).rows("SELECT id || '=' || value FROM Item"), QStringList{"1=10"});
    EXPECT_EQ(writtenAnew.count(), 0);
    EXPECT_FALSE(worker->allStored());

    const QString saved = dir.filePath("saved.db");
    std::future<void> save = worker->saveAs(QUrl::fromLocalFile(saved));
    ASSERT_TRUE(ready(save));
    save.get();
    EXPECT_EQ(SessionFileRows(saved).rows("SELECT id || '=' || value FROM Item"), QStringList{"1=11"});
    EXPECT_EQ(worker->keptChanges().count, 0) << "every change is in a file";
    write(UpdateItem, 1, 12);
    // A later value of the same row, waiting in the saved one's place, is in no file.
    ASSERT_TRUE(eventually([&] { return worker->keptChanges().count == 1; })) << "only the later one";
    write(InsertItem, 2, 20);
    ASSERT_TRUE(eventually([&] { return worker->keptChanges().count == 2; }));
    EXPECT_EQ(replaced.count(), 1) << "told once";
    ASSERT_TRUE(other.seek(0));
    EXPECT_EQ(other.readAll(), QByteArray("the user's own notes"));
}

// A Save as onto a symbolic link into another folder writes the file the link leads to, made
// there beside it: the link stays a link, and nothing is left in either folder.
TEST_F(SqlWorkerTest, ASaveAsOntoALinkWritesTheFileItLeadsToAndTheLinkStays)
{
    QTemporaryDir shows;
    ASSERT_TRUE(shows.isValid());
    open(kSessionTable);
    write(InsertItem, 1, 10);
    const QString link = dir.filePath("show.session");
    const QString target = shows.filePath("show.session");
    for (const bool targetThere : {false, true}) {
        SCOPED_TRACE(targetThere ? "onto a file" : "onto a link whose file is not there yet");
        if (targetThere) {
            write(UpdateItem, 1, 11);
        } else {
            ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);
        }
        std::future<void> save = worker->saveAs(QUrl::fromLocalFile(link));
        ASSERT_TRUE(ready(save));
        save.get();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(SessionFileRows(target).rows("SELECT id || '=' || value FROM Item"),
                  QStringList{targetThere ? "1=11" : "1=10"});
        EXPECT_EQ(QDir(shows.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"show.session"});
    }
}

// Removed while nothing is written, the file is written anew all the same, soon after or at
// the latest at the close: the session never lives only in the program.
TEST_F(SqlWorkerTest, AFileRemovedWhileNothingIsWrittenIsWrittenAnewWithoutAChangeAndAtTheClose)
{
    open();
    write(InsertItem, 1, 10);
    std::future<void> flushed = worker->flush();
    ASSERT_TRUE(ready(flushed));
    QSignalSpy writtenAnew(worker.get(), &SqlWorker::workingFileWrittenAnew);

    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(eventually([&] { return QFileInfo::exists(path); }));
    EXPECT_TRUE(eventually([&] { return writtenAnew.count() == 1; }));
    EXPECT_EQ(SessionFileRows(path).rows("SELECT id || '=' || value FROM Item"), QStringList{"1=10"});

    ASSERT_TRUE(QFile::remove(path));
    std::future<void> closed = worker->closeFile();
    ASSERT_TRUE(ready(closed));
    closed.get();
    EXPECT_EQ(SessionFileRows(path).rows("SELECT id || '=' || value FROM Item"), QStringList{"1=10"});
}

// Removed from a folder that cannot take a new file: the changes are kept and told as not
// stored, with why; a Save as holds them; once the folder takes files again, the session
// with the kept changes is written anew at its path.
TEST_F(SqlWorkerTest, AFileRemovedFromAFolderThatCannotTakeANewOneKeepsTheChangesForASaveAsAndTheNextFile)
{
    QTemporaryDir other;
    open(kSessionTable);
    write(InsertItem, 1, 10);
    std::future<void> flushed = worker->flush();
    ASSERT_TRUE(ready(flushed));
    QSignalSpy writtenAnew(worker.get(), &SqlWorker::workingFileWrittenAnew);
    QSignalSpy notStored(worker.get(), &SqlWorker::writesNotStored);
    LogCapture capture;
    {
        ASSERT_TRUE(QFile::remove(path));
        UnwritableFile folder(dir.path());
        ASSERT_TRUE(folder.failure().isEmpty()) << folder.failure().toStdString();
        write(UpdateItem, 1, 11);
        ASSERT_TRUE(eventually([&] { return notStored.count() == 1; }));
        EXPECT_EQ(notStored[0][0].toString(), path);
        EXPECT_TRUE(notStored[0][1].toString().startsWith(
            "it was removed while the program had it open, and no new file could be written in its place: "))
            << notStored[0][1].toString().toStdString();
        EXPECT_FALSE(worker->allStored());

        const QString saved = QDir(other.path()).filePath("saved.session");
        std::future<void> save = worker->saveAs(QUrl::fromLocalFile(saved));
        ASSERT_TRUE(ready(save));
        save.get();
        EXPECT_EQ(SessionFileRows(saved).rows("SELECT id || '=' || value FROM Item"), QStringList{"1=11"});
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    ASSERT_TRUE(eventually([&] { return writtenAnew.count() == 1; }));
    EXPECT_EQ(SessionFileRows::rowsOnceEqual(path, "SELECT id || '=' || value FROM Item", {"1=11"}, 5000),
              QStringList{"1=11"});
    EXPECT_TRUE(eventually([&] { return worker->allStored(); }));
    EXPECT_EQ(notStored.count(), 1);
}

} // namespace
