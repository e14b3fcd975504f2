/*
 * Tests the full input processing page against the core objects, the strip channel and the
 * recorded view stack. page() loads the view for one channel expression and then sets its
 * viewStatus, which decides whether rotaries are active and analysers have a source. Values run
 * both ways: setters on the core must show in sliders, texts and colours, while drags, clicks, top
 * bar actions and rotary turns must arrive in the core. Step sizes, snapping and rounding are
 * therefore checked on the value the core ends up with. Input rows and core inputs share their
 * index.
 */
#include "common/ValueChangeReason.h"
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocketProxy.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Valvora.h"

#include <QQmlListReference>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The page frame's statuses as the view stack sets them.
constexpr int kCreated = 0;
// The status in which the rotaries are active and the analysers get their source; page() uses it
// unless told otherwise.
constexpr int kActive = 2;
constexpr int kInactivating = 3;
constexpr int kCached = 6;
// A bus can be stereo but has no balance or width, so it stands for the channels that are not
// inputs.
constexpr int kFirstBusRow = 60;
// The console's tube blocks.
constexpr int kTubeBlocks = 21;

class InputProcessingViewTest : public ConsoleViewFixture
{
protected:
    // Builds a 1400 by 760 page and hands over its scene. The status is set after loading, so that
    // the page sees it as a change on a finished item, as when the view stack moves it along.
    std::unique_ptr<ControlScene> page(const char* channelExpression, int status = kActive)
    {
        auto made = scene(QByteArray(R"(
            InputProcessingView {
                objectName: "page"
                visible: true
                width: 1400; height: 760
                channel: )") + channelExpression + "\n}",
                          QSize(1400, 760));
        // A page that failed to load has no such item; the scene is returned all the same, and
        // callers can report it through isReady().
        if (QQuickItem* view = made->item("page"))
            view->setProperty("viewStatus", status);
        return made;
    }

    // The order in topBarActions is part of what is tested: 0 high pass, 1 low pass, 2 reset
    // balance, 3 reset width.
    static QObject* action(ControlScene& scene, int index)
    {
        return QQmlListReference(scene.item("page"), "topBarActions").at(index);
    }
    // Takes a QObject because the top bar actions are read with it as well as the buttons. Null
    // gives an empty string, so a missing object fails the comparison instead of crashing.
    static QString textOf(const QObject* object) { return object ? object->property("text").toString() : QString(); }
    // A mouse area's own switch, which its button face follows.
    static bool enabledOf(const QObject* object) { return object && object->property("enabled").toBool(); }

    // Turns or presses the side rotary behind a read-out, as the work surface would.
    static void turn(QQuickItem* indicator, int value)
    {
        // The binding is looked up by object name and called by method name with an int, so a
        // renamed method or changed argument is noticed only when the test runs. The assertion
        // leaves just this helper; the test itself goes on.
        QObject* binding = indicator->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_NE(binding, nullptr);
        QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, value));
    }
    static void pressRotary(QQuickItem* indicator)
    {
        QObject* binding = indicator->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
        ASSERT_NE(binding, nullptr);
        // Both edges are needed for a complete press: the property must go back to false, or the
        // next press would bring no change.
        binding->setProperty("pressed", true);
        binding->setProperty("pressed", false);
    }

    // Where a horizontal slider's handle centre rests for a value.
    static QPoint handlePointFor(QQuickItem* slider, double value)
    {
        // Maps the value linearly onto the handle's travel and adds half the handle, as the groove
        // position is its edge. With a range of -1 to 1, for example, 0.04 lies at 1.04 / 2 = 0.52
        // of the travel. The result is a whole pixel, so tests compare with a tolerance. The
        // minimum and maximum must differ.
        QQuickItem* handle = ProgramViewScene::item(slider, "sliderHandle");
        const double minimum = slider->property("sliderMinValue").toDouble();
        const double maximum = slider->property("sliderMaxValue").toDouble();
        const double x = slider->property("grooveEndMarginLow").toDouble()
                         + (value - minimum) / (maximum - minimum) * slider->property("handleTravel").toDouble();
        return ControlScene::inWindow(slider, QPointF(x + handle->width() / 2, handle->y() + handle->height() / 2));
    }
    // Holds a slider's handle and moves it to where the value lies.
    static void holdSliderAt(ControlScene& scene, QQuickItem* slider, double value)
    {
        // The handle follows the mouse from where the drag started: one pixel starts it.
        const QPoint start = ControlScene::centreOf(ProgramViewScene::item(slider, "sliderHandle"));
        // The button is still down on return, so the caller has to release. The target is shifted
        // by the same pixel as the start, which cancels the offset between mouse and handle.
        scene.press(start);
        scene.moveTo(start + QPoint(1, 0), 1);
        scene.moveTo(handlePointFor(slider, value) + QPoint(1, 0));
    }

    FakeSpectrumAnalyzer* left(ControlScene& scene) { return scene.engine().uiModel().spectrumAnalyzerLeft(); }
    FakeSpectrumAnalyzer* right(ControlScene& scene) { return scene.engine().uiModel().spectrumAnalyzerRight(); }
};

TEST_F(InputProcessingViewTest, TitlesTheChannelsPageAndResetsBalanceAndWidthOfStereoInputsOnly)
{
    channel(1)->setStereo(true);
    // A stereo bus shows that stereo alone does not enable the resets; the channel must be an
    // input too.
    channel(kFirstBusRow)->setStereo(true);
    struct Case
    {
        int row;
        bool resetsEnabled;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{kFirstBusRow, false}}) {
        SCOPED_TRACE(c.row);
        auto scene = page(qPrintable(QStringLiteral("channels.at(%1)").arg(c.row)));
        ASSERT_TRUE(scene->isReady());
        QQuickItem* view = scene->item("page");
        EXPECT_EQ(view->property("title").toString(), QStringLiteral("Input Processing"));
        EXPECT_EQ(view->property("subtitle").toString(), channel(c.row)->name());
        EXPECT_EQ(view->property("titleColor").value<QColor>(),
                  ConsoleColors::instance()->channelColor(channel(c.row)->type()));
        EXPECT_TRUE(view->property("excludedChannelTypes").toList().contains(KestruneTypes::StripTypeControlGroup));
        EXPECT_EQ(textOf(action(*scene, 2)), QStringLiteral("Reset Balance"));
        EXPECT_EQ(textOf(action(*scene, 3)), QStringLiteral("Reset Width"));
        EXPECT_EQ(action(*scene, 2)->property("enabled").toBool(), c.resetsEnabled);
        EXPECT_EQ(action(*scene, 3)->property("enabled").toBool(), c.resetsEnabled);
        EXPECT_EQ(scene->item("balanceSlider")->isVisible(), c.resetsEnabled);
        EXPECT_EQ(scene->item("widthSlider")->isVisible(), c.resetsEnabled);
    }

    auto scene = page("channels.at(1)");
    KestruneCore::IInput* input = session.inputs.at(1)->input();
    // Both values are moved off zero so that each action can be seen to reset its own one and
    // leave the other: the width is still -0.3 after the balance reset.
    input->setBalance(0.4f);
    input->setWidth(-0.3f);
    QMetaObject::invokeMethod(action(*scene, 2), "trigger");
    EXPECT_FLOAT_EQ(input->balance(), 0);
    EXPECT_FLOAT_EQ(input->width(), -0.3f);
    QMetaObject::invokeMethod(action(*scene, 3), "trigger");
    EXPECT_FLOAT_EQ(input->width(), 0);
}

TEST_F(InputProcessingViewTest, FilterActionsShowAndToggleTheInputFilters)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IPassband* passband = session.inputs.front()->equaliser()->passband();
    // Set after the page was built, so the texts below come from live bindings and not from the
    // state at load time.
    passband->setHighPassFilterEnabledStateTo(false);
    passband->setLowPassFilterEnabledStateTo(false);
    QObject* highPass = action(*scene, 0);
    QObject* lowPass = action(*scene, 1);
    EXPECT_EQ(textOf(highPass), QStringLiteral("HPF Off"));
    EXPECT_EQ(textOf(lowPass), QStringLiteral("LPF Off"));
    EXPECT_FALSE(highPass->property("highlightEnabled").toBool());

    QMetaObject::invokeMethod(highPass, "trigger");
    EXPECT_TRUE(passband->highPassFilterEnabled());
    EXPECT_EQ(textOf(highPass), QStringLiteral("HPF On"));
    EXPECT_TRUE(highPass->property("highlightEnabled").toBool());
    EXPECT_FALSE(passband->lowPassFilterEnabled());

    // Switched on in the core and off by the action, so the action is shown to toggle and not just
    // to enable.
    passband->setLowPassFilterEnabledStateTo(true);
    EXPECT_EQ(textOf(lowPass), QStringLiteral("LPF On"));
    QMetaObject::invokeMethod(lowPass, "trigger");
    EXPECT_FALSE(passband->lowPassFilterEnabled());
}

TEST_F(InputProcessingViewTest, SpectrogramShowsTheRightAnalyserOnlyForAStereoChannelAndTheDelayRangeInMilliseconds)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* spectrogram = scene->item("inputSpectrogram");
    ASSERT_NE(spectrogram, nullptr);
    auto analyser = [&](const char* side) { return spectrogram->property(side).value<QObject*>(); };
    EXPECT_EQ(analyser("leftSpectrogram"), left(*scene));
    EXPECT_EQ(analyser("rightSpectrogram"), left(*scene)) << "a mono channel shows the left analyser twice";
    channel(0)->setStereo(true);
    EXPECT_EQ(analyser("rightSpectrogram"), right(*scene));

    QQuickItem* delay = scene->item("delaySlider");
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->property("minValueText").toString(), QStringLiteral("0ms"));
    EXPECT_EQ(delay->property("maxValueText").toString(), QStringLiteral("682ms"));
    EXPECT_EQ(scene->item("lrmGainSlider")->property("maxValueText").toString(), QStringLiteral("+10dB"));
}

TEST_F(InputProcessingViewTest, BalanceAndWidthSnapToTheCentreWhenReleasedWithinFiveHundredths)
{
    channel(0)->setStereo(true);
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    KestruneCore::IInput* input = session.inputs.front()->input();
    struct Slider
    {
        const char* name;
        float (KestruneCore::IInput::*read)() const;
    };
    const Slider sliders[] = {{"balanceSlider", &KestruneCore::IInput::balance},
                              {"widthSlider", &KestruneCore::IInput::width}};
    for (const Slider& s : sliders) {
        SCOPED_TRACE(s.name);
        QQuickItem* slider = scene->item(s.name);
        ASSERT_NE(slider, nullptr);

        // 0.04 lies inside the snap range, yet while held the unsnapped value is written. The
        // tolerance covers whole-pixel mouse positions and still rules out 0, since 0.04 - 0.011 =
        // 0.029.
        holdSliderAt(*scene, slider, 0.04);
        EXPECT_NEAR((input->*s.read)(), 0.04, 0.011) << "written while held";
        scene->release();
        EXPECT_FLOAT_EQ((input->*s.read)(), 0);
        EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 0);

        holdSliderAt(*scene, slider, -0.04);
        scene->release();
        EXPECT_FLOAT_EQ((input->*s.read)(), 0);

        // Just outside the range nothing snaps. Even at the low end of the tolerance, 0.065 -
        // 0.011 = 0.054, the value is above 0.05.
        holdSliderAt(*scene, slider, 0.065);
        scene->release();
        EXPECT_NEAR((input->*s.read)(), 0.065, 0.011);
        EXPECT_GT((input->*s.read)(), 0.05);
    }

    // Not held, the sliders follow the core and write nothing back: a value of more than two
    // decimals would come back rounded.
    input->balanceProperty.setValue(0.123f, false, Kestrune::Common::ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(input->balance(), 0.123f);
    EXPECT_NEAR(scene->item("balanceSlider")->property("value").toDouble(), 0.123, 1e-6);
    input->setWidth(-0.5f);
    EXPECT_NEAR(scene->item("widthSlider")->property("value").toDouble(), -0.5, 1e-6);
}

TEST_F(InputProcessingViewTest, BiasSliderWritesFractionsWhileHeldAndTheWholeStepOnRelease)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* slider = scene->item("biasSlider");
    ASSERT_NE(slider, nullptr);
    UserInterface::Valvora* valvora = channel(0)->valvora();
    KestruneCore::IValvora* core = session.inputs.front()->valvora();

    // At 1.6 the strip keeps the fraction, and the core, which works in whole steps, already has
    // 2. Releasing brings the strip's value to the same 2.
    holdSliderAt(*scene, slider, 1.6);
    const double held = valvora->bias();
    EXPECT_NEAR(held, 1.6, 0.05);
    // Guards the test itself: if the drag happened to land on a whole number, nothing about
    // fractions would be shown.
    EXPECT_NE(held, std::round(held)) << "a fraction while held";
    EXPECT_EQ(core->bias(), 2);
    scene->release();
    EXPECT_FLOAT_EQ(valvora->bias(), 2);
    EXPECT_EQ(core->bias(), 2);

    core->setBias(5);
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 5);
}

TEST_F(InputProcessingViewTest, FilterHandlesWriteTheHighPassRoundedDownAndTheLowPassRoundedUpOnlyWhileHeld)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* slider = scene->item("inputFilterSlider");
    ASSERT_NE(slider, nullptr);
    KestruneCore::IPassband* passband = session.inputs.front()->equaliser()->passband();
    passband->setHighPassFilterFrequency(100);
    passband->setLowPassFilterFrequency(10000);
    EXPECT_NEAR(slider->property("lowValue").toDouble(), 100, 1e-3);
    EXPECT_NEAR(slider->property("highValue").toDouble(), 10000, 1e-2);

    QQuickItem* lowHandle = ProgramViewScene::item(slider, "dualSliderLowHandle");
    QPoint at = ControlScene::centreOf(lowHandle);
    scene->press(at);
    // Up raises the frequency, and the core gets it rounded down: a handle value of 163.7, say, is
    // written as 163.
    scene->moveTo(at - QPoint(0, 37));
    const double low = slider->property("lowValue").toDouble();
    EXPECT_GT(low, 100);
    EXPECT_FLOAT_EQ(passband->highPassFilterFrequency(), static_cast<float>(std::floor(low)));
    scene->release();

    QQuickItem* highHandle = ProgramViewScene::item(slider, "dualSliderHighHandle");
    at = ControlScene::centreOf(highHandle);
    scene->press(at);
    // Down lowers it, and here the rounding goes up: 8123.2 would be written as 8124. Both
    // roundings widen the pass band rather than narrow it.
    scene->moveTo(at + QPoint(0, 23));
    const double high = slider->property("highValue").toDouble();
    EXPECT_LT(high, 10000);
    EXPECT_FLOAT_EQ(passband->lowPassFilterFrequency(), static_cast<float>(std::ceil(high)));
    scene->release();

    // Released, the handles follow the core again.
    passband->setHighPassFilterFrequency(250);
    EXPECT_NEAR(slider->property("lowValue").toDouble(), 250, 1e-3);
}

TEST_F(InputProcessingViewTest, TubeButtonCountsFreeTubesAndIsDisabledOnlyWhenNoneIsFreeAndItsBlockIsOff)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* button = scene->item("valvoraButton");
    ASSERT_NE(button, nullptr);
    KestruneCore::IValvora* tube = session.inputs.front()->valvora();
    // The count covers the whole console and not just this channel: 21 free here, 20 after the
    // click.
    EXPECT_EQ(textOf(button), QStringLiteral("Valvora Off\n(%1 remaining)").arg(kTubeBlocks));
    EXPECT_EQ(button->property("color").value<QColor>(), ConsoleColors::instance()->lightGrey());

    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(button));
    EXPECT_TRUE(tube->enabled());
    EXPECT_EQ(textOf(button), QStringLiteral("Valvora On\n(%1 remaining)").arg(kTubeBlocks - 1));
    EXPECT_EQ(button->property("color").value<QColor>(), ConsoleColors::instance()->dyn2View());

    // Every other tube taken: the block that is on can still be switched off.
    for (int i = 1; i < kTubeBlocks; ++i)
        session.inputs.at(i)->valvora()->setEnabled(true);
    // Inputs 1 to 20 plus this one make 21, so none is left.
    EXPECT_EQ(textOf(button), QStringLiteral("Valvora On\n(0 remaining)"));
    EXPECT_TRUE(enabledOf(button));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(button));
    EXPECT_FALSE(tube->enabled());
    EXPECT_TRUE(enabledOf(button)) << "its own tube is free again";

    // Input 21 takes the tube just given back. Now this block is off and none is free, the one
    // combination that disables the button.
    session.inputs.at(kTubeBlocks)->valvora()->setEnabled(true);
    EXPECT_FALSE(enabledOf(button));
    EXPECT_EQ(textOf(button), QStringLiteral("Valvora Off\n(0 remaining)"));

    // Solo channels have no tube block.
    auto solo = page("channels.soloChannel1()");
    EXPECT_FALSE(solo->item("valvoraButton")->isVisible());
    EXPECT_FALSE(solo->item("driveSlider")->isVisible());
}

TEST_F(InputProcessingViewTest, DelayButtonAndNavigationButtons)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* delay = scene->item("delayButton");
    ASSERT_NE(delay, nullptr);
    KestruneCore::IInput* input = session.inputs.front()->input();
    EXPECT_EQ(textOf(delay), QStringLiteral("Delay Off"));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(delay));
    EXPECT_TRUE(input->delayEnabled());
    EXPECT_EQ(textOf(delay), QStringLiteral("Delay On"));
    EXPECT_EQ(delay->property("color").value<QColor>(), ConsoleColors::instance()->delayView());

    scene->engine().viewStack().clearCalls();
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("navigationPreviousButton")));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("navigationNextButton")));
    EXPECT_EQ(scene->engine().viewStack().calls(),
              (QStringList{QStringLiteral("openChannelSetupView"), QStringLiteral("openEqOrPassbandView")}));
    EXPECT_EQ(textOf(scene->item("navigationPreviousButton")), QStringLiteral("Setup"));
    EXPECT_EQ(textOf(scene->item("navigationNextButton")), QStringLiteral("Equaliser"));
}

TEST_F(InputProcessingViewTest, DelayRotaryStepsInMillisecondsAboveTenAndTwentyMicrosecondsBelow)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* rotary = scene->item("delayRotary");
    ASSERT_NE(rotary, nullptr);
    EXPECT_TRUE(rotary->property("active").toBool());
    KestruneCore::IInput* input = session.inputs.front()->input();
    struct Case
    {
        float from;
        int step;
        double to;
    };
    // Delays are in seconds. Below 0.01 a step is 0.00002, so 0.005 by 2 gives 0.00504; above it a
    // step is 0.001, so 0.02 by 3 gives 0.023. At exactly 0.01 the direction decides: up goes to
    // 0.011, down to 0.00998.
    const Case cases[] = {
        {0.00998f, 1, 0.01},   {0.012f, -1, 0.011}, {0.005f, 2, 0.00504}, {0.01f, -1, 0.00998},
        {0.01f, 1, 0.011},     {0.02f, 3, 0.023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " by " << c.step);
        input->setDelay(c.from);
        turn(rotary, c.step);
        // The tolerance is far below the smallest step of 0.00002, so a wrong step count cannot
        // pass.
        EXPECT_NEAR(input->delay(), c.to, 1e-7);
    }

    EXPECT_EQ(rotary->property("secondaryPrefixText").toString(), QStringLiteral("Delay Off"));
    EXPECT_EQ(rotary->property("secondaryHintText").toString(), QStringLiteral("Click to enable"));
    pressRotary(rotary);
    EXPECT_TRUE(input->delayEnabled());
    EXPECT_EQ(rotary->property("secondaryPrefixText").toString(), QStringLiteral("Delay On"));
    EXPECT_EQ(rotary->property("secondaryHintText").toString(), QStringLiteral("Click to disable"));
}

TEST_F(InputProcessingViewTest, RotariesStepBalanceWidthDriveAndBiasAndReturnToPrimaryWhenCached)
{
    channel(0)->setStereo(true);
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* balanceWidth = scene->item("balanceWidthRotary");
    QQuickItem* tube = scene->item("valvoraRotary");
    ASSERT_TRUE(balanceWidth && tube);
    KestruneCore::IInput* input = session.inputs.front()->input();
    KestruneCore::IValvora* core = session.inputs.front()->valvora();

    // No start value is set, so the expected numbers rest on the fixture's initial state: 3 steps
    // give a balance of 0.03.
    turn(balanceWidth, 3);
    EXPECT_NEAR(input->balance(), 0.03, 1e-6);
    // From the press on, the same rotary turns the width; the balance has to stay where it was.
    pressRotary(balanceWidth);
    turn(balanceWidth, -2);
    EXPECT_NEAR(input->width(), -0.02, 1e-6);
    EXPECT_NEAR(input->balance(), 0.03, 1e-6);

    turn(tube, 5);
    EXPECT_NEAR(core->drive(), 2.0, 1e-5);
    pressRotary(tube);
    // After the press the tube rotary turns the bias. The strip holds 3.5 while the core rounds it
    // up to the whole step 4.
    turn(tube, 15);
    EXPECT_NEAR(channel(0)->valvora()->bias(), 3.5, 1e-5);
    EXPECT_EQ(core->bias(), 4);

    // Both rotaries were left on their second value. Caching the page must put them back, or a
    // user returning to it would turn width and bias unawares.
    scene->item("page")->setProperty("viewStatus", kCached);
    EXPECT_FALSE(balanceWidth->property("controllingSecondary").toBool());
    EXPECT_FALSE(tube->property("controllingSecondary").toBool());
    EXPECT_FALSE(balanceWidth->property("active").toBool()) << "rotaries act only on the current page";
    EXPECT_FALSE(scene->item("delayRotary")->property("active").toBool());

    // A mono channel has no balance or width on its rotary.
    channel(0)->setStereo(false);
    // Made active again, so that the balance rotary stays off because of the mono channel and not
    // because of the page status.
    scene->item("page")->setProperty("viewStatus", kActive);
    EXPECT_FALSE(balanceWidth->property("active").toBool());
    EXPECT_TRUE(tube->property("active").toBool());
}

TEST_F(InputProcessingViewTest, MasterModeOffersTheLcrBlendOrTheLrmMonoGainOfInputChannels)
{
    auto scene = page("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* rotary = scene->item("lcrLrmRotary");
    QQuickItem* lcrSlider = scene->item("lcrBlendSlider");
    QQuickItem* lrmSlider = scene->item("lrmGainSlider");
    ASSERT_TRUE(rotary && lcrSlider && lrmSlider);
    // The stereo mode is set on the master, while the blend and the gain belong to the input's own
    // panner.
    UserInterface::Channel* master = channels->masterChannel();
    Kestrune::Core::IPanner* panner = session.inputs.front()->panner();
    EXPECT_FALSE(rotary->property("active").toBool());
    EXPECT_FALSE(lcrSlider->isVisible());
    EXPECT_FALSE(lrmSlider->isVisible());

    master->setStereoMode(UserInterface::Channel::LCR);
    EXPECT_TRUE(rotary->property("active").toBool());
    EXPECT_TRUE(lcrSlider->isVisible());
    EXPECT_FALSE(lrmSlider->isVisible());
    EXPECT_EQ(ControlScene::itemsNamed(scene->window()->contentItem(), QStringLiteral("lcrBlendTick")).size(), 5);
    turn(rotary, 4);
    EXPECT_NEAR(panner->lcrBlend(), 0.02, 1e-6);
    EXPECT_EQ(rotary->property("primaryHintText").toString(), QStringLiteral("LCR Blend"));

    master->setStereoMode(UserInterface::Channel::LRM);
    EXPECT_FALSE(lcrSlider->isVisible());
    EXPECT_TRUE(lrmSlider->isVisible());
    // A known start of -20 shows the step size: 5 steps down give -21, so 0.2 each.
    panner->lrmSendGainProperty.setValue(-20, false, Kestrune::Common::ValueChangeReason::Direct);
    turn(rotary, -5);
    EXPECT_NEAR(panner->lrmSendGain(), -21, 1e-5);
    EXPECT_EQ(rotary->property("primaryHintText").toString(), QStringLiteral("LRM Mono\nGain"));

    // Buses have neither.
    auto bus = page("channels.at(60)");
    EXPECT_FALSE(bus->item("lrmGainSlider")->isVisible());
    EXPECT_FALSE(bus->item("lcrLrmRotary")->property("active").toBool());
}

TEST_F(InputProcessingViewTest, AnalysersListenToTheInputOrTheRecordingReturnWhileActiveAndToNothingOnceLeft)
{
    // Loaded but not yet active, the page must not claim the analysers.
    auto scene = page("channels.at(0)", kCreated);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    UserInterface::AudioReceiver* inputs = channel(0)->inputSockets();
    UserInterface::AudioReceiver* recordingReturn = channel(0)->recordingInsert()->audioReceiver();
    EXPECT_EQ(left(*scene)->source(), nullptr);

    view->setProperty("viewStatus", kActive);
    // A receiver's socket stands for an input, so senderSocket() is followed to what feeds it, and
    // that is what the analyser listens to.
    EXPECT_EQ(left(*scene)->source(), inputs->leftSocket()->senderSocket());
    EXPECT_EQ(right(*scene)->source(), inputs->rightSocket()->senderSocket());

    // The enabled recording insert takes precedence over the input sockets, and switching it off
    // gives them back.
    session.inputs.front()->recordingInsert()->setEnabled(true);
    EXPECT_EQ(left(*scene)->source(), recordingReturn->leftSocket()->senderSocket());
    EXPECT_EQ(right(*scene)->source(), recordingReturn->rightSocket()->senderSocket());
    session.inputs.front()->recordingInsert()->setEnabled(false);
    EXPECT_EQ(left(*scene)->source(), inputs->leftSocket()->senderSocket());

    // A snapshot load sets them afresh.
    left(*scene)->setSource(nullptr);
    // Clearing the source first proves that the signal, and not a leftover value, restores it.
    emit snapshots.snapshotLoaded(3);
    EXPECT_EQ(left(*scene)->source(), inputs->leftSocket()->senderSocket());

    // Leaving starts with this status, and the analysers are already released here rather than
    // once the page is cached.
    view->setProperty("viewStatus", kInactivating);
    EXPECT_EQ(left(*scene)->source(), nullptr);
    EXPECT_EQ(right(*scene)->source(), nullptr);
    // Either event would set a source on an active page, as seen above.
    emit snapshots.snapshotLoaded(4);
    session.inputs.front()->recordingInsert()->setEnabled(true);
    EXPECT_EQ(left(*scene)->source(), nullptr) << "an inactive page leaves the analysers alone";

    // Any other channel: its pre-insert send.
    view->setProperty("channel", QVariant::fromValue<QObject*>(channel(kFirstBusRow)));
    // Activated after the channel changed, the page must use the new channel. An insert's audio
    // source already is a sender, so its sockets are compared as they are.
    view->setProperty("viewStatus", kActive);
    UserInterface::AudioSource* send = channel(kFirstBusRow)->preProcessingInsert()->audioSource();
    EXPECT_EQ(left(*scene)->source(), send->leftSocket());
    EXPECT_EQ(right(*scene)->source(), send->rightSocket());
}

} // namespace
