/*
 * Taps a tempo button with a clock the test controls and checks the delay time that ends up in the
 * core effect. A tap sets the clock first and clicks afterwards, because the button reads the time
 * during the click. The button keeps earlier press times until its timer runs out, so the results
 * depend on the order of the taps.
 */
#include "core/effects/IDelayFx.h"
#include "core/effects/IEffect.h"
#include "tests/ui/qml/EffectViewFixture.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using Type = UserInterface::Effect::EffectType;

// The button over slot 0's delay, with a clock the test sets instead of the system's.
class TapTempoButtonTest : public EffectViewFixture
{
protected:
    // The argument is pasted into the QML as an expression, not as a string, so "null" gives a
    // button without an effect.
    std::unique_ptr<ControlScene> showButton(const char* effect = "effects.itemAt(0).delay")
    {
        return sceneOf(QByteArray(R"(
            TapTempoButton {
                objectName: "tap"
                width: 120; height: 120
                effect: )") + effect + R"(
                clock: QtObject {
                    objectName: "clock"
                    property real time: 0
                    function now() { return time; }
                }
            }
        )", QSize(200, 200));
    }

    void tapAt(ControlScene& scene, double milliseconds)
    {
        scene.item("tap")->property("clock").value<QObject*>()->setProperty("time", milliseconds);
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(scene.item("tap")));
    }

    // What the 5001 ms timer does when it runs out.
    static void forget(ControlScene& scene)
    {
        QObject* timer = scene.item("tap")->findChild<QObject*>(QStringLiteral("tapTempoForgetTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->property("interval").toInt(), 5001);
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "triggered"));
    }

    float delay() const { return coreEffect(0)->delayFx()->delay(); }
};

TEST_F(TapTempoButtonTest, EachPressAfterTheFirstSetsTheDelayToTheTimeSinceThePressBefore)
{
    setType(0, Type::Delay_StudioDelay);
    auto scene = showButton();
    ASSERT_TRUE(scene->isReady());
    QObject* timer = scene->item("tap")->findChild<QObject*>(QStringLiteral("tapTempoForgetTimer"));
    ASSERT_NE(timer, nullptr);
    // 60 / 1.0 s gives the 60 BPM expected next.
    coreEffect(0)->delayFx()->setDelay(1.0f);
    EXPECT_EQ(textOf(scene->item("tapTempoValue")), QStringLiteral("60BPM"));
    EXPECT_EQ(textOf(scene->item("tapTempoTitle")), QStringLiteral("Tap Tempo"));

    tapAt(*scene, 1000);
    EXPECT_FLOAT_EQ(delay(), 1.0f) << "one press is no tempo";
    EXPECT_TRUE(timer->property("running").toBool());
    // 1500 - 1000 = 500 ms, stored as 0.5 s and shown as 60 / 0.5 = 120 BPM.
    tapAt(*scene, 1500);
    EXPECT_FLOAT_EQ(delay(), 0.5f);
    EXPECT_EQ(textOf(scene->item("tapTempoValue")), QStringLiteral("120BPM"));
    // Puts another value in place, so that the 0.5 after the next tap must have been written anew.
    // Measured from the first press it would be 1.0.
    coreEffect(0)->delayFx()->setDelay(1.0f);
    tapAt(*scene, 2000);
    EXPECT_FLOAT_EQ(delay(), 0.5f) << "the third press is measured from the second";

    // Six seconds later the timer has forgotten the presses: the fourth starts a new pair.
    forget(*scene);
    // If the press at 2000 were still known, this one would set 6 s.
    tapAt(*scene, 8000);
    EXPECT_FLOAT_EQ(delay(), 0.5f);
    tapAt(*scene, 8250);
    EXPECT_FLOAT_EQ(delay(), 0.25f);
}

TEST_F(TapTempoButtonTest, APressWithoutAnEffectDoesNothing)
{
    auto scene = showButton("null");
    ASSERT_TRUE(scene->isReady());
    tapAt(*scene, 1000);
    tapAt(*scene, 1400);
    // Presses must not even be collected without an effect.
    EXPECT_EQ(scene->item("tap")->property("pressTimes").toList().size(), 0);
    EXPECT_EQ(textOf(scene->item("tapTempoValue")), QString());
}

} // namespace
