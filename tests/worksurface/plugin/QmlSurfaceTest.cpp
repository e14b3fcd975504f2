/*
 * Drives the module's types through a real QML engine. In the first test an on-screen control and
 * two bindings share one connection, so a press on the control comes back as a signal of the
 * button binding, and a light switched on by the LED binding shows as the control's brightness.
 * The types must be registered before a scene imports them, and both the test clock and the event
 * loop have to move before anything is exchanged. The second test only compiles small components,
 * to pin down which types refuse creation and how two enum names are spelled.
 */
#include "worksurface/plugin/WorksurfaceFunctions.h"
#include "worksurface/plugin/WorksurfacePlugin.h"

#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/TestClock.h"

#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

namespace {

// The module's types, in this process from the linked code rather than from the library.
void registerModule()
{
    // The initialiser of a local static runs once in a process, so each test can call this first,
    // in whatever order the tests run.
    static const bool registered = [] {
        WorksurfacePlugin().registerTypes("Quorvel.Worksurface");
        return true;
    }();
    (void)registered;
}

} // namespace

TEST(QmlSurfaceTest, OnScreenControlsPlayASoftwareSurfaceForTheBindingsOfTheScene)
{
    registerModule();
    LogCapture log;
    TestClock clock;
    QQmlApplicationEngine engine;
    // Button binding, LED binding and control name the same section 0 and index 3, which is what
    // ties them together. Type and mode are set before connect(), because connecting without a
    // model builds no surface.
    engine.loadData(R"(
import QtQuick 2.15
import Quorvel.Worksurface 1.0
Item {
    property int presses: 0
    property alias control: control
    property alias led: led
    readonly property bool sameCurve: ResponseCurve === curveHolder.curve
    QtObject { id: curveHolder; property var curve: ResponseCurve }
    ButtonBinding {
        connection: Surface.connection
        type: ButtonBinding.Mute
        sectionIndex: 0
        index: 3
        active: true
        onButtonPressed: presses++
    }
    LedBinding {
        id: led
        connection: Surface.connection
        type: LedBinding.MuteButton
        sectionIndex: 0
        index: 3
        active: true
    }
    ButtonControl {
        id: control
        connection: Surface.connection
        type: ButtonBinding.Mute
        sectionIndex: 0
        index: 3
    }
    MeterControl { objectName: "meter"; connection: Surface.connection; meterType: MeterBinding.MasterLeft }
    Component.onCompleted: {
        Surface.settings.type = SurfaceSettings.Software
        Surface.settings.mode = SurfaceSettings.M40
        Surface.faders.restMode = RestMode.KeepCurrent
        Surface.connect()
    }
}
)");
    ASSERT_EQ(engine.rootObjects().size(), 1);
    QObject* root = engine.rootObjects().first();
    EXPECT_TRUE(root->property("sameCurve").toBool());

    // The pool's timer waits, in real time, for the first task due on the pool's clock (the
    // surface tasks run every 50 ms): moving the clock on does not hurry it.
    const auto passes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // 51 ms goes just past the 50 ms period, so the tasks are due again at each turn, and
            // the 60 ms of event loop outlast the timer's real wait.
            clock.advance(51ms);
            QTest::qWait(60);
        }
    };
    QObject* control = root->property("control").value<QObject*>();
    QObject* led = root->property("led").value<QObject*>();
    QTRY_VERIFY_WITH_TIMEOUT(control->property("connection").value<QObject*>() != nullptr, 1000);
    QTest::qWait(50);
    passes(3);

    // Exactly one signal is expected although two passes run: holding the button must not count as
    // pressing it again.
    control->setProperty("pressed", true);
    passes(2);
    EXPECT_EQ(root->property("presses").toInt(), 1);

    led->setProperty("on", true);
    passes(2);
    EXPECT_NE(control->property("brightness").toInt(), 0);
    // The QML engine reports script and binding errors as warnings, and the capture began before
    // the scene was loaded, so an empty list covers the scene's own errors too.
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty()) << log.messages(QtWarningMsg).join('\n').toStdString();
}

TEST(QmlSurfaceTest, TheModuleRefusesToCreateItsOwnedTypesAndKeepsItsSpellings)
{
    registerModule();
    LogCapture log;
    QQmlApplicationEngine engine;
    const struct
    {
        const char* name;
    } uncreatable[] = {{"FlashInfo"},     {"FaderSettings"},     {"RestMode"},        {"FaderLockInfo"},
                       {"SurfaceSettings"}, {"SurfaceConnection"}, {"SectionInfoModel"}};
    for (const auto& type : uncreatable) {
        SCOPED_TRACE(type.name);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import Quorvel.Worksurface 1.0\n") + type.name + " {}", QUrl());
        // The refusal already shows when the component is compiled, so create() is not needed.
        EXPECT_TRUE(component.isError());
        EXPECT_TRUE(component.errorString().contains(QString("Can't create %1 from qml").arg(type.name)))
            << component.errorString().toStdString();
    }

    QQmlComponent component(&engine);
    // Scenes refer to these enum values by name, so the spelling is part of the module's
    // interface. An unknown enum name reads as undefined in QML, and correctlySpelled is false
    // only if neither of the other spellings exists.
    component.setData(R"(
import QtQml 2.15
import Quorvel.Worksurface 1.0
QtObject {
    readonly property int next: ButtonBinding.NextSnapsthot
    readonly property int nextLed: LedBinding.NextSnapsthotButton
    readonly property bool correctlySpelled: ButtonBinding.NextSnapshot !== undefined
                                             || LedBinding.NextSnapshotButton !== undefined
}
)",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_NE(object, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(object->property("next").toInt(), 5);
    EXPECT_EQ(object->property("nextLed").toInt(), 5);
    EXPECT_FALSE(object->property("correctlySpelled").toBool());
}
