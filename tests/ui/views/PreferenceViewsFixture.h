#pragma once

#include "core/console/ConsoleSettings.h"
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IOutput.h"
#include "core/console/MeterPreferences.h"
#include "core/io/SamplerateSource.h"
#include "tests/support/FakeConsoleInfo.h"
#include "tests/support/FakeSessionData.h"
#include "tests/support/NotedActionTransactions.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/MeterPreferenceRelays.h"
#include "tests/support/ui/RecordingPreferenceSession.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/support/ui/FakeSpectrumAnalyzer.h"
#include "ui/exo/ExoModule.h"
#include "ui/scopes/ScopesModule.h"
#include "ui/session/MeterPreferences.h"
#include "ui/session/Preferences.h"
#include "ui/session/SessionModule.h"
#include "ui/session/UserActions.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/settings/DesktopSettings.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlPropertyMap>
#include <QTest>

#include <memory>
#include <mutex>

// The recording session with the switches of the solo and interface menus kept as well.
class ViewPreferenceSession : public RecordingPreferenceSession
{
public:
    bool soloSelectsChannel() const override { return soloSelects; }
    void setSoloSelectsChannel(bool on) override { keep(soloSelects, on, &ViewPreferenceSession::soloSelectsChannelChanged); }
    bool soloAssignsAuxesToFaders() const override { return soloAssignsAuxes; }
    void setSoloAssignsAuxesToFaders(bool on) override
    {
        keep(soloAssignsAuxes, on, &ViewPreferenceSession::soloAssignsAuxesToFadersChanged);
    }
    bool animateLayerChange() const override { return animateLayers; }
    void setAnimateLayerChange(bool on) override { keep(animateLayers, on, &ViewPreferenceSession::animateLayerChangeChanged); }
    bool doubleTapFlattensEqBand() const override { return doubleTapFlattens; }
    void setDoubleTapFlattensEqBand(bool on) override
    {
        keep(doubleTapFlattens, on, &ViewPreferenceSession::doubleTapFlattensEqBandChanged);
    }

    bool soloSelects = false;
    bool soloAssignsAuxes = false;
    bool animateLayers = false;
    bool doubleTapFlattens = false;

private:
    void keep(bool& field, bool value, void (KestruneCore::ISession::*changed)())
    {
        if (field == value)
            return;
        field = value;
        emit(this->*changed)();
    }
};

// View statuses as the view stack sets them.
constexpr int ActivatingStatus = 1;
constexpr int ActiveStatus = 2;
constexpr int InactivatingStatus = 3;
constexpr int OverlappedStatus = 4;
constexpr int CachedStatus = 6;

// The initial properties of a view the view stack shows on top.
inline QVariantMap shownView(const QVariantMap& more = {})
{
    QVariantMap properties{{"width", 1280}, {"height", 800}, {"visible", true}, {"viewStatus", ActiveStatus}};
    for (auto it = more.begin(); it != more.end(); ++it)
        properties.insert(it.key(), it.value());
    return properties;
}

// The item's own enabled value, as the view binds it.
inline bool enabledOf(const QQuickItem* item)
{
    return item->property("enabled").toBool();
}

// The scene tests of the preference, copy and recall-scope views: the M40 console's real
// channels, the real preferences and meter ballistics over a recording core session, the real
// interface settings over the core settings in a temporary home, and stand-ins for what the
// main window and the interface console give the views ("uiModel" with the selection, the
// analysers, the tap-tempo control and the current snapshot; "engineStatus"; the window's
// channel picker, which records how it was opened and lets the test answer for the user).
class PreferenceViewsFixture : public ConsoleViewFixture
{
protected:
    PreferenceViewsFixture()
    {
        // The scene test engine registers the rest of the program's types.
        static std::once_flag once;
        std::call_once(once, [] {
            Kestrune::UI::SessionModule::registerUncreatables();
            Kestrune::UI::SessionModule::registerTypes();
            Kestrune::UI::ScopesModule::registerUncreatables();
            Kestrune::UI::ExoModule::registerUncreatables();
        });
        coreMeter.setData(record);
        sampleRates.setData(record);
        coreSession.meters = &coreMeter;
        coreSession.sampleRates = &sampleRates;
        QObject::connect(&sampleRates, &Kestrune::Core::ISamplerateSource::sampleRateChanged, &preferences,
                         &UserInterface::Preferences::sampleRateChanged);
        relayPreferenceSignals();
        tapTempo.insert(QStringLiteral("enabled"), false);
        snapshot.insert(QStringLiteral("gpoSnapshotBehaviour"), 0);
        uiSession.insert(QStringLiteral("preferences"), QVariant::fromValue<QObject*>(&preferences));
        uiSession.insert(QStringLiteral("globalTapTempoControl"), QVariant::fromValue<QObject*>(&tapTempo));
        uiSession.insert(QStringLiteral("currentSnapshot"), QVariant::fromValue<QObject*>(&snapshot));
        uiSession.insert(QStringLiteral("sessionLoading"), false);
        uiModel.insert(QStringLiteral("session"), QVariant::fromValue<QObject*>(&uiSession));
        uiModel.insert(QStringLiteral("spectrumAnalyzerLeft"), QVariant::fromValue<QObject*>(&leftAnalyser));
        uiModel.insert(QStringLiteral("spectrumAnalyzerRight"), QVariant::fromValue<QObject*>(&rightAnalyser));
        select(nullptr);
        for (const char* rate : {"currentSyncSource", "masterSampleRate", "wordClockSampleRate", "localAesSampleRate",
                                 "exo1SampleRate", "exo2SampleRate"})
            engineStatus.insert(QString::fromLatin1(rate), 0);
    }

    // The console's selection as the interface console reports it.
    void select(UserInterface::Channel* channel)
    {
        uiModel.insert(QStringLiteral("currentSelection"), QVariant::fromValue<QObject*>(channel));
    }

    // A tap on the middle of an item of a test window.
    static void tap(ControlScene& scene, QQuickItem* item)
    {
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(item));
    }

    // Turns the work-surface rotary behind an indicator.
    static void turn(QQuickItem* indicator, int steps)
    {
        QObject* binding = indicator->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_TRUE(binding);
        QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, steps));
    }

    // The left input socket of the first input channel, and a sender to route it to.
    std::shared_ptr<KestruneCore::IReceiverSocket> firstInputLeft() const
    {
        return session.inputs.front()->inputSockets()->leftSocket().lock();
    }
    std::weak_ptr<KestruneCore::ISenderSocket> busSender() const
    {
        return session.buses.front()->output()->audioSource()->leftSocket();
    }

    // One program file with the stand-ins in place; more root context objects can be added.
    std::unique_ptr<ProgramViewScene> showView(const char* file, const QVariantMap& initialProperties = {},
                                               const std::function<void(ControlsTestEngine&)>& more = {})
    {
        auto scene = std::make_unique<ProgramViewScene>(
            file,
            [this, more](ControlsTestEngine& engine) {
                prepareEngine(engine);
                if (more)
                    more(engine);
            },
            initialProperties);
        m_engine = &scene->engine();
        return scene;
    }

    // The same for test QML in a window.
    std::unique_ptr<ControlScene> sceneWith(const QByteArray& body, const QSize& size = QSize(1280, 800))
    {
        auto scene = std::make_unique<ControlScene>(body, [this](ControlsTestEngine& engine) { prepareEngine(engine); },
                                                    size);
        m_engine = &scene->engine();
        return scene;
    }

    RecordingViewStack& viewStack() { return m_engine->viewStack(); }
    QObject* window() { return m_window; }

    // The picker the view opened last, with the arguments it was opened with.
    QObject* lastPicker() { return m_window ? m_window->property("lastPicker").value<QObject*>() : nullptr; }
    int pickersOpened() { return m_window ? m_window->property("pickersOpened").toInt() : 0; }

    // The user confirms the picker with these channels.
    void pick(const QList<UserInterface::Channel*>& picked)
    {
        QVariantList items;
        for (UserInterface::Channel* channel : picked)
            items << QVariant::fromValue<QObject*>(channel);
        QObject* picker = lastPicker();
        ASSERT_TRUE(picker);
        QMetaObject::invokeMethod(picker, "confirm", Q_ARG(QVariant, QVariant(items)));
    }

    // Makes the dialog the view asked the view stack to open, the way the stack would, with
    // the given initial properties added to the view's own.
    QObject* openedDialog(const QVariantMap& more = {})
    {
        const QVariantList items = viewStack().openedItems();
        if (items.isEmpty())
            return nullptr;
        auto* component = qobject_cast<QQmlComponent*>(items.last().value<QObject*>());
        if (!component)
            return nullptr;
        QVariantMap properties = viewStack().openedProperties().last();
        for (auto it = more.begin(); it != more.end(); ++it)
            properties.insert(it.key(), it.value());
        QObject* dialog = component->createWithInitialProperties(properties, component->creationContext());
        if (dialog)
            dialog->setParent(m_engine);
        return dialog;
    }

    TemporaryHome home;
    FakeConsoleInfo consoleInfo;
    std::shared_ptr<Kestrune::Core::ConsoleSettings> coreSettings = makeCoreSettings();
    Kestrune::UI::DesktopSettings settings{coreSettings, nullptr};
    std::shared_ptr<FakeSessionData> record = std::make_shared<FakeSessionData>();
    Kestrune::Core::MeterPreferences coreMeter;
    Kestrune::Core::SamplerateSource sampleRates;
    Kestrune::UI::MeterPreferences meter{&coreMeter, nullptr};
    ViewPreferenceSession coreSession;
    UserInterface::Preferences preferences{&coreSession, &meter, resolver, nullptr};
    FakeSpectrumAnalyzer leftAnalyser;
    FakeSpectrumAnalyzer rightAnalyser;
    QQmlPropertyMap tapTempo;
    QQmlPropertyMap snapshot;
    QQmlPropertyMap uiSession;
    QQmlPropertyMap uiModel;
    QQmlPropertyMap engineStatus;
    // Where the views' actions begin and end, beside what the test notes between.
    QStringList actionLog;
    std::shared_ptr<NotedActionTransactions> actions = std::make_shared<NotedActionTransactions>(&actionLog);
    Kestrune::UI::UserActions userActions{actions};

private:
    std::shared_ptr<Kestrune::Core::ConsoleSettings> makeCoreSettings()
    {
        consoleInfo.developerMode = true;
        auto made = std::make_shared<Kestrune::Core::ConsoleSettings>(&consoleInfo);
        made->loadSettings();
        return made;
    }

    void relayPreferenceSignals()
    {
        using Core = KestruneCore::ISession;
        using UserInterface::Preferences;
        auto relay = [this](auto coreSignal, auto facadeSignal) {
            QObject::connect(&coreSession, coreSignal, &preferences, facadeSignal);
        };
        relay(&Core::syncSourceChanged, &Preferences::syncSourceChanged);
        relay(&Core::surfaceBrightnessChanged, &Preferences::surfaceBrightnessChanged);
        relay(&Core::overBridgeBrightnessChanged, &Preferences::overBridgeBrightnessChanged);
        relay(&Core::screenBrightnessChanged, &Preferences::screenBrightnessChanged);
        relay(&Core::auxesToFadersEnabledChanged, &Preferences::auxesToFadersEnabledChanged);
        relay(&Core::automixerWeightsOnFadersChanged, &Preferences::automixerWeightsOnFadersChanged);
        relay(&Core::soloSelectsChannelChanged, &Preferences::soloSelectsChannelChanged);
        relay(&Core::soloAssignsAuxesToFadersChanged, &Preferences::soloAssignsAuxesToFadersChanged);
        relay(&Core::soloOpensControlGroupSpillChanged, &Preferences::soloOpensCgSpillChanged);
        relay(&Core::soloSoloesControlGroupMembersChanged, &Preferences::soloSoloesCgMembersChanged);
        relay(&Core::controlGroupSpillPositionChanged, &Preferences::cgSpillPositionChanged);
        relay(&Core::animateLayerChangeChanged, &Preferences::animateLayerChangeChanged);
        relay(&Core::doubleTapFlattensEqBandChanged, &Preferences::doubleTapFlattensEqBandChanged);
        relay(&Core::gpiSnapshotTriggerChanged, &Preferences::gpiSnapshotTriggerChanged);
        relay(&Core::masterFaderChannelChanged, &Preferences::masterFaderChannelChanged);
        relayMeterPreferences(coreMeter, meter);
    }

    void prepareEngine(ControlsTestEngine& engine)
    {
        ConsoleViewFixture::prepare()(engine);
        QQmlContext* root = engine.rootContext();
        root->setContextProperty(QStringLiteral("settings"), &settings);
        root->setContextProperty(QStringLiteral("preferences"), &preferences);
        root->setContextProperty(QStringLiteral("uiModel"), &uiModel);
        root->setContextProperty(QStringLiteral("engineStatus"), &engineStatus);
        root->setContextProperty(QStringLiteral("userActions"), &userActions);
        // The window stand-in with an opener of the channel picker that records its arguments
        // and hands out a picker the test confirms for the user.
        QQmlComponent window(&engine);
        window.setData(R"(
            import QtQml 2.15
            WindowStandIn {
                id: recordingWindow
                property QtObject lastPicker: null
                property int pickersOpened: 0
                property Component pickerStandIn: QtObject {
                    property var selectedItems: []
                    property var excludedItems: []
                    property var excludedStripTypes: []
                    property var activeItem: null
                    property bool allowEmptySelection: true
                    property int maxSelectionCount: -1
                    property string infoText
                    signal selectionDone(var items)
                    signal closeView()
                    function confirm(items) {
                        selectionDone(items);
                        closeView();
                    }
                }
                function openChannelPicker(selected, excluded, excludedTypes, active, allowEmpty, maximum, info) {
                    pickersOpened += 1;
                    lastPicker = pickerStandIn.createObject(recordingWindow, {
                        selectedItems: selected || [],
                        excludedItems: excluded || [],
                        excludedStripTypes: excludedTypes || [],
                        activeItem: active || null,
                        allowEmptySelection: allowEmpty === undefined ? true : allowEmpty,
                        maxSelectionCount: maximum === undefined ? -1 : maximum,
                        infoText: info || ""
                    });
                    return lastPicker;
                }
            }
        )",
                       qmlContext(root->contextObject())->baseUrl().resolved(QUrl(QStringLiteral("RecordingWindow.qml"))));
        m_window = window.create(root);
        if (!m_window) {
            ADD_FAILURE() << "the recording window did not load: " << qPrintable(window.errorString());
            return;
        }
        m_window->setParent(&engine);
        root->setContextObject(m_window);
    }

    ControlsTestEngine* m_engine = nullptr;
    QObject* m_window = nullptr;
};
