/*
 * Drives the controls on the effect pages inside FXView.qml and checks that they and the
 * parameters behind them stay in step, in both directions. A test first gives slot 0 a type and
 * loads the view over it, then turns rotaries, clicks or drags, and reads the result back through
 * the UI effect object or straight from the core effect. Values written from the core side check
 * the way back to the screen. A drag is split into a press with moves and a separate release,
 * because what a slider does while held is part of what is tested.
 */
#include "core/effects/IDelayFx.h"
#include "core/effects/IEffect.h"
#include "core/effects/IEnhancerFx.h"
#include "core/effects/ITenTapDelayFx.h"
#include "tests/ui/qml/EffectViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/ChorusFx.h"
#include "ui/strip/DelayFx.h"
#include "ui/strip/EnhancerFx.h"
#include "ui/strip/FlangerFx.h"
#include "ui/strip/PhaserFx.h"
#include "ui/strip/ReverbFx.h"
#include "ui/strip/StereoThickenFx.h"
#include "ui/strip/TenTapDelayFx.h"

#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

namespace {

using Type = UserInterface::Effect::EffectType;
using Unit = UserInterface::DelayFx::DelayUnit;

// The parameter pages inside the effect view of slot 0.
class FXParameterPagesTest : public EffectViewFixture
{
protected:
    std::unique_ptr<ProgramViewScene> showPage(Type type)
    {
        // The type goes in before the view loads, so the view already finds an effect in the slot
        // and comes up with that effect's page.
        setType(0, type);
        return showView("FXView.qml", {{"visible", true},
                                       {"width", 1400},
                                       {"height", 1000},
                                       {"effectObject", objectValue(effect(0))},
                                       {"viewStatus", 2 /* Active */}});
    }

    // The parameters of the slot's current kind.
    QObject* parameters() const { return effect(0)->currentEffect(); }
    // Parameters are looked up by property name, so one table can cover unrelated effect classes.
    // An unknown name gives an invalid QVariant, which reads as 0.
    double parameter(const char* name) const { return parameters()->property(name).toDouble(); }
    // The name must be a declared property of the current effect. For any other name Qt stores a
    // dynamic property on the object, and parameter() would then read that back.
    void setParameter(const char* name, double value) { parameters()->setProperty(name, value); }

    // Presses on the handle, moves dx pixels sideways in eight steps and leaves the button down,
    // so a test can look at the held state before it calls releaseAt(). The start point is taken
    // once, because the handle moves along with the drag. Offsets are cut to whole pixels: a dx of
    // 37 gives 4, 9, 13, 18, 23, 27, 32 and 37.
    static void drag(ProgramViewScene& scene, QQuickItem* handle, double dx)
    {
        const QPoint from = scene.windowPoint(handle);
        QTest::mousePress(&scene.view(), Qt::LeftButton, Qt::NoModifier, from);
        for (int step = 1; step <= 8; ++step)
            QTest::mouseMove(&scene.view(), from + QPoint(int(dx * step / 8), 0));
    }
    // Ends a drag() where the handle is now. The point is worked out afresh, since the handle has
    // left the place where it was pressed.
    static void releaseAt(ProgramViewScene& scene, QQuickItem* handle)
    {
        QTest::mouseRelease(&scene.view(), Qt::LeftButton, Qt::NoModifier, scene.windowPoint(handle));
    }
};

// One row of the rotary table: set the parameter to a start value, turn the rotary, compare with
// the end value. The first row sets decay to 2.0, turns by 5 and expects 2.05, which is 0.01 a
// step.
struct RotaryStep
{
    Type type;
    const char* rotary;
    // True if the rotary has to be pressed before the turn, so that it controls its second
    // parameter.
    bool secondary;
    const char* parameter;
    double from;
    // Steps handed to turn(); a negative number turns the other way, as in the delay mix row,
    // where -10 takes 0.5 to 0.4.
    int change;
    // The parameter's value after the turn, not the difference from the start value.
    double expected;
};

TEST_F(FXParameterPagesTest, EachRotaryStepsItsParameterByThePagesAmount)
{
    // The amount per step belongs to the parameter, not to the rotary. The flanger modulation
    // rotary moves depth by 0.01 a step, but once pressed it moves rate by 0.02, so 5 steps take 1
    // to 1.1. Chorus rate moves by 0.1 a step, so there the same 5 steps reach 1.5.
    const RotaryStep steps[] = {
        {Type::Reverb_LargeHall, "reverbTimeRotary", false, "decay", 2.0, 5, 2.05},
        {Type::Reverb_LargeHall, "reverbReflectionsRotary", false, "earlyReflections", -20, 3, -17},
        {Type::Reverb_LargeHall, "reverbDelayRotary", false, "preDelay", 0.1, 2, 0.12},
        {Type::Reverb_LargeHall, "reverbDelayRotary", true, "damping", 1000, 2, 1100},
        {Type::Reverb_LargeHall, "reverbMixRotary", false, "dryWetMix", 0.5, 10, 0.6},
        {Type::Delay_StudioDelay, "delayTimeRotary", false, "delay", 0.5, 2, 0.55},
        {Type::Delay_StudioDelay, "delayFeedbackRotary", false, "feedback", 0.5, 5, 0.55},
        {Type::Delay_StudioDelay, "delayModulationRotary", false, "modulationRate", 1, 5, 1.5},
        {Type::Delay_StudioDelay, "delayModulationRotary", true, "modulationDepth", 0.5, 10, 0.6},
        {Type::Delay_StudioDelay, "delayMixRotary", false, "dryWetMix", 0.5, -10, 0.4},
        {Type::Chorus_Guitar, "chorusRateRotary", false, "leftModulationRate", 1, 5, 1.5},
        {Type::Chorus_Guitar, "chorusDepthRotary", false, "leftModulationDepth", 0.5, 10, 0.6},
        {Type::Chorus_Guitar, "chorusWidthRotary", false, "width", 0, 10, 0.1},
        {Type::Chorus_Guitar, "chorusMixRotary", false, "dryWetMix", 0.5, 10, 0.6},
        {Type::Enhancer, "enhancerDriveRotary", false, "highDrive", 0.5, 10, 0.6},
        {Type::Enhancer, "enhancerBoostRotary", false, "highBoost", 0.5, 10, 0.6},
        {Type::Enhancer, "enhancerCrunchRotary", false, "midDrive", 0.5, 10, 0.6},
        {Type::Enhancer, "enhancerThudRotary", false, "lowDrive", 0.5, 10, 0.6},
        {Type::Enhancer, "enhancerThudRotary", true, "lowFrequency", 100, 2, 110},
        {Type::StereoThicken, "thickenMixRotary", false, "dryWetMix", 0.5, 10, 0.6},
        {Type::Flanger, "flangerDelayRotary", false, "delay", 0.005, 2, 0.0055},
        {Type::Flanger, "flangerFeedbackRotary", false, "feedback", 0, 10, 0.1},
        {Type::Flanger, "flangerModulationRotary", false, "modulationDepth", 0.5, 10, 0.6},
        {Type::Flanger, "flangerModulationRotary", true, "modulationRate", 1, 5, 1.1},
        {Type::Flanger, "flangerMixRotary", false, "dryWetMix", 0.5, 10, 0.6},
        {Type::Phaser, "phaserCentreRotary", false, "offset", 0.5, 10, 0.6},
        {Type::Phaser, "phaserRateRotary", false, "modulationRate", 1, 5, 1.1},
        {Type::Phaser, "phaserDepthRotary", false, "modulationDepth", 0.5, 10, 0.6},
        {Type::Phaser, "phaserDepthRotary", true, "feedback", 0, 10, 0.1},
        {Type::Phaser, "phaserMixRotary", false, "dryWetMix", 0.5, 10, 0.6},
        {Type::Phaser, "phaserMixRotary", true, "stages", 4, 2, 6},
        {Type::TenTapDelay, "tenTapDelayRotary", false, "delay", 0.5, 2, 0.55},
        {Type::TenTapDelay, "tenTapRampRotary", false, "ramp", 0, 4, 2},
        {Type::TenTapDelay, "tenTapRampRotary", true, "spread", 0.5, 10, 0.6},
        {Type::TenTapDelay, "tenTapMixRotary", false, "dryWetMix", 0.5, 10, 0.6},
    };
    for (const RotaryStep& step : steps) {
        SCOPED_TRACE(std::string(step.rotary) + (step.secondary ? " (pressed) " : " ") + step.parameter);
        // Each row loads its own view, so a rotary left on its second parameter by one row cannot
        // affect the next.
        auto scene = showPage(step.type);
        ASSERT_TRUE(scene->isReady());
        QQuickItem* rotary = scene->item(step.rotary);
        ASSERT_NE(rotary, nullptr);
        // The start value is written once the page is up, so the row doesn't depend on the
        // defaults that come with the type.
        setParameter(step.parameter, step.from);
        // Stops the test if the parameter did not take the start value, since the comparison after
        // the turn would then mean nothing.
        ASSERT_NEAR(parameter(step.parameter), step.from, 1e-5);
        if (step.secondary)
            pressRotary(rotary);
        turn(rotary, step.change);
        // The tolerance has to stay below the smallest step in the table. Flanger delay moves
        // 0.00025 a step, so a single lost step would still show against 0.0001.
        EXPECT_NEAR(parameter(step.parameter), step.expected, 1e-4);
    }
}

// Echoes are whole numbers, so the page has to gather small turns until they add up to ten steps,
// and only then change the count by one.
TEST_F(FXParameterPagesTest, TheTenTapEchoesRotaryNeedsTenStepsOneWayForOneEcho)
{
    auto scene = showPage(Type::TenTapDelay);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* rotary = scene->item("tenTapEchoesRotary");
    KestruneCore::ITenTapDelayFx* tenTap = coreEffect(0)->tenTapDelayFx();
    tenTap->setEchoes(5);
    // Nine separate turns of one step each: the steps gathered so far must survive from one turn
    // to the next, and nine must not be enough.
    for (int step = 0; step < 9; ++step)
        turn(rotary, 1);
    EXPECT_EQ(tenTap->echoes(), 5);
    turn(rotary, 1);
    EXPECT_EQ(tenTap->echoes(), 6);
    // Together the three turns come to ten steps back, so the count falls by one, from 6 to 5. The
    // four steps forward must not add an echo on their way.
    turn(rotary, 4);
    turn(rotary, -4);
    turn(rotary, -10);
    EXPECT_EQ(tenTap->echoes(), 5);
}

// The delay is held in seconds and only its text depends on the unit. The test changes unit and
// delay in the core and expects the same text item to follow.
TEST_F(FXParameterPagesTest, TheDelayReadsInTheSlotsUnit)
{
    struct Case
    {
        Unit unit;
        float delay;
        const char* text;
    };
    // The texts follow from the delay in seconds. From one second up, milliseconds turn into
    // seconds, so 1.5 reads 1.50s. Tempo is 60 divided by the delay: 60 / 0.7 is 85.7, shown as
    // 86BPM. Samples are 0.5 times 96000, which is 48000. Distance is how far sound travels, at
    // roughly 340 metres a second, so 0.01 gives 3.4m.
    const Case cases[] = {
        {Unit::Unit_Ms, 0.25f, "250ms"},       {Unit::Unit_Ms, 1.5f, "1.50s"},     {Unit::Unit_BPM, 0.5f, "120BPM"},
        {Unit::Unit_BPM, 0.7f, "86BPM"},       {Unit::Unit_Samples, 0.5f, "48000"}, {Unit::Unit_Metres, 0.01f, "3.4m"},
        {Unit::Unit_Feet, 0.01f, "11.2'"},
    };
    // Samples at the session's rate.
    ASSERT_EQ(sampleRates->sampleRate(), Kestrune::Core::SampleRate::SampleRate96kHz);
    auto scene = showPage(Type::Delay_StereoDelay);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* text = scene->item("delayValueText");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The UI and the core have separate unit enums, and the cast relies on both giving a unit
        // the same number.
        coreEffect(0)->delayFx()->setUnit(static_cast<KestruneCore::DelayUnit>(c.unit));
        coreEffect(0)->delayFx()->setDelay(c.delay);
        EXPECT_EQ(textOf(text), QLatin1String(c.text));
    }
    // The unit buttons set the unit.
    scene->click(scene->item("delayUnit1"));
    // The loop ended on feet, so BPM here can only come from the click. The digit in the button's
    // name is its position: 1 is BPM and 3 is metres.
    EXPECT_EQ(static_cast<int>(coreEffect(0)->delayFx()->unit()), int(Unit::Unit_BPM));
    scene->click(scene->item("delayUnit3"));
    EXPECT_EQ(static_cast<int>(coreEffect(0)->delayFx()->unit()), int(Unit::Unit_Metres));
    EXPECT_EQ(textOf(scene->item("delayUnitsTitle")), QStringLiteral("Units"));

    // Without an effect the text is empty.
    QObject* page = scene->item("fxPageLoader")->property("item").value<QObject*>();
    ASSERT_NE(page, nullptr);
    // Slot 1 was never given a type. The object is set on the page itself and not on the view, so
    // the page being looked at stays the one under test.
    page->setProperty("effectObject", objectValue(effect(1)));
    EXPECT_EQ(textOf(text), QString());
}

// A slider has two directions that must not fight each other: it follows the parameter while it is
// free and writes the parameter while it is held.
TEST_F(FXParameterPagesTest, SlidersWriteOnlyWhileHeldAndShowTheCoreOtherwise)
{
    auto scene = showPage(Type::Reverb_LargeHall);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* mix = scene->item("reverbMixSlider");
    ASSERT_NE(mix, nullptr);
    setParameter("dryWetMix", 0.25);
    EXPECT_DOUBLE_EQ(mix->property("value").toDouble(), 0.25);

    // Changes the slider's value with no mouse button down, so the parameter must keep its 0.25.
    mix->setProperty("value", 0.75);
    EXPECT_NEAR(parameter("dryWetMix"), 0.25, 1e-6) << "a slider not held writes nothing";

    // The parameter still holds 0.25, so 0.5 is a real change, and it gives the drag a known value
    // to rise from.
    setParameter("dryWetMix", 0.5);
    QQuickItem* handle = ProgramViewScene::item(mix, "sliderHandle");
    drag(*scene, handle, 80);
    // Read while the button is still down, as this is the state in which the slider writes.
    const double held = mix->property("value").toDouble();
    EXPECT_GT(held, 0.5);
    EXPECT_NEAR(parameter("dryWetMix"), held, 1e-6);
    releaseAt(*scene, handle);
    setParameter("dryWetMix", 0.1);
    // Shows that the drag did not break the link from the parameter to the slider. If it had, the
    // slider would still show the value it was dragged to.
    EXPECT_NEAR(mix->property("value").toDouble(), 0.1, 1e-6);
}

TEST_F(FXParameterPagesTest, TheReverbDiagramShowsTheReverbInMillisecondsAndDraggingSetsTheReverbTime)
{
    auto scene = showPage(Type::Reverb_LargeHall);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* diagram = scene->item("reverbDiagram");
    ASSERT_NE(diagram, nullptr);
    // The parameters are in seconds and the diagram works in milliseconds, so 1.5 becomes 1500 and
    // 0.02 becomes 20.
    setParameter("decay", 1.5);
    setParameter("preDelay", 0.02);
    setParameter("earlyReflections", -30);
    EXPECT_NEAR(diagram->property("reverbTime").toDouble(), 1500, 1e-3);
    EXPECT_NEAR(diagram->property("preDelay").toDouble(), 20, 1e-3);
    // The diagram scales the reflections level by four: -30 becomes -120.
    EXPECT_NEAR(diagram->property("earlyReflections").toDouble(), -120, 1e-3);

    // Here the diagram itself is dragged and not a handle, so the moves are sent directly: eight
    // steps of 10 pixels to the right.
    const QPoint from = scene->windowPoint(diagram);
    QTest::mousePress(&scene->view(), Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&scene->view(), from + QPoint(step * 10, 0));
    const double dragged = diagram->property("reverbTime").toDouble();
    EXPECT_GT(dragged, 1500);
    // On the way back the diagram's milliseconds have to be divided by 1000 to give the decay in
    // seconds.
    EXPECT_NEAR(parameter("decay"), dragged / 1000, 1e-4);
    // The release names the end of the drag. releaseAt() would use the diagram's own point, which
    // is where the press was.
    QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(80, 0));
}

// The low edge is rounded down and the high edge up, so the band that is written is never narrower
// than the one on the slider. A low edge at 120.4 would be written as 120, and a high edge at
// 8200.4 as 8201.
TEST_F(FXParameterPagesTest, FrequencyBandsWriteWholeHertzOutwards)
{
    auto scene = showPage(Type::StereoThicken);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* band = scene->item("thickenFrequencySlider");
    ASSERT_NE(band, nullptr);
    // The high-pass frequency is the low edge of the band and the low-pass frequency is the high
    // edge.
    setParameter("highPassFrequency", 100);
    setParameter("lowPassFrequency", 10000);
    EXPECT_DOUBLE_EQ(band->property("lowValue").toDouble(), 100);
    EXPECT_DOUBLE_EQ(band->property("highValue").toDouble(), 10000);

    QQuickItem* low = ProgramViewScene::item(band, "dualSliderLowHandle");
    drag(*scene, low, 37);
    const double lowHeld = band->property("lowValue").toDouble();
    // On a whole number, rounding changes nothing and the next check would prove nothing. The 37
    // pixel drag therefore has to end on a fraction.
    EXPECT_NE(lowHeld, std::floor(lowHeld)) << "the drag should end between whole hertz";
    EXPECT_EQ(parameter("highPassFrequency"), std::floor(lowHeld));
    releaseAt(*scene, low);

    QQuickItem* high = ProgramViewScene::item(band, "dualSliderHighHandle");
    // A negative distance moves the upper handle inwards, to a lower frequency.
    drag(*scene, high, -37);
    const double highHeld = band->property("highValue").toDouble();
    EXPECT_EQ(parameter("lowPassFrequency"), std::ceil(highHeld));
    releaseAt(*scene, high);
}

TEST_F(FXParameterPagesTest, TheEnhancerListensToOneBandAtATimeAndStopsWhenShownAnewHiddenOrCached)
{
    // Listening is switched on and checked in the core, so the test sees what the page really did
    // and not only how its buttons look.
    KestruneCore::IEnhancerFx* core = coreEffect(0)->enhancerFx();
    // Switched on before the page exists, so that the page has something to clear when it appears.
    core->enableHighListen(true);
    auto scene = showPage(Type::Enhancer);
    ASSERT_TRUE(scene->isReady());
    EXPECT_FALSE(core->highListenEnabled()) << "the page starts with nobody listening";

    scene->click(scene->item("enhancerListen0"));
    EXPECT_TRUE(core->highListenEnabled());
    // Button 0 is the high band and button 2 the low one. Choosing a second band has to switch the
    // first off, and clicking the same button again switches its own band off.
    scene->click(scene->item("enhancerListen2"));
    EXPECT_FALSE(core->highListenEnabled());
    EXPECT_TRUE(core->lowListenEnabled());
    scene->click(scene->item("enhancerListen2"));
    EXPECT_FALSE(core->lowListenEnabled());

    for (int status : {5 /* Hidden */, 6 /* Cached */}) {
        SCOPED_TRACE(status);
        // Back to Active first, so that each pass goes from Active to the status under test;
        // otherwise the second pass would go from Hidden to Cached.
        scene->root()->setProperty("viewStatus", 2);
        // Set only after the view is Active, so that the next status change is what has to clear
        // it.
        core->enableMidListen(true);
        scene->root()->setProperty("viewStatus", status);
        EXPECT_FALSE(core->midListenEnabled());
    }

    // The crossover band is written as it is, without rounding.
    QQuickItem* band = scene->item("enhancerFrequencySlider");
    EXPECT_DOUBLE_EQ(band->property("minimumValue").toDouble(), 15);
    QQuickItem* low = ProgramViewScene::item(band, "dualSliderLowHandle");
    drag(*scene, low, 23);
    // The tolerance of 0.01 is far finer than one hertz, so rounding as on the stereo thicken page
    // would normally show up here.
    EXPECT_NEAR(parameter("midFrequency"), band->property("lowValue").toDouble(), 1e-2);
    releaseAt(*scene, low);
}

TEST_F(FXParameterPagesTest, PagesColourTheViewWhenActiveAndTurnTheirRotariesBackWhenCached)
{
    const ConsoleColors* colors = ConsoleColors::instance();
    // Chorus and phaser have no colour of their own here; they are expected in the delay colour.
    const std::pair<Type, QColor> cases[] = {
        {Type::Reverb_WoodRoom, colors->reverbView()}, {Type::Delay_StudioDelay, colors->delayView()},
        {Type::Enhancer, colors->enhancerView()},      {Type::Chorus_Vocal, colors->delayView()},
        {Type::Phaser, colors->delayView()},
    };
    for (const auto& [type, colour] : cases) {
        SCOPED_TRACE(int(type));
        auto scene = showPage(type);
        ASSERT_TRUE(scene->isReady());
        EXPECT_EQ(scene->root()->property("titleColor").value<QColor>(), colour);
    }

    auto scene = showPage(Type::Reverb_LargeHall);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* rotary = scene->item("reverbDelayRotary");
    // The press moves the rotary to its second parameter, which the next line confirms. Without
    // that, the check after caching would pass on a rotary that had never left its first.
    pressRotary(rotary);
    EXPECT_TRUE(rotary->property("controllingSecondary").toBool());
    scene->root()->setProperty("viewStatus", 6 /* Cached */);
    EXPECT_FALSE(rotary->property("controllingSecondary").toBool());
}

} // namespace
