/*
 * Brings the contents of a session file into the live session. prepareForSessionLoad() clears the
 * snapshot manager and makes sure the needed records exist; loadSessionDataTo() then binds the
 * session record, tells the managers, rebuilds the snapshot list, loads solo channels, macros and
 * scopes, and ends by loading the default snapshot. Events are served during the snapshot stage,
 * so the window stays alive, and the load context carries progress out and stop requests in. Most
 * collaborators may be null, in which case their step is skipped.
 */
#include "core/session/SessionDataLoader.h"

#include "core/console/IBusChannel.h"
#include "core/console/IMeterStore.h"
#include "core/console/ISoloChannel.h"
#include "core/gangs/IGangManager.h"
#include "core/session/IDefaultSessionDataProvider.h"
#include "core/session/IGpioController.h"
#include "core/session/IMacroDataLoader.h"
#include "core/session/IPresetManager.h"
#include "core/session/ISession.h"
#include "core/session/ISessionData.h"
#include "core/session/ISessionRepository.h"
#include "core/session/ISessionScopeDataLoader.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotContextFactory.h"
#include "core/session/ISnapshotData.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/ISnapshotDataPreLoader.h"
#include "core/session/ISnapshotManager.h"
#include "core/session/ISnapshotRepository.h"
#include "core/session/MacroManager.h"
#include "core/session/SessionLoadContext.h"
#include "core/session/SessionWideSnapshotContext.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace Kestrune::Core {

// The default data provider, snapshot manager, context factory and macro manager are plain
// pointers that the loader does not own, so they must outlive it.
SessionDataLoader::SessionDataLoader(
    std::shared_ptr<ISessionRepository> sessionRepository,
    KestruneCore::IDefaultSessionDataProvider* defaultSessionDataProvider,
    std::shared_ptr<KestruneCore::ISnapshotRepository> snapshotRepository, KestruneCore::ISnapshotManager* snapshotManager,
    KestruneCore::ISnapshotContextFactory* snapshotContextFactory,
    std::shared_ptr<ISnapshotDataPreLoader> snapshotDataPreLoader,
    std::shared_ptr<IDataLoader<KestruneCore::ISoloChannel>> soloChannelDataLoader,
    std::shared_ptr<IMacroDataLoader> macroDataLoader, std::shared_ptr<IMeterStore> meterStore,
    std::shared_ptr<KestruneCore::ISessionScopeDataLoader> sessionScopeDataLoader,
    std::shared_ptr<KestruneCore::IGangManager> gangManager, std::shared_ptr<IPresetManager> presetManager,
    std::shared_ptr<IGpioController> gpioController, KestruneCore::MacroManager* macroManager)
    : m_sessionRepository(std::move(sessionRepository))
    , m_defaultSessionDataProvider(defaultSessionDataProvider)
    , m_snapshotRepository(std::move(snapshotRepository))
    , m_snapshotManager(snapshotManager)
    , m_snapshotContextFactory(snapshotContextFactory)
    , m_snapshotDataPreLoader(std::move(snapshotDataPreLoader))
    , m_soloChannelDataLoader(std::move(soloChannelDataLoader))
    , m_macroDataLoader(std::move(macroDataLoader))
    , m_meterStore(std::move(meterStore))
    , m_sessionScopeDataLoader(std::move(sessionScopeDataLoader))
    , m_gangManager(std::move(gangManager))
    , m_presetManager(std::move(presetManager))
    , m_gpioController(std::move(gpioController))
    , m_macroManager(macroManager)
{
}

SessionDataLoader::~SessionDataLoader() = default;

std::weak_ptr<ISessionData> SessionDataLoader::prepareForSessionLoad()
{
    if (m_snapshotManager)
        m_snapshotManager->clearForSessionLoad();
    // loadSessionDataTo() does not create these two snapshots itself, so a load that relies on
    // them needs this method to run first.
    if (m_snapshotRepository) {
        m_snapshotRepository->ensureCrashRecoverySnapshotExists();
        m_snapshotRepository->ensureSessionSnapshotExists();
    }
    return loadOrCreateSessionData();
}

// Looks for a stored record and makes one only when there is none. The result can still be empty,
// without a repository or when creation fails, so callers must lock it and test it.
std::weak_ptr<ISessionData> SessionDataLoader::loadOrCreateSessionData()
{
    if (!m_sessionRepository)
        return {};
    std::weak_ptr<ISessionData> stored = m_sessionRepository->loadSessionData();
    if (!stored.expired())
        return stored;
    std::weak_ptr<ISessionData> created = m_sessionRepository->createSessionData(QString::fromLatin1(NewSessionName));
    // Only a record made here gets the defaults; a stored one is used as it is.
    if (const std::shared_ptr<ISessionData> record = created.lock()) {
        if (m_defaultSessionDataProvider)
            m_defaultSessionDataProvider->setDefaultDataValues(record.get());
    }
    return created;
}

void SessionDataLoader::loadSessionDataTo(KestruneCore::ISession* session,
                                          const std::shared_ptr<SessionLoadContext>& context)
{
    // The shared pointer is held to the end of the method, so the record outlives any event
    // handler, run while snapshots load, that makes the repository let go of it.
    const std::shared_ptr<ISessionData> sessionData = loadOrCreateSessionData().lock();
    if (!sessionData) {
        qCritical().noquote() << "Session load failed: the session file has no session record and none could be made";
        return;
    }
    if (!session) {
        qCritical().noquote() << "Session load failed: there is no session to load into";
        return;
    }

    if (KestruneCore::IBusChannel* master = session->masterChannel())
        master->setDefaults();
    // Binding comes before the onLoadSession() calls, so a manager that reads settings through the
    // session gets those of the new file.
    session->setData(sessionData);
    if (m_presetManager)
        m_presetManager->onLoadSession();
    if (m_gangManager)
        m_gangManager->onLoadSession();
    if (m_gpioController)
        m_gpioController->onLoadSession();
    loadSnapshots(*sessionData, session->snapshots(), context);
    // A stop leaves the session bound to the new record, but with its solo channels, macros and
    // scopes not loaded and its crash recovery state not reset.
    if (context && context->stopped())
        return;
    loadSoloChannels(session);
    loadMacros();
    if (m_sessionScopeDataLoader)
        m_sessionScopeDataLoader->loadAllSessionScopes(session);
    // The number is read from the record only now because loadSnapshots() may have rewritten it; a
    // copy taken earlier could name a different snapshot after the renumbering.
    if (m_snapshotManager)
        m_snapshotManager->loadSnapshot(sessionData->defaultSnapshotNumber(), false, context);
    session->resetCrashRecovery();
    if (m_meterStore)
        m_meterStore->resetAllMeters();
}

// Rebuilds the list with snapshots numbered from 1 without gaps and moves the default along. With
// stored numbers 2, 5 and 9 and a default of 5, the records become 1, 2 and 3, and the default
// becomes 2.
void SessionDataLoader::loadSnapshots(ISessionData& sessionData, KestruneCore::ISnapshotDataList* snapshots,
                                      const std::shared_ptr<SessionLoadContext>& context)
{
    if (snapshots)
        snapshots->clear();

    std::vector<std::shared_ptr<KestruneCore::ISnapshotData>> records;
    if (m_snapshotRepository) {
        // Locking turns the repository's weak pointers into shared ones for the rest of the
        // method, so the records survive the event handling below; those already gone are left
        // out.
        for (const auto& stored : m_snapshotRepository->loadAllSnapshots()) {
            if (auto record = stored.lock())
                records.push_back(std::move(record));
        }
    }
    if (m_snapshotDataPreLoader)
        m_snapshotDataPreLoader->preloadCrashRecovery([this] { processPendingEvents(); });
    // A stable sort keeps records with equal numbers in the order the repository gave them. Two
    // snapshots numbered 4 become 1 and 2, and if 4 was the default, the first of them gets it.
    std::stable_sort(records.begin(), records.end(), [](const auto& left, const auto& right) {
        return quint16(left->number()) < quint16(right->number());
    });

    if (context)
        context->snapshotPreloadStarted(static_cast<quint16>(records.size()));
    // The stored default names a snapshot by the number it had in the file, so it is
    // matched before the renumbering can give that number to another snapshot.
    const quint16 storedDefault = sessionData.defaultSnapshotNumber();
    std::optional<int> foundDefault;
    std::vector<KestruneCore::ISnapshotContext*> listed;
    listed.reserve(records.size());
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    int position = 1;
    for (const auto& record : records) {
        const quint16 storedNumber = record->number();
        // Writing only on a difference means that a file already numbered 1, 2, 3 gets no record
        // changed here.
        if (storedNumber != position)
            record->setNumber(static_cast<quint16>(position));
        if (m_snapshotContextFactory && snapshots) {
            std::unique_ptr<KestruneCore::ISnapshotContext> snapshot = m_snapshotContextFactory->createSnapshotContext(record);
            if (snapshot) {
                // The plain pointer is taken before the move, which hands ownership to the list;
                // afterwards the local pointer is null.
                listed.push_back(snapshot.get());
                snapshots->add(std::move(snapshot));
            }
        }
        if (!foundDefault && storedNumber == storedDefault)
            foundDefault = position;
        // The list is made in a blink; the window is served between steps all the same.
        if (sinceEvents.elapsed() >= EventIntervalMs) {
            processPendingEvents();
            // Restarted after the events are served, so time spent in their handlers does not
            // count towards the next interval.
            sinceEvents.restart();
        }
        // Numbers are only ever made smaller in order, and the stored default is matched by
        // its stored number, so the next load takes up from here.
        if (context && context->stopped())
            return;
        ++position;
    }

    // The snapshots' records are read when first needed; what the load needs of them now is
    // only which ones hold values never saved, and the file answers that a group at a time.
    if (m_snapshotDataPreLoader && !listed.empty()) {
        // A stop request ends the search early: the program is shutting down.
        m_snapshotDataPreLoader->markSnapshotsWithUnsavedData(
            listed,
            [&context](int done) {
                if (context)
                    context->snapshotPreloadProgress(static_cast<quint16>(done));
            },
            [this] { processPendingEvents(); });
        // Lets the last progress report be shown and a waiting stop request arrive before the test
        // that follows.
        processPendingEvents();
        if (context && context->stopped())
            return;
    }

    // An empty list gets a new snapshot, so that there is something to load. A result of zero or
    // less is not taken as a number and leaves the default as it was.
    if (snapshots && snapshots->count() == 0 && m_snapshotManager) {
        const int created = m_snapshotManager->createSnapshot(-1);
        if (created > 0)
            foundDefault = created;
    }
    // Covers a stored default that matches no snapshot: with a default of 12 and three snapshots,
    // the first becomes the default.
    if (!foundDefault && !records.empty())
        foundDefault = 1;
    if (foundDefault)
        sessionData.setDefaultSnapshotNumber(static_cast<quint16>(*foundDefault));

    // The stop returns above skip this, so a context can see a start without a finish.
    if (context)
        context->snapshotPreloadFinished();
    processPendingEvents();
}

// Solo channels are loaded under the id of a session-wide context and not that of a numbered
// snapshot. The context is made on first use and kept, so later loads use the same one. The
// session must not be null, which loadSessionDataTo() has checked.
void SessionDataLoader::loadSoloChannels(KestruneCore::ISession* session)
{
    if (!m_sessionWideSnapshotContext)
        m_sessionWideSnapshotContext = std::make_shared<KestruneCore::SessionWideSnapshotContext>();
    if (!m_soloChannelDataLoader)
        return;
    SnapshotLoadContext context;
    context.snapshotId = m_sessionWideSnapshotContext->snapshotId();
    context.keepUnsavedChanges = false;
    context.setDefaultsForNewData = true;
    for (KestruneCore::ISoloChannel* solo : session->soloChannels())
        m_soloChannelDataLoader->loadDataTo(solo, context);
}

void SessionDataLoader::loadMacros()
{
    KestruneCore::MacroManager* manager = macroManager();
    // Clearing comes before the loader test, so the previous session's macros go even when there
    // is nothing to load new ones with.
    manager->clearMacros();
    if (!m_macroDataLoader)
        return;
    for (const auto& macro : m_macroDataLoader->loadAllMacros())
        manager->createMacroFromData(macro);
}

// Handlers run on this thread in the middle of a load. The flag is up while they run, so code they
// reach can learn from the snapshot manager that a load is in progress.
void SessionDataLoader::processPendingEvents()
{
    if (m_snapshotManager)
        m_snapshotManager->setSessionLoadInProgress(true);
    QCoreApplication::processEvents();
    if (m_snapshotManager)
        m_snapshotManager->setSessionLoadInProgress(false);
}

// Falls back to the shared instance when none was passed in, which is why loadMacros() uses the
// result without a null test.
KestruneCore::MacroManager* SessionDataLoader::macroManager() const
{
    return m_macroManager ? m_macroManager : KestruneCore::MacroManager::instance();
}

} // namespace Kestrune::Core
