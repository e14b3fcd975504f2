#include "database/sqlite/SqlWorker.h"

#include "common/ChosenFile.h"
#include "common/FileHold.h"
#include "common/StopRequest.h"

#include "database/sqlite/CheckedSessionFile.h"
#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/ReadOnlySessionFile.h"
#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/LinkedFile.h"
#include "database/sqlite/NoReplaceRename.h"
#include "database/sqlite/SessionFileAside.h"
#include "database/sqlite/SideReaders.h"
#include "database/sqlite/SnapshotRowsStatement.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SessionFileLeftovers.h"
#include "database/sqlite/SessionFileNotOpenException.h"
#include "database/sqlite/SqLiteBackup.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"
#include "database/sqlite/TemporarySessionFile.h"
#include "database/sqlite/UnwritableSessionFileException.h"
#include "database/sqlite/WorkingFileAnew.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QPointer>

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <chrono>
#include <future>
#include <iterator>
#include <system_error>

namespace Kestrune {
namespace Database {

namespace {

const char* const kLoadRefused = "Unable to execute the load command as the database is not open.";
const char* const kLoadWithoutFile = "Unable to run query. The session is not open!";
const char* const kLoadStopped = "The load was stopped: the program is stopping.";
const char* const kLoadGivenUp = "The read was given up: a newer request made it needless.";
// Often enough to stop within a few milliseconds; a load of fewer rows always completes.
constexpr unsigned kRowsBetweenStopChecks = 4096;
const char* const kRegisterWithoutFile = "Unable to register the query as the database is not open.";
const char* const kBeginTransaction = "BEGIN TRANSACTION;";
const char* const kCommit = "COMMIT;";
const char* const kRollback = "ROLLBACK;";
const char* const kJournalMode = "PRAGMA journal_mode = PERSIST";
const char* const kForeignKeys = "PRAGMA foreign_keys = ON";
const char* const kHeldByLock = "another program holds a lock on it";
const char* const kSavedJournalMode = "PRAGMA journal_mode = DELETE";
const char* const kFileReplaced = "it was moved or removed while the program had it open, and another file was put "
                                  "in its place";

// Whether the failure is another connection's lock on the file, one that SQLite gave up on
// without waiting: the file is as it was, and can be tried again once the lock is gone.
bool lockFailure(const std::exception& error)
{
    const auto* sqlError = dynamic_cast<const SqLiteException*>(&error);
    return sqlError && (sqlError->errorCode() & 0xFF) == SQLITE_BUSY;
}

// Changes with every commit of another connection to the file, not with the connection's own.
unsigned long long dataVersion(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> statement = database.prepare("PRAGMA data_version");
    if (!statement->step())
        throw SqLiteException("PRAGMA data_version returned no row", SqLiteException::LayerError,
                              SqLiteException::LayerError);
    return SqLiteRow(*statement).value<unsigned long long>("data_version");
}

bool inWriteAheadLogMode(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> statement = database.prepare("PRAGMA journal_mode");
    return statement->step() && SqLiteRow(*statement).value<std::string>("journal_mode") == "wal";
}

// The program journals its files persistently. A file in write-ahead-log mode leaves that
// mode only while no other connection has it open, and SQLite waits for no one there: while
// another client has it open it stays in that mode, in which the program reads and writes it
// alike, the other client's locks waited for as ever.
void setJournalMode(SqLiteDatabase& database)
{
    try {
        database.execute(kJournalMode);
    } catch (const SqLiteException& error) {
        if (!lockFailure(error) || !inWriteAheadLogMode(database))
            throw;
        qInfo().noquote() << QStringLiteral("SqlWorker: The session file %1 stays in write-ahead-log mode: another "
                                            "client has it open.")
                                 .arg(QDir::toNativeSeparators(database.path()));
    }
}

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Why the existing file at the path cannot be opened for writing, as SQLite tried to.
QString writeFailure(const QString& path)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return QStringLiteral("it can only be read");
    return file.errorString();
}

// Sets a flag of the database thread for as long as it lives.
class ScopedFlag
{
public:
    explicit ScopedFlag(bool& flag)
        : m_flag(flag)
        , m_before(flag)
    {
        m_flag = true;
    }
    ~ScopedFlag() { m_flag = m_before; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

// Marks the lock waits of a load or an open, which give up at a stop request, for as long as
// it lives.
using StoppableLockWait = ScopedFlag;

} // namespace

size_t SqlWorker::UpdateKeyHash::operator()(const UpdateKey& key) const
{
    const size_t query = std::hash<quint64>()(key.query);
    return query ^ (std::hash<unsigned long long>()(key.item) + 0x9e3779b97f4a7c15ULL + (query << 6) + (query >> 2));
}

SqlWorker::SqlWorker(bool cleanStart)
    : QThread(nullptr)
    , m_sideReaders(std::make_unique<SideReaders>())
{
    setObjectName(QStringLiteral("DatabaseThread"));

    const QString sessionPath = QDir::homePath();
    if (!QDir().mkpath(sessionPath))
        qCritical().noquote() << QStringLiteral("Unable to create session path: ") + sessionPath;
    m_sessionsKeptFromStoppedLoads = SessionFileLeftovers::clear(workingFilePath());
    m_lostChanges = LostChangesNote::take(workingFilePath());

    // The previous session is kept, not deleted: one stray key press at start must not lose a
    // show. A file that cannot be moved stays in use.
    if (cleanStart) {
        const QString working = workingFilePath();
        if (QFileInfo::exists(working) || QFileInfo(working).isSymLink()) {
            m_keptWorkingFile = SessionFileAside::move(working, QString::fromLatin1(CleanStartName));
            if (!m_keptWorkingFile.isEmpty())
                qInfo().noquote() << "Started with a clean session as asked; the previous session file was moved to"
                                  << m_keptWorkingFile;
            else
                qWarning().noquote() << "Unable to move the autosave file aside. Can't start app with clean session...";
        }
    }
}

QString SqlWorker::keptWorkingFile() const
{
    return m_keptWorkingFile;
}

QStringList SqlWorker::sessionsKeptFromStoppedLoads() const
{
    return m_sessionsKeptFromStoppedLoads;
}

std::optional<LostChangesNote::Loss> SqlWorker::lostChanges() const
{
    return m_lostChanges;
}

ISessionFileManager::KeptChanges SqlWorker::keptChanges() const
{
    KeptChanges kept;
    {
        QMutexLocker lock(&m_keptMutex);
        kept.reason = m_keptReason;
    }
    if (kept.reason.isEmpty()) {
        const qint64 since = m_lockWaitSince.load();
        if (since < 0 || steadyMs() - since < HeldUpByLockMs)
            return {};
        kept.reason = QString::fromLatin1(kHeldByLock);
    }
    int count = m_queuedStatements.load();
    {
        QMutexLocker lock(&m_statementMutex);
        count += static_cast<int>(m_pushQueue.size());
    }
    // What a Save as put into a file is not lost with the program.
    count = m_replacedWorkingFile.inNoFile(count);
    if (count == 0)
        return {};
    kept.count = count;
    kept.canWait = !m_replacedWorkingFile.replaced();
    QMutexLocker lock(&m_keptMutex);
    kept.file = QDir::toNativeSeparators(m_openPath);
    return kept;
}

quint64 SqlWorker::handedIn() const
{
    return m_handedIn.load();
}

void SqlWorker::inSavedFile(quint64 since)
{
    m_replacedWorkingFile.savedAlso(static_cast<int>(m_handedIn.load() - since));
}

void SqlWorker::letKeptChangesGo()
{
    m_letKeptGo = true;
    wake();
}

SqlWorker::~SqlWorker()
{
    stop();
    wait();
}

QString SqlWorker::workingFilePath()
{
    return QDir(QDir::homePath()).filePath(QString::fromLatin1(WorkingFileName));
}

void SqlWorker::stop()
{
    m_running = false;
    wake();
}

std::future<void> SqlWorker::load(const std::string& sql, std::function<void(const SqLiteRow&)> onRow,
                                  std::function<void()> onDone)
{
    return queueLoad(std::packaged_task<void()>([this, sql, onRow = std::move(onRow), onDone = std::move(onDone)] {
        runLoad(sql, nullptr, onRow, onDone);
    }));
}

std::future<void> SqlWorker::loadPrepared(const std::string& sql, SqlQueryParameters parameters,
                                          std::function<void(const SqLiteRow&)> onRow, std::function<void()> onDone,
                                          std::shared_ptr<const std::atomic<bool>> givenUp)
{
    return queueLoad(std::packaged_task<void()>([this, sql, parameters = std::move(parameters), onRow = std::move(onRow),
                                                 onDone = std::move(onDone), givenUp = std::move(givenUp)] {
        // Given up while it waited: nothing is read, and nothing is written ahead of it either.
        if (givenUp && givenUp->load())
            throw SessionFileException(kLoadGivenUp);
        runLoad(sql, &parameters, onRow, onDone);
    }));
}

std::future<void> SqlWorker::queueLoad(std::packaged_task<void()> job)
{
    std::future<void> result = job.get_future();

    QMutexLocker lock(&m_jobMutex);
    if (!m_loadsAccepted) {
        std::promise<void> refused;
        refused.set_exception(std::make_exception_ptr(SessionFileNotOpenException(kLoadRefused)));
        return refused.get_future();
    }
    m_jobs.push_back(std::move(job));
    m_wakeUp.wakeAll();
    return result;
}

std::future<void> SqlWorker::loadAlongside(const std::string& sql, std::function<void(const SqLiteRow&)> onRow)
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> result = done->get_future();
    // A job dropped unrun (a close, an open, the end of the loop) lets go of the promise,
    // which breaks it.
    std::packaged_task<void()> job([this, sql, onRow = std::move(onRow), done]() mutable {
        try {
            if (!m_database)
                throw SessionFileNotOpenException(kLoadWithoutFile);
            // The read must see every statement handed in before it.
            flushStatements();
            m_sideReaders->start(m_database->path(), sql, std::move(onRow), done);
        } catch (...) {
            done->set_exception(std::current_exception());
        }
    });

    QMutexLocker lock(&m_jobMutex);
    if (!m_loadsAccepted) {
        done->set_exception(std::make_exception_ptr(SessionFileNotOpenException(kLoadRefused)));
        return result;
    }
    m_jobs.push_back(std::move(job));
    m_wakeUp.wakeAll();
    return result;
}

void SqlWorker::execute(QueryId id, SqlQueryParameters&& parameters)
{
    queueStatement(id, std::move(parameters), nullptr);
}

void SqlWorker::executeText(const std::string& sql, SqlQueryParameters&& parameters)
{
    queueStatement(QueryId(), std::move(parameters), std::make_shared<const std::string>(sql));
}

void SqlWorker::queueStatement(QueryId id, SqlQueryParameters&& parameters, std::shared_ptr<const std::string> text)
{
    {
        QMutexLocker lock(&m_statementMutex);
        if (!m_statementsAccepted) {
            // An action that lost a statement can no longer be written whole.
            m_actions.cut();
            return;
        }
        quint64 action = StatementActions::NoAction;
        if (!m_actions.statementAction(&action))
            return;
        const auto registered = m_queries.find(id.value());
        if (text || registered != m_queries.end()) {
            const QueryType type = text ? QueryType::Update : registered->second.type;
            const bool first = m_pushQueue.empty();
            m_pushQueue.push_back({id, type, std::move(parameters), action, std::move(text)});
            m_unstored.fetch_add(1);
            m_handedIn.fetch_add(1);
            lock.unlock();
            // The loop may be asleep; later statements join the same batch.
            if (first)
                wake();
            return;
        }
    }
    qCritical().noquote() << QStringLiteral("Unable to execute query with id: %1 The query can't be found...")
                                 .arg(id.value());
}

std::string SqlWorker::textOf(const QueuedStatement& queued) const
{
    if (queued.text)
        return *queued.text;
    const auto registered = m_queries.find(queued.id.value());
    return registered == m_queries.end() ? std::string() : registered->second.statement->sql();
}

bool SqlWorker::allStored() const
{
    return m_unstored.load() <= 0;
}

void SqlWorker::beginAction()
{
    QMutexLocker lock(&m_statementMutex);
    m_actions.begin();
}

void SqlWorker::endAction()
{
    {
        QMutexLocker lock(&m_statementMutex);
        if (!m_actions.end())
            return;
    }
    // The loop may wait for this action's end to write it.
    wake();
}

void SqlWorker::registerObserver(IDatabaseObserver* observer)
{
    if (!observer)
        return;
    {
        QMutexLocker lock(&m_observerMutex);
        if (!m_knownObservers.insert(observer).second)
            return;
        if (!m_observersOpen) {
            m_observers.push_back(observer);
            return;
        }
    }
    // A file is open, so the observer must hear of it on the database thread, but not
    // before the caller (typically the observer's constructor) has returned: the hand-over
    // goes through the registering thread's event loop.
    QPointer<SqlWorker> worker(this);
    auto* context = new QObject;
    QMetaObject::invokeMethod(
        context,
        [worker, observer, context] {
            context->deleteLater();
            if (worker)
                worker->admitLater(observer);
        },
        Qt::QueuedConnection);
}

QueryId SqlWorker::registerQuery(QueryType type, const std::string& sql)
{
    if (!m_database)
        throw SessionFileNotOpenException(kRegisterWithoutFile);
    std::unique_ptr<SqLiteStatement> statement = m_database->prepare(sql);

    QMutexLocker lock(&m_statementMutex);
    const QueryId id(m_nextQueryId++);
    m_queries.emplace(id.value(), RegisteredQuery{std::move(statement), type});
    return id;
}

void SqlWorker::run()
{
    while (m_running) {
        bool busy = admitLateObservers();
        busy = runJobs() || busy;
        moveStatements();
        busy = followMovedFile() || busy;
        // A file that cannot be written is tried again only now and then.
        if (m_database && (m_storageFailure.isEmpty() || m_storageRetry.hasExpired(StorageRetryMs)))
            busy = executeBatch() || busy;
        // Every wait for a lock ends inside the steps above, unless SQLite gave up on it for
        // the batch, which is then tried again after a pause.
        if (m_database && m_batchOutcome == WriteOutcome::Locked && !m_executionQueue.empty())
            noteLockWait(m_database->path());
        else
            endLockWait();
        if (!busy)
            idle();
    }

    closeDatabase();
    endLockWait();
    std::deque<std::packaged_task<void()>> leftovers;
    {
        QMutexLocker lock(&m_jobMutex);
        m_jobsAccepted = false;
        leftovers.swap(m_jobs);
    }
}

std::future<void> SqlWorker::queueJob(std::function<void()> job)
{
    std::packaged_task<void()> task(std::move(job));
    std::future<void> result = task.get_future();
    QMutexLocker lock(&m_jobMutex);
    // After the loop has ended the task is dropped here, which breaks its promise.
    if (m_jobsAccepted) {
        m_jobs.push_back(std::move(task));
        m_wakeUp.wakeAll();
    }
    return result;
}

void SqlWorker::openDatabase(const QString& path, const SchemaPreparation& prepareSchema)
{
    closeDatabase();
    discardWaitingJobs();
    m_sideReaders->forget();
    // Looked at before anything of this open can change the file.
    if (path == workingFilePath())
        takeKeptChanges();

    // Another connection's lock is waited for, by the open (which gives up at a stop request)
    // as by every later statement.
    const StoppableLockWait stoppable(m_stoppableLockWait);
    auto database = std::make_unique<SqLiteDatabase>(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    database->setLockWait([this, path] { return keepWaitingForLock(path); });
    // A file this process may only read is opened read-only: the session would run on it and
    // lose every change. Nothing has been read or written yet.
    if (database->readOnly()) {
        database.reset();
        throw UnwritableSessionFileException(path, writeFailure(path));
    }
    try {
        startFollowingOpen(*database);
        if (prepareSchema)
            prepareSchema(*database);
        setJournalMode(*database);
        database->execute(kForeignKeys);
        followOpen(*database);
    } catch (...) {
        followOpenEndingEarly(*database);
        throw;
    }
    m_database = std::move(database);
    {
        QMutexLocker lock(&m_statementMutex);
        m_nextQueryId = 1;
    }
    {
        QMutexLocker lock(&m_keptMutex);
        m_openPath = path;
    }
    m_replacedWorkingFile.clear();

    std::vector<IDatabaseObserver*> observers;
    {
        QMutexLocker lock(&m_observerMutex);
        m_observersOpen = true;
        observers = m_observers;
    }
    size_t told = 0;
    try {
        for (; told < observers.size(); ++told)
            observers[told]->databaseOpen(this);
    } catch (...) {
        // A half-opened file is no use: everyone who heard of it, the failing observer
        // included, hears it close, and the open fails.
        observers.resize(told + 1);
        releaseQueries();
        notifyClosed(observers);
        followOpenEndingEarly(*m_database);
        m_database.reset();
        throw;
    }
    // What the previous stop kept goes in once the file is checked and its statements are
    // registered, before anything else is read or written.
    if (m_keptToApply && path == workingFilePath()) {
        try {
            applyKeptChanges();
        } catch (...) {
            releaseQueries();
            notifyClosed(observers);
            followOpenEndingEarly(*m_database);
            m_database.reset();
            throw;
        }
    }
    m_openDataVersion.reset();
    // Where the file stands once open: only other programs' commits from here on are told.
    m_dataVersion.reset();
    followOtherWriters();

    {
        QMutexLocker lock(&m_statementMutex);
        m_statementsAccepted = true;
    }
    QMutexLocker lock(&m_jobMutex);
    m_loadsAccepted = true;
}

void SqlWorker::closeDatabase()
{
    if (!m_database)
        return;
    {
        QMutexLocker lock(&m_jobMutex);
        m_loadsAccepted = false;
    }
    {
        QMutexLocker lock(&m_statementMutex);
        m_statementsAccepted = false;
        m_actions.cut();
    }
    m_sideReaders->forget();
    // Edits must not be lost with the file; an action not ended cannot be written whole.
    moveStatements();
    dropUnfinishedAction();
    writeBeforeClosing();

    releaseQueries();
    discardWaitingJobs();

    std::vector<IDatabaseObserver*> observers;
    {
        QMutexLocker lock(&m_observerMutex);
        observers = m_observers;
    }
    notifyClosed(observers);
    const QString closed = m_database->path();
    m_database.reset();
    if (m_keptForNextStart) {
        KeptChangesFile::keep(workingFilePath(), closed, std::move(*m_keptForNextStart));
        m_keptForNextStart.reset();
    }
}

void SqlWorker::keepForNextStart(const QString& reason)
{
    // Kept for the file at the path, they would go into whatever file is there now.
    if (m_database->hasMoved()) {
        // What a Save as put into a file while another file stood at the path is not lost.
        const int count = m_replacedWorkingFile.inNoFile(static_cast<int>(m_executionQueue.size()));
        if (count == 0)
            return;
        qCritical().noquote() << QStringLiteral("SqlWorker: %1 statements could not be stored in %2: %3")
                                     .arg(count)
                                     .arg(QDir::toNativeSeparators(m_database->path()), reason);
        LostChangesNote::write(workingFilePath(), {count, QDateTime::currentDateTime(), reason});
        return;
    }
    KeptChangesFile::Content kept;
    kept.time = QDateTime::currentDateTime();
    kept.reason = reason;
    kept.statements.reserve(m_executionQueue.size());
    for (const QueuedStatement& queued : m_executionQueue) {
        // As in a write: a statement of no registered text is none.
        std::string text = textOf(queued);
        if (!text.empty())
            kept.statements.push_back({std::move(text), queued.action, queued.parameters.values()});
    }
    m_keptForNextStart = std::move(kept);
}

void SqlWorker::takeKeptChanges()
{
    if (m_keptChangesTaken && !m_keptToApply)
        return;
    m_keptChangesTaken = true;
    if (const std::optional<LostChangesNote::Loss> lost = KeptChangesFile::take(workingFilePath(), &m_keptToApply))
        emit changesLost(lost->count, lost->time, lost->reason);
}

void SqlWorker::startFollowingOpen(SqLiteDatabase& database)
{
    m_openDataVersion.reset();
    // Content whose file is no longer as the stop left it is told by the file's token alone;
    // it is not followed.
    if (!m_keptToApply || !m_keptToApply->asLeft || database.path() != workingFilePath())
        return;
    // Before it the file was as the kept content names it (take). A file that cannot be read
    // so fails the open in its schema's preparation, as any other.
    try {
        m_openDataVersion = dataVersion(database);
    } catch (const SqLiteException&) {
    }
}

void SqlWorker::followOpen(SqLiteDatabase& database)
{
    if (!m_openDataVersion || !m_keptToApply)
        return;
    // The file as it is, then proof that no other connection committed to it since the
    // first read, up to after that look.
    const std::optional<KeptChangesFile::FileIdentity> now = KeptChangesFile::FileIdentity::of(database.path());
    if (!now || dataVersion(database) != *m_openDataVersion) {
        m_openDataVersion.reset();
        return;
    }
    KeptChangesFile::followOwnChange(workingFilePath(), &*m_keptToApply, *now);
}

void SqlWorker::followOpenEndingEarly(SqLiteDatabase& database)
{
    if (!m_openDataVersion)
        return;
    // The open has ended: no lock is waited for any more.
    database.setLockWait({});
    try {
        followOpen(database);
    } catch (const std::exception& error) {
        qInfo().noquote() << QStringLiteral("SqlWorker: The end of the open of %1 could not be followed: %2")
                                 .arg(QDir::toNativeSeparators(database.path()), QString::fromUtf8(error.what()));
    }
    m_openDataVersion.reset();
}

void SqlWorker::applyKeptChanges()
{
    std::unordered_map<std::string, SqLiteStatement*> registered;
    std::vector<std::string> texts;
    for (const auto& query : m_queries) {
        registered.emplace(query.second.statement->sql(), query.second.statement.get());
        texts.push_back(query.second.statement->sql());
    }
    // A lock held past the wait allowed is thrown: the open is tried again, with them.
    const std::optional<LostChangesNote::Loss> lost = KeptChangesFile::applyAndRemove(
        *m_database, workingFilePath(), *m_keptToApply, [&](const std::string& sql) -> SqLiteStatement* {
            const auto found = registered.find(sql);
            if (found != registered.end())
                return found->second;
            // The statements of their own text the program makes (executeText), and no other.
            if (!SnapshotRowsStatement::madeByProgram(sql, texts))
                return nullptr;
            std::unique_ptr<SqLiteStatement>& kept = m_loadStatements[sql];
            if (!kept)
                kept = m_database->prepare(sql);
            return kept.get();
        });
    m_keptToApply.reset();
    if (lost)
        emit changesLost(lost->count, lost->time, lost->reason);
}

void SqlWorker::flushStatements()
{
    moveStatements();
    while (!m_executionQueue.empty()) {
        if (!executeBatch())
            break;
    }
}

SqLiteDatabase* SqlWorker::database() const
{
    return m_database.get();
}

bool SqlWorker::admitLateObservers()
{
    std::vector<IDatabaseObserver*> arrivals;
    bool open = false;
    {
        QMutexLocker lock(&m_observerMutex);
        if (m_lateObservers.empty())
            return false;
        arrivals.swap(m_lateObservers);
        m_observers.insert(m_observers.end(), arrivals.begin(), arrivals.end());
        open = m_observersOpen;
    }
    if (open) {
        for (IDatabaseObserver* observer : arrivals) {
            try {
                observer->databaseOpen(this);
            } catch (const std::exception& error) {
                qCritical().noquote() << QStringLiteral("SqlWorker: A late observer failed to open the session: %1")
                                             .arg(QString::fromUtf8(error.what()));
            }
        }
    }
    return true;
}

bool SqlWorker::runJobs()
{
    {
        QMutexLocker lock(&m_jobMutex);
        if (m_jobs.empty())
            return false;
        std::move(m_jobs.begin(), m_jobs.end(), std::back_inserter(m_runningJobs));
        m_jobs.clear();
    }
    // A job may close the file, which discards the jobs behind it.
    while (!m_runningJobs.empty()) {
        std::packaged_task<void()> job = std::move(m_runningJobs.front());
        m_runningJobs.pop_front();
        job();
    }
    return true;
}

bool SqlWorker::moveStatements()
{
    std::vector<QueuedStatement> handedIn;
    {
        QMutexLocker lock(&m_statementMutex);
        // Every statement of an action that has ended is in the push queue by now.
        m_actions.takeOver();
        handedIn.swap(m_pushQueue);
    }
    if (handedIn.empty())
        return false;
    for (QueuedStatement& statement : handedIn) {
        // Only a registered update writes one row, which a later one may write over; a
        // statement of its own text may write any row, so no later update moves before it.
        if (statement.text)
            m_waitingUpdates.clear();
        if (statement.type != QueryType::Update || statement.text) {
            m_actions.queued(statement.action);
            m_executionQueue.push_back(std::move(statement));
            continue;
        }
        const UpdateKey key{statement.id.value(), statement.parameters.itemId()};
        const auto waiting = m_waitingUpdates.find(key);
        if (waiting != m_waitingUpdates.end() && waiting->second->action == statement.action) {
            // The waiting update keeps its place and writes the newest values, which no
            // saved file holds.
            waiting->second->parameters = std::move(statement.parameters);
            waiting->second->inSavedFile = false;
            m_unstored.fetch_sub(1);
            continue;
        }
        // Merged into another action's update, the values would be written with that action,
        // or before it: the update waits on its own, the latest of its row.
        m_actions.queued(statement.action);
        const auto placed = m_executionQueue.insert(m_executionQueue.end(), std::move(statement));
        if (waiting != m_waitingUpdates.end())
            waiting->second = placed;
        else
            m_waitingUpdates.emplace(key, placed);
    }
    publishQueueSize();
    return true;
}

bool SqlWorker::executeBatch()
{
    const size_t count = m_actions.batchSize(
        m_executionQueue, [](const QueuedStatement& statement) { return statement.action; }, MaxStatementsPerTransaction);
    // Nothing, or only an action still being handed in.
    if (count == 0)
        return false;
    m_batchOutcome = WriteOutcome::Written;
    m_storageRetry.start();
    // Written under another name, or into a removed file, the statements would reach no file
    // the program opens again, yet count as stored: they go to a new file at the path.
    QString notWrittenAnew;
    if (m_database->hasMoved() && !writeMovedFileAnew(&notWrittenAnew))
        return batchKept(WriteOutcome::Unstorable, notWrittenAnew);

    try {
        m_database->execute(kBeginTransaction);
    } catch (const SqLiteException& error) {
        const WriteOutcome outcome = outcomeOf(error.errorCode());
        if (outcome != WriteOutcome::Failed)
            return batchKept(outcome, QString::fromUtf8(error.what()));
        commitFailed(count, error.what());
        return false;
    }

    auto statement = m_executionQueue.begin();
    for (size_t index = 0; index < count; ++index) {
        QString failure;
        const WriteOutcome outcome = runStatement(*statement, &failure);
        if (outcome == WriteOutcome::Locked || outcome == WriteOutcome::Unstorable) {
            // Not the statement's fault: the batch is kept whole for a later attempt.
            rollBack();
            return batchKept(outcome, failure);
        }
        if (outcome == WriteOutcome::Failed && !m_database->inTransaction()) {
            // SQLite undid the whole transaction (a trigger's RAISE(ROLLBACK)). The failing
            // statement was reported and is skipped like any other; the rest of the batch is
            // written again in the next transaction, never outside one.
            qCritical().noquote() << QStringLiteral("SqlWorker: A failing statement rolled back the transaction of %1 "
                                                    "statements; the others are written again.")
                                         .arg(count);
            forget(statement);
            return true;
        }
        ++statement;
    }

    // Another program's commit since the last look is told before this one is stored over it;
    // none can come between the look and the COMMIT, which holds the file from its first write.
    followOtherWriters();
    try {
        m_database->execute(kCommit);
    } catch (const SqLiteException& error) {
        // A COMMIT that failed for a lock is still open and could be tried again; it is rolled
        // back all the same, so that no lock is held between two attempts.
        rollBack();
        const WriteOutcome outcome = outcomeOf(error.errorCode());
        if (outcome != WriteOutcome::Failed)
            return batchKept(outcome, QString::fromUtf8(error.what()));
        commitFailed(count, error.what());
        return false;
    }

    m_failedCommits = 0;
    dropFront(count);
    m_lockWaitSince = -1;
    if (!m_storageFailure.isEmpty()) {
        qInfo().noquote() << QStringLiteral("SqlWorker: The session file %1 can be written again; the kept changes "
                                            "are being stored.")
                                 .arg(QDir::toNativeSeparators(m_database->path()));
        m_storageFailure.clear();
        setKeptReason(QString());
    }
    return true;
}

void SqlWorker::dropUnfinishedAction()
{
    if (!m_actions.anyUnfinished())
        return;
    size_t dropped = 0;
    for (auto statement = m_executionQueue.begin(); statement != m_executionQueue.end();) {
        const auto next = std::next(statement);
        if (m_actions.unfinished(statement->action)) {
            forget(statement);
            ++dropped;
        }
        statement = next;
    }
    m_actions.dropUnfinished();
    if (dropped > 0)
        qCritical().noquote() << QStringLiteral("SqlWorker: %1 statements of an action that had not ended when %2 "
                                                "closed were not stored, so that the file holds none of it.")
                                     .arg(dropped)
                                     .arg(QDir::toNativeSeparators(m_database->path()));
}

bool SqlWorker::batchKept(WriteOutcome outcome, const QString& reason)
{
    m_batchOutcome = outcome;
    m_batchFailure = reason;
    if (outcome == WriteOutcome::Unstorable)
        storageFailed(reason);
    return false;
}

void SqlWorker::rollBack()
{
    if (!m_database->inTransaction())
        return;
    try {
        m_database->execute(kRollback);
    } catch (const SqLiteException& rollbackError) {
        qCritical().noquote() << QStringLiteral("SqlWorker: Unable to roll back. The exception was: %1")
                                     .arg(QString::fromUtf8(rollbackError.what()));
    }
}

void SqlWorker::storageFailed(const QString& reason)
{
    if (!m_storageFailure.isEmpty())
        return;
    m_storageFailure = reason;
    setKeptReason(reason);
    const QString file = QDir::toNativeSeparators(m_database->path());
    if (m_replacedWorkingFile.replaced()) {
        qCritical().noquote() << QStringLiteral("SqlWorker: The session file %1 was replaced by another file while the "
                                                "program had it open; that file is left as it is. The program keeps "
                                                "the session it holds, and its changes are in no file until the "
                                                "session is saved elsewhere.")
                                     .arg(file);
        emit workingFileReplaced(file);
        return;
    }
    qCritical().noquote() << QStringLiteral("SqlWorker: The session file %1 cannot be written: %2. Changes are kept "
                                            "and stored once it can be written again.")
                                 .arg(file, reason);
    emit writesNotStored(file, reason);
}

void SqlWorker::writeBeforeClosing()
{
    // The session outlives the program only in a file at its path, changes or none.
    QString notWrittenAnew;
    if (m_executionQueue.empty() && m_database->hasMoved() && !writeMovedFileAnew(&notWrittenAnew))
        qCritical().noquote() << QStringLiteral("SqlWorker: The session file %1 cannot be written: %2")
                                     .arg(QDir::toNativeSeparators(m_database->path()), notWrittenAnew);
    while (!m_executionQueue.empty()) {
        if (executeBatch() || m_batchOutcome == WriteOutcome::Failed)
            continue;
        // A lock that outlasted its wait while the worker runs (a lock SQLite does not wait
        // for) is tried again as long as the stop allows.
        if (m_batchOutcome == WriteOutcome::Locked && keepWaitingForLock(m_database->path())) {
            QThread::msleep(IdleSleepMs);
            continue;
        }
        // Unless the user chose to lose them, the next start writes them.
        if (m_letKeptGo) {
            qCritical().noquote() << QStringLiteral("SqlWorker: %1 statements could not be stored in %2: %3")
                                         .arg(m_executionQueue.size())
                                         .arg(QDir::toNativeSeparators(m_database->path()), m_batchFailure);
            qInfo().noquote() << QStringLiteral("SqlWorker: The user chose to quit without them.");
        } else {
            keepForNextStart(m_batchOutcome == WriteOutcome::Locked ? QString::fromLatin1(kHeldByLock) : m_batchFailure);
        }
        dropFront(m_executionQueue.size());
    }
    m_storageFailure.clear();
    m_lockWaitSince = -1;
    setKeptReason(QString());
}

bool SqlWorker::keepWaitingForLock(const QString& file)
{
    noteLockWait(file);
    // A write held up by another connection's lock: its statements count as kept once the
    // wait has lasted.
    if (!m_stoppableLockWait && m_lockWaitSince.load() < 0)
        m_lockWaitSince = steadyMs();
    if (m_noLockWait)
        return false;
    if (m_running && !Kestrune::Common::StopRequest::isRaised()) {
        m_stopLockWait.invalidate();
        // A write lets a waiting Save as run first (which copies what the file has not taken),
        // and is tried again after it; the statements stay queued.
        return m_stoppableLockWait || m_savesWaiting.load() == 0;
    }
    // Given up as the user chose: the stop waits no longer on their behalf.
    if (m_stoppableLockWait || m_letKeptGo)
        return false;
    // Writes still wait when the program stops, for a bounded time in all.
    if (!m_stopLockWait.isValid()) {
        m_stopLockWait.start();
        qInfo().noquote() << QStringLiteral("SqlWorker: Another connection holds a lock on the session file; waiting "
                                            "up to %1 ms for it to store the queued changes.")
                                 .arg(QuitLockWaitMs);
    }
    return !m_stopLockWait.hasExpired(QuitLockWaitMs);
}

void SqlWorker::noteLockWait(const QString& file)
{
    // Tries of one wait follow each other within milliseconds; a try long after the last one
    // (a job that met a lock for a moment and then read on) begins a wait of its own.
    const bool newWait = !m_lockWait.isValid() || (m_heldFile.isEmpty() && m_lastLockTry.hasExpired(LockWaitGapMs));
    m_lastLockTry.start();
    if (newWait)
        m_lockWait.start();
    if (!m_heldFile.isEmpty() || !m_lockWait.hasExpired(HeldNoticeMs))
        return;
    m_heldFile = QDir::toNativeSeparators(file);
    qInfo().noquote() << QStringLiteral("SqlWorker: Another program holds the session file %1; changes wait and "
                                        "are stored once it lets go of it.")
                             .arg(m_heldFile);
    emit heldByOtherChanged(m_heldFile);
}

void SqlWorker::endLockWait()
{
    m_lockWait.invalidate();
    if (m_heldFile.isEmpty())
        return;
    qInfo().noquote() << QStringLiteral("SqlWorker: The session file %1 is free again.").arg(m_heldFile);
    m_heldFile.clear();
    emit heldByOtherChanged(QString());
}

SqlWorker::WriteOutcome SqlWorker::outcomeOf(int errorCode)
{
    switch (errorCode & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return WriteOutcome::Locked;
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
        return WriteOutcome::Unstorable;
    default:
        return WriteOutcome::Failed;
    }
}

SqlWorker::WriteOutcome SqlWorker::runStatement(const QueuedStatement& queued, QString* failure)
{
    SqLiteStatement* found = nullptr;
    if (queued.text) {
        std::unique_ptr<SqLiteStatement>& kept = m_loadStatements[*queued.text];
        try {
            if (!kept)
                kept = m_database->prepare(*queued.text);
        } catch (const SqLiteException& error) {
            m_loadStatements.erase(*queued.text);
            const WriteOutcome outcome = outcomeOf(error.errorCode());
            if (outcome != WriteOutcome::Failed) {
                *failure = QString::fromUtf8(error.what());
                return outcome;
            }
            qWarning().noquote() << QStringLiteral("Unable to execute query. The exception was: %1")
                                        .arg(QString::fromStdString(*queued.text + "\nERROR: " + error.what()));
            return WriteOutcome::Failed;
        }
        found = kept.get();
    } else {
        const auto registered = m_queries.find(queued.id.value());
        if (registered == m_queries.end()) {
            qWarning().noquote() << QStringLiteral("Unable to find query with id: %1").arg(queued.id.value());
            return WriteOutcome::Failed;
        }
        found = registered->second.statement.get();
    }
    SqLiteStatement& statement = *found;
    try {
        statement.reset();
        // Nothing may stay bound from the statement's previous run.
        statement.clearBindings();
        for (const SqlQueryParameters::NamedValue& value : queued.parameters.values())
            statement.bind(value.first, value.second);
        statement.step();
        statement.reset();
        if (m_database->changes() == 0)
            qDebug().noquote() << QStringLiteral("Execute statement returned value of 0 for query:  %1")
                                      .arg(QString::fromStdString(statement.sql()));
        return WriteOutcome::Written;
    } catch (const std::exception& error) {
        statement.reset();
        const SqLiteException* sqlError = dynamic_cast<const SqLiteException*>(&error);
        const WriteOutcome outcome = sqlError ? outcomeOf(sqlError->errorCode()) : WriteOutcome::Failed;
        if (outcome != WriteOutcome::Failed) {
            *failure = QString::fromUtf8(error.what());
            return outcome;
        }
        const SqLiteException logged(statement.sql() + "\nERROR: " + error.what(),
                                     sqlError ? sqlError->errorCode() : SqLiteException::LayerError,
                                     sqlError ? sqlError->extendedErrorCode() : SqLiteException::LayerError);
        qWarning().noquote() << QStringLiteral("Unable to execute query. The exception was: %1")
                                    .arg(QString::fromStdString(logged.what()));
        return WriteOutcome::Failed;
    }
}

void SqlWorker::commitFailed(size_t count, const char* reason)
{
    ++m_failedCommits;
    qCritical().noquote() << QStringLiteral("SqlWorker: Unable to commit %1 statements (attempt %2 of %3). "
                                            "The exception was: %4")
                                 .arg(count)
                                 .arg(m_failedCommits)
                                 .arg(MaxCommitAttempts)
                                 .arg(QString::fromUtf8(reason));
    if (m_failedCommits < MaxCommitAttempts)
        return;
    qCritical().noquote() << QStringLiteral("SqlWorker: Dropped %1 statements that could not be committed.").arg(count);
    m_failedCommits = 0;
    dropFront(count);
}

void SqlWorker::dropFront(size_t count)
{
    for (size_t index = 0; index < count && !m_executionQueue.empty(); ++index)
        forget(m_executionQueue.begin());
}

void SqlWorker::publishQueueSize()
{
    m_queuedStatements = static_cast<int>(m_executionQueue.size());
    if (m_replacedWorkingFile.replaced())
        m_replacedWorkingFile.setInSavedFile(static_cast<int>(
            std::count_if(m_executionQueue.begin(), m_executionQueue.end(),
                          [](const QueuedStatement& queued) { return queued.inSavedFile; })));
    if (m_executionQueue.empty())
        m_lockWaitSince = -1;
}

void SqlWorker::setKeptReason(const QString& reason)
{
    QMutexLocker lock(&m_keptMutex);
    m_keptReason = reason;
}

void SqlWorker::forget(ExecutionQueue::iterator statement)
{
    if (statement->type == QueryType::Update) {
        const auto waiting = m_waitingUpdates.find(UpdateKey{statement->id.value(), statement->parameters.itemId()});
        if (waiting != m_waitingUpdates.end() && waiting->second == statement)
            m_waitingUpdates.erase(waiting);
    }
    m_actions.forgotten(statement->action);
    m_executionQueue.erase(statement);
    m_unstored.fetch_sub(1);
    publishQueueSize();
}

void SqlWorker::runLoad(const std::string& sql, const SqlQueryParameters* parameters,
                        const std::function<void(const SqLiteRow&)>& onRow, const std::function<void()>& onDone)
{
    if (!m_database)
        throw SessionFileNotOpenException(kLoadWithoutFile);
    // A load must see every statement handed in before it.
    flushStatements();
    {
        const StoppableLockWait stoppable(m_stoppableLockWait);
        std::unique_ptr<SqLiteStatement> once;
        SqLiteStatement* statement = nullptr;
        bool more = false;
        if (parameters) {
            more = startKeptLoad(sql, *parameters, statement);
        } else {
            once = m_database->prepare(sql);
            statement = once.get();
            more = statement->step();
        }
        try {
            const SqLiteRow row(*statement);
            // A load of very many rows gives up at a stop request, incomplete, rather than hold
            // the shut-down for as long as reading them takes; the file is only read.
            for (unsigned rows = 1; more; ++rows) {
                if (rows % kRowsBetweenStopChecks == 0 && Kestrune::Common::StopRequest::isRaised())
                    throw SessionFileException(kLoadStopped);
                onRow(row);
                more = statement->step();
            }
        } catch (...) {
            // A kept statement holds no read of the file between its loads.
            statement->reset();
            throw;
        }
        statement->reset();
    }
    onDone();
}

bool SqlWorker::startKeptLoad(const std::string& sql, const SqlQueryParameters& parameters,
                              SqLiteStatement*& statement)
{
    std::unique_ptr<SqLiteStatement>& kept = m_loadStatements[sql];
    const auto start = [&parameters](SqLiteStatement& started, bool* recompiled) {
        started.reset();
        started.clearBindings();
        for (const SqlQueryParameters::NamedValue& value : parameters.values())
            started.bind(value.first, value.second);
        const int before = started.recompilations();
        try {
            const bool row = started.step();
            *recompiled = started.recompilations() != before;
            return row;
        } catch (...) {
            started.reset();
            throw;
        }
    };
    bool recompiled = false;
    bool row = false;
    if (kept) {
        row = start(*kept, &recompiled);
        if (!recompiled) {
            statement = kept.get();
            return row;
        }
        // SQLite compiled it anew for a changed schema: the columns it knows by their places
        // may have moved. A new statement reads the rows.
        kept.reset();
    }
    kept = m_database->prepare(sql);
    row = start(*kept, &recompiled);
    statement = kept.get();
    return row;
}

void SqlWorker::releaseQueries()
{
    std::unordered_map<quint64, RegisteredQuery> released;
    {
        QMutexLocker lock(&m_statementMutex);
        released.swap(m_queries);
        m_nextQueryId = 1;
    }
    m_loadStatements.clear();
    m_unstored.fetch_sub(static_cast<long long>(m_executionQueue.size()));
    m_executionQueue.clear();
    m_waitingUpdates.clear();
    m_actions.clearQueued();
    publishQueueSize();
    m_failedCommits = 0;
    m_storageFailure.clear();
    m_lockWaitSince = -1;
    setKeptReason(QString());
}

void SqlWorker::discardWaitingJobs()
{
    std::deque<std::packaged_task<void()>> discarded;
    {
        QMutexLocker lock(&m_jobMutex);
        discarded.swap(m_jobs);
    }
    std::move(m_runningJobs.begin(), m_runningJobs.end(), std::back_inserter(discarded));
    m_runningJobs.clear();
}

void SqlWorker::notifyClosed(const std::vector<IDatabaseObserver*>& observers)
{
    for (IDatabaseObserver* observer : observers) {
        try {
            observer->databaseClosed();
        } catch (const std::exception& error) {
            qCritical().noquote() << QStringLiteral("SqlWorker: An observer failed to close the session: %1")
                                         .arg(QString::fromUtf8(error.what()));
        }
    }
    QMutexLocker lock(&m_observerMutex);
    m_observersOpen = false;
}

void SqlWorker::idle()
{
    QMutexLocker lock(&m_jobMutex);
    if (!m_running || !m_jobs.empty())
        return;
    if (!m_executionQueue.empty()) {
        // A batch whose COMMIT failed is tried again after a pause; one the file could not
        // take, once StorageRetryMs have passed since it was tried.
        const qint64 pause =
            m_storageFailure.isEmpty() ? qint64(IdleSleepMs) : StorageRetryMs - m_storageRetry.elapsed();
        if (pause > 0)
            m_wakeUp.wait(&m_jobMutex, static_cast<unsigned long>(pause));
        return;
    }
    const bool statements = workWaiting();
    // An open file is looked for at its path now and then (followMovedFile).
    const unsigned long sleep = m_database ? static_cast<unsigned long>(StorageRetryMs) : ULONG_MAX;
    if (!statements && !m_wakeUp.wait(&m_jobMutex, sleep))
        return;
    // Whatever woke the loop, the statements handed in so far are gathered for a moment; a
    // job cuts the pause short.
    if (m_running && m_jobs.empty())
        m_wakeUp.wait(&m_jobMutex, IdleSleepMs);
}

bool SqlWorker::workWaiting()
{
    {
        QMutexLocker lock(&m_observerMutex);
        if (!m_lateObservers.empty())
            return true;
    }
    QMutexLocker lock(&m_statementMutex);
    return !m_pushQueue.empty();
}

void SqlWorker::wake()
{
    QMutexLocker lock(&m_jobMutex);
    m_wakeUp.wakeAll();
}

void SqlWorker::admitLater(IDatabaseObserver* observer)
{
    {
        QMutexLocker lock(&m_observerMutex);
        m_lateObservers.push_back(observer);
    }
    wake();
}

namespace {

const char* const kCleanSessionFailed = "Unable to open clean session.";
const char* const kWorkingFileFailed = "Opening the autosave session failed!";
const char* const kWorkingFileStopped = "The autosave session was not opened: the program is stopping.";
const char* const kSessionFileFailed = "Unable to open session file: ";
const char* const kSaveWithoutFile = "Unable to save session. The session is not open!";
const char* const kSaveInvalidTarget = "Unable to save session. Invalid file: ";
const char* const kSaveOntoWorkingFile = "Unable to save session. The file is the working session file: ";
const char* const kSaveOntoRunningProgramsFile =
    "Unable to save session. The file is the working session file of another program that is running: ";
const char* const kSaveCantDelete = "Unable to save session. Can't delete existing file.";
const char* const kSaveCantMove = "Unable to save session. Can't write file: ";

// Whether two local paths name the same file, whether or not it exists yet.
bool sameFile(const QString& first, const QString& second)
{
    const auto canonical = [](const QString& path) {
        const QFileInfo info(path);
        if (info.exists())
            return info.canonicalFilePath();
        const QString folder = info.absoluteDir().canonicalPath();
        return folder.isEmpty() ? info.absoluteFilePath() : QDir(folder).filePath(info.fileName());
    };
    return canonical(first) == canonical(second);
}

// Whether two paths lead to one file on the disk, through whatever links.
bool sameInode(const QString& first, const QString& second)
{
    struct stat firstStatus;
    struct stat secondStatus;
    return ::stat(QFile::encodeName(first).constData(), &firstStatus) == 0
           && ::stat(QFile::encodeName(second).constData(), &secondStatus) == 0
           && firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

// Another running program's working file, by whatever path: that program writes it while it
// runs and would lose its session to a file put in its place, and what is read of it may be
// halfway through a write. This program's own working file holds that lock too.
bool anotherProgramsWorkingFile(const QString& path, const QString& workingFile)
{
    return !sameInode(path, workingFile) && Kestrune::Common::FileHold::heldElsewhere(path);
}

constexpr qint64 kMaxSessionFileBytes = ReadOnlySessionFile::maxBytes;

// A path that can never be opened as a session: the working file itself, or no regular
// file of a size a session can have (reading a FIFO or a device would never end, and
// checking a huge file would hold the program for as long as it takes). reason receives
// why, as logged.
bool unusableSessionPath(const QString& path, const QString& workingFile, QString* reason = nullptr)
{
    QString refusal;
    if (path.isEmpty())
        refusal = QStringLiteral("no file was named");
    else if (sameFile(path, workingFile))
        refusal = QStringLiteral("it is the session's own working file");
    else if (anotherProgramsWorkingFile(path, workingFile))
        refusal = QStringLiteral("it is the working session file of another program that is running");
    else
        refusal = Kestrune::Common::ChosenFile::refusal(path, kMaxSessionFileBytes);
    if (refusal.isEmpty())
        return false;
    qWarning().noquote() << QStringLiteral("SqlWorker: The session file %1 is not read: %2")
                                .arg(QDir::toNativeSeparators(path), refusal);
    if (reason)
        *reason = refusal;
    return true;
}

// The chosen file copied beside the working file, ready to take its place. The chosen file
// is only read. Its copy is migrated beside the working file and takes the working file's
// place only when complete, so a failure leaves the working file as it was and never opens
// it under the chosen file's name. Only a copy that SQLite reads whole, before and after
// its migration, that opens again on its own at the newest version and that holds what the
// program reads (as the schema check requires of the working file too) may take that
// place. The chosen file is read so that nothing appears or changes beside it. A copy that needs no migration is read whole once, from the disk, when it is
// opened again, unless it holds exactly the bytes that the check has just read whole: the
// check's migrated result, or the chosen file as the check read it where it lies, unchanged
// from before the check until after the copy. Throws with the reason; nothing of the copy
// is left then.
std::unique_ptr<TemporarySessionFile> readyCopy(const QString& path, const QString& working,
                                                std::shared_ptr<CheckedSessionFile> checked)
{
    auto copy = std::make_unique<TemporarySessionFile>(QFileInfo(working).absolutePath());
    bool readWhole = false;
    {
        SqLiteDatabase destination(copy->path(), SqLiteDatabase::OpenMode::ReadWriteCreate);
        if (checked && checked->matches(path)) {
            // The check has just read this very file whole, migrated it in memory and read
            // the result whole: the copy is that result.
            qDebug().noquote() << QStringLiteral("SqlWorker: Copying the migration of %1 made by its check.")
                                      .arg(QDir::toNativeSeparators(path));
            SqLiteBackup(destination, checked->migrated()).copyAll();
            readWhole = true;
        } else {
            const bool checkedAsItIs = checked && checked->readWholeAsItIs(path);
            const ReadOnlySessionFile source(path);
            SqLiteBackup(destination, source.database()).copyAll();
            // Unchanged from before the check read it whole until after the copy read it.
            readWhole = checkedAsItIs && checked->readWholeAsItIs(path);
            if (readWhole)
                qDebug().noquote() << QStringLiteral("SqlWorker: Copying %1 as its check read it whole.")
                                          .arg(QDir::toNativeSeparators(path));
            if (SchemaMigrator::version(destination) != SchemaMigrator::newestVersion) {
                readWhole = false;
                SchemaMigrator().migrateChecked(destination);
            }
        }
    }
    checked.reset();
    {
        SqLiteDatabase reopened(copy->path(), SqLiteDatabase::OpenMode::ReadOnly);
        if (!readWhole) {
            SchemaMigrator::checkWhole(reopened);
        }
        if (SchemaMigrator::version(reopened) != SchemaMigrator::newestVersion)
            throw SessionFileException("The migrated copy is not at the newest schema version");
    }
    return copy;
}

// The exception's text for the log, whatever it is.
QString describe(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

void SqlWorker::checkWorkingFileAhead()
{
    const QString path = workingFilePath();
    if (!QFileInfo(path).isFile())
        return;
    // What the file is now: a change from here on, even during the check, leaves no verdict.
    auto checked = std::make_shared<CheckedSessionFile>(path);
    if (!checked->canKeep()) {
        qDebug().noquote() << QStringLiteral("SqlWorker: The working file is checked at its open: it was written "
                                             "too lately to tell a later change.");
        return;
    }
    std::future<std::shared_ptr<CheckedSessionFile>> check;
    try {
        check = std::async(std::launch::async, [path, checked]() -> std::shared_ptr<CheckedSessionFile> {
            try {
                // Only read: a file left with a hot journal cannot be read so, and is checked at
                // its open, which takes the journal back first.
                SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
                file.setLockWait([] { return !Kestrune::Common::StopRequest::isRaised(); });
                if (SchemaMigrator::version(file) != SchemaMigrator::newestVersion)
                    return nullptr;
                SchemaMigrator::checkWhole(file);
            } catch (const SessionFileException& error) {
                // Another client's lock is no verdict on the file: the open waits for it.
                if (lockFailure(error))
                    return nullptr;
                // A verdict on the file as it is: the open gives it unless the file changes.
                return checked->keepRefusal(error.what()) ? checked : nullptr;
            } catch (const std::exception&) {
                // No verdict (a stop, a lock, a journal to take back): the open checks the file.
                return nullptr;
            }
            return checked->keepReadWhole() ? checked : nullptr;
        });
    } catch (const std::system_error& error) {
        qWarning().noquote() << QStringLiteral("SqlWorker: The working file is checked at its open: %1")
                                    .arg(QString::fromUtf8(error.what()));
        return;
    }
    QMutexLocker lock(&m_checkedMutex);
    m_aheadCheck = std::move(check);
}

std::shared_ptr<CheckedSessionFile> SqlWorker::takeAheadCheck()
{
    std::future<std::shared_ptr<CheckedSessionFile>> check;
    {
        QMutexLocker lock(&m_checkedMutex);
        check = std::move(m_aheadCheck);
    }
    return check.valid() ? check.get() : nullptr;
}

int SqlWorker::checkSessionSchema(const QUrl& url, const CheckProgress& progress) const
{
    // Whatever an earlier check kept is of no use from here on.
    takeCheckedFile();
    setRefusal(QString());
    if (!url.isValid() || !url.isLocalFile()) {
        setRefusal(QStringLiteral("it is no local file"));
        return 1;
    }
    const QString path = url.toLocalFile();
    QString reason;
    if (unusableSessionPath(path, workingFilePath(), &reason)) {
        setRefusal(reason);
        return 1;
    }
    auto checked = std::make_shared<CheckedSessionFile>(path);
    std::unique_ptr<SqLiteDatabase> migrated;
    if (!SchemaMigrator().canOpen(path, &migrated, &reason, progress)) {
        setRefusal(reason);
        return 1;
    }
    // The open that follows the check takes the migrated copy instead of migrating again, or
    // copies a file at the newest version without reading the copy whole again.
    if (migrated ? checked->keep(std::move(migrated)) : checked->keepReadWhole()) {
        QMutexLocker lock(&m_checkedMutex);
        m_checked = std::move(checked);
    }
    return 0;
}

QString SqlWorker::refusal() const
{
    QMutexLocker lock(&m_checkedMutex);
    return m_refusal;
}

void SqlWorker::setRefusal(const QString& reason) const
{
    QMutexLocker lock(&m_checkedMutex);
    m_refusal = reason;
}

std::shared_ptr<CheckedSessionFile> SqlWorker::takeCheckedFile() const
{
    QMutexLocker lock(&m_checkedMutex);
    return std::move(m_checked);
}

std::future<void> SqlWorker::saveAs(const QUrl& target)
{
    // A write waiting for a lock gives way to the save until it starts or is dropped unrun.
    ++m_savesWaiting;
    std::shared_ptr<void> waiting(nullptr, [this](void*) { --m_savesWaiting; });
    return queueJob([this, target, waiting]() mutable {
        waiting.reset();
        saveSessionAs(target);
    });
}

std::future<void> SqlWorker::open(bool clean)
{
    takeCheckedFile();
    if (clean)
        return queueJob([this] { openCleanSession(); });
    return queueJob([this] { openWorkingFile(); });
}

std::future<void> SqlWorker::open(const std::string& utf8Path)
{
    const QString path = QString::fromStdString(utf8Path);
    return queueJob([this, path, checked = takeCheckedFile()]() mutable { openSessionFile(path, std::move(checked)); });
}

void SqlWorker::openCleanSession()
{
    takeAheadCheck();
    closeDatabase();
    const QString path = workingFilePath();
    try {
        if (!TemporarySessionFile::remove(path))
            throw SessionFileException("Unable to delete the working file " + path.toStdString());
        openDatabase(path, [](SqLiteDatabase& database) { SchemaMigrator().createNewest(database); });
    } catch (const std::exception& error) {
        qCritical().noquote() << QStringLiteral("SqlWorker: %1 The exception was: %2")
                                     .arg(QString::fromLatin1(kCleanSessionFailed), describe(error));
        throw SessionFileException(kCleanSessionFailed);
    }
}

void SqlWorker::openWorkingFile()
{
    setRefusal(QString());
    const std::shared_ptr<CheckedSessionFile> ahead = takeAheadCheck();
    bool toldOfLock = false;
    // Another client's lock that SQLite does not wait for (one taken between a read and a write
    // of the open's own transaction) is waited for here: the open is tried again once it can
    // be, and the file is never taken for unreadable for it.
    for (;;) {
        try {
            openWorkingFile(ahead);
            return;
        } catch (const std::exception& error) {
            if (!lockFailure(error))
                throw;
            if (!m_running || Kestrune::Common::StopRequest::isRaised()) {
                qInfo().noquote() << QStringLiteral("SqlWorker: %1").arg(QString::fromLatin1(kWorkingFileStopped));
                throw SessionFileException(kWorkingFileStopped);
            }
            if (!toldOfLock)
                qInfo().noquote() << QStringLiteral("SqlWorker: Another connection holds a lock on the working file; "
                                                    "its open waits for it: %1")
                                         .arg(describe(error));
            toldOfLock = true;
            QThread::msleep(IdleSleepMs);
        }
    }
}

void SqlWorker::openWorkingFile(const std::shared_ptr<CheckedSessionFile>& ahead)
{
    try {
        const bool checkedWhole = ahead && ahead->readWholeAsItIs(workingFilePath());
        std::string refusal;
        const bool refused = ahead && ahead->refusedAsItIs(workingFilePath(), &refusal);
        if (checkedWhole)
            qDebug().noquote() << QStringLiteral("SqlWorker: Opening the working file as its check read it whole.");
        openDatabase(workingFilePath(), [checkedWhole, refused, refusal](SqLiteDatabase& database) {
            if (refused)
                throw SessionFileException(refusal);
            SchemaMigrator().prepareWorkingFile(database, checkedWhole);
        });
    } catch (const UnwritableSessionFileException& error) {
        // Not a file to put aside for a clean one: the caller hears what cannot be written.
        qCritical().noquote() << QStringLiteral("SqlWorker: %1 The exception was: %2")
                                     .arg(QString::fromLatin1(kWorkingFileFailed), describe(error));
        throw;
    } catch (const std::exception& error) {
        // Another client's lock is waited for by the caller.
        if (lockFailure(error))
            throw;
        // The checks of a large file give up at a stop request: the file is as it was, and no
        // reason to put it aside.
        if (Kestrune::Common::StopRequest::isRaised()) {
            qInfo().noquote() << QStringLiteral("SqlWorker: %1").arg(QString::fromLatin1(kWorkingFileStopped));
            throw SessionFileException(kWorkingFileStopped);
        }
        qCritical().noquote() << QStringLiteral("SqlWorker: %1 The exception was: %2")
                                     .arg(QString::fromLatin1(kWorkingFileFailed), describe(error));
        // The caller tells the user why the session could not be read.
        setRefusal(describe(error));
        throw SessionFileException(kWorkingFileFailed);
    }
}

void SqlWorker::openSessionFile(const QString& path, std::shared_ptr<CheckedSessionFile> checked)
{
    takeAheadCheck();
    const std::string failure = kSessionFileFailed + QDir::toNativeSeparators(path).toStdString();
    const QString working = workingFilePath();
    setRefusal(QString());
    QString unusable;
    bool usable = !unusableSessionPath(path, working, &unusable);
    // A working file that is a link stays one: the file it leads to takes the copy's place,
    // the copy is made beside that file, and the file is opened through the link. The link is
    // followed once, here, so that every step below names the same file.
    const QString replaced = usable ? LinkedFile::target(working, &unusable) : QString();
    usable = usable && !replaced.isEmpty();
    // The copy touches neither the working file nor the connection the close ends, so it is
    // made while the previous session closes here; it takes the working file's place only
    // after the close. A path to the working file itself (a second link) is copied after the
    // close, so that the copy holds what the close still writes.
    std::future<std::unique_ptr<TemporarySessionFile>> alongside;
    if (usable && !sameInode(path, working)) {
        try {
            alongside = std::async(std::launch::async, readyCopy, path, replaced, checked);
            checked.reset();
        } catch (const std::system_error& error) {
            qWarning().noquote() << QStringLiteral("SqlWorker: Copying %1 after the close: %2")
                                        .arg(QDir::toNativeSeparators(path), describe(error));
        }
    }
    closeDatabase();
    // The reason is logged and kept for the caller, who hears which file it asked for.
    const auto fail = [this, &failure](const QString& reason) {
        qCritical().noquote() << QStringLiteral("SqlWorker: %1 The exception was: %2")
                                     .arg(QString::fromStdString(failure), reason);
        setRefusal(reason);
        return SessionFileException(failure);
    };
    // The previous working file keeps a second name until the copy has opened in its place:
    // whatever fails on the way, the working file is put back as it was, and the session it
    // holds can be opened again.
    std::unique_ptr<TemporarySessionFile> previous;
    try {
        if (!usable)
            throw SessionFileException(unusable.toStdString());
        const std::unique_ptr<TemporarySessionFile> copy =
            alongside.valid() ? alongside.get() : readyCopy(path, replaced, std::move(checked));
        if (QFileInfo::exists(replaced)) {
            previous = TemporarySessionFile::keep(replaced);
            // The log of a working file in write-ahead-log mode (another client has it open)
            // goes with the previous file, whose content it completes.
            if (!TemporarySessionFile::moveLog(replaced, previous->path()))
                throw SessionFileException("Unable to move the log of the working file " + replaced.toStdString());
        }
        if (!copy->replace(replaced)) {
            if (previous)
                TemporarySessionFile::moveLog(previous->path(), replaced);
            throw SessionFileException("Unable to replace the working file " + replaced.toStdString());
        }
    } catch (const std::exception& error) {
        throw fail(describe(error));
    }
    // The working file now holds exactly the bytes just read whole: it is not read whole
    // again.
    try {
        openDatabase(working, [](SqLiteDatabase& database) { SchemaMigrator().migrate(database); });
    } catch (const std::exception& error) {
        const SessionFileException failed = fail(describe(error));
        if (previous && previous->replace(replaced))
            TemporarySessionFile::moveLog(previous->path(), replaced);
        else if (previous)
            qCritical().noquote() << QStringLiteral("SqlWorker: Unable to put the previous working file back in place "
                                                    "of %1; it stays as %2")
                                         .arg(QDir::toNativeSeparators(working),
                                              QDir::toNativeSeparators(previous->path()));
        throw failed;
    }
}

void SqlWorker::saveSessionAs(const QUrl& target)
{
    if (!database())
        throw SessionFileNotOpenException(kSaveWithoutFile);
    if (!target.isValid() || !target.isLocalFile() || target.toLocalFile().isEmpty())
        throw SessionFileException(kSaveInvalidTarget + target.toString().toStdString());
    const QString path = target.toLocalFile();
    if (sameFile(path, workingFilePath()))
        throw SessionFileException(kSaveOntoWorkingFile + QDir::toNativeSeparators(path).toStdString());
    if (anotherProgramsWorkingFile(path, workingFilePath()))
        throw SessionFileException(kSaveOntoRunningProgramsFile + QDir::toNativeSeparators(path).toStdString());

    // What the working file does not take now (another program's lock, a file that cannot be
    // written) goes into the copy after the working file's content: the save does not wait
    // for it.
    {
        const ScopedFlag noLockWait(m_noLockWait);
        flushStatements();
    }
    // Through a link, the file it leads to takes the session: the link stays.
    QString unreachable;
    const QString written = QFileInfo(path).isSymLink() ? LinkedFile::target(path, &unreachable) : path;
    if (written.isEmpty())
        throw SessionFileException(kSaveCantMove + QDir::toNativeSeparators(path).toStdString() + ": "
                                   + unreachable.toStdString());
    // Statements handed in from here on stay queued and are written after the copy.
    TemporarySessionFile copy(QFileInfo(written).absolutePath());
    // What a Save as into this folder that was killed before its end left there goes, now
    // that this one's own copy is made and marked; it never stands in the save's way.
    copy.removeStoppedSaves();
    {
        SqLiteDatabase destination(copy.path(), SqLiteDatabase::OpenMode::ReadWriteCreate);
        {
            // The copy waits for another connection's lock on the working file, as a load
            // does: at a stop request it gives up, and the save fails with the reason.
            const StoppableLockWait stoppable(m_stoppableLockWait);
            SqLiteBackup(destination, *database()).copyAll();
        }
        // What the working file could not take yet is saved all the same: the copy holds the
        // session as the user sees it.
        writeKeptInto(destination);
        // A working file in write-ahead-log mode (another client had it open) gives its copy
        // that mode in its header; a saved file is an ordinary one, whole without a log.
        destination.execute(kSavedJournalMode);
        // The working file is marked as in use until the program quits normally; a saved
        // copy is a closed session, so it does not carry that mark to its next load.
        destination.execute("UPDATE Session SET crashRecovery = 0;");
        // The copy carries the name it is saved under. The working file takes that name only
        // once the copy is in its place, so that it never names a file that was not written.
        const std::unique_ptr<SqLiteStatement> naming = destination.prepare("UPDATE Session SET fileUrl = :fileUrl;");
        naming->bind(":fileUrl", target.toString());
        naming->step();
    }
    if (copy.replace(written)) {
        // Those changes are in a file now, whatever becomes of the working file.
        markKeptInSavedFile();
        return;
    }
    if (QFileInfo::exists(path))
        throw SessionFileException(kSaveCantDelete);
    throw SessionFileException(kSaveCantMove + QDir::toNativeSeparators(path).toStdString());
}

bool SqlWorker::followMovedFile()
{
    if (!m_database || !m_executionQueue.empty())
        return false;
    if (m_moveCheck.isValid() && !m_moveCheck.hasExpired(StorageRetryMs))
        return false;
    m_moveCheck.start();
    if (!m_database->hasMoved()) {
        followOtherWriters();
        return false;
    }
    QString failure;
    if (writeMovedFileAnew(&failure))
        return true;
    m_storageRetry.start();
    storageFailed(failure);
    return false;
}

bool SqlWorker::writeMovedFileAnew(QString* failure)
{
    const QString path = m_database->path();
    const QString file = QDir::toNativeSeparators(path);
    rollBack();
    WorkingFileAnew::Result anew = WorkingFileAnew::write(*m_database, [this, path](SqLiteDatabase& reopened) {
        reopened.setLockWait([this, path] { return keepWaitingForLock(path); });
        if (reopened.readOnly())
            throw UnwritableSessionFileException(path, writeFailure(path));
        reopened.execute(kJournalMode);
        reopened.execute(kForeignKeys);
    });
    switch (anew.outcome) {
    case WorkingFileAnew::Outcome::UserFile:
        *failure = fileReplacedByAnother(path);
        return false;
    case WorkingFileAnew::Outcome::Failed:
        *failure = anew.failure;
        return false;
    case WorkingFileAnew::Outcome::Written:
        break;
    }
    try {
        // The registered statements go on under their ids, on the new file: their owners never
        // hear of the change.
        std::unordered_map<quint64, std::unique_ptr<SqLiteStatement>> prepared;
        for (const auto& query : m_queries)
            prepared.emplace(query.first, anew.database->prepare(query.second.statement->sql()));
        QMutexLocker lock(&m_statementMutex);
        for (auto& statement : prepared)
            m_queries[statement.first].statement = std::move(statement.second);
    } catch (const std::exception& error) {
        // The new file is in place but cannot take the program's statements: the old file stays
        // open and keeps the session; the new one would be taken for the user's own next time.
        anew.database.reset();
        TemporarySessionFile::remove(LinkedFile::target(path, nullptr));
        *failure = QStringLiteral("it was moved or removed while the program had it open, and no new file could be "
                                  "written in its place: %1")
                       .arg(describe(error));
        return false;
    }
    m_sideReaders->forget();
    // The kept loads' statements belong to the old connection; they are prepared again.
    m_loadStatements.clear();
    m_database = std::move(anew.database);
    // A connection of its own to a file of the program's own making.
    m_dataVersion.reset();
    followOtherWriters();
    m_storageFailure.clear();
    m_replacedWorkingFile.clear();
    m_moveCheck.start();
    const QString what =
        anew.movedTo.isEmpty() ? QStringLiteral("removed") : QStringLiteral("moved to %1").arg(anew.movedTo);
    qInfo().noquote() << QStringLiteral("SqlWorker: The session file %1 was %2 while the program had it open; the "
                                        "session was written to a new file at %1, which the program goes on with.")
                             .arg(file, what);
    emit workingFileWrittenAnew(file, anew.movedTo);
    return true;
}

void SqlWorker::followOtherWriters()
{
    unsigned long long version = 0;
    {
        // A look never waits: a file another connection holds now is looked at next time.
        const ScopedFlag stoppable(m_stoppableLockWait);
        const ScopedFlag noLockWait(m_noLockWait);
        try {
            version = dataVersion(*m_database);
        } catch (const std::exception&) {
            return;
        }
    }
    const bool changed = m_dataVersion && *m_dataVersion != version;
    m_dataVersion = version;
    if (!changed)
        return;
    const QString file = QDir::toNativeSeparators(m_database->path());
    qWarning().noquote() << QStringLiteral("SqlWorker: Another program changed the session file %1 while this program "
                                           "had it open. The console keeps the session as it shows it, and its "
                                           "changes are stored over the other program's; the other program's "
                                           "changes are not shown.")
                                .arg(file);
    emit changedByOther(file);
}

QString SqlWorker::fileReplacedByAnother(const QString& path)
{
    // Told once, through storageFailed, for as long as the file stays, even after another
    // failure was told (a folder that took no new file before the user put theirs there).
    if (m_replacedWorkingFile.replace()) {
        qInfo().noquote() << QStringLiteral("SqlWorker: Another file is at %1, where the session file was: it is "
                                            "neither written into nor replaced.")
                                 .arg(QDir::toNativeSeparators(path));
        m_storageFailure.clear();
    }
    return QString::fromLatin1(kFileReplaced);
}

void SqlWorker::markKeptInSavedFile()
{
    if (!m_replacedWorkingFile.replaced())
        return;
    for (QueuedStatement& queued : m_executionQueue) {
        if (!m_actions.unfinished(queued.action))
            queued.inSavedFile = true;
    }
    m_replacedWorkingFile.saved();
    publishQueueSize();
}

void SqlWorker::writeKeptInto(SqLiteDatabase& copy)
{
    moveStatements();
    if (m_executionQueue.empty())
        return;
    qInfo().noquote() << QStringLiteral("SqlWorker: The %1 statements the working file has not taken go into the saved "
                                        "copy.")
                             .arg(m_executionQueue.size());
    // As in the working file: a deleted snapshot takes its rows with it.
    copy.execute(kForeignKeys);
    copy.execute(kBeginTransaction);
    std::unordered_map<std::string, std::unique_ptr<SqLiteStatement>> prepared;
    for (const QueuedStatement& queued : m_executionQueue) {
        // An action still under way goes into the copy whole or not at all: not yet.
        if (m_actions.unfinished(queued.action))
            continue;
        const std::string text = textOf(queued);
        if (text.empty())
            continue;
        std::unique_ptr<SqLiteStatement>& statement = prepared[text];
        if (!statement)
            statement = copy.prepare(text);
        try {
            statement->reset();
            statement->clearBindings();
            for (const SqlQueryParameters::NamedValue& value : queued.parameters.values())
                statement->bind(value.first, value.second);
            statement->step();
            statement->reset();
        } catch (const SqLiteException& error) {
            statement->reset();
            // A copy that cannot be written fails the save; a statement that can never succeed
            // is left out of the copy as it is of the working file.
            if (outcomeOf(error.errorCode()) != WriteOutcome::Failed)
                throw;
            qWarning().noquote() << QStringLiteral("Unable to execute query. The exception was: %1")
                                        .arg(QString::fromStdString(statement->sql() + "\nERROR: " + error.what()));
        }
    }
    prepared.clear();
    copy.execute(kCommit);
}

} // namespace Database
} // namespace Kestrune
