#include "core/session/SnapshotManager.h"

#include "core/session/SessionWideSnapshotContext.h"

#include "common/ActionTransaction.h"
#include "common/StopRequest.h"
#include "common/ThreadCallBatch.h"
#include "core/console/IConsoleState.h"
#include "core/loading/ISnapshotAwareRepository.h"
#include "core/loading/ISnapshotLoadObserver.h"
#include "core/loading/SnapshotLoadContext.h"
#include "core/session/GpioSnapshotTrigger.h"
#include "core/session/ICrossfadeManager.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshot.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotCreator.h"
#include "core/session/ISnapshotData.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/ISnapshotDataLoader.h"
#include "core/session/ISnapshotDataProvider.h"
#include "core/session/ISnapshotDataProviderFactory.h"
#include "core/session/ISnapshotRepository.h"
#include "core/session/MultiEditSnapshotModel.h"
#include "core/session/SnapshotMultiEdit.h"
#include "core/session/SessionLoadContext.h"
#include "core/session/SessionWideSnapshotContext.h"
#include "core/session/SnapshotContextSignals.h"
#include "core/session/SnapshotLoadState.h"
#include "core/session/SnapshotState.h"
#include "core/session/SnapshotUndoStack.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QEvent>
#include <QFutureInterface>
#include <QPointer>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <exception>
#include <future>

namespace KestruneCore {

namespace {
// How long a recall waits for a read of its records before it looks for a stop again.
constexpr std::chrono::milliseconds kReadWaitSlice(10);
// The snapshots read ahead around the current one, the next, previous and the input's one
// included: a few megabytes each.
constexpr std::size_t kReadAheadKept = 16;
constexpr std::chrono::milliseconds kReadAheadTick(10);
// A read that has not ended after so many ticks (a large snapshot, a file another program
// holds, a failure) ends the reading further ahead: it never holds up what the user asks for.
constexpr int kReadAheadWaitsAtMost = 10;
// How often the window's thread looks whether the records an action waits for have been read.
constexpr std::chrono::milliseconds kReadPollInterval(20);
} // namespace

// One recall on a worker of the global pool. A task cancelled before the pool starts it
// does not run; the session load it belongs to is let go before the task reports its end,
// so whoever waits for the recall also waits for that session load's closing work.
class SnapshotManager::RecallTask : public QRunnable
{
public:
    RecallTask(SnapshotManager* manager, ISnapshotContext* snapshot, quint16 number, bool undoRedo,
               std::shared_ptr<Kestrune::Core::SessionLoadContext> sessionLoadContext,
               std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>> observers,
               std::vector<std::shared_ptr<ISnapshotAwareRepository>> repositories, StopFlag stop, quint64 request)
        : m_manager(manager)
        , m_snapshot(snapshot)
        , m_number(number)
        , m_undoRedo(undoRedo)
        , m_sessionLoadContext(std::move(sessionLoadContext))
        , m_observers(std::move(observers))
        , m_repositories(std::move(repositories))
        , m_stop(std::move(stop))
        , m_request(request)
    {
        m_promise.reportStarted();
    }

    QFuture<void> future() { return m_promise.future(); }

    void run() override
    {
        // A session load's recall binds every object afresh and so sets no unsaved value back:
        // the snapshot keeps its unsaved values, and with them its mark, as undo and redo do.
        if (!m_promise.isCanceled())
            m_manager->runRecall(m_snapshot, m_number, m_undoRedo || m_sessionLoadContext, m_undoRedo, m_observers,
                                 m_repositories, *m_stop, m_request);
        else
            m_manager->endSkippedRecall();
        m_sessionLoadContext.reset();
        // What waited for this recall's end goes on in the manager's thread. Posted before the
        // end is reported: the manager waits for that end before it goes, and what is posted
        // to it then goes with it.
        m_manager->scheduleWaitingRequests();
        m_promise.reportFinished();
    }

private:
    QFutureInterface<void> m_promise;
    SnapshotManager* m_manager;
    ISnapshotContext* m_snapshot;
    quint16 m_number;
    bool m_undoRedo;
    std::shared_ptr<Kestrune::Core::SessionLoadContext> m_sessionLoadContext;
    std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>> m_observers;
    std::vector<std::shared_ptr<ISnapshotAwareRepository>> m_repositories;
    StopFlag m_stop;
    quint64 m_request;
};

SnapshotManager::MultiEditContext::MultiEditContext(SnapshotManager* manager, ISession* session)
    : m_manager(manager)
    , m_session(session)
{
    if (m_session)
        m_session->setAutosaveTemporaryDisable(true);
}

SnapshotManager::MultiEditContext::MultiEditContext(MultiEditContext&& other) noexcept
    : m_manager(other.m_manager)
    , m_session(other.m_session)
    , m_commit(other.m_commit)
{
    other.abort();
}

SnapshotManager::MultiEditContext::~MultiEditContext()
{
    if (m_manager)
        m_manager->endMultiEditInternal(m_commit);
    if (m_session)
        m_session->setAutosaveTemporaryDisable(false);
}

void SnapshotManager::MultiEditContext::abort()
{
    m_manager = nullptr;
    m_session = nullptr;
    m_commit = false;
}

SnapshotManager::SnapshotManager(ISession* session, std::shared_ptr<ISnapshotRepository> snapshotRepository,
                                 std::shared_ptr<ISnapshotDataLoader> snapshotDataLoader,
                                 ISnapshotDataProviderFactory* dataProviderFactory,
                                 std::shared_ptr<ISnapshotCreator> snapshotCreator, SnapshotState* snapshotState,
                                 std::shared_ptr<Kestrune::Core::ICrossfadeManager> crossfadeManager, QObject* parent)
    : ISnapshotManager(parent)
    , m_session(session)
    , m_snapshotRepository(std::move(snapshotRepository))
    , m_snapshotDataLoader(std::move(snapshotDataLoader))
    , m_dataProviderFactory(dataProviderFactory)
    , m_snapshotCreator(std::move(snapshotCreator))
    , m_snapshotState(snapshotState)
    , m_crossfadeManager(std::move(crossfadeManager))
    , m_multiEditSnapshotModel(new MultiEditSnapshotModel(this))
    , m_multiEdit(std::make_unique<SnapshotMultiEdit>(m_snapshotDataLoader))
    , m_snapshotUndoStack(new SnapshotUndoStack(this))
    , m_requestRunner(new QObject(this))
{
    m_readFurtherAhead = new QTimer(this);
    m_readFurtherAhead->setInterval(kReadAheadTick);
    connect(m_readFurtherAhead, &QTimer::timeout, this, &SnapshotManager::readFurtherAhead);
    if (m_session) {
        connect(m_session, &ISession::autoSaveOnChanged, this, &SnapshotManager::setAutosaveState);
        if (ISnapshot* current = m_session->snapshot())
            connect(current, &ISnapshot::numberChanged, this, &ISnapshotManager::currentSnapshotChanged);
    }
    connect(m_multiEditSnapshotModel, &MultiEditSnapshotModel::dataChanged, this,
            &SnapshotManager::multiEditSnapshotModelChanged);
    // The crossfade manager lives in the core thread: both notices arrive there queued.
    if (Kestrune::Core::ICrossfadeManager* crossfades = m_crossfadeManager.get()) {
        connect(this, &ISnapshotManager::snapshotLoadStarted, crossfades, [crossfades] { crossfades->snapshotLoadStarted(); });
        connect(this, &ISnapshotManager::snapshotLoaded, crossfades, [crossfades] { crossfades->snapshotLoadEnded(); });
    }
}

SnapshotManager::~SnapshotManager()
{
    if (m_multiEditContext) {
        m_multiEditContext->abort();
        m_multiEditContext.reset();
    }
    m_awareRepositories.clear();
    // A queued recall does not start any more; a running one is stopped and waited for,
    // since it uses this manager to its end.
    m_loadFuture.cancel();
    if (m_recallStop)
        m_recallStop->store(int(RecallStop::Quit));
    // A recall that has ended no longer uses its snapshot, which may be gone by now (the
    // session deletes its snapshots at exit).
    if (m_recallingSnapshot && !m_loadFuture.isFinished())
        m_recallingSnapshot->cancelSnapshotLoad();
    m_loadFuture.waitForFinished();
    m_recallingSnapshot = nullptr;
}

quint16 SnapshotManager::snapshotCount() const
{
    const ISnapshotDataList* list = snapshots();
    return list ? static_cast<quint16>(list->count()) : 0;
}

quint16 SnapshotManager::currentSnapshotNumber() const
{
    const ISnapshot* current = snapshot();
    return current ? current->number() : 0;
}

QString SnapshotManager::getSnapshotNameForNumber(quint16 number) const
{
    // Read by plug-ins from their own thread: the list answers a copy under its lock.
    const ISnapshotDataList* list = snapshots();
    return list ? list->nameForNumber(number) : QString();
}

void SnapshotManager::loadSnapshot(quint16 snapshot_number)
{
    if (!sceneRequestAllowed("recall"))
        return;
    if (queuedBehindWaitingCreate([this, snapshot_number] { loadSnapshot(snapshot_number); }))
        return;
    loadSnapshot(snapshot_number, false, nullptr);
}

// Counted from the snapshot asked for last, not from the one whose recall has ended: a
// pulse that comes while the recall of the last one still runs moves on from it.
void SnapshotManager::loadNextSnapshot()
{
    if (!sceneRequestAllowed("recall"))
        return;
    if (queuedBehindWaitingCreate([this] { loadNextSnapshot(); }))
        return;
    const int next = requestedSnapshotNumber() + 1;
    if (next > 0xFFFF)
        return;
    loadSnapshot(static_cast<quint16>(next), false, nullptr);
}

void SnapshotManager::loadPreviousSnapshot()
{
    if (!sceneRequestAllowed("recall"))
        return;
    if (queuedBehindWaitingCreate([this] { loadPreviousSnapshot(); }))
        return;
    const int requested = requestedSnapshotNumber();
    if (requested <= 0)
        return;
    loadSnapshot(static_cast<quint16>(requested - 1), false, nullptr);
}

int SnapshotManager::requestedSnapshotNumber() const
{
    if (const ISnapshotContext* selected = m_snapshotState ? m_snapshotState->currentSnapshot() : nullptr)
        return selected->snapshotNumber();
    return currentSnapshotNumber();
}

void SnapshotManager::loadSnapshot(quint16 number, bool undoRedo,
                                   const std::shared_ptr<Kestrune::Core::SessionLoadContext>& sessionLoadContext)
{
    ISnapshotContext* target = findSnapshot(number);
    if (!target)
        return;
    if (m_multiEditContext)
        endMultiEdit(false);

    // Whether or not a snapshot is selected, the recall still running stops first: two
    // recalls never write the console at once.
    waitForRunningRecall(RecallStop::NewerRequest);
    releaseSnapshotsNotInUse(target);
    // A session load's own recall starts the session's recalls: what the load recalled before
    // it (the first snapshot it makes for a new session) is nothing to go back to.
    if (sessionLoadContext)
        m_snapshotUndoStack->reset();
    if (m_loading.exchange(false))
        emit loadingChanged();
    m_loading.store(true);
    emit loadingChanged();

    if (m_snapshotState)
        m_snapshotState->setCurrentSnapshot(target);

    // The console reports the recall from its request on: whoever waits for it to end (a
    // session load waits for its default snapshot) must not see it over before the pool
    // has even started the task.
    if (IConsoleState* consoleState = m_session ? m_session->consoleState() : nullptr)
        consoleState->startSnapshotLoad();

    m_recallStop = std::make_shared<std::atomic<int>>(int(RecallStop::None));
    auto* task = new RecallTask(this, target, number, undoRedo, sessionLoadContext, m_loadObservers,
                                m_awareRepositories, m_recallStop, ++m_requests);
    m_loadFuture = task->future();
    m_recallingSnapshot = target;
    QThreadPool::globalInstance()->start(task);
}

void SnapshotManager::releaseSnapshotsNotInUse(ISnapshotContext* target)
{
    // No recall runs and no edit of several snapshots is open: the objects are bound to the
    // current snapshot's records alone, so the records of any other but the one about to be
    // recalled may go, and a show run holds a few snapshots at a time, not all it went through.
    std::vector<unsigned long long> inUse{target->snapshotId(), SessionWideSnapshotContext::SessionSnapshotId};
    if (ISnapshotContext* current = m_snapshotState ? m_snapshotState->currentSnapshot() : nullptr)
        inUse.push_back(current->snapshotId());
    inUse.insert(inUse.end(), m_readAhead.begin(), m_readAhead.end());
    for (const auto& repository : m_awareRepositories) {
        repository->releaseSnapshotData(inUse);
        // The reads that overtaken recalls and the reads ahead asked for and that have not
        // begun would stand ahead of this recall's: however long the run of requests, the
        // newest one waits for one snapshot's read at most.
        repository->giveUpReadsOtherThan(target->snapshotId());
    }
}

void SnapshotManager::readAheadAround(quint16 number)
{
    // A newer recall reads ahead once it has ended; an edit of several snapshots holds what it
    // reads itself.
    if (m_loading.load() || m_multiEditContext)
        return;
    using Kestrune::Core::GpioSnapshotTrigger;
    std::vector<int> numbers{number + 1, number - 1};
    if (m_session) {
        const quint16 trigger = m_session->gpiSnapshotTrigger();
        if (trigger != quint16(GpioSnapshotTrigger::GpiNone) && trigger != quint16(GpioSnapshotTrigger::GpiFireNext)
            && trigger != quint16(GpioSnapshotTrigger::GpiFirePrevious) && trigger != number)
            numbers.push_back(trigger);
    }
    m_readAhead.clear();
    for (const int neighbour : numbers) {
        if (neighbour < 0 || neighbour > 0xFFFF)
            continue;
        const ISnapshotContext* context = findSnapshot(static_cast<quint16>(neighbour));
        if (!context)
            continue;
        m_readAhead.push_back(context->snapshotId());
        for (const auto& repository : m_awareRepositories)
            repository->readAheadSnapshotData(context->snapshotId());
    }
    m_readAheadCentre = number;
    m_readAheadWaits = 0;
    m_readFurtherAhead->start();
}

void SnapshotManager::readFurtherAhead()
{
    if (m_loading.load() || m_multiEditContext || m_sessionLoadInProgress || m_awareRepositories.empty()) {
        m_readFurtherAhead->stop();
        return;
    }
    // One snapshot at a time, once the reads asked for before it have ended: a recall asked
    // for meanwhile waits for one snapshot's read at most.
    if (!m_readAhead.empty() && !snapshotHeld(m_readAhead.back())) {
        if (++m_readAheadWaits >= kReadAheadWaitsAtMost)
            m_readFurtherAhead->stop();
        return;
    }
    m_readAheadWaits = 0;
    const int count = snapshotCount();
    const int centre = m_readAheadCentre;
    for (int distance = 2; m_readAhead.size() < kReadAheadKept; ++distance) {
        if (centre + distance > count && centre - distance < 1)
            break;
        for (const int number : {centre + distance, centre - distance}) {
            const ISnapshotContext* context = number >= 1 && number <= count ? findSnapshot(number) : nullptr;
            if (!context || m_readAhead.size() >= kReadAheadKept
                || std::find(m_readAhead.begin(), m_readAhead.end(), context->snapshotId()) != m_readAhead.end())
                continue;
            m_readAhead.push_back(context->snapshotId());
            for (const auto& repository : m_awareRepositories)
                repository->readAheadSnapshotData(context->snapshotId());
            // Records held already need no read: the next one is asked for at once.
            if (!snapshotHeld(context->snapshotId()))
                return;
        }
    }
    m_readFurtherAhead->stop();
}

void SnapshotManager::runRecall(ISnapshotContext* target, quint16 number, bool keepUnsavedChanges, bool undoRedo,
                                const std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>>& observers,
                                const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories,
                                const std::atomic<int>& stop, quint64 request)
{
    Kestrune::Core::SnapshotLoadState state(this, target->snapshotName());
    Kestrune::Core::SnapshotLoadContext context;
    context.snapshotId = target->snapshotId();
    context.keepUnsavedChanges = keepUnsavedChanges;
    context.setDefaultsForNewData = true;
    IConsoleState* consoleState = m_session ? m_session->consoleState() : nullptr;
    // A recall that does not finish leaves the snapshot's mark of unsaved changes as it was:
    // the values it did not reach keep theirs.
    const std::shared_ptr<ISnapshotData> record = target->data().lock();
    const bool hadUnsavedChanges = record && record->hasUnsavedChanges();

    // What has been started must be ended whatever happens, or the console would stay
    // marked as loading with its limits on hold.
    bool consoleStarted = false;
    bool snapshotStarted = false;
    bool endAnnounced = false;
    const auto endEverything = [&] {
        const auto safely = [](const auto& step) {
            try {
                step();
            } catch (...) {
            }
        };
        if (snapshotStarted)
            safely([&] { target->endSnapshotLoad(); });
        if (hadUnsavedChanges)
            safely([&] { record->setHasUnsavedChanges(true); });
        m_undoOrRedoInProgress.store(false);
        safely([&] { clearLoading(); });
        if (consoleStarted)
            safely([&] { consoleState->endSnapshotLoad(); });
        if (!endAnnounced)
            safely([&] { state.notifySnapshotLoadEnded(number); });
        inManagerThread([this, target, request] { restoreSelection(target, request); });
    };

    try {
        // A recall stopped before it began reads nothing it may not need.
        RecordReads reads;
        if (stop.load() == int(RecallStop::None))
            reads = askForRecords(target->snapshotId(), repositories);
        if (m_crossfadeManager)
            m_crossfadeManager->start();
        state.notifySnapshotLoadStarted(number);
        for (const auto& observer : observers)
            observer->onSnapshotLoadStarted();
        if (consoleState) {
            // Marked at the request already, unless something ended it since.
            if (!consoleState->snapshotLoading())
                consoleState->startSnapshotLoad();
            consoleStarted = true;
        }
        target->startSnapshotLoad(keepUnsavedChanges);
        snapshotStarted = true;
        // A stop that came before the task started its snapshot would be lost there; the
        // snapshot decides whether it takes it (the first recall of a new one does not).
        if (stop.load() != int(RecallStop::None))
            target->cancelSnapshotLoad();

        QString readFailure;
        if (target->loading() && !reads.asked)
            reads = askForRecords(target->snapshotId(), repositories);
        const bool read = target->loading() && readRecords(target, reads, &readFailure);
        if (read && m_snapshotDataLoader) {
            // From here on the console may hold part of this snapshot, until a recall sets it whole.
            m_consolePartSet.store(true);
            // What the walk writes (the live state, the records it makes) is one write.
            const Kestrune::Common::ActionTransaction action(m_actionTransactions);
            m_snapshotDataLoader->loadSnapshotDataTo(m_session, target, context);
        }
        // Nothing stopped it between two objects: every object holds the snapshot's values.
        const bool done = read && target->loading();
        if (done)
            m_consolePartSet.store(false);

        target->endSnapshotLoad();
        snapshotStarted = false;
        if (done) {
            // The current-snapshot object is bound in the manager's thread, where the scene
            // follows its signals; the session stores its number as the current snapshot.
            if (ISnapshot* current = snapshot()) {
                QPointer<ISnapshot> guarded(current);
                std::weak_ptr<ISnapshotData> data = target->data();
                inManagerThread([guarded, data] {
                    if (guarded)
                        guarded->setData(data);
                });
            }
            if (!undoRedo)
                m_snapshotUndoStack->onSnapshotFired(target);
        } else {
            if (hadUnsavedChanges)
                record->setHasUnsavedChanges(true);
            if (!readFailure.isEmpty()) {
                const bool stopping = Kestrune::Common::StopRequest::isRaised();
                state.stopped(stopping ? stopCause(RecallStop::Quit) : readFailure, !stopping);
                if (!stopping)
                    inManagerThread([this, target, request] { restoreSelection(target, request); });
            } else {
                state.stopped(stopCause(RecallStop(stop.load())), false);
            }
        }
        state.notifySelectedSnapshotChanged();
        m_undoOrRedoInProgress.store(false);
        clearLoading();
        if (consoleState) {
            consoleStarted = false;
            consoleState->endSnapshotLoad();
        }
        endAnnounced = true;
        state.notifySnapshotLoadEnded(number);
        if (done) {
            state.finished();
            inManagerThread([this, number] { readAheadAround(number); });
        }
    } catch (const std::exception& e) {
        qCritical().noquote() << "Snapshot recall failed. Exception was:" << QString::fromUtf8(e.what());
        endEverything();
    } catch (...) {
        qCritical().noquote() << "Snapshot recall failed with an unknown exception";
        endEverything();
    }
}

SnapshotManager::RecordReads
SnapshotManager::askForRecords(unsigned long long snapshotId,
                               const std::vector<std::shared_ptr<ISnapshotAwareRepository>>& repositories)
{
    RecordReads reads;
    reads.asked = true;
    reads.pending.reserve(repositories.size());
    // All asked for at once: the database thread reads them one after another without the
    // recall's turn between them.
    for (const auto& repository : repositories) {
        try {
            reads.pending.push_back(repository->readSnapshotDataForRecall(snapshotId));
        } catch (const std::exception& error) {
            const QString reason = QString::fromUtf8(error.what());
            if (!reads.failures.contains(reason))
                reads.failures << reason;
        }
    }
    return reads;
}

bool SnapshotManager::readRecords(ISnapshotContext* snapshot, RecordReads& reads, QString* failure)
{
    QStringList& reasons = reads.failures;
    const auto note = [&reasons](const QString& reason) {
        if (!reasons.contains(reason))
            reasons << reason;
    };
    for (const std::shared_future<void>& read : reads.pending) {
        if (!read.valid())
            continue;
        // A newer request or a stop does not wait for a read held up by another program's
        // lock on the file: a read that has begun goes on by itself and its records are kept;
        // one that has not is given up by the newer request.
        while (read.wait_for(kReadWaitSlice) != std::future_status::ready) {
            if (!snapshot->loading())
                return false;
        }
        try {
            read.get();
        } catch (const std::exception& error) {
            note(QString::fromUtf8(error.what()));
        } catch (...) {
            note(QStringLiteral("unknown error"));
        }
    }
    if (reasons.isEmpty())
        return true;
    *failure = QStringLiteral("its records could not be read: %1").arg(reasons.join(QStringLiteral("; ")));
    return false;
}

QString SnapshotManager::stopCause(RecallStop stop)
{
    switch (stop) {
    case RecallStop::NewerRequest:
        return QStringLiteral("a newer recall was asked for");
    case RecallStop::Quit:
        return QStringLiteral("the program is stopping");
    case RecallStop::SessionLoad:
        return QStringLiteral("a session load began");
    case RecallStop::None:
        break;
    }
    return QStringLiteral("it was stopped");
}

void SnapshotManager::restoreSelection(ISnapshotContext* failed, quint64 request)
{
    // The failed snapshot is only compared, never used: it may have been deleted since.
    if (request != m_requests || !m_snapshotState || m_snapshotState->currentSnapshot() != failed)
        return;
    m_snapshotState->setCurrentSnapshot(findSnapshot(currentSnapshotNumber()));
    emit hasNextSnapshotChanged();
    emit hasPreviousSnapshotChanged();
    recallCurrentAgain(failed, request, m_sessionLoads);
}

void SnapshotManager::recallCurrentAgain(ISnapshotContext* failed, quint64 request, quint64 sessionLoads)
{
    // Not once something newer has been asked for (its recall sets the console itself), nor
    // for a session replaced since, nor while a load builds the next one or the program stops.
    if (request != m_requests || sessionLoads != m_sessionLoads || !m_consolePartSet.load()
        || m_sessionLoadInProgress || Kestrune::Common::StopRequest::isRaised())
        return;
    const quint16 number = currentSnapshotNumber();
    ISnapshotContext* current = findSnapshot(number);
    // The current snapshot's own recall that failed so would fail again.
    if (!current || current == failed)
        return;
    // Delivered while another request waits for a recall, it follows that request.
    if (queuedBehindWaitingCreate(
            [this, failed, request, sessionLoads] { recallCurrentAgain(failed, request, sessionLoads); }))
        return;
    qWarning().noquote() << QStringLiteral("Snapshot \"%1\" is recalled again: a recall that did not finish had set "
                                           "part of the console")
                                .arg(current->snapshotName());
    // As an undo does: the snapshot's unsaved changes and their mark stay, and it is no step.
    loadSnapshot(number, true, nullptr);
}

void SnapshotManager::endSkippedRecall()
{
    if (IConsoleState* consoleState = m_session ? m_session->consoleState() : nullptr)
        consoleState->endSnapshotLoad();
}

bool SnapshotManager::queuedBehindWaitingCreate(std::function<void()> request)
{
    // Delivered while another request waits for a recall: it follows that request.
    if (m_deliveringNotices > 0) {
        queueRequest(false, std::move(request));
        scheduleWaitingRequests();
        return true;
    }
    if (m_waitingRequests.empty() || m_runningWaitingRequest)
        return false;
    queueRequest(false, std::move(request));
    return true;
}

void SnapshotManager::queueRequest(bool needsEndedRecall, std::function<void()> request)
{
    const bool wasBusy = busy();
    m_waitingRequests.push_back({needsEndedRecall, std::move(request)});
    if (!wasBusy)
        emit busyChanged();
}

void SnapshotManager::scheduleWaitingRequests()
{
    // Through an object of its own: waiting for a recall delivers what is queued to the
    // manager, never this.
    QMetaObject::invokeMethod(m_requestRunner, [this] { runWaitingRequests(); }, Qt::QueuedConnection);
}

void SnapshotManager::runWaitingRequests()
{
    if (m_runningWaitingRequest)
        return;
    const bool wasBusy = busy();
    while (!m_waitingRequests.empty()) {
        // An Insert New copies the live console: a recall that a request before it started
        // writes it still.
        if (m_waitingRequests.front().needsEndedRecall && m_loading.load())
            break;
        const std::function<void()> request = std::move(m_waitingRequests.front().run);
        m_waitingRequests.pop_front();
        m_runningWaitingRequest = true;
        request();
        m_runningWaitingRequest = false;
    }
    if (wasBusy != busy())
        emit busyChanged();
}

void SnapshotManager::dropWaitingRequests(RecallStop cause)
{
    if (m_waitingRequests.empty())
        return;
    const bool wasBusy = busy();
    qWarning().noquote() << QStringLiteral("%1 snapshot request(s) asked for during a recall were not carried out: %2")
                                .arg(m_waitingRequests.size())
                                .arg(stopCause(cause));
    m_waitingRequests.clear();
    if (wasBusy != busy())
        emit busyChanged();
}

void SnapshotManager::clearLoading()
{
    if (m_loading.exchange(false))
        inManagerThread([this] { emit loadingChanged(); });
}

template <typename Function>
void SnapshotManager::inManagerThread(Function&& function)
{
    if (QThread::currentThread() == thread())
        function();
    else
        QMetaObject::invokeMethod(this, std::forward<Function>(function), Qt::QueuedConnection);
}

void SnapshotManager::waitForRunningRecall(RecallStop stop)
{
    if (stop != RecallStop::None && m_recallingSnapshot && !m_loadFuture.isFinished()) {
        // The cause goes first: the task reads it once it sees the stop.
        if (m_recallStop)
            m_recallStop->store(int(stop));
        m_recallingSnapshot->cancelSnapshotLoad();
    }
    m_loadFuture.waitForFinished();
    m_recallingSnapshot = nullptr;
    // The ended recall's notices are delivered now, before anything that follows it. A
    // request queued to the manager meanwhile (a plug-in's) is delivered with them; it waits
    // until the request under way has been carried out (queuedBehindWaitingCreate).
    ++m_deliveringNotices;
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    --m_deliveringNotices;
    QCoreApplication::sendPostedEvents(m_snapshotUndoStack, QEvent::MetaCall);
    // So are its end steps, which wait in this thread's call batch behind its change notices
    // (still waiting when the request came between two pieces of their delivery): the model
    // objects apply there what they staged during the recall, and would stage it again, or
    // find it gone, once the next recall marks the console as loading.
    if (QThread::currentThread() == thread())
        Kestrune::Common::ThreadCallBatch::deliverWaiting();
}

void SnapshotManager::waitForSnapshotLoadToFinish()
{
    waitForRunningRecall(RecallStop::None);
    // Whoever waits for the recall waits for what waited for it too (an Insert New asked for
    // during it, and the requests behind that), and for the recalls those start.
    if (QThread::currentThread() != thread() || m_runningWaitingRequest)
        return;
    while (!m_waitingRequests.empty()) {
        runWaitingRequests();
        waitForRunningRecall(RecallStop::None);
    }
}

void SnapshotManager::cancelRecall()
{
    dropWaitingRequests(RecallStop::Quit);
    waitForRunningRecall(RecallStop::Quit);
}

void SnapshotManager::setSessionLoadInProgress(bool inProgress)
{
    m_sessionLoadInProgress = inProgress;
}

bool SnapshotManager::sceneRequestAllowed(const char* request) const
{
    // A request taken while a session load processes events would act on a half-built
    // snapshot list.
    if (!m_sessionLoadInProgress)
        return true;
    qWarning().noquote() << "Snapshot" << request << "refused: a session is being loaded";
    return false;
}

void SnapshotManager::setActionTransactions(std::weak_ptr<Kestrune::Common::IActionTransactions> transactions)
{
    m_actionTransactions = std::move(transactions);
}

void SnapshotManager::updateSnapshot(quint16 snapshot_number)
{
    if (!sceneRequestAllowed("update"))
        return;
    if (queuedBehindWaitingCreate([this, snapshot_number] { updateSnapshot(snapshot_number); }))
        return;
    if (ISnapshotContext* found = findSnapshot(snapshot_number))
        saveSnapshot(found, true);
}

void SnapshotManager::saveSnapshot(int number, bool emitSingleSavedSignal)
{
    if (!sceneRequestAllowed("save"))
        return;
    if (queuedBehindWaitingCreate([this, number, emitSingleSavedSignal] { saveSnapshot(number, emitSingleSavedSignal); }))
        return;
    if (ISnapshotContext* found = findSnapshot(number))
        saveSnapshot(found, emitSingleSavedSignal);
}

void SnapshotManager::saveSnapshot(int number)
{
    saveSnapshot(number, true);
}

void SnapshotManager::saveSnapshot(ISnapshotContext* target, bool emitSingleSavedSignal)
{
    const unsigned long long id = target->snapshotId();
    // A snapshot whose records are not in memory is read first, off this thread: the window
    // goes on answering while the file is held by another program, and the save follows in
    // this thread once every store holds the records.
    if (!whenRecordsRead(id, [this, id, emitSingleSavedSignal](const QString& failure) {
            ISnapshotContext* read = findSnapshotById(id);
            if (!read)
                return;
            if (!failure.isEmpty()) {
                qWarning().noquote() << QStringLiteral("Update of snapshot \"%1\" stopped: %2")
                                            .arg(read->snapshotName(), failure);
                return;
            }
            saveSnapshot(read, emitSingleSavedSignal);
        }))
        return;
    {
        const Kestrune::Common::ActionTransaction action(m_actionTransactions);
        target->saveSnapshot();
        for (const auto& repository : m_awareRepositories)
            repository->saveSnapshotData(id);
    }
    if (emitSingleSavedSignal) {
        if (const std::shared_ptr<ISnapshotData> data = target->data().lock())
            emit snapshotSaved(data->name());
    }
    emit snapshotUpdated(target->snapshotNumber());
}

void SnapshotManager::renameSnapshot(quint16 snapshot_number, const QString& new_name)
{
    if (!sceneRequestAllowed("rename"))
        return;
    if (queuedBehindWaitingCreate([this, snapshot_number, new_name] { renameSnapshot(snapshot_number, new_name); }))
        return;
    ISnapshotContext* found = findSnapshot(snapshot_number);
    const std::shared_ptr<ISnapshotData> data = found ? found->data().lock() : nullptr;
    if (!data || data->name() == new_name)
        return;
    data->setName(new_name);
    emit snapshotRenamed(data->number());
}

void SnapshotManager::deleteSnapshot(quint16 number)
{
    if (!sceneRequestAllowed("delete"))
        return;
    if (queuedBehindWaitingCreate([this, number] { deleteSnapshot(number); }))
        return;
    ISnapshotContext* found = findSnapshot(number);
    if (!found || number == currentSnapshotNumber())
        return;
    // The selected snapshot is the one on the console even before its recall has bound
    // the current-snapshot object to it.
    if (m_snapshotState && m_snapshotState->currentSnapshot() == found)
        return;
    const unsigned long long id = found->snapshotId();
    QElapsedTimer timer;
    timer.start();
    emit found->snapshotContextSignals()->deletingSnapshot();
    m_snapshotUndoStack->onDeletingSnapshot(found);
    {
        // The rows, the snapshot's own row and the numbers of those after it go as one.
        const Kestrune::Common::ActionTransaction action(m_actionTransactions);
        // The stores first: the rows that do not go with the snapshot's own row are deleted
        // before it, so that no step leaves any of them for a snapshot that is gone (which
        // the file's check refuses).
        for (const auto& repository : m_awareRepositories)
            repository->removeSnapshotData(id);
        if (m_snapshotRepository)
            m_snapshotRepository->deleteSnapshot(id);
        if (ISnapshotDataList* list = snapshots())
            list->remove(number);
    }
    emit hasNextSnapshotChanged();
    emit hasPreviousSnapshotChanged();
    emit snapshotDeleted(number);
    qDebug().noquote() << "Snapshot deleting took" << timer.elapsed() << "ms";
}

int SnapshotManager::createSnapshot()
{
    return createSnapshot(-1);
}

int SnapshotManager::createSnapshot(int after_snapshot_number)
{
    if (!sceneRequestAllowed("create"))
        return -1;
    ISnapshotDataList* list = snapshots();
    if (!list || !m_snapshotCreator || !m_dataProviderFactory)
        return -1;
    const auto create = [this, after_snapshot_number] { createSnapshot(after_snapshot_number); };
    if (queuedBehindWaitingCreate(create))
        return 0;
    if (m_loading.load()) {
        qDebug().noquote() << "Snapshot creation waits for the recall in progress to end";
        // Taken from the head of the queue, it stays there, ahead of what was asked after it.
        if (m_runningWaitingRequest)
            m_waitingRequests.push_front({true, create});
        else
            queueRequest(true, create);
        return 0;
    }
    // A recall that has just ended may still be reporting its end.
    waitForRunningRecall(RecallStop::None);
    QElapsedTimer timer;
    timer.start();

    const int next = list->getNextSnapshotNumber();
    // Any number below 0 appends, as -1 does.
    const int number = (after_snapshot_number >= 0 && next > after_snapshot_number) ? after_snapshot_number + 1 : next;
    ISnapshotContext* current = m_snapshotState ? m_snapshotState->currentSnapshot() : nullptr;
    const std::shared_ptr<ISnapshotDataProvider> provider = current
                                                                ? m_dataProviderFactory->copySnapshotDataProvider(current)
                                                                : m_dataProviderFactory->defaultSnapshotProvider();

    {
        // The snapshot, every row of it and the numbers of those after it are one write: the
        // file never holds a part of the new snapshot, nor two snapshots with one number. It
        // ends before the recall, which reads what it wrote.
        const Kestrune::Common::ActionTransaction action(m_actionTransactions);
        // The new snapshot is made before the others move up, so that a failure leaves the
        // numbering as it was; it is not in the list yet, so it does not move with them.
        // Its records are made without a read of the file, which holds none of them yet and
        // may be held by another program: the window does not wait for it.
        std::unique_ptr<ISnapshotContext> created =
            m_snapshotCreator->createSnapshot(number, provider, [this](unsigned long long id) {
                for (const auto& repository : m_awareRepositories)
                    repository->startNewSnapshot(id);
            });
        if (!created) {
            qWarning().noquote() << "Snapshot creation failed: no snapshot could be made with number" << number;
            return -1;
        }
        list->incrementSnapshotNumbersAfterIndex(number);
        list->add(std::move(created));
    }

    emit hasNextSnapshotChanged();
    emit hasPreviousSnapshotChanged();
    emit snapshotCreated(number);
    loadSnapshot(static_cast<quint16>(number), false, nullptr);
    qDebug().noquote() << "Snapshot creation took" << timer.elapsed() << "ms";
    return number;
}

void SnapshotManager::undoSnapshotLoad()
{
    if (!sceneRequestAllowed("undo"))
        return;
    if (queuedBehindWaitingCreate([this] { undoSnapshotLoad(); }))
        return;
    if (m_loading.load() || !m_snapshotUndoStack->canUndoSnapshot())
        return;
    m_undoOrRedoInProgress.store(true);
    loadSnapshot(m_snapshotUndoStack->undo(), true, nullptr);
}

void SnapshotManager::redoSnapshotLoad()
{
    if (!sceneRequestAllowed("redo"))
        return;
    if (queuedBehindWaitingCreate([this] { redoSnapshotLoad(); }))
        return;
    if (m_loading.load() || !m_snapshotUndoStack->canRedoSnapshot())
        return;
    m_undoOrRedoInProgress.store(true);
    loadSnapshot(m_snapshotUndoStack->redo(), true, nullptr);
}

void SnapshotManager::beginMultiEdit()
{
    if (!sceneRequestAllowed("multi-edit"))
        return;
    if (queuedBehindWaitingCreate([this] { beginMultiEdit(); }))
        return;
    auto fresh = std::make_unique<MultiEditContext>(this, m_session);
    std::unique_ptr<MultiEditContext> previous = std::exchange(m_multiEditContext, std::move(fresh));
    if (previous) {
        previous->keepAutosaveDisabled();
        previous->setCommit(false);
        previous.reset();
    }
    emit multiEditActiveChanged();
    if (m_snapshotDataLoader)
        m_snapshotDataLoader->startMultiSnapshotEdit();
    if (m_snapshotState && m_snapshotState->hasCurrentSnapshot())
        m_multiEditSnapshotModel->append(m_snapshotState->currentSnapshot());
}

void SnapshotManager::endMultiEdit(bool save_changes)
{
    if (!sceneRequestAllowed("multi-edit"))
        return;
    if (queuedBehindWaitingCreate([this, save_changes] { endMultiEdit(save_changes); }))
        return;
    if (!m_multiEditContext)
        return;
    std::unique_ptr<MultiEditContext> ending = std::move(m_multiEditContext);
    ending->setCommit(save_changes);
    ending.reset();
}

void SnapshotManager::endMultiEditInternal(bool save)
{
    const std::vector<ISnapshotContext*> edited = m_multiEditSnapshotModel->editedSnapshots();
    // Anything edited while it ran (the set is frozen from then on).
    const bool changed = m_multiEditSnapshotModel->hasUnsavedChanges();
    m_multiEdit->end(
        edited, changed, save, [this](unsigned long long id) { return snapshotHeld(id); }, m_awareRepositories,
        m_actionTransactions, [this](ISnapshotContext* member, SnapshotMultiEdit::Member role) {
            switch (role) {
            case SnapshotMultiEdit::Member::SaveHeld:
                saveMultiEditMember(member);
                break;
            case SnapshotMultiEdit::Member::StoredInFile:
                member->saveSnapshot();
                emit snapshotSaved(member->snapshotName());
                emit snapshotUpdated(member->snapshotNumber());
                break;
            case SnapshotMultiEdit::Member::WrittenUnsaved:
                member->notifyDataHasUnsavedChanges();
                break;
            }
        });
    if (save)
        emit multipleSnapshotsSaved(static_cast<int>(edited.size()));
    m_multiEditSnapshotModel->clear();
    ISnapshotContext* current = m_snapshotState ? m_snapshotState->currentSnapshot() : nullptr;
    if (current && m_snapshotDataLoader)
        m_snapshotDataLoader->endMultiSnapshotEdit(current->snapshotId(), save);
    emit multiEditActiveChanged();
}

void SnapshotManager::saveMultiEditMember(ISnapshotContext* target)
{
    // Held in memory: saved at once, as an Update would.
    const unsigned long long id = target->snapshotId();
    target->saveSnapshot();
    for (const auto& repository : m_awareRepositories)
        repository->saveSnapshotData(id);
    if (const std::shared_ptr<ISnapshotData> data = target->data().lock())
        emit snapshotSaved(data->name());
    emit snapshotUpdated(target->snapshotNumber());
}

bool SnapshotManager::snapshotHeld(unsigned long long snapshotId) const
{
    return std::all_of(m_awareRepositories.begin(), m_awareRepositories.end(),
                       [snapshotId](const auto& repository) { return repository->holdsSnapshotData(snapshotId); });
}

void SnapshotManager::addSnapshotToMultiEdit(int number)
{
    if (!sceneRequestAllowed("multi-edit"))
        return;
    if (queuedBehindWaitingCreate([this, number] { addSnapshotToMultiEdit(number); }))
        return;
    // Outside a multi-edit the loaders would keep writing into the added snapshot.
    if (!m_multiEditContext)
        return;
    ISnapshotContext* found = findSnapshot(number);
    if (!found || !m_multiEditSnapshotModel->append(found))
        return;
    const unsigned long long id = found->snapshotId();
    // Records not in memory are read off this thread (another program may hold the file for
    // long): the snapshot is a member at once, and a target of the live edits once read.
    if (!snapshotHeld(id)) {
        const unsigned long long mark = m_snapshotDataLoader ? m_snapshotDataLoader->multiEditMark() : 0;
        m_multiEdit->joinBeingRead(id, mark);
        const bool read = whenRecordsRead(id, [this, id, mark](const QString& failure) {
            // Removed, confirmed or cancelled meanwhile, or added again later.
            if (!m_multiEditContext || !m_multiEdit->readEnded(id, mark))
                return;
            ISnapshotContext* member = findSnapshotById(id);
            if (!member)
                return;
            if (!failure.isEmpty()) {
                qWarning().noquote() << QStringLiteral("Snapshot \"%1\" left out of the multi-edit: %2")
                                            .arg(member->snapshotName(), failure);
                m_multiEditSnapshotModel->remove(member);
                return;
            }
            member->startSnapshotLoad(false);
            if (m_snapshotDataLoader)
                m_snapshotDataLoader->includeLateForMultiEdit(id, mark);
            member->endSnapshotLoad();
        });
        if (!read)
            return;
        m_multiEdit->readEnded(id, mark);
    }
    found->startSnapshotLoad(false);
    if (m_snapshotDataLoader)
        m_snapshotDataLoader->includeForMultiEdit(id);
    found->endSnapshotLoad();
}

void SnapshotManager::removeSnapshotFromMultiEdit(int number)
{
    if (!sceneRequestAllowed("multi-edit"))
        return;
    if (queuedBehindWaitingCreate([this, number] { removeSnapshotFromMultiEdit(number); }))
        return;
    if (!m_multiEditContext)
        return;
    ISnapshotContext* found = findSnapshot(number);
    if (!found || !m_multiEditSnapshotModel->remove(found))
        return;
    // Never a target: nothing to take back.
    if (m_multiEdit->leave(found->snapshotId()))
        return;
    found->startSnapshotLoad(false);
    if (m_snapshotDataLoader)
        m_snapshotDataLoader->removeFromMultiEdit(found->snapshotId());
    found->endSnapshotLoad();
}

void SnapshotManager::addAllSnapshotsToMultiEdit()
{
    if (!sceneRequestAllowed("multi-edit"))
        return;
    if (queuedBehindWaitingCreate([this] { addAllSnapshotsToMultiEdit(); }))
        return;
    if (!m_multiEditContext)
        return;
    // Snapshots in memory (the current one, those read ahead or lately) become targets of
    // the live edits as they are; the others are not read now, which would hold every
    // snapshot of a big show in memory and the window for as long as the reads take: the end
    // of the edit writes the edits into their rows in the file.
    QElapsedTimer timer;
    timer.start();
    int deferred = 0;
    for (int number = 1; number <= snapshotCount(); ++number) {
        ISnapshotContext* found = findSnapshot(number);
        if (!found || m_multiEditSnapshotModel->contains(number))
            continue;
        if (snapshotHeld(found->snapshotId())) {
            addSnapshotToMultiEdit(number);
            continue;
        }
        if (m_multiEditSnapshotModel->append(found)) {
            m_multiEdit->joinUnread(found->snapshotId());
            ++deferred;
        }
    }
    qDebug().noquote() << "Added all snapshots to multiedit in" << timer.elapsed() << "ms," << deferred
                       << "of them to be written at the confirm";
}

void SnapshotManager::clearForSessionLoad()
{
    // The snapshots of the old session go away with the load: their recall must be over,
    // and what waited for it is none of the new session's.
    dropWaitingRequests(RecallStop::SessionLoad);
    waitForRunningRecall(RecallStop::SessionLoad);
    ++m_sessionLoads;
    // The file of the edit's snapshots is gone: the edit ends writing nothing, least of all
    // into the file that follows, whose rows may bear the same ids.
    m_multiEdit->clear();
    m_multiEditSnapshotModel->clear();
    if (m_snapshotState)
        m_snapshotState->clearSnapshotSelection();
    m_snapshotUndoStack->reset();
    m_readAhead.clear();
    m_readFurtherAhead->stop();
    endMultiEdit(false);
}

void SnapshotManager::addRepository(const std::shared_ptr<ISnapshotAwareRepository>& repository)
{
    if (!repository
        || std::find(m_awareRepositories.begin(), m_awareRepositories.end(), repository) != m_awareRepositories.end())
        return;
    repository->setSnapshotChangeListener(snapshots());
    m_awareRepositories.push_back(repository);
}

void SnapshotManager::registerLoadObserver(const std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>& observer)
{
    if (!observer || std::find(m_loadObservers.begin(), m_loadObservers.end(), observer) != m_loadObservers.end())
        return;
    m_loadObservers.push_back(observer);
}

void SnapshotManager::setAutosaveState(bool set_on)
{
    for (const auto& repository : m_awareRepositories)
        repository->setAutosaveState(set_on);
}

bool SnapshotManager::hasNextSnapshot() const
{
    return findSnapshot(requestedSnapshotNumber() + 1) != nullptr;
}

bool SnapshotManager::hasPreviousSnapshot() const
{
    return findSnapshot(requestedSnapshotNumber() - 1) != nullptr;
}

bool SnapshotManager::loading() const
{
    return m_loading.load();
}

bool SnapshotManager::busy() const
{
    return m_waitingForRecords > 0 || !m_waitingRequests.empty();
}

bool SnapshotManager::editCurrent() const
{
    return m_editCurrent;
}

void SnapshotManager::setEditCurrent(bool editCurrent)
{
    if (m_editCurrent == editCurrent)
        return;
    m_editCurrent = editCurrent;
    emit editCurrentChanged();
}

bool SnapshotManager::multiEditActive() const
{
    return m_multiEditContext != nullptr;
}

ISession* SnapshotManager::session() const
{
    return m_session;
}

ISnapshotDataList* SnapshotManager::snapshots() const
{
    return m_session ? m_session->snapshots() : nullptr;
}

ISnapshot* SnapshotManager::snapshot() const
{
    return m_session ? m_session->snapshot() : nullptr;
}

MultiEditSnapshotModel* SnapshotManager::multiEditSnapshotModel() const
{
    return m_multiEditSnapshotModel;
}

SnapshotUndoStack* SnapshotManager::snapshotUndoStack() const
{
    return m_snapshotUndoStack;
}

ISnapshotContext* SnapshotManager::findSnapshotById(unsigned long long id) const
{
    const int count = snapshotCount();
    for (int number = 1; number <= count; ++number) {
        ISnapshotContext* context = findSnapshot(number);
        if (context && context->snapshotId() == id)
            return context;
    }
    return nullptr;
}

bool SnapshotManager::whenRecordsRead(unsigned long long id, std::function<void(const QString&)> then)
{
    auto reads = std::make_shared<std::vector<std::future<void>>>();
    QStringList failures;
    for (const auto& repository : m_awareRepositories) {
        try {
            reads->push_back(repository->loadSnapshotData(id));
        } catch (const std::exception& error) {
            failures << QString::fromUtf8(error.what());
        }
    }
    const auto pending = [reads] {
        return std::any_of(reads->begin(), reads->end(), [](const std::future<void>& read) {
            return read.valid() && read.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
        });
    };
    if (failures.isEmpty() && !pending())
        return true;
    // The reads run on the database thread; this thread looks at them between its events.
    ++m_waitingForRecords;
    if (m_waitingForRecords == 1 && m_waitingRequests.empty())
        emit busyChanged();
    auto* poll = new QTimer(this);
    poll->setInterval(kReadPollInterval);
    const quint64 session = m_sessionLoads;
    auto look = [this, poll, reads, pending, failures, session, then = std::move(then)]() mutable {
        // The snapshots of a session that has been replaced since are none of the action's.
        const bool replaced = session != m_sessionLoads;
        if (pending() && !replaced)
            return;
        poll->stop();
        poll->deleteLater();
        if (--m_waitingForRecords == 0 && m_waitingRequests.empty())
            emit busyChanged();
        if (replaced)
            return;
        for (std::future<void>& read : *reads) {
            if (!read.valid())
                continue;
            try {
                read.get();
            } catch (const std::exception& error) {
                failures << QString::fromUtf8(error.what());
            } catch (...) {
                failures << QStringLiteral("unknown error");
            }
        }
        failures.removeDuplicates();
        then(failures.isEmpty()
                 ? QString()
                 : QStringLiteral("its records could not be read: %1").arg(failures.join(QStringLiteral("; "))));
    };
    connect(poll, &QTimer::timeout, this, std::move(look));
    poll->start();
    return false;
}

ISnapshotContext* SnapshotManager::findSnapshot(int number) const
{
    ISnapshotDataList* list = snapshots();
    return list ? list->getByNumber(number) : nullptr;
}

} // namespace KestruneCore
