/*
 * Builds real session, snapshot and preset objects around test doubles and hands them to QML
 * scenes as context properties. The constructor wires the core side first and the interface side
 * on top of it. MenuSession is where the two meet: the interface session and the session manager's
 * console both lead to it, and its signals are relayed to the interface. A test then calls
 * showSessionView or sessionScene, which runs prepareSession and so records the engine that
 * views() and openedDialog() use; those two need a scene first. Teardown runs the other way,
 * interface objects before the core objects they point to.
 */
#pragma once

#include "core/session/DefaultSnapshotDataProvider.h"
#include "core/session/PresetManager.h"
#include "core/session/Snapshot.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotCreator.h"
#include "core/session/SnapshotDataList.h"
#include "core/session/SnapshotDataProviderFactory.h"
#include "core/session/SnapshotManager.h"
#include "core/session/SnapshotState.h"
#include "core/io/SocketRegistry.h"
#include "tests/support/FakeConsole.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/FakePresetRepository.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSnapshotRepository.h"
#include "tests/support/ManualCrossfadeManager.h"
#include "tests/support/RecordingConsoleDataLoader.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/RecordingSnapshotDataLoader.h"
#include "tests/support/ScriptedSessionFileManager.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/LayoutViewFixture.h"
// The view statuses and the shown-view properties.
#include "tests/ui/views/PreferenceViewsFixture.h"
#include "ui/FileUtil.h"
#include "ui/presets/OrderedPresetGroupModel.h"
#include "ui/presets/PresetGroup.h"
#include "ui/presets/PresetGroupsModel.h"
#include "ui/presets/PresetManager.h"
#include "ui/session/SessionManager.h"
#include "ui/session/SessionModule.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/session/Snapshot.h"
#include "ui/session/SnapshotDetail.h"
#include "ui/session/SnapshotDetailFactory.h"
#include "ui/session/SnapshotFactory.h"
#include "ui/session/SnapshotModel.h"
#include "ui/session/SnapshotModelFactory.h"

#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <mutex>

// The core session of the session views: announces the values the menu writes, as the real
// session does.
class MenuSession : public FakeSession
{
public:
    // An unchanged value is dropped, so a listener that writes back the value it was just told of
    // does not start an endless round of signals.
    void setFileUrl(const QString& url) override
    {
        if (url == settingFileUrl)
            return;
        // Stored before it is announced, so that a listener reading the session back in its
        // handler finds the new value. The two setters below keep the same order.
        FakeSession::setFileUrl(url);
        emit fileUrlChanged(url);
    }
    void setAutoSaveOn(bool on) override
    {
        if (on == autoSave)
            return;
        FakeSession::setAutoSaveOn(on);
        emit autoSaveOnChanged(on);
    }
    // Unlike the other two setters this one announces each call, even when the value stays the
    // same, and its signal carries no value, so listeners have to read it.
    void setAutosaveTemporaryDisable(bool disable) override
    {
        FakeSession::setAutosaveTemporaryDisable(disable);
        emit autosaveTemporaryDisableChanged();
    }
};

// The session, snapshot and preset views over real models: the real core snapshot manager
// ("snapshotManager") over a session of five snapshots with the real snapshot list, contexts
// and creator (the recall's data loader and the crossfades are doubles), the interface's real
// snapshot list and current snapshot in a real interface session and console ("uiModel"),
// the real session manager ("sessionManager") over a scripted session-file manager, the real
// core preset manager over presets in memory with the interface's real preset models
// ("presetGroupsModel", "presetManager"), and the console's real channels. Everything lives
// in a temporary home; session files go to a temporary folder.
class SessionViewsFixture : public LayoutViewFixture
{
protected:
    static constexpr int kSnapshots = 5;

    SessionViewsFixture()
    {
        // Type registration is global to the process while a fixture is built for each test, so it
        // runs once, however many tests there are.
        static std::once_flag once;
        std::call_once(once, [] {
            Kestrune::UI::SessionModule::registerUncreatables();
            Kestrune::UI::SessionModule::registerTypes();
            qmlRegisterType<FileUtil>("kestrune", 1, 0, "FileUtil");
        });
        // The session is filled with pointers to members of this fixture before anything is built
        // on it. It does not own them.
        menuSession.state = &state;
        menuSession.currentSnapshot = &coreSnapshot;
        menuSession.snapshotList = &snapshotList;
        menuSession.autoSave = true;
        // The model is made while the snapshot list is still empty; the snapshots are added to
        // that list afterwards, numbered 1 to 5.
        snapshotModel = snapshotModels.createSnapshotModel(&menuSession, viewOwner);
        for (int number = 1; number <= kSnapshots; ++number)
            addSnapshot(number);
        currentSnapshot = snapshotFactory.createSnapshot(&coreSnapshot, viewOwner);
        // Made in the body and not as a member initialiser, so that the session already has its
        // current snapshot and its list.
        snapshotManager = std::make_unique<KestruneCore::SnapshotManager>(&menuSession, snapshotRepository, recallLoader,
                                                                          &providers, creator, &snapshotState,
                                                                          crossfades);
        menuUiSession = new UserInterface::Session(&menuSession, snapshotModel, currentSnapshot, channels, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, &preferences, nullptr, viewOwner);
        // Has to follow the creation of menuUiSession, which is the receiving end of the
        // connections.
        relaySessionSignals();
        menuConsole = new UserInterface::Console(nullptr, menuUiSession, &banks, &leftAnalyser, &rightAnalyser,
                                                 &consoleSettings, viewOwner);
        // The session manager reaches the session through this console, so the session is put in
        // place before the manager is made. Loads by the manager and the views' own session thus
        // concern one object.
        fakeConsole.sessionObject = &menuSession;
        sessionManager = new UserInterface::SessionManager(&fakeConsole, &files, dataLoader, nullptr, engineDouble,
                                                           viewOwner);
    }
    ~SessionViewsFixture() override
    {
        // A load still under way would go on using objects deleted in the next steps, so it is
        // waited for first.
        snapshotManager->waitForSnapshotLoadToFinish();
        // Takes the interface objects created with this owner along while the session, the lists
        // and the doubles they point to still exist; members are destroyed only after this body.
        delete viewOwner;
        // The base fixture's destructor runs after this one and must not find a dangling pointer.
        viewOwner = nullptr;
        snapshotManager.reset();
    }

    // Adds one snapshot as the core would: data from the repository, wrapped in a context,
    // appended to the list. Number 3 becomes "Scene 3". The cast is unchecked and relies on the
    // repository making FakeSnapshotData.
    void addSnapshot(int number)
    {
        auto data = std::static_pointer_cast<FakeSnapshotData>(
            snapshotRepository->createSnapshotData(number, defaults.get()).lock());
        data->setName(QStringLiteral("Scene %1").arg(number));
        snapshotList.add(contextFactory.createSnapshotContext(data));
    }

    // The test's access to the stored data of a snapshot, for reading or changing it behind the
    // interface. The number must be one already added, since the result of the lookup is used
    // unchecked. The pointer does not keep the data alive.
    FakeSnapshotData* record(int number)
    {
        return static_cast<FakeSnapshotData*>(snapshotList.getByNumber(number)->data().lock().get());
    }

    // A snapshot recalled to its end, as the user's "Fire" would.
    void recall(int number)
    {
        snapshotManager->loadSnapshot(static_cast<quint16>(number));
        // Waiting covers the load itself; processEvents then delivers the signals and calls queued
        // for this thread, so the interface is up to date when the function returns.
        snapshotManager->waitForSnapshotLoadToFinish();
        QCoreApplication::processEvents();
    }

    // The snapshot names in list order, read through the interface's list.
    QStringList listedNames() const
    {
        QStringList names;
        // Rows count from 0 whereas snapshot numbers start at 1, so in the initial list row 0
        // holds "Scene 1".
        for (int row = 0; row < snapshotModel->count(); ++row)
            names << snapshotModel->at(row)->name();
        return names;
    }

    // A stored preset of that name and group, made through the core.
    Kestrune::UI::Preset* addPreset(const QString& name, const QString& group,
                                    Kestrune::Core::PresetCreationScope scope =
                                        Kestrune::Core::PresetCreationScope::ChannelScope)
    {
        // The core writes to the same group model that the lookup below searches, so the result is
        // the interface's own object, or null if the preset did not get there.
        corePresets->create(Kestrune::Core::PresetType::Channel, 0, scope, name, group, QString(), QJsonObject());
        return presetNamed(name, group);
    }

    // Returns the first group of that name, or null. It searches the plain model, not the ordered
    // one the views see, so row numbers from here do not apply to the views.
    Kestrune::UI::PresetGroup* groupNamed(const QString& name) const
    {
        for (int row = 0; row < presetGroups.count(); ++row) {
            if (presetGroups.itemAt(row)->name() == name)
                return presetGroups.itemAt(row);
        }
        return nullptr;
    }

    Kestrune::UI::Preset* presetNamed(const QString& name, const QString& group) const
    {
        Kestrune::UI::PresetGroup* found = groupNamed(group);
        // A missing group ends the loop before its first pass, so an unknown group and an unknown
        // preset both give null.
        for (int row = 0; found && row < found->count(); ++row) {
            if (found->itemAt(row)->name() == name)
                return found->itemAt(row);
        }
        return nullptr;
    }

    // The program's root context objects of these views, and the desktop file dialogs answered
    // by the test.
    std::function<void(ControlsTestEngine&)> prepareSession()
    {
        // Nothing is set when prepareSession is called; the work is done when the scene runs this
        // function on its engine. It captures the fixture, which therefore has to outlive the
        // scene.
        return [this](ControlsTestEngine& engine) {
            // The layout's own context comes first; the session's objects are added to the same
            // root context.
            prepareLayout()(engine);
            QQmlContext* root = engine.rootContext();
            // A context property does not take ownership: these objects stay with the fixture.
            root->setContextProperty(QStringLiteral("uiModel"), menuConsole);
            root->setContextProperty(QStringLiteral("snapshotManager"), snapshotManager.get());
            root->setContextProperty(QStringLiteral("sessionManager"), sessionManager);
            root->setContextProperty(QStringLiteral("presetGroupsModel"), &orderedGroups);
            root->setContextProperty(QStringLiteral("presetManager"), &uiPresets);
            // Each new scene replaces this, so the helpers that use it speak of the scene built
            // last.
            m_engine = &engine;
        };
    }

    // Shows a view from its file, with optional initial properties, while sessionScene below
    // builds a scene from QML text written in the test. Both switch the system dialogs off after
    // building, which reaches the dialogs that exist by then.
    std::unique_ptr<ProgramViewScene> showSessionView(const char* file, const QVariantMap& initialProperties = {})
    {
        auto scene = std::make_unique<ProgramViewScene>(file, prepareSession(), initialProperties);
        answerFileDialogs(scene->root());
        return scene;
    }

    std::unique_ptr<ControlScene> sessionScene(const QByteArray& body, const QSize& size = QSize(1280, 800))
    {
        auto scene = std::make_unique<ControlScene>(body, prepareSession(), size);
        answerFileDialogs(scene->window()->contentItem());
        return scene;
    }

    // No system dialog opens: the test answers for the user.
    static void answerFileDialogs(QObject* under)
    {
        if (!under)
            return;
        for (QObject* child : under->findChildren<QObject*>()) {
            // An object without this property returns an invalid value. Without the test,
            // setProperty would add a dynamic property of that name to unrelated objects.
            if (child->property("systemDialogEnabled").isValid())
                child->setProperty("systemDialogEnabled", false);
        }
    }

    // The user chooses a file in a desktop file dialog.
    static void chooseFile(QObject* dialog, const QUrl& file)
    {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller goes
        // on after the failure is recorded.
        ASSERT_TRUE(dialog);
        ASSERT_TRUE(dialog->property("isOpen").toBool());
        QMetaObject::invokeMethod(dialog, "accept", Q_ARG(QVariant, QVariant(file)));
    }

    // Valid once a scene has been built; before that there is no engine to ask.
    RecordingViewStack& views() { return m_engine->viewStack(); }

    // Makes the dialog the view last asked the view stack to open, as the stack would.
    QObject* openedDialog()
    {
        const QVariantList items = views().openedItems();
        if (items.isEmpty())
            return nullptr;
        auto* component = qobject_cast<QQmlComponent*>(items.last().value<QObject*>());
        if (!component)
            return nullptr;
        // The last properties belong to the last item. The component's creation context lets the
        // dialog resolve ids and names from the document that declared it.
        QObject* dialog =
            component->createWithInitialProperties(views().openedProperties().last(), component->creationContext());
        // An object made from C++ has no owner of its own; as a child of the engine it is deleted
        // with it.
        if (dialog)
            dialog->setParent(m_engine);
        return dialog;
    }

    // OK of a confirmation dialog; Done of a text-input dialog with the given text.
    static void confirm(QObject* dialog) { QMetaObject::invokeMethod(dialog, "okClicked"); }
    static void enterText(QObject* dialog, const QString& text)
    {
        // The text has to be in place before accept, which hands it on.
        dialog->setProperty("inputText", text);
        QMetaObject::invokeMethod(dialog, "accept");
    }

    // Session files.
    QTemporaryDir sessionFolder;
    // One list shared by the scripted files, the console data loader and the engine double, so
    // that the order of steps across the three can be compared. It is declared before them because
    // they take its address.
    QStringList steps;

    // The core snapshot side.
    MenuSession menuSession;
    // The current snapshot, separate from the numbered ones in the list. The interface's
    // currentSnapshot is built on it.
    KestruneCore::Snapshot coreSnapshot;
    KestruneCore::SnapshotDataList snapshotList;
    std::shared_ptr<FakeSnapshotRepository> snapshotRepository = std::make_shared<FakeSnapshotRepository>();
    std::shared_ptr<RecordingSnapshotDataLoader> recallLoader = std::make_shared<RecordingSnapshotDataLoader>();
    std::shared_ptr<KestruneCore::DefaultSnapshotDataProvider> defaults =
        std::make_shared<KestruneCore::DefaultSnapshotDataProvider>();
    KestruneCore::SnapshotDataProviderFactory providers{defaults};
    KestruneCore::SnapshotContextFactory contextFactory;
    // Its initialiser uses the session, repository, context factory and loader declared above.
    // Members are initialised in declaration order, so they have to stay above it.
    std::shared_ptr<KestruneCore::SnapshotCreator> creator =
        std::make_shared<KestruneCore::SnapshotCreator>(&menuSession, snapshotRepository, &contextFactory, recallLoader);
    KestruneCore::SnapshotState snapshotState;
    std::shared_ptr<ManualCrossfadeManager> crossfades = std::make_shared<ManualCrossfadeManager>();
    std::unique_ptr<KestruneCore::SnapshotManager> snapshotManager;

    // The interface's session.
    UserInterface::SnapshotDetailFactory details;
    UserInterface::SnapshotModelFactory snapshotModels{&details};
    UserInterface::SnapshotFactory snapshotFactory;
    // These five pointers, and sessionManager below, are created with viewOwner as owner and
    // deleted through it, so they are not to be deleted singly.
    UserInterface::SnapshotModel* snapshotModel = nullptr;
    UserInterface::Snapshot* currentSnapshot = nullptr;
    UserInterface::Session* menuUiSession = nullptr;
    UserInterface::Console* menuConsole = nullptr;

    // The session manager over scripted session files.
    FakeConsole fakeConsole;
    ScriptedSessionFileManager files{&steps};
    std::shared_ptr<RecordingConsoleDataLoader> dataLoader = std::make_shared<RecordingConsoleDataLoader>(&steps);
    std::shared_ptr<RecordingEngine> engineDouble = std::make_shared<RecordingEngine>(&steps);
    UserInterface::SessionManager* sessionManager = nullptr;

    // The presets.
    Kestrune::UI::PresetGroupsModel presetGroups;
    // A wrapper over presetGroups, and the one handed to QML; the core preset manager and the
    // lookups here work on the wrapped model.
    Kestrune::UI::OrderedPresetGroupModel orderedGroups{&presetGroups};
    std::shared_ptr<FakePresetRepository> presetRepository = std::make_shared<FakePresetRepository>();
    FakeMemberResolver memberResolver;
    std::shared_ptr<Kestrune::Core::SocketRegistry> socketRegistry = std::make_shared<Kestrune::Core::SocketRegistry>();
    // Depends on the four members before it and on the settings of the base fixture, so it has to
    // be declared after them; uiPresets in turn wraps it.
    std::shared_ptr<Kestrune::Core::PresetManager> corePresets = std::make_shared<Kestrune::Core::PresetManager>(
        &presetGroups, presetRepository, settings, &memberResolver, socketRegistry);
    Kestrune::UI::PresetManager uiPresets{corePresets};

private:
    void relaySessionSignals()
    {
        using Core = KestruneCore::ISession;
        using UserInterface::Session;
        // The interface session is the receiver or context of each connection, so the connections
        // end when it is deleted, although menuSession lives on.
        QObject::connect(&menuSession, &Core::fileUrlChanged, menuUiSession, &Session::fileUrlChanged);
        // The core signal carries the new value while the interface's is emitted without one, so
        // the lambda passes on just the fact of the change.
        QObject::connect(&menuSession, &Core::autoSaveOnChanged, menuUiSession, [this] { emit menuUiSession->autoSaveOnChanged(); });
        QObject::connect(&menuSession, &Core::autosaveTemporaryDisableChanged, menuUiSession,
                         &Session::autosaveTempDisabledChanged);
        QObject::connect(&menuSession, &Core::sessionLoadingStateChanged, menuUiSession,
                         [this] { emit menuUiSession->sessionLoadingStateChanged(); });
    }

    // Not owned. It is null until a scene has run the function from prepareSession.
    ControlsTestEngine* m_engine = nullptr;
};
