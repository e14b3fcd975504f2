#pragma once

#include "core/loading/IDataLoader.h"
#include "core/session/ISessionDataLoader.h"

#include <QtGlobal>

#include <memory>

namespace KestruneCore {
class IDefaultSessionDataProvider;
class IGangManager;
class ISession;
class ISessionScopeDataLoader;
class ISnapshotContext;
class ISnapshotContextFactory;
class ISnapshotDataList;
class ISnapshotManager;
class ISnapshotRepository;
class ISoloChannel;
class MacroManager;
} // namespace KestruneCore

namespace Kestrune::Core {

class IGpioController;
class IMacroDataLoader;
class IMeterStore;
class IPresetManager;
class ISessionRepository;
class ISnapshotDataPreLoader;

// Loads the session-wide state of a newly opened session file: the session record (made
// when missing), presets, gangs, general-purpose I/O, the snapshot list (sorted, numbered
// from 1, their marks of unsaved changes as the file has them), the solo channels, macros
// and recall scopes, then recalls the default snapshot. A snapshot's records are read when
// first needed. Runs in the GUI thread and lets it process events every few milliseconds
// while it waits for the database thread; the scene's snapshot requests are refused meanwhile.
class SessionDataLoader : public ISessionDataLoader
{
public:
    static constexpr const char* NewSessionName = "New Session";
    // The longest the snapshot list is made without the window being served.
    static constexpr int EventIntervalMs = 20;

    // The macro manager is the process-wide one unless a test gives its own.
    SessionDataLoader(std::shared_ptr<ISessionRepository> sessionRepository,
                      KestruneCore::IDefaultSessionDataProvider* defaultSessionDataProvider,
                      std::shared_ptr<KestruneCore::ISnapshotRepository> snapshotRepository,
                      KestruneCore::ISnapshotManager* snapshotManager,
                      KestruneCore::ISnapshotContextFactory* snapshotContextFactory,
                      std::shared_ptr<ISnapshotDataPreLoader> snapshotDataPreLoader,
                      std::shared_ptr<IDataLoader<KestruneCore::ISoloChannel>> soloChannelDataLoader,
                      std::shared_ptr<IMacroDataLoader> macroDataLoader, std::shared_ptr<IMeterStore> meterStore,
                      std::shared_ptr<KestruneCore::ISessionScopeDataLoader> sessionScopeDataLoader,
                      std::shared_ptr<KestruneCore::IGangManager> gangManager,
                      std::shared_ptr<IPresetManager> presetManager, std::shared_ptr<IGpioController> gpioController,
                      KestruneCore::MacroManager* macroManager = nullptr);
    ~SessionDataLoader() override;

    std::weak_ptr<ISessionData> prepareForSessionLoad() override;
    void loadSessionDataTo(KestruneCore::ISession* session, const std::shared_ptr<SessionLoadContext>& context) override;

private:
    std::weak_ptr<ISessionData> loadOrCreateSessionData();
    void loadSnapshots(ISessionData& sessionData, KestruneCore::ISnapshotDataList* snapshots,
                       const std::shared_ptr<SessionLoadContext>& context);
    void loadSoloChannels(KestruneCore::ISession* session);
    void loadMacros();
    // One round of the GUI thread's events, with the scene's snapshot requests held off.
    void processPendingEvents();
    KestruneCore::MacroManager* macroManager() const;

    std::shared_ptr<ISessionRepository> m_sessionRepository;
    KestruneCore::IDefaultSessionDataProvider* m_defaultSessionDataProvider;
    std::shared_ptr<KestruneCore::ISnapshotRepository> m_snapshotRepository;
    KestruneCore::ISnapshotManager* m_snapshotManager;
    KestruneCore::ISnapshotContextFactory* m_snapshotContextFactory;
    std::shared_ptr<ISnapshotDataPreLoader> m_snapshotDataPreLoader;
    std::shared_ptr<IDataLoader<KestruneCore::ISoloChannel>> m_soloChannelDataLoader;
    std::shared_ptr<IMacroDataLoader> m_macroDataLoader;
    std::shared_ptr<IMeterStore> m_meterStore;
    std::shared_ptr<KestruneCore::ISnapshotContext> m_sessionWideSnapshotContext;
    std::shared_ptr<KestruneCore::ISessionScopeDataLoader> m_sessionScopeDataLoader;
    std::shared_ptr<KestruneCore::IGangManager> m_gangManager;
    std::shared_ptr<IPresetManager> m_presetManager;
    std::shared_ptr<IGpioController> m_gpioController;
    KestruneCore::MacroManager* m_macroManager;
};

} // namespace Kestrune::Core
