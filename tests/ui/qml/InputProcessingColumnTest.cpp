/*
 * Checks the column that sums up a channel's input processing, loading it from a QML snippet for
 * one channel and comparing it with the core objects behind the same strip. column() builds the
 * scene; the tests then change the core or the strip and read colours, texts and visibility back
 * from items found by object name. Clicks go the other way and end either in the core input or in
 * the recorded calls of the view stack. The bindings are expected to follow at once, as nothing
 * here waits for a repaint.
 */
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IInput.h"
#include "core/processing/IPassband.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/strip/Channel.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class InputProcessingColumnTest : public ConsoleViewFixture
{
protected:
    // The expression is pasted into the snippet and evaluated as a QML binding, so it may name a
    // list row or a solo channel. A snippet that does not load leaves the scene not ready, which
    // is why the tests assert isReady() before they look up items.
    std::unique_ptr<ControlScene> column(const char* channelExpression)
    {
        return scene(QByteArray(R"(
            InputProcessingColumn {
                objectName: "column"
                width: 160
                shades: colors.selectedColors(3)
                channel: )") + channelExpression + "\n}",
                     QSize(200, 600));
    }
};

TEST_F(InputProcessingColumnTest, BlocksFollowTheChannelKind)
{
    struct Case
    {
        const char* channel;
        bool balanceAndWidth;
        bool valvora;
        bool gainTracking;
    };
    // Rows 0 and 1 differ in stereo alone, which is what adds the width and balance block. Row 60
    // keeps the Valvora block but has no gain tracking, and the solo channel has neither.
    const Case cases[] = {
        {"channels.at(0)", false, true, true},
        {"channels.at(1)", true, true, true}, // made stereo below
        {"channels.at(60)", false, true, false},
        {"channels.soloChannel1()", false, false, false},
    };
    channel(1)->setStereo(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        auto scene = column(c.channel);
        ASSERT_TRUE(scene->isReady());
        EXPECT_EQ(textOf(scene->item("inputProcessingTitle")), QStringLiteral("Input Processing"));
        EXPECT_TRUE(scene->item("filterBlock")->isVisible());
        EXPECT_TRUE(scene->item("delayBlock")->isVisible());
        EXPECT_EQ(scene->item("widthAndBalanceBlock")->isVisible(), c.balanceAndWidth);
        EXPECT_EQ(scene->item("valvoraBlock")->isVisible(), c.valvora);
        EXPECT_EQ(scene->item("gainTrackingButton")->isVisible(), c.gainTracking);
    }
}

TEST_F(InputProcessingColumnTest, FilterBlockShowsBothFrequenciesLightWhileOnAndEveryBlockOpensTheInputPage)
{
    auto scene = column("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* highPass = scene->item("highPassFrequency");
    QQuickItem* lowPass = scene->item("lowPassFrequency");
    QQuickItem* graph = scene->item("filterGraph");
    ASSERT_TRUE(highPass && lowPass && graph);

    // The first core input backs channels.at(0). Both filters start off so that the light grey
    // below has a known cause.
    KestruneCore::IPassband* passband = session.inputs.front()->equaliser()->passband();
    passband->setHighPassFilterEnabledStateTo(false);
    passband->setLowPassFilterEnabledStateTo(false);
    passband->setHighPassFilterFrequency(120);
    passband->setLowPassFilterFrequency(12500);
    EXPECT_EQ(textOf(highPass), QStringLiteral("120 Hz"));
    EXPECT_EQ(textOf(lowPass), QStringLiteral("12.5 kHz"));
    EXPECT_EQ(colorOf(highPass), ConsoleColors::instance()->lightGrey());
    EXPECT_EQ(colorOf(lowPass), ConsoleColors::instance()->lightGrey());
    EXPECT_EQ(graph->property("curveColor").value<QColor>(), ConsoleColors::instance()->lightGrey());

    passband->setHighPassFilterEnabledStateTo(true);
    EXPECT_EQ(colorOf(highPass), ConsoleColors::instance()->lightText());
    EXPECT_EQ(colorOf(lowPass), ConsoleColors::instance()->lightGrey());
    // One filter is enough to light the curve, though the low pass read-out stays grey.
    EXPECT_EQ(graph->property("curveColor").value<QColor>(), ConsoleColors::instance()->lightText());

    for (const char* block : {"filterBlock", "delayBlock", "valvoraBlock"}) {
        SCOPED_TRACE(block);
        // Without clearing, the calls of the earlier blocks would add up and the one-entry list
        // would not match.
        scene->engine().viewStack().clearCalls();
        QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(scene->item(block)));
        EXPECT_EQ(scene->engine().viewStack().calls(), QStringList{QStringLiteral("openInputProcessingView")});
    }
}

TEST_F(InputProcessingColumnTest, RecallSafeOutlinesFollowTheChannelsSafes)
{
    // Stereo brings up the width and balance block, so that its outline is tested along with the
    // other three.
    channel(0)->setStereo(true);
    auto scene = column("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    const char* const borders[] = {"filterSafeBorder", "widthAndBalanceSafeBorder", "delaySafeBorder",
                                   "valvoraSafeBorder"};
    for (const char* border : borders)
        EXPECT_FALSE(scene->item(border)->isVisible()) << border;

    recallSafes(channel(0), {FakeChannelLoadScopeData::FilterData, FakeChannelLoadScopeData::InputBalanceAndWitdthData,
                             FakeChannelLoadScopeData::InputDelayData, FakeChannelLoadScopeData::ValvoraData});
    for (const char* border : borders)
        EXPECT_TRUE(scene->item(border)->isVisible()) << border;
}

TEST_F(InputProcessingColumnTest, GainTrackingButtonTogglesTheInputAndShowsItsState)
{
    auto scene = column("channels.at(0)");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* button = scene->item("gainTrackingButton");
    ASSERT_NE(button, nullptr);
    KestruneCore::IInput* input = session.inputs.front()->input();
    ASSERT_FALSE(input->gainTrackingEnabled());
    EXPECT_EQ(textOf(button), QStringLiteral("GainTracking Off"));
    EXPECT_EQ(colorOf(button), ConsoleColors::instance()->lightGrey());
    EXPECT_TRUE(button->property("iconSource").toUrl().toString().endsWith(QLatin1String("gaintracking-off")));

    // The click has to travel through to the core input and come back as text, colour and icon.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(button));
    EXPECT_TRUE(input->gainTrackingEnabled());
    EXPECT_EQ(textOf(button), QStringLiteral("GainTracking On"));
    EXPECT_EQ(colorOf(button), ConsoleColors::instance()->gainTracking());
    EXPECT_TRUE(button->property("iconSource").toUrl().toString().endsWith(QLatin1String("gaintracking-on")));

    // Set from the core this time, the text must follow without a click.
    input->setGainTrackingEnabled(false);
    EXPECT_EQ(textOf(button), QStringLiteral("GainTracking Off"));
}

} // namespace
