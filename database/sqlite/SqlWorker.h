#pragma once

#include "common/IActionTransactions.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/ISessionFileManager.h"
#include "database/sqlite/KeptChangesFile.h"
#include "database/sqlite/ReplacedWorkingFile.h"
#include "database/sqlite/LostChangesNote.h"
#include "database/sqlite/StatementActions.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Kestrune {
namespace Database {

class CheckedSessionFile;
class SqLiteDatabase;
class SideReaders;
class SqLiteStatement;

// The database worker: a thread of its own that runs every SQL statement of the program.
// Each pass of its loop admits late observers, runs the queued jobs in hand-in order,
// takes over the statements handed in through execute and, while a file is open, writes
// one batch of them in a transaction. Statements handed in before a load run before it.
// With nothing to do the thread sleeps until work is handed in; the first statement after
// a pause is written IdleSleepMs later, with those that followed it, in one transaction.
// The statements of one user action (handed in between beginAction and endAction) are
// written whole in one transaction, however many they are, and never before the action has
// ended: a transaction ends between two actions, never inside one.
//
// Another connection's lock on the file is waited for: a statement is never left out for
// it. A stopping worker waits for such locks up to QuitLockWaitMs in all, and a load or an
// open gives up at a stop request. What a stop could not write within that bound is kept in a
// file beside the working file (KeptChangesFile), and the first open of the next start writes
// it to the working file, in one transaction, if that file is still as the stop left it. A lock that has held the worker up for HeldNoticeMs is
// told through heldByOtherChanged, and told again, with no file, once the worker gets through.
// A file that cannot take the writes at all (read-only, a full disk, an I/O error) is told
// once through writesNotStored; its statements stay queued and are tried again every
// StorageRetryMs, so that they reach the file once it can be written again. Whoever is about
// to end the program can ask how many statements are kept so (keptChanges). What a stop had
// to give up (nothing could keep it, or the next start found the working file changed) is
// told to the user at the next start (LostChangesNote, changesLost).
//
// A file moved away or removed under the program is still open, with the whole session in
// it: the session is then written from it to a new file at its path (WorkingFileAnew), the
// program goes on with that file and the kept statements are written to it, and
// workingFileWrittenAnew tells so. The moved file is left
// where it is, as it was. Where no new file can be made, the statements are kept as above and
// the new file is tried again every StorageRetryMs; a file found idle is looked for as often.
// The new file takes the path only where no file has appeared there (NoReplaceRename): a file
// the user put there, before or during the copy, is the user's and stays, and
// workingFileReplaced tells so (ReplacedWorkingFile). Through a symbolic link it is the file
// the link leads to that is written anew, and so by a Load and a Save as: the link stays.
//
// Another program's committed write to the open file (an sqlite3 shell, a script) is noticed by
// SQLite's data version of the program's own connection, which only other connections' commits
// change: it is looked at inside each write transaction, before its COMMIT, and while idle as
// often as the file is looked for at its path. Each change seen is logged and told once
// (changedByOther). The program keeps the session as it holds it, the live console: its own
// changes are stored over the other program's, knowingly.
class SqlWorker : public QThread,
                  public ISessionFileManager,
                  public ISessionDatabase,
                  public IQueryRepository,
                  public Kestrune::Common::IActionTransactions
{
    Q_OBJECT

public:
    // Statements that belong to no action are written in transactions of at most this many;
    // an action's statements are written whole, in one transaction of their own size.
    static constexpr size_t MaxStatementsPerTransaction = 500;
    // How long statements are gathered before they are written, and the pause before a
    // batch whose COMMIT failed is tried again.
    static constexpr unsigned long IdleSleepMs = 20;
    // A batch whose COMMIT keeps failing for a reason that no retry mends (a deferred
    // constraint) is dropped after this many attempts, so that one bad batch cannot stall
    // every later statement. A lock or a file that cannot be written is no such reason.
    static constexpr int MaxCommitAttempts = 3;
    // How long, in all, a stopping worker still waits for locks other connections hold on
    // the file before it keeps what it could not write for the next start: long enough for an
    // everyday lock (another client's read), short beside the rest of a stop, which on a busy
    // machine takes more than a second, so that a stop ends within two seconds whatever holds
    // the file.
    static constexpr int QuitLockWaitMs = 500;
    // While the file cannot be written, the kept statements are tried again this often.
    static constexpr int StorageRetryMs = 1000;
    // A wait for another connection's lock is told once it has lasted this long: most such
    // locks last milliseconds, and a notice for each would only flicker.
    static constexpr int HeldNoticeMs = 1000;
    // Two tries of a lock this far apart belong to two waits.
    static constexpr int LockWaitGapMs = 200;
    // A write that has waited this long for another connection's lock counts as held up: its
    // statements are kept changes until it is written. Shorter waits are everyday ones (a
    // reader of this program's own finishing its read).
    static constexpr int HeldUpByLockMs = 1000;
    static constexpr const char* WorkingFileName = ".autosave.session";
    // A clean start keeps the previous working file under this name, followed by the time of
    // the start (see SessionFileAside).
    static constexpr const char* CleanStartName = "autosave.clean-start-";

    // Clears what a stopped run left beside the working file (see SessionFileLeftovers); then a
    // clean start moves the working file, if there is one, out of the way of a new one.
    explicit SqlWorker(bool cleanStart);
    // Stops the loop and waits for it, so the queued statements are always written.
    ~SqlWorker() override;

    // Returns at once; the loop then writes the queued statements, closes the file and ends.
    void stop();

    // Starts the check of the working file (SchemaMigrator::checkWhole) at once, on threads of
    // its own, while the rest of the program starts. The open of the working file that follows
    // takes its verdict while the file is still exactly what was checked, and checks the file
    // itself otherwise (a file the check refused among them, so that the reason comes as ever).
    void checkWorkingFileAhead();

    int checkSessionSchema(const QUrl& url, const CheckProgress& progress = CheckProgress()) const override;
    QString refusal() const override;
    std::future<void> saveAs(const QUrl& target) override;
    std::future<void> open(bool clean) override;
    std::future<void> open(const std::string& utf8Path) override;
    std::future<void> open(const char* utf8Path) = delete;

    std::future<void> load(const std::string& sql, std::function<void(const SqLiteRow&)> onRow,
                           std::function<void()> onDone) override;
    std::future<void> loadPrepared(const std::string& sql, SqlQueryParameters parameters,
                                   std::function<void(const SqLiteRow&)> onRow, std::function<void()> onDone,
                                   std::shared_ptr<const std::atomic<bool>> givenUp) override;
    // Reads on SideReaders, once the database thread has stored what was handed in before.
    std::future<void> loadAlongside(const std::string& sql, std::function<void(const SqLiteRow&)> onRow) override;
    void execute(QueryId id, SqlQueryParameters&& parameters) override;
    void executeText(const std::string& sql, SqlQueryParameters&& parameters) override;
    void registerObserver(IDatabaseObserver* observer) override;
    bool allStored() const override;
    KeptChanges keptChanges() const override;
    void letKeptChangesGo() override;
    quint64 handedIn() const override;
    void inSavedFile(quint64 since) override;

    void beginAction() override;
    void endAction() override;

    // Only inside IDatabaseObserver::databaseOpen, on the database thread.
    QueryId registerQuery(QueryType type, const std::string& sql) override;

    static QString workingFilePath();
    // Where the clean start kept the previous working file; empty when it kept none.
    QString keptWorkingFile() const;
    // Where the start kept the sessions that loads stopped by force were about to replace.
    QStringList sessionsKeptFromStoppedLoads() const;
    // What the previous run's stop had to give up, as its note said; none when it gave up
    // nothing. The note is gone once the worker is made.
    std::optional<LostChangesNote::Loss> lostChanges() const;

signals:
    // The open file cannot take the session's writes (emitted on the database thread, once
    // until a write succeeds again): they are kept in memory and tried again.
    void writesNotStored(const QString& file, const QString& reason);
    // The open file was moved away or removed under the program; the session, kept changes
    // included, was written to a new file at its path, which the program now writes (emitted
    // on the database thread). movedTo: where the old file is now, empty when it was removed.
    void workingFileWrittenAnew(const QString& file, const QString& movedTo);
    // Another file stands at the open file's path, put there by the user (emitted on the
    // database thread, once until the path is free again): it is left as it is, and the
    // session stays in the program with its changes, which a Save as can keep.
    void workingFileReplaced(const QString& file);
    // Another connection has held the file (native path) for HeldNoticeMs, and what is handed
    // in waits for it in memory; an empty file once the worker got through (both emitted on
    // the database thread).
    void heldByOtherChanged(const QString& file);
    // What the previous run's stop kept for the working file could not be written to it (the
    // file changed since, or what was kept is unreadable; count -1 when unknown). Emitted on
    // the database thread, during the first open.
    void changesLost(int count, const QDateTime& time, const QString& reason);
    // Another program committed a change to the open file (native path) since the worker last
    // looked; the program keeps its own session and stores its changes over it (emitted on the
    // database thread, once for each change seen).
    void changedByOther(const QString& file);

protected:
    // Brings a freshly opened file to the schema the program expects; runs before the
    // pragmas and the observers. An exception fails the open.
    using SchemaPreparation = std::function<void(SqLiteDatabase&)>;

    void run() override;

    // Runs the job on the database thread in hand-in order; the future holds its outcome,
    // or a broken promise (std::future_error) when a close, an open or stop discards it.
    std::future<void> queueJob(std::function<void()> job);

    // The rest runs on the database thread only.
    // Closes any open file, then opens the file at the path, prepares its schema, switches
    // on PERSIST journalling (a file in write-ahead-log mode that another client has open
    // stays in that mode) and foreign keys and tells the observers. Throws on failure,
    // leaving no file open.
    void openDatabase(const QString& path, const SchemaPreparation& prepareSchema);
    // Writes every queued statement, forgets the registered statements, discards waiting
    // jobs, tells the observers and closes the file. Nothing happens without an open file.
    void closeDatabase();
    // Writes every statement handed in so far; a batch whose COMMIT fails stays queued.
    void flushStatements();
    SqLiteDatabase* database() const;

private:
    struct QueuedStatement
    {
        QueryId id;
        QueryType type;
        SqlQueryParameters parameters;
        // The user action the statement belongs to; StatementActions::NoAction for none.
        quint64 action;
        // The text of a statement that is not registered (executeText); null for one that is.
        std::shared_ptr<const std::string> text;
        // A Save as put it in its file while another file stood at the working file's path.
        bool inSavedFile = false;
    };


    struct RegisteredQuery
    {
        std::unique_ptr<SqLiteStatement> statement;
        QueryType type;
    };

    struct UpdateKey
    {
        quint64 query;
        unsigned long long item;
        bool operator==(const UpdateKey& other) const { return query == other.query && item == other.item; }
    };

    struct UpdateKeyHash
    {
        size_t operator()(const UpdateKey& key) const;
    };

    using ExecutionQueue = std::list<QueuedStatement>;

    // What became of a statement or a batch.
    enum class WriteOutcome
    {
        Written,
        // Can never succeed (a constraint, an unknown parameter): logged and skipped.
        Failed,
        // Another connection's lock outlasted the wait allowed: kept for a later attempt.
        Locked,
        // The file cannot take writes: kept for a later attempt.
        Unstorable,
    };

    // Session-file jobs, on the database thread.
    void openCleanSession();
    void openWorkingFile();
    // One try; ahead: the verdict of the check started ahead, if any.
    void openWorkingFile(const std::shared_ptr<CheckedSessionFile>& ahead);
    // checked: what the schema check kept of the file, if anything.
    void openSessionFile(const QString& path, std::shared_ptr<CheckedSessionFile> checked);
    void saveSessionAs(const QUrl& target);

    bool admitLateObservers();
    bool runJobs();
    bool moveStatements();
    bool executeBatch();
    // Before a close: drops the statements of the actions still being handed in, which can
    // no longer be written whole.
    void dropUnfinishedAction();
    // The text of the statement, empty when it names no registered one.
    std::string textOf(const QueuedStatement& queued) const;
    // Queues a registered statement (text null) or one of its own text, as a part of the open
    // action if there is one.
    void queueStatement(QueryId id, SqlQueryParameters&& parameters, std::shared_ptr<const std::string> text);
    // Failed has been logged; for Locked and Unstorable, failure receives why.
    WriteOutcome runStatement(const QueuedStatement& queued, QString* failure);
    void commitFailed(size_t count, const char* reason);
    // The batch stays queued; false for executeBatch.
    bool batchKept(WriteOutcome outcome, const QString& reason);
    void rollBack();
    void storageFailed(const QString& reason);
    // The file under the open file's path is no longer the one open: writes the session to a
    // new file at that path and goes on with it. False, with the reason, when it cannot.
    bool writeMovedFileAnew(QString* failure);
    // While idle, now and then: a file moved or removed is written anew before any change
    // asks for it. What cannot be written so is told as storageFailed. A file still in place
    // is looked at for other programs' writes (followOtherWriters).
    bool followMovedFile();
    // Whether another connection committed to the open file since the worker last looked:
    // logged and told once (changedByOther). The first look after an open only notes where
    // the file stands. A look that cannot read the file now (another connection's lock) is
    // left for the next one.
    void followOtherWriters();
    // Writes the statements still queued into a copy of the session, in one transaction:
    // every change the program holds is in the copy, whether the open file took it or not.
    void writeKeptInto(SqLiteDatabase& copy);
    // The queued statements that writeKeptInto put into the copy, marked as in a file.
    void markKeptInSavedFile();
    // Another file is at the open file's path: the state is noted, and the reason returned.
    QString fileReplacedByAnother(const QString& path);
    // Before a close: writes what the file takes, waiting for locks as long as allowed, and
    // logs what it could not store.
    void writeBeforeClosing();
    // At a stop: the statements still queued are kept for the next start, written beside the
    // working file once it is closed (KeptChangesFile::keep).
    void keepForNextStart(const QString& reason);
    // At the first open of the working file: what the previous stop kept is applied to it
    // when it is still as the stop left it, and set aside and told otherwise.
    void takeKeptChanges();
    void applyKeptChanges();
    // Between those two the open itself may change the file (a switch of its journal, a
    // migration, an unfinished transaction rolled back): what it kept then names the file as
    // the open left it, unless another connection wrote to it meanwhile. Followed from the
    // connection's first read on; once more when the open ends early (the connection about
    // to go).
    void startFollowingOpen(SqLiteDatabase& database);
    void followOpen(SqLiteDatabase& database);
    void followOpenEndingEarly(SqLiteDatabase& database);
    // The busy handler's answer: whether to wait on for another connection's lock on the file.
    bool keepWaitingForLock(const QString& file);
    // Another connection's lock on the file holds the worker up: told once it has lasted
    // HeldNoticeMs.
    void noteLockWait(const QString& file);
    // The worker got through: a wait told is told over.
    void endLockWait();
    // What a failed SQLite call with this (primary or extended) code means for its batch.
    static WriteOutcome outcomeOf(int errorCode);
    void dropFront(size_t count);
    // Makes the number of statements waiting to be written known to other threads.
    void publishQueueSize();
    void setKeptReason(const QString& reason);
    void forget(ExecutionQueue::iterator statement);
    // The load's job, refused while no file takes loads.
    std::future<void> queueLoad(std::packaged_task<void()> job);
    // parameters: none for a statement prepared for this load alone; values for one kept.
    void runLoad(const std::string& sql, const SqlQueryParameters* parameters,
                 const std::function<void(const SqLiteRow&)>& onRow, const std::function<void()>& onDone);
    // The kept statement of the text, bound to the values and at its first row (false: none).
    bool startKeptLoad(const std::string& sql, const SqlQueryParameters& parameters, SqLiteStatement*& statement);
    void releaseQueries();
    void discardWaitingJobs();
    void notifyClosed(const std::vector<IDatabaseObserver*>& observers);
    void idle();
    // With m_jobMutex held: whether anything waits for the loop.
    bool workWaiting();
    void wake();
    void admitLater(IDatabaseObserver* observer);
    // What the latest schema check kept, handed out once.
    std::shared_ptr<CheckedSessionFile> takeCheckedFile() const;
    // The verdict of the check started ahead, once it has ended; none when there was none.
    std::shared_ptr<CheckedSessionFile> takeAheadCheck();
    void setRefusal(const QString& reason) const;

    std::atomic<bool> m_running{true};

    // Jobs: guarded by m_jobMutex, except m_runningJobs (database thread).
    QMutex m_jobMutex;
    QWaitCondition m_wakeUp;
    std::deque<std::packaged_task<void()>> m_jobs;
    bool m_loadsAccepted = false;
    bool m_jobsAccepted = true;
    std::deque<std::packaged_task<void()>> m_runningJobs;

    // Statements: the push queue, the registry and the accept flag are guarded by
    // m_statementMutex; only the database thread changes the registry, so it reads it
    // without the lock. The execution queue belongs to the database thread.
    mutable QMutex m_statementMutex;
    std::vector<QueuedStatement> m_pushQueue;
    std::unordered_map<quint64, RegisteredQuery> m_queries;
    // Database thread only: the statements of loadPrepared and executeText by their text, for
    // the open file.
    std::unordered_map<std::string, std::unique_ptr<SqLiteStatement>> m_loadStatements;
    bool m_statementsAccepted = false;
    quint64 m_nextQueryId = 1;
    // The actions of the statements: their handing-in side guarded by m_statementMutex, the
    // rest the database thread's.
    StatementActions m_actions;
    ExecutionQueue m_executionQueue;
    // The latest waiting update of each row and statement: a later one of the same action (or
    // of none, as it) writes its values into it.
    std::unordered_map<UpdateKey, ExecutionQueue::iterator, UpdateKeyHash> m_waitingUpdates;
    int m_failedCommits = 0;
    // Statements handed in and neither written nor given up yet, on either queue.
    std::atomic<long long> m_unstored{0};
    // Since the open file was last looked for at its path, and at for other programs' writes,
    // while idle.
    QElapsedTimer m_moveCheck;
    // SQLite's data version of the open file's connection when the worker last looked; none
    // before the first look at a file.
    std::optional<unsigned long long> m_dataVersion;
    // Database thread only. Why the latest executeBatch kept its batch.
    WriteOutcome m_batchOutcome = WriteOutcome::Written;
    QString m_batchFailure;
    // Why the file cannot be written, while it cannot; since when it was last tried.
    QString m_storageFailure;
    QElapsedTimer m_storageRetry;
    // Loads and opens give up a lock wait at a stop request; writes wait on.
    bool m_stoppableLockWait = false;
    // No lock is waited for (the flush before a save, which copies what it cannot write).
    bool m_noLockWait = false;
    // How long a stopping worker has waited for locks.
    QElapsedTimer m_stopLockWait;
    // Since when another connection's lock holds the worker up, and the file told as held
    // (empty while none is told).
    QElapsedTimer m_lockWait;
    QElapsedTimer m_lastLockTry;
    QString m_heldFile;

    // Read from any thread by keptChanges. The size of the execution queue; since when (steady
    // clock, ms) a write has waited for another connection's lock, or -1; why the file cannot
    // be written, while it cannot (guarded by m_keptMutex).
    std::atomic<int> m_queuedStatements{0};
    std::atomic<qint64> m_lockWaitSince{-1};
    std::atomic<bool> m_letKeptGo{false};
    // Save as jobs handed in and not yet started: a write gives way to them.
    std::atomic<int> m_savesWaiting{0};
    mutable QMutex m_keptMutex;
    QString m_keptReason;
    // The file opened last, for keptChanges (guarded by m_keptMutex).
    QString m_openPath;
    ReplacedWorkingFile m_replacedWorkingFile;
    // Every statement handed in, for inSavedFile.
    std::atomic<quint64> m_handedIn{0};

    // Observers, guarded by m_observerMutex. m_observersOpen is true from the moment the
    // observers start hearing of an open file until they have heard it closed.
    QMutex m_observerMutex;
    std::vector<IDatabaseObserver*> m_observers;
    std::vector<IDatabaseObserver*> m_lateObservers;
    std::unordered_set<IDatabaseObserver*> m_knownObservers;
    bool m_observersOpen = false;

    std::unique_ptr<SqLiteDatabase> m_database;
    // Reads beside the database thread, on connections of their own to m_database's file.
    std::unique_ptr<SideReaders> m_sideReaders;

    // The file of the latest schema check that answered yes, with its migrated copy, until
    // the next open takes it. The check and the opens are called from the GUI thread.
    mutable QMutex m_checkedMutex;
    mutable std::shared_ptr<CheckedSessionFile> m_checked;
    // Why the latest check refused its file, or the latest open of a chosen file failed.
    mutable QString m_refusal;
    // The check of the working file started ahead of its open: the file as found whole, or
    // none when the check could not vouch for it. Guarded by m_checkedMutex.
    std::future<std::shared_ptr<CheckedSessionFile>> m_aheadCheck;

    // Set by the constructor only.
    QString m_keptWorkingFile;
    QStringList m_sessionsKeptFromStoppedLoads;
    std::optional<LostChangesNote::Loss> m_lostChanges;

    // Database thread only. What a stop keeps for the next start until its file is closed;
    // what the previous stop kept, once found applicable, until the open applies it.
    std::optional<KeptChangesFile::Content> m_keptForNextStart;
    std::optional<KeptChangesFile::Content> m_keptToApply;
    bool m_keptChangesTaken = false;
    // SQLite's data version of the opening connection at its first read; none while not
    // followed.
    std::optional<unsigned long long> m_openDataVersion;
};

} // namespace Database
} // namespace Kestrune
