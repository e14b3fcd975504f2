/*
 * Checks that the automixer block of a strip follows its channel's automixer, and that the wheel
 * changes the weight only with Control held. One QML body serves both tests: the display test
 * builds it without a window and reads texts, colours and visibility, while the wheel test shows
 * it in a window to receive input. Changes are made on the channel's automixer and on the
 * fixture's mixers, and reach the block through the bindings in that body.
 */
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelAutoMixer.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

using Kestrune::UI::ChannelAutoMixer;

// The share meter's textures are made in the drawing tests' window first.
class AutoMixerBlockTest : public ConsoleViewFixture
{
protected:
    // Done in the constructor, which runs before any test body and so before a block with its
    // meter exists.
    AutoMixerBlockTest() { MeterTextureWindow::ready(); }

    static QQuickItem* child(QQuickItem* view, const char* name) { return ProgramViewScene::item(view, name); }
    ChannelAutoMixer* amm() const { return channel(0)->channelAutomixer(); }

    static constexpr const char* Body = R"(
        AutoMixerBlock {
            objectName: "block"
            width: 120; height: 60
            automixer: channels.at(0).channelAutomixer
            weight: automixer.automixerWeight
            ammMode: automixer.automixerMode
            meterModel: automixer.shareMeter
            ammActive: automixer.active
        }
    )";
};

TEST_F(AutoMixerBlockTest, ShowsTheMixerLetterWeightAndShareMeterOfTheChannelAutomixer)
{
    // Outside a window: the share meter would make the shared meter textures.
    QQuickItem* view = unshown(Body);
    ASSERT_NE(view, nullptr);
    QQuickItem* letter = child(view, "ammLetter");
    QQuickItem* weight = child(view, "ammWeight");
    QQuickItem* meter = child(view, "ammShareMeter");
    ASSERT_TRUE(letter && weight && meter);
    const ConsoleColors* colours = ConsoleColors::instance();

    EXPECT_FALSE(letter->isVisible()) << "no letter while the channel takes no mixer";
    EXPECT_FALSE(meter->isVisible());
    amm()->setAutomixerWeight(-6);
    EXPECT_EQ(textOf(weight), QStringLiteral("-6.0 dB"));
    EXPECT_DOUBLE_EQ(child(view, "ammWeightBar")->property("value").toDouble(), -6.0);
    EXPECT_EQ(colorOf(weight), colours->lightGrey());

    // The channel can be assigned to a mixer that is off: the letter then shows, but in grey, and
    // the meter stays hidden until the mixer is enabled below.
    amm()->setAutomixerMode(ChannelAutoMixer::MixerB);
    EXPECT_TRUE(letter->isVisible());
    EXPECT_EQ(textOf(child(letter, "letterCircleText")), QStringLiteral("B"));
    EXPECT_EQ(colorOf(letter), colours->mediumGrey()) << "mixer B is off, so the channel is not active";

    automixer.setMixerBEnabled(true);
    ASSERT_TRUE(amm()->active());
    EXPECT_EQ(colorOf(letter), colours->lightText());
    EXPECT_EQ(colorOf(weight), colours->lightText());
    EXPECT_TRUE(meter->isVisible());
    EXPECT_EQ(meter->property("model").value<QObject*>(), amm()->property("shareMeter").value<QObject*>());

    // Mixer A is still off, so moving the channel there makes it inactive again: the letter
    // changes and the meter goes away.
    amm()->setAutomixerMode(ChannelAutoMixer::MixerA);
    EXPECT_EQ(textOf(child(letter, "letterCircleText")), QStringLiteral("A"));
    EXPECT_FALSE(meter->isVisible());
}

TEST_F(AutoMixerBlockTest, ControlWheelMovesTheWeight)
{
    auto view = scene(Body);
    ASSERT_TRUE(view->isReady());
    amm()->setAutomixerWeight(-10);
    const QPoint centre = ControlScene::centreOf(view->item("block"));
    // An angle of 120 is one notch of a common wheel. Without Control the event is left unaccepted
    // and the weight stays at -10; with it, one notch adds 1 and gives -9.
    EXPECT_FALSE(view->wheel(centre, QPoint(0, 120)));
    EXPECT_FLOAT_EQ(amm()->automixerWeight(), -10.0f);
    EXPECT_TRUE(view->wheel(centre, QPoint(0, 120), {}, Qt::ControlModifier));
    EXPECT_FLOAT_EQ(amm()->automixerWeight(), -9.0f);
}

} // namespace
