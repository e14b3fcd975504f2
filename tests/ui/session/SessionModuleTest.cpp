/*
 * Runs small QML documents against the types that SessionModule registers under the kestrune
 * import and checks what the QML side sees. One test creates a model and reads enum values, one
 * checks the exact errors for types that QML may not instantiate, and one drives a live
 * Preferences object through bindings and assignments. Each test registers the types first, since
 * the import has to resolve when the engine loads its text.
 */
#include "core/console/MeterPreferences.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/ui/FakeUiChannelResolver.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/RecordingPreferenceSession.h"
#include "ui/session/MeterPreferences.h"
#include "ui/session/Preferences.h"
#include "ui/session/SessionModule.h"

#include <QQmlContext>

#include <gtest/gtest.h>

#include <mutex>

namespace {

void registerSessionTypes()
{
    // QML type registration is process-wide while the tests share one binary, so the once flag
    // lets each test call this in any order without registering twice.
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::SessionModule::registerUncreatables();
        Kestrune::UI::SessionModule::registerTypes();
    });
}

TEST(SessionModuleTest, ViewsDeclareMacroModelsAndNameTheGpioTriggers)
{
    registerSessionTypes();
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    property MacroModel offered: MacroModel {}
    property bool inserted: offered.insertMacro("Tap", 4, "qrc:/tap.svg", "red", 0)
    property string firstName: inserted ? offered.itemAt(0).name : ""
    property int count: inserted ? offered.count : -1
    property var triggers: [GpioSnapshotTrigger.GpiNone, GpioSnapshotTrigger.GpiFirePrevious,
                            GpioSnapshotTrigger.GpiFireNext]
    property var outputs: [GpioSnapshotTrigger.GpoNone, GpioSnapshotTrigger.GpoOn, GpioSnapshotTrigger.GpoOff]
    property var rates: [Preferences.SampleRate48kHz, Preferences.SampleRate96kHz]
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("firstName").toString(), QStringLiteral("Tap"));
    EXPECT_EQ(root->property("count").toInt(), 1);
    EXPECT_EQ(root->property("triggers").toList(), QVariantList({0, 65534, 65535}));
    EXPECT_EQ(root->property("outputs").toList(), QVariantList({0, 1, 2}));
    EXPECT_EQ(root->property("rates").toList(), QVariantList({48000, 96000}));
}

TEST(SessionModuleTest, ObjectsOwnedByTheProgramRefuseCreation)
{
    registerSessionTypes();
    QmlTestEngine engine;
    const std::pair<const char*, const char*> refusals[] = {
        {"Preferences", "Cannot create Preferences from QML"},
        {"MeterPreferences", "Cannot create MeterPreferences from QML"},
        {"Macro", "Can not create Macro type from QML"},
        {"GpioSnapshotTrigger", "Cannot create GpioSnapshotTrigger object from QML"},
    };
    for (const auto& [type, message] : refusals) {
        SCOPED_TRACE(type);
        // The whole error list is compared, so an additional error fails the case just as a
        // changed message does.
        EXPECT_EQ(engine.errorsOf(QByteArray("import QtQml 2.0\nimport kestrune 1.0\n") + type + " {}\n"),
                  QStringList{QString::fromLatin1(message)});
    }
}

TEST(SessionModuleTest, ViewsBindToThePreferences)
{
    registerSessionTypes();
    RecordingPreferenceSession session;
    Kestrune::Core::MeterPreferences coreMeter;
    Kestrune::UI::MeterPreferences meter(&coreMeter, nullptr);
    auto resolver = std::make_shared<FakeUiChannelResolver>();
    FakeChannel core(1, 3, KestruneCore::ChannelType::Input, "In 3");
    UserInterface::Channel strip(&core);
    resolver->facades.insert(&core, &strip);
    UserInterface::Preferences preferences(&session, &meter, resolver, nullptr);
    session.masterFader = &core;
    // Emitted after the pointer is set, so a listener that reads the session back finds the new
    // channel.
    emit session.masterFaderChannelChanged();

    // Declared after preferences so that it is destroyed first, and the bindings go before the
    // object they read.
    QmlTestEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("preferences"), &preferences);
    QObject* root = engine.load(R"(
import QtQuick 2.15
import kestrune 1.0
Item {
    property QtObject masterFader: preferences.masterFaderChannel
    property real attack: preferences.meter.attack
    Component.onCompleted: {
        preferences.syncSource = Preferences.SyncSourceExo2
        preferences.soloOpensCgSpill = true
        preferences.gpiSnapshotTrigger = GpioSnapshotTrigger.GpiFireNext
    }
}
)");
    ASSERT_NE(root, nullptr);
    // The binding must yield the facade mapped to core in the resolver, not core itself.
    EXPECT_EQ(root->property("masterFader").value<QObject*>(), &strip);
    EXPECT_FLOAT_EQ(root->property("attack").toFloat(), 0.01f);
    // Calls appear in assignment order, with the bool recorded as 1 and enums as their numbers.
    EXPECT_EQ(session.calls, QStringList({"setSyncSource(4)", "setSoloOpensControlGroupSpill(1)",
                                          "setGpiSnapshotTrigger(65535)"}));
}

} // namespace
