#pragma once

#include "core/session/ISnapshotManager.h"
#include "core/session/MultiEditSnapshotModel.h"
#include "core/session/SnapshotUndoStack.h"

#include <QFuture>
#include <QTimer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <vector>

namespace Kestrune::Common {
class IActionTransactions;
} // namespace Kestrune::Common

namespace Kestrune::Core {
class ICrossfadeManager;
class ISnapshotLoadObserver;
class SessionLoadContext;
} // namespace Kestrune::Core

namespace KestruneCore {

class ISession;
class ISnapshot;
class ISnapshotContext;
class ISnapshotCreator;
class ISnapshotDataList;
class ISnapshotDataLoader;
class ISnapshotDataProviderFactory;
class ISnapshotRepository;
class SnapshotMultiEdit;
class SnapshotState;

// Recalls run one at a time as a task on Qt's global thread pool: every request stops the
// recall still running between two objects and waits for its end before it queues its own.
// What the recall changes that the scene binds to is announced in the manager's thread.
// A recall is done or not done: only one that has set every object binds the current
// snapshot (and so is stored as the session's current one), is logged as loaded and becomes
// a step to undo. One that set part of the console and is followed by no finished one (a
// newer recall whose records cannot be read, a failure) has the current snapshot recalled
// again, so that the console never stays between two snapshots. Next and Previous count from
// the snapshot asked for last, so that presses faster than a recall each move on by one.
class SnapshotManager : public ISnapshotManager
{
    Q_OBJECT
    Q_PROPERTY(bool hasNextSnapshot READ hasNextSnapshot NOTIFY hasNextSnapshotChanged)
    Q_PROPERTY(bool hasPreviousSnapshot READ hasPreviousSnapshot NOTIFY hasPreviousSnapshotChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool editCurrent READ editCurrent WRITE setEditCurrent NOTIFY editCurrentChanged)
    Q_PROPERTY(QObject* multiEditSnapshotModel READ multiEditSnapshotModel NOTIFY multiEditSnapshotModelChanged)
    Q_PROPERTY(QObject* snapshotUndoStack READ snapshotUndoStack CONSTANT)
    Q_PROPERTY(bool multiEditActive READ multiEditActive NOTIFY multiEditActiveChanged)

public:
    // The running multi-snapshot edit: autosave is held off while it lives, and ending it
    // ends the edit in the manager, saving when committed.
    class MultiEditContext
    {
    public:
        MultiEditContext(SnapshotManager* manager, ISession* session);
        MultiEditContext(MultiEditContext&& other) noexcept;
        MultiEditContext& operator=(MultiEditContext&&) = delete;
        MultiEditContext(const MultiEditContext&) = delete;
        MultiEditContext& operator=(const MultiEditContext&) = delete;
        ~MultiEditContext();

        void setCommit(bool commit) { m_commit = commit; }
        // Ends the edit without touching autosave: a new edit holds it off already.
        void keepAutosaveDisabled() { m_session = nullptr; }
        // Dropped as it stands: ending it then calls nothing.
        void abort();

    private:
        SnapshotManager* m_manager;
        ISession* m_session;
        bool m_commit = false;
    };

    SnapshotManager(ISession* session, std::shared_ptr<ISnapshotRepository> snapshotRepository,
                    std::shared_ptr<ISnapshotDataLoader> snapshotDataLoader,
                    ISnapshotDataProviderFactory* dataProviderFactory, std::shared_ptr<ISnapshotCreator> snapshotCreator,
                    SnapshotState* snapshotState, std::shared_ptr<Kestrune::Core::ICrossfadeManager> crossfadeManager,
                    QObject* parent = nullptr);
    ~SnapshotManager() override;

    quint16 snapshotCount() const override;
    quint16 currentSnapshotNumber() const override;
    QString getSnapshotNameForNumber(quint16 number) const override;
    Q_INVOKABLE void loadSnapshot(quint16 snapshot_number) override;
    Q_INVOKABLE void loadNextSnapshot() override;
    Q_INVOKABLE void loadPreviousSnapshot() override;
    Q_INVOKABLE void updateSnapshot(quint16 snapshot_number) override;
    Q_INVOKABLE void deleteSnapshot(quint16 number) override;
    Q_INVOKABLE void renameSnapshot(quint16 snapshot_number, const QString& new_name) override;
    Q_INVOKABLE int createSnapshot(int after_snapshot_number) override;
    Q_INVOKABLE int createSnapshot();
    Q_INVOKABLE void saveSnapshot(int number, bool emitSingleSavedSignal);
    Q_INVOKABLE void saveSnapshot(int number);
    Q_INVOKABLE void undoSnapshotLoad() override;
    Q_INVOKABLE void redoSnapshotLoad();
    Q_INVOKABLE void beginMultiEdit();
    Q_INVOKABLE void endMultiEdit(bool save_changes);
    Q_INVOKABLE void addSnapshotToMultiEdit(int number);
    Q_INVOKABLE void removeSnapshotFromMultiEdit(int number);
    Q_INVOKABLE void addAllSnapshotsToMultiEdit();
    void loadSnapshot(quint16 number, bool undoRedo,
                      const std::shared_ptr<Kestrune::Core::SessionLoadContext>& sessionLoadContext) override;
    void clearForSessionLoad() override;
    void addRepository(const std::shared_ptr<ISnapshotAwareRepository>& repository) override;
    void registerLoadObserver(const std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>& observer) override;
    void waitForSnapshotLoadToFinish() override;
    void setSessionLoadInProgress(bool inProgress) override;
    // Stops a running recall between two objects and waits for it: the program's shut-down
    // does so before the session file closes.
    void cancelRecall();
    // Where Insert New, Update, Update Multiple, Delete and the walk of a recall make their
    // writes one transaction of the session file each.
    void setActionTransactions(std::weak_ptr<Kestrune::Common::IActionTransactions> transactions);

    bool hasNextSnapshot() const;
    bool hasPreviousSnapshot() const;
    bool loading() const;
    // An action waits for the records of a snapshot to be read before it goes on.
    bool busy() const;
    bool editCurrent() const;
    void setEditCurrent(bool editCurrent);
    bool multiEditActive() const;

    ISession* session() const;
    ISnapshotDataList* snapshots() const;
    ISnapshot* snapshot() const;
    MultiEditSnapshotModel* multiEditSnapshotModel() const;
    SnapshotUndoStack* snapshotUndoStack() const;

public slots:
    void setAutosaveState(bool set_on);

signals:
    void hasNextSnapshotChanged();
    void hasPreviousSnapshotChanged();
    void loadingChanged();
    void busyChanged();
    void snapshotSaved(const QString& snapshotName);
    void multipleSnapshotsSaved(int amount);
    void multiEditSnapshotModelChanged();
    void multiEditActiveChanged();
    void editCurrentChanged();

private:
    class RecallTask;

    // Why the recall last queued was told to stop; read by its task.
    enum class RecallStop : int
    {
        None,
        NewerRequest,
        Quit,
        SessionLoad,
    };
    using StopFlag = std::shared_ptr<std::atomic<int>>;

    ISnapshotContext* findSnapshot(int number) const;
    ISnapshotContext* findSnapshotById(unsigned long long id) const;
    // True when every store holds the snapshot's records. Otherwise they are read off this
    // thread and then is called in this thread once the reads have ended, with the cause when
    // one failed (empty when all went well), and false is returned.
    bool whenRecordsRead(unsigned long long id, std::function<void(const QString&)> then);
    // False, with a warning, while a session load processes events.
    bool sceneRequestAllowed(const char* request) const;
    void saveSnapshot(ISnapshotContext* snapshot, bool emitSingleSavedSignal);
    void endMultiEditInternal(bool save);
    // A member held in memory saved by a confirmed multi-edit, as an Update saves.
    void saveMultiEditMember(ISnapshotContext* target);
    // Whether every store has the snapshot's records in memory.
    bool snapshotHeld(unsigned long long snapshotId) const;
    // Stops the running recall between two objects for the cause given (none: it runs to
    // its end), waits for its task and delivers what it left queued for this thread.
    void waitForRunningRecall(RecallStop stop);
    // The snapshot asked for last (the selection), or the one on the console when none is.
    int requestedSnapshotNumber() const;
    // Lets the stores drop the records of snapshots that are neither current nor target, and
    // give up the reads not begun of every snapshot but the target.
    void releaseSnapshotsNotInUse(ISnapshotContext* target);
    // Once a recall has ended and none runs: the records of the snapshots the show may go to
    // next (the next and the previous one, the one the general-purpose input recalls) are
    // read in the background, so that their recall does not wait for the file.
    void readAheadAround(quint16 number);
    // Goes on reading ahead while the show waits, one snapshot at a time and the nearest to
    // the current one first, until kReadAheadKept snapshots are read ahead: a jump to a cue a
    // few away finds its records in memory too. A recall, an edit of several snapshots or a
    // session load stops it; the next ended recall starts it again.
    void readFurtherAhead();
    void runRecall(ISnapshotContext* snapshot, quint16 number, bool keepUnsavedChanges, bool undoRedo,
                   const std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>>& observers,
                   const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories,
                   const std::atomic<int>& stop, quint64 request);
    // The reads of a snapshot's records asked for from every store, and why any could not be
    // asked for.
    struct RecordReads
    {
        bool asked = false;
        std::vector<std::shared_future<void>> pending;
        QStringList failures;
    };
    // Asks every store for the snapshot's records at once, first of all in a recall: the
    // database thread reads them one after another while the loaders prepare the recall.
    static RecordReads askForRecords(unsigned long long snapshotId,
                                     const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories);
    // Waits for the snapshot's records from every store before the first object is set, so
    // that a file that cannot be read stops the recall once, with the console untouched.
    // False, with the cause, when a read failed or the recall was stopped meanwhile.
    static bool readRecords(ISnapshotContext* snapshot, RecordReads& reads, QString* failure);
    static QString stopCause(RecallStop stop);
    // After a failed recall the selection goes back to the snapshot on the console, unless a
    // newer request has moved it since.
    void restoreSelection(ISnapshotContext* failed, quint64 request);
    // A console that a recall which did not finish left part-set, with no newer request to set
    // it whole, is set whole again by a recall of the current snapshot (its records are in
    // memory), which keeps that snapshot's unsaved changes and their mark.
    void recallCurrentAgain(ISnapshotContext* failed, quint64 request, quint64 sessionLoads);
    // A recall cancelled before the pool started it: the console's mark of it ends.
    void endSkippedRecall();
    // Insert New makes the new snapshot from the live console, which is whole only once the
    // running recall has ended: asked for during a recall (a plug-in's request), it waits for
    // that end in the queue below, not on this thread. Every request that comes after it
    // waits behind it, so that they are carried out in the order they were asked for; so does
    // a request delivered while another one waits for a recall to end, which would otherwise
    // run inside it. True when the request has been queued.
    bool queuedBehindWaitingCreate(std::function<void()> request);
    void queueRequest(bool needsEndedRecall, std::function<void()> request);
    // Has runWaitingRequests called in the manager's thread, from any thread.
    void scheduleWaitingRequests();
    // Carries out the queued requests in order once the recall has ended; stops at an Insert
    // New while a recall (one the queue started) runs, and goes on when that one has ended.
    void runWaitingRequests();
    // A quit or a session load drops what still waits, with one line saying why.
    void dropWaitingRequests(RecallStop cause);
    void clearLoading();
    // Runs at once in the manager's thread, queued to it from any other.
    template <typename Function>
    void inManagerThread(Function&& function);

    ISession* m_session;
    std::shared_ptr<ISnapshotRepository> m_snapshotRepository;
    std::shared_ptr<ISnapshotDataLoader> m_snapshotDataLoader;
    ISnapshotDataProviderFactory* m_dataProviderFactory;
    std::shared_ptr<ISnapshotCreator> m_snapshotCreator;
    SnapshotState* m_snapshotState;
    std::shared_ptr<Kestrune::Core::ICrossfadeManager> m_crossfadeManager;
    std::weak_ptr<Kestrune::Common::IActionTransactions> m_actionTransactions;

    std::atomic<bool> m_loading{false};
    // A recall has begun to set the console and none has set it whole since.
    std::atomic<bool> m_consolePartSet{false};
    // The snapshots read ahead last: kept when the others are let go.
    std::vector<unsigned long long> m_readAhead;
    // Reads further ahead around m_readAheadCentre while it runs.
    QTimer* m_readFurtherAhead;
    quint16 m_readAheadCentre = 0;
    // Ticks spent waiting for the read last asked for.
    int m_readAheadWaits = 0;
    QFuture<void> m_loadFuture;
    // The snapshot of the recall last queued, apart from the selection, which a session
    // load clears while that recall may still run. Used in the manager's thread only.
    ISnapshotContext* m_recallingSnapshot = nullptr;
    StopFlag m_recallStop;
    // Recall requests so far, counted in the manager's thread.
    quint64 m_requests = 0;
    std::vector<std::shared_ptr<ISnapshotAwareRepository>> m_awareRepositories;
    std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>> m_loadObservers;
    MultiEditSnapshotModel* m_multiEditSnapshotModel;
    std::unique_ptr<MultiEditContext> m_multiEditContext;
    // Its members that are no targets of the live edits, and its end.
    std::unique_ptr<SnapshotMultiEdit> m_multiEdit;
    SnapshotUndoStack* m_snapshotUndoStack;
    // Runs the waiting requests in the manager's thread (scheduleWaitingRequests).
    QObject* m_requestRunner;
    std::atomic<bool> m_undoOrRedoInProgress{false};
    bool m_editCurrent = false;
    bool m_sessionLoadInProgress = false;
    // Actions waiting for a snapshot's records to be read.
    int m_waitingForRecords = 0;
    // Requests waiting for the running recall to end, in the order asked.
    struct WaitingRequest
    {
        // It waits for a recall's end itself (Insert New), not only for those before it.
        bool needsEndedRecall;
        std::function<void()> run;
    };
    std::deque<WaitingRequest> m_waitingRequests;
    // A queued request is being carried out: it is not queued again.
    bool m_runningWaitingRequest = false;
    // The notices of an ended recall are being delivered inside a request.
    int m_deliveringNotices = 0;
    // Session loads so far: an action that waits for records ends with its session.
    quint64 m_sessionLoads = 0;
};

} // namespace KestruneCore
