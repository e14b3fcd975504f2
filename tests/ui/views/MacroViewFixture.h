#pragma once

#include "core/session/MacroManager.h"
#include "core/session/Snapshot.h"
#include "tests/support/FakeMacroRepository.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSnapshotDataList.h"
#include "tests/support/RecordingGlobalScope.h"
#include "tests/support/RecordingGpioController.h"
#include "tests/support/ui/RecordingPreferenceSession.h"
#include "tests/ui/views/LayoutViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/scopes/GlobalScopeFactory.h"
#include "ui/session/Macro.h"
#include "ui/session/MacroModelFactory.h"
#include "ui/session/Snapshot.h"
#include "ui/session/SnapshotModel.h"
#include "ui/session/SnapshotDetailFactory.h"
#include "ui/session/SnapshotModelFactory.h"
#include "ui/strip/GpioController.h"

#include <QDateTime>
#include <QQmlContext>
#include <QStringList>

#include <memory>
#include <vector>

// The snapshot manager as the scene uses it ("snapshotManager"): the three states that keep
// snapshots from being saved or inserted, and every call noted.
class SceneSnapshotManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading MEMBER loading NOTIFY stateChanged)
    Q_PROPERTY(bool editCurrent MEMBER editCurrent NOTIFY stateChanged)
    Q_PROPERTY(bool multiEditActive MEMBER multiEditActive NOTIFY stateChanged)

public:
    Q_INVOKABLE void saveSnapshot(int number) { calls << QStringLiteral("saveSnapshot(%1)").arg(number); }
    Q_INVOKABLE int createSnapshot(int after)
    {
        calls << QStringLiteral("createSnapshot(%1)").arg(after);
        return after + 1;
    }
    Q_INVOKABLE void loadSnapshot(int number) { calls << QStringLiteral("loadSnapshot(%1)").arg(number); }

    void set(bool isLoading, bool isEditing, bool isMultiEditing)
    {
        loading = isLoading;
        editCurrent = isEditing;
        multiEditActive = isMultiEditing;
        emit stateChanged();
    }

    bool loading = false;
    bool editCurrent = false;
    bool multiEditActive = false;
    QStringList calls;

signals:
    void stateChanged();
};

// The top bar's services of the program: the clock ("clock"), the interface EXO controller's
// rack-update state ("exoController") and the screen shots taken ("screenShotter").
class TopBarServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QDateTime dateTime MEMBER dateTime NOTIFY changed)
    Q_PROPERTY(bool rackUpdating MEMBER rackUpdating NOTIFY changed)

public:
    Q_INVOKABLE void takeScreenShot() { ++screenShots; }

    void update(const QDateTime& now, bool updating)
    {
        dateTime = now;
        rackUpdating = updating;
        emit changed();
    }

    QDateTime dateTime{QDate(2026, 3, 7), QTime(9, 5)};
    bool rackUpdating = false;
    int screenShots = 0;

signals:
    void changed();
};

// The macro bar, its view and the top bar over the layout views' real console, with a session
// whose placed macros are the real interface model following the real process-wide macro
// manager ("macroManagerHelper") over records in memory, a current snapshot named "Verse" (2 of
// 3 snapshots), preferences over a recording session, the real global scope over a recording core scope, and the real general-purpose
// output over a recording controller ("gpio").
class MacroViewFixture : public LayoutViewFixture
{
protected:
    MacroViewFixture()
    {
        KestruneCore::MacroManager* manager = KestruneCore::MacroManager::instance();
        manager->setMacroRepository(&macroRepository);
        manager->setSession(&session);

        session.currentSnapshot = &coreSnapshot;
        session.scope = &coreScope;
        session.snapshotList = &snapshotList;

        macros = macroModels.createMacroModel(session.macros(), viewOwner);
        UserInterface::SnapshotModel* snapshots = snapshotModels.createSnapshotModel(&session, viewOwner);
        for (quint16 number = 1; number <= 3; ++number) {
            snapshotRecords.push_back(FakeSnapshotData::make(number, number, QStringLiteral("Snapshot %1").arg(number)));
            snapshotList.announceAdded(snapshotRecords.back());
        }
        coreSnapshot.setData(snapshotRecords[1]);
        coreSnapshot.setName(QStringLiteral("Verse"));
        currentSnapshot = new UserInterface::Snapshot(&coreSnapshot, viewOwner);
        QObject::connect(&coreSnapshot, &KestruneCore::ISnapshot::nameChanged, currentSnapshot,
                         &UserInterface::Snapshot::nameChanged);
        QObject::connect(&coreSnapshot, &KestruneCore::ISnapshot::numberChanged, currentSnapshot,
                         &UserInterface::Snapshot::indexInSessionChanged);
        UserInterface::GlobalScopeFactory scopes{channelScopes};
        globalScope = scopes.createGlobalScope(&coreScope, viewOwner);
        // The layout views' console, with a session that also holds the macros, snapshots and
        // global scope.
        uiSession = new UserInterface::Session(&session, snapshots, currentSnapshot, channels,
                                               uiSession->graphicEqModel(), uiSession->effectModel(), nullptr, macros,
                                               globalScope, &macroPreferences, nullptr, viewOwner);
        using Core = KestruneCore::ISession;
        using UserInterface::Preferences;
        QObject::connect(&preferenceSession, &Core::auxesToFadersEnabledChanged, &macroPreferences,
                         &Preferences::auxesToFadersEnabledChanged);
        QObject::connect(&preferenceSession, &Core::automixerWeightsOnFadersChanged, &macroPreferences,
                         &Preferences::automixerWeightsOnFadersChanged);
        console = new UserInterface::Console(nullptr, uiSession, &banks, &leftAnalyser, &rightAnalyser,
                                             &consoleSettings, viewOwner);
    }

    // The root context of the macro and top-bar views, on a console of the given screens.
    std::function<void(ControlsTestEngine&)> prepareMacros()
    {
        return [this](ControlsTestEngine& engine) {
            prepareLayout()(engine);
            QQmlContext* context = engine.rootContext();
            context->setContextProperty(QStringLiteral("macroManagerHelper"), KestruneCore::MacroManager::instance());
            context->setContextProperty(QStringLiteral("snapshotManager"), &sceneSnapshots);
            context->setContextProperty(QStringLiteral("gpio"), &gpio);
            context->setContextProperty(QStringLiteral("clock"), &services);
            context->setContextProperty(QStringLiteral("exoController"), &services);
            context->setContextProperty(QStringLiteral("screenShotter"), &services);
        };
    }

    std::unique_ptr<ControlScene> macroScene(const QByteArray& body, const QSize& size)
    {
        return std::make_unique<ControlScene>(body, prepareMacros(), size);
    }

    // Places macros through the core manager, as a session load or the macro view does.
    void place(std::initializer_list<int> macroIndexes)
    {
        for (int index : macroIndexes)
            KestruneCore::MacroManager::instance()->createMacro(index, macros->count());
    }

    QList<int> placedIndexes() const
    {
        QList<int> indexes;
        for (int row = 0; row < macros->count(); ++row)
            indexes << macros->itemAt(row)->macroIndex();
        return indexes;
    }

    FakeMacroRepository macroRepository;
    UserInterface::MacroModelFactory macroModels;
    UserInterface::MacroModel* macros = nullptr;
    KestruneCore::Snapshot coreSnapshot;
    FakeSnapshotDataList snapshotList;
    UserInterface::SnapshotDetailFactory snapshotDetails;
    UserInterface::SnapshotModelFactory snapshotModels{&snapshotDetails};
    std::vector<std::shared_ptr<FakeSnapshotData>> snapshotRecords;
    UserInterface::Snapshot* currentSnapshot = nullptr;
    RecordingGlobalScope coreScope;
    UserInterface::GlobalScope* globalScope = nullptr;
    SceneSnapshotManager sceneSnapshots;
    // The session's preferences keep what the macros set.
    RecordingPreferenceSession preferenceSession;
    UserInterface::Preferences macroPreferences{&preferenceSession, nullptr, resolver, nullptr};
    std::shared_ptr<RecordingGpioController> gpioDevice = std::make_shared<RecordingGpioController>();
    Kestrune::UI::GpioController gpio{gpioDevice};
    TopBarServices services;
};
