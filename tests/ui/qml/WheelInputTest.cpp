/*
 * Checks how wheel events become steps, first in the script WheelEventInterpreter.js alone and
 * then in a live MouseScrollControl. WheelInterpreter builds plain JavaScript objects with the
 * fields of a wheel event, so the arithmetic is tested without a window. The scroll tests send
 * wheel events to a ControlScene and read three things back: the values the control reported, its
 * accumulator, and the number of events that leaked to the area behind it.
 */
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/ControlsTestEngine.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QVariant>

#include <gtest/gtest.h>

namespace {

// Calls the wheel interpreter with an event made of the given deltas and modifiers.
class WheelInterpreter
{
public:
    WheelInterpreter()
    {
        // The event is an ordinary object with angleDelta, pixelDelta and modifiers; a real wheel
        // event cannot be created from script. The load result is not checked here, because ASSERT
        // macros cannot be used in a constructor, so a test asks isLoaded() before its first call.
        m_root = m_engine.load(R"(
            import QtQuick 2.15
            import "qrc:/WheelEventInterpreter.js" as WheelEventInterpreter
            QtObject {
                function event(ax, ay, px, py, modifiers) {
                    return { angleDelta: Qt.point(ax, ay), pixelDelta: Qt.point(px, py),
                             modifiers: modifiers };
                }
                function yDelta(ax, ay, px, py, modifiers) {
                    return WheelEventInterpreter.yDelta(event(ax, ay, px, py, modifiers));
                }
                function xDelta(ax, ay, px, py, modifiers) {
                    return WheelEventInterpreter.xDelta(event(ax, ay, px, py, modifiers));
                }
                function bound(min, value, max) {
                    return WheelEventInterpreter.bound(min, value, max);
                }
            }
        )");
    }

    // Flattens both points into five numbers, in the parameter order of the QML functions: angle x
    // and y, pixel x and y, modifiers. The flags are cast to int so that the script can test them
    // as bits.
    double call(const char* function, QPoint angle, QPoint pixels, Qt::KeyboardModifiers modifiers)
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(
            m_root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, angle.x()),
            Q_ARG(QVariant, angle.y()), Q_ARG(QVariant, pixels.x()), Q_ARG(QVariant, pixels.y()),
            Q_ARG(QVariant, int(modifiers))));
        return result.toDouble();
    }

    // The limits surround the value in the argument order: minimum, value, maximum.
    double bound(double min, double value, double max)
    {
        QVariant result;
        EXPECT_TRUE(QMetaObject::invokeMethod(m_root, "bound", Q_RETURN_ARG(QVariant, result),
                                              Q_ARG(QVariant, min), Q_ARG(QVariant, value),
                                              Q_ARG(QVariant, max)));
        return result.toDouble();
    }

    bool isLoaded() const { return m_root != nullptr; }

private:
    ControlsTestEngine m_engine;
    QObject* m_root = nullptr;
};

TEST(WheelInputTest, InterpreterCountsANotchAsOneStepAndTrackpadPixelsAsTenths)
{
    WheelInterpreter interpreter;
    ASSERT_TRUE(interpreter.isLoaded());
    struct Case
    {
        const char* name;
        const char* function;
        QPoint angle;
        QPoint pixels;
        Qt::KeyboardModifiers modifiers;
        double steps;
    };
    // Without pixels the size of the angle does not matter, just its sign: 120 and 1 both give 1,
    // and -240 gives -1. Pixels take precedence over the angle and are divided by ten, so 25
    // pixels give 2.5 even with an angle of 120. Shift multiplies by ten: -7 pixels make -0.7 and
    // then -7. With Alt, yDelta reads the x axis, and holding Shift as well still multiplies once.
    const Case cases[] = {
        {"notch up", "yDelta", {0, 120}, {}, Qt::NoModifier, 1},
        {"two notches down", "yDelta", {0, -240}, {}, Qt::NoModifier, -1},
        {"a one-unit wheel", "yDelta", {0, 1}, {}, Qt::NoModifier, 1},
        {"notch with Shift", "yDelta", {0, 120}, {}, Qt::ShiftModifier, 10},
        {"trackpad", "yDelta", {0, 120}, {0, 25}, Qt::NoModifier, 2.5},
        {"trackpad with Shift", "yDelta", {}, {0, -7}, Qt::ShiftModifier, -7},
        {"Alt turns x into y", "yDelta", {120, 0}, {}, Qt::AltModifier, 1},
        {"Alt and Shift multiply once", "yDelta", {120, 0}, {}, Qt::AltModifier | Qt::ShiftModifier, 10},
        {"x without Alt", "yDelta", {120, 0}, {}, Qt::NoModifier, 0},
        {"no delta", "yDelta", {}, {}, Qt::NoModifier, 0},
        {"no delta with Alt", "yDelta", {}, {}, Qt::AltModifier, 0},
        {"x notch", "xDelta", {-120, 0}, {}, Qt::NoModifier, -1},
        {"x trackpad", "xDelta", {0, 0}, {15, 30}, Qt::NoModifier, 1.5},
        {"x ignores y", "xDelta", {0, 120}, {}, Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        // The trace names the failing row, since the comparison below is shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(interpreter.call(c.function, c.angle, c.pixels, c.modifiers), c.steps);
    }
    // Above the maximum, below the minimum and between the two.
    EXPECT_EQ(interpreter.bound(0, 12, 10), 10);
    EXPECT_EQ(interpreter.bound(0, -3, 10), 0);
    EXPECT_EQ(interpreter.bound(0, 4, 10), 4);
}

// A mouse area with a scroll control, inside an outer area that sees every wheel event
// the inner one lets through.
const QByteArray kScrollScene = R"(
    property var steps: []
    property int passedOn: 0
    MouseArea {
        anchors.fill: parent
        onWheel: parent.passedOn += 1
        MouseArea {
            id: target
            objectName: "target"
            anchors.fill: parent
        }
    }
    MouseScrollControl {
        id: control
        objectName: "control"
        mouseTarget: target
        minStepSize: 1
        onValueChanged: steps = steps.concat([value])
    }
)";

TEST(WheelInputTest, ScrollControlAddsFractionsUpToAWholeStep)
{
    ControlScene scene(kScrollScene);
    ASSERT_TRUE(scene.isReady());
    QObject* control = scene.item("control");
    const QPoint centre(200, 200);

    // Four pixels are 0.4 of a step: too little to report, so the fraction waits in the
    // accumulator.
    scene.wheel(centre, {0, 4}, {0, 4});
    EXPECT_TRUE(scene.window()->property("steps").toList().isEmpty());
    EXPECT_NEAR(control->property("accumulator").toDouble(), 0.4, 1e-9);

    // 0.4 and 0.7 add up to 1.1, which reports one step. The remaining 0.1 is dropped, as the
    // accumulator returns to exactly zero.
    scene.wheel(centre, {0, 7}, {0, 7});
    EXPECT_EQ(scene.window()->property("steps").toList(), QVariantList{1.0});
    EXPECT_EQ(control->property("accumulator").toDouble(), 0.0);

    // Shift makes one notch ten steps; with a larger step the value is a multiple of it.
    scene.wheel(centre, {0, -120}, {}, Qt::ShiftModifier);
    control->setProperty("minStepSize", 4);
    // Ten steps are not a multiple of 4, and the control reports 12 rather than 8.
    scene.wheel(centre, {0, 120}, {}, Qt::ShiftModifier);
    EXPECT_EQ(scene.window()->property("steps").toList(), (QVariantList{1.0, -10.0, 12.0}));
    // The outer area saw none of these events, including the first one that produced no step.
    EXPECT_EQ(scene.window()->property("passedOn").toInt(), 0);
}

TEST(WheelInputTest, ScrollControlWithARequiredModifierIgnoresOtherWheelsButAcceptsThem)
{
    ControlScene scene(kScrollScene);
    ASSERT_TRUE(scene.isReady());
    QObject* control = scene.item("control");
    // From here the control reacts to wheels with Control held; the property takes the flag as an
    // integer.
    control->setProperty("requiredKeyModifier", int(Qt::ControlModifier));
    const QPoint centre(200, 200);

    scene.wheel(centre, {0, 120});
    scene.wheel(centre, {0, 120}, {}, Qt::ShiftModifier);
    // Neither the plain notch nor the one with Shift may leave a fraction behind, or the later
    // Control notch would report a wrong value.
    EXPECT_TRUE(scene.window()->property("steps").toList().isEmpty());
    EXPECT_EQ(control->property("accumulator").toDouble(), 0.0);

    scene.wheel(centre, {0, -120}, {}, Qt::ControlModifier);
    EXPECT_EQ(scene.window()->property("steps").toList(), QVariantList{-1.0});
    // The two ignored events were accepted as well, so a wheel without the modifier does not
    // scroll what lies behind.
    EXPECT_EQ(scene.window()->property("passedOn").toInt(), 0);
}

} // namespace
