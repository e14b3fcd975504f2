/*
 * Declares a fader, a button and a rotary binding in QML and checks both directions: properties
 * set in the text reach the surface as frames, and a press on the surface runs a handler in the
 * text. The types have to be registered and the connection put into the root context before the
 * text is loaded. The grouped lock and flash properties can be set through their owner, but their
 * types cannot be created alone.
 */
#include "worksurface/bindings/ButtonBinding.h"
#include "worksurface/bindings/FaderBinding.h"
#include "worksurface/bindings/FaderLockInfo.h"
#include "worksurface/bindings/FlashInfo.h"
#include "worksurface/bindings/RotaryBinding.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/FrameBytes.h"
#include "tests/worksurface/bindings/BindingFixture.h"

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QtQml>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using FrameBytes::bytes;
using FrameBytes::frame;

namespace {

// Has to match the module named in the import lines of the QML below.
constexpr char Uri[] = "Test.Worksurface";

void registerTypes()
{
    static bool registered = false;
    // Registration holds for the whole process, so a second call must not repeat it.
    if (registered)
        return;
    registered = true;
    qmlRegisterType<ButtonBinding>(Uri, 1, 0, "ButtonBinding");
    qmlRegisterType<FaderBinding>(Uri, 1, 0, "FaderBinding");
    qmlRegisterType<RotaryBinding>(Uri, 1, 0, "RotaryBinding");
    // The engine has to know these types to handle lock, flash and connection as properties. The
    // text given here is the error a QML author sees, and the end of the test looks for it.
    qmlRegisterUncreatableType<FaderLockInfo>(Uri, 1, 0, "FaderLockInfo", "Can't create FaderLockInfo from qml");
    qmlRegisterUncreatableType<FlashInfo>(Uri, 1, 0, "FlashInfo", "Can't create FlashInfo from qml");
    qmlRegisterUncreatableType<SurfaceConnection>(Uri, 1, 0, "SurfaceConnection",
                                                  "Can't create SurfaceConnection from qml");
}

} // namespace

TEST(QmlBindingTest, BindingsDeclaredInQmlDriveAndReportTheirElements)
{
    // Declared before the engine and so destroyed after it: the bindings owned by the QML tree go
    // while their connection still exists.
    BindingFixture fixture;
    registerTypes();
    LogCapture log;
    QQmlApplicationEngine engine;
    // The text refers to surfaceConnection while it loads, so the name must exist by then.
    engine.rootContext()->setContextProperty("surfaceConnection", &fixture.connection);
    engine.loadData(R"(
import QtQuick 2.15
import Test.Worksurface 1.0
Item {
    property int presses: 0
    FaderBinding {
        objectName: "fader"
        connection: surfaceConnection
        type: FaderBinding.MasterFader
        sectionIndex: 2
        active: true
        mode: FaderBinding.Free
        value: 0
        lock.value: -10
    }
    ButtonBinding {
        connection: surfaceConnection
        type: ButtonBinding.NextSnapsthot
        sectionIndex: 2
        active: true
        onButtonPressed: presses++
    }
    RotaryBinding {
        connection: surfaceConnection
        type: RotaryBinding.SideRotary
        sectionIndex: 2
        index: 2
        active: true
        scope: RotaryBinding.Global
        color: "red"
        flash.interval: 400
    }
}
)");
    // A text that fails to load leaves no root object, and first() below needs one.
    ASSERT_EQ(engine.rootObjects().size(), 1);
    QObject* root = engine.rootObjects().first();

    // The frames of three bindings come together, so each is looked up without regard to order.
    // The fader shows 01 90, position 400 for its value of 0 dB, and not the lock's -10 dB,
    // because the lock is not enabled.
    const QStringList frames = fixture.sent();
    EXPECT_TRUE(frames.contains("10 10 00"));
    EXPECT_TRUE(frames.contains("7 10 01 90"));
    EXPECT_TRUE(frames.contains("12 12 ff 00 00 00"));

    // Button 39 of section 2 is the one the ButtonBinding names, and its signal runs the QML
    // handler.
    fixture.receive(2, frame(20, 39, bytes({1})));
    EXPECT_EQ(root->property("presses").toInt(), 1);
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty()) << log.messages(QtWarningMsg).join('\n').toStdString();

    // The groups cannot be made on their own.
    LogCapture errors;
    QQmlComponent component(&engine);
    // The error already arises when the text is compiled, so no object has to be created.
    component.setData("import Test.Worksurface 1.0\nFlashInfo {}", QUrl());
    EXPECT_TRUE(component.isError());
    EXPECT_TRUE(component.errorString().contains("Can't create FlashInfo from qml"));
}
