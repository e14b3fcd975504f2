/*
 * Builds InputBlock views on channels of the fixture's session and checks which rows, icons and
 * meters they show. Tests mostly change the core objects (sockets, input, inserts) and read the
 * result from named child items, so a check covers the user interface objects in between as well.
 * The same QML serves input, bus, solo and master channels, and much of what is tested is how the
 * block differs between them. In the channel list the first input is at 0 and the first bus at 60.
 */
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/ISoloChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IOutput.h"
#include "core/processing/IValvora.h"
#include "tests/support/TestSockets.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/io/AudioSource.h"
#include "ui/io/SenderSocket.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Output.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

class InputBlockTest : public ConsoleViewFixture
{
protected:
    // Blocks outside a window: their meters would make the shared meter textures.
    QQuickItem* block(const char* channelExpression)
    {
        // The expression is pasted into the QML as the channel binding, and the line break after
        // it ends that binding. The two safe flags are then read from the block's own channel
        // property, so they follow whichever channel was given.
        return unshown(QByteArray("InputBlock { width: 200; height: 200; channel: ") + channelExpression
                       + "\n trimSafe: channel.safes.trimSafeEnabled; delaySafe: channel.safes.delaySafeEnabled }");
    }
    static QQuickItem* child(QQuickItem* view, const char* name) { return ProgramViewScene::item(view, name); }

    // The output sockets of bus 1 and 2, which the tests route to the input channel.
    std::weak_ptr<KestruneCore::ISenderSocket> busSender(int bus) const
    {
        return session.buses.at(bus)->output()->audioSource()->leftSocket();
    }
    // Gives the name of the socket that busSender returns for the same index, read on the user
    // interface side: bus 0 is channel 60 there.
    QString busSenderName(int bus) const
    {
        return channel(60 + bus)->output()->audioSource()->leftSocket()->fullName();
    }
    // The status icons' images in slot order, up to the first empty slot.
    static QStringList icons(QQuickItem* view)
    {
        QStringList names;
        // Stopping at the first empty slot relies on the icons filling the slots without gaps; an
        // icon behind a gap would be missing from the list. The last part of the image path serves
        // as the name.
        for (int slot = 0; slot < 8; ++slot) {
            const QString source =
                child(view, qPrintable(QStringLiteral("statusIcon%1").arg(slot)))->property("source").toUrl().toString();
            if (source.isEmpty())
                break;
            names << source.section(QLatin1Char('/'), -1);
        }
        return names;
    }
};

TEST_F(InputBlockTest, TitleNamesTheRoutedSendersOfAnInputChannelAndTheNameOfAnyOtherChannel)
{
    QQuickItem* input = block("channels.at(0)");
    QQuickItem* bus = block("channels.at(60)");
    ASSERT_TRUE(input && bus);
    QQuickItem* inputTitle = child(input, "titleText");
    ASSERT_NE(inputTitle, nullptr);
    EXPECT_EQ(textOf(inputTitle), QString());
    EXPECT_EQ(textOf(child(bus, "titleText")), channel(60)->name());

    KestruneCore::IAudioReceiver* sockets = session.inputs.front()->inputSockets();
    // With one side routed the title is that sender's full name in the small font. Once the
    // channel is stereo and the right side is routed too, both names stand in one line with a
    // space between them, in a smaller font.
    sockets->leftSocket().lock()->setAudioSource(busSender(0));
    EXPECT_EQ(textOf(inputTitle), busSenderName(0));
    EXPECT_EQ(inputTitle->property("font").value<QFont>().pixelSize(), ConsoleMetrics::instance()->property("fontSizeSmall").toInt());

    channel(0)->setStereo(true);
    sockets->rightSocket().lock()->setAudioSource(busSender(1));
    EXPECT_EQ(textOf(inputTitle), busSenderName(0) + QLatin1Char(' ') + busSenderName(1));
    EXPECT_EQ(inputTitle->property("font").value<QFont>().pixelSize(), ConsoleMetrics::instance()->property("fontSizeExtraSmall").toInt());

    channel(60)->setName(QStringLiteral("Monitors"));
    EXPECT_EQ(textOf(child(bus, "titleText")), QStringLiteral("Monitors"));
}

TEST_F(InputBlockTest, TrimShowsOffZeroWithGainTrackingOrOnARoutedInputWithoutSocketGainNeverOnSolo)
{
    QQuickItem* input = block("channels.at(0)");
    QQuickItem* bus = block("channels.at(60)");
    QQuickItem* solo = block("channels.soloChannel1()");
    ASSERT_TRUE(input && bus && solo);
    QQuickItem* trimRow = child(input, "trimRow");
    ASSERT_NE(trimRow, nullptr);
    KestruneCore::IInput* core = session.inputs.front()->input();

    // An unrouted input without socket gain shows no trim at 0 dB.
    EXPECT_FALSE(trimRow->isVisible());
    // A trim this close to 0 counts as zero and stays hidden, while -0.1 below is far enough off
    // to be shown.
    core->setTrim(0.05f);
    EXPECT_FALSE(trimRow->isVisible());
    core->setTrim(-0.1f);
    EXPECT_TRUE(trimRow->isVisible());
    EXPECT_EQ(textOf(child(input, "trimRowValue")), QStringLiteral("-0.1 dB"));
    EXPECT_EQ(textOf(child(input, "trimRowCaption")), QStringLiteral("Trim"));
    core->setTrim(0);
    EXPECT_FALSE(trimRow->isVisible());
    // Gain tracking is tested with the trim back at 0, so it alone can bring up the row. It is
    // switched off again before the next case, which tests the routing in the same way.
    core->setGainTrackingEnabled(true);
    EXPECT_TRUE(trimRow->isVisible());
    core->setGainTrackingEnabled(false);
    // A bus sender brings no socket gain, so the trim row appears even at 0.0 dB and the gain row
    // stays hidden.
    session.inputs.front()->inputSockets()->leftSocket().lock()->setAudioSource(busSender(0));
    EXPECT_TRUE(trimRow->isVisible());
    EXPECT_EQ(textOf(child(input, "trimRowValue")), QStringLiteral("0.0 dB"));
    EXPECT_FALSE(child(input, "socketGainRow")->isVisible());

    // Any other channel shows its trim; a solo channel never does, even off zero.
    EXPECT_TRUE(child(bus, "trimRow")->isVisible());
    session.solos.front()->input()->setTrim(6);
    EXPECT_FALSE(child(solo, "trimRow")->isVisible());

    // A recall-safe trim keeps its mark even while the trim is not shown.
    core->setTrim(0);
    // Trim 0 and no routing take away the other reasons to show the row, so what remains visible
    // is due to the recall safe. The value text is empty because only the mark is wanted.
    session.inputs.front()->inputSockets()->leftSocket().lock()->removeRouting();
    recallSafes(channel(0), {FakeChannelLoadScopeData::InputTrimData});
    EXPECT_TRUE(trimRow->isVisible());
    EXPECT_EQ(textOf(child(input, "trimRowValue")), QString());
}

TEST_F(InputBlockTest, RoutedMicInputShowsItsGainAndPhantomPowerAndHidesATrimAtZero)
{
    QQuickItem* view = block("channels.at(0)");
    ASSERT_NE(view, nullptr);
    // The microphone's sockets are local to this test but the session is not, so the routing is
    // removed at the end, before they are destroyed.
    TestSockets local;
    std::shared_ptr<KestruneCore::SenderSocket> mic = local.sender(QStringLiteral("mic1"), 1, 1);
    mic->setGain(24);
    session.inputs.front()->inputSockets()->leftSocket().lock()->setAudioSource(mic);

    QQuickItem* gainRow = child(view, "socketGainRow");
    ASSERT_NE(gainRow, nullptr);
    EXPECT_TRUE(gainRow->isVisible());
    EXPECT_EQ(textOf(child(view, "socketGainRowValue")), QStringLiteral("24.0 dB"));
    EXPECT_FALSE(child(view, "trimRow")->isVisible()) << "a socket gain stands for the routed input";
    mic->setGain(31.5f);
    EXPECT_EQ(textOf(child(view, "socketGainRowValue")), QStringLiteral("31.5 dB"));

    EXPECT_EQ(icons(view), QStringList());
    mic->setPhantomPower(true);
    EXPECT_EQ(icons(view), QStringList{QStringLiteral("phantompower")});
    // A trim off zero appears beside the socket gain, which replaces the trim row only while the
    // trim is 0.
    session.inputs.front()->input()->setTrim(3);
    EXPECT_TRUE(child(view, "trimRow")->isVisible());
    session.inputs.front()->inputSockets()->leftSocket().lock()->removeRouting();
}

TEST_F(InputBlockTest, StatusIconsFillFromTheBottomRightInTheirOrderAndTheDelayGivesWayToSixOfThem)
{
    QQuickItem* view = block("channels.at(0)");
    ASSERT_NE(view, nullptr);
    KestruneCore::IInputChannel* core = session.inputs.front();
    EXPECT_EQ(icons(view), QStringList());
    QQuickItem* first = child(view, "statusIcon0");
    QQuickItem* fifth = child(view, "statusIcon4");
    ASSERT_TRUE(first && fifth);
    // Slot 0 is the bottom right corner: slot 1 lies to its left and slot 4 straight above it.
    EXPECT_GT(first->x(), child(view, "statusIcon1")->x());
    EXPECT_GT(first->y(), fifth->y());
    EXPECT_EQ(first->x(), fifth->x());

    core->insertA()->setEnabled(true);
    EXPECT_EQ(icons(view), QStringList{QStringLiteral("insert-a")});
    // The order of the icons is fixed and does not depend on when they were switched on. Insert A
    // came first but moves from slot 0 to slot 2 when gain tracking and Valvora join it.
    core->input()->setGainTrackingEnabled(true);
    core->valvora()->setEnabled(true);
    EXPECT_EQ(icons(view),
              (QStringList{QStringLiteral("valvora"), QStringLiteral("gaintracking"), QStringLiteral("insert-a")}));

    QQuickItem* delayRow = child(view, "delayRow");
    ASSERT_NE(delayRow, nullptr);
    // The delay is set in seconds and shown in milliseconds, 0.02 as 20.0 ms. The row needs both a
    // delay above 0 and the delay switched on, so setting the time alone does not show it.
    core->input()->setDelay(0.02f);
    EXPECT_FALSE(delayRow->isVisible()) << "the delay is off";
    core->input()->setDelayEnabled(true);
    EXPECT_TRUE(delayRow->isVisible());
    EXPECT_EQ(textOf(child(view, "delayRowValue")), QStringLiteral("20.0 ms"));

    // These two bring the count to five, the most at which the test still finds the delay row.
    // Insert B makes six, and the row then gives up its place although the delay is still on.
    core->input()->setPolarity(KestruneCore::InputPolarity::BothReversed);
    core->recordingInsert()->setEnabled(true);
    EXPECT_EQ(icons(view).size(), 5);
    EXPECT_TRUE(delayRow->isVisible());
    core->insertB()->setEnabled(true);
    EXPECT_EQ(icons(view),
              (QStringList{QStringLiteral("valvora"), QStringLiteral("gaintracking"), QStringLiteral("polarity"),
                           QStringLiteral("recording-insert"), QStringLiteral("insert-b"), QStringLiteral("insert-a")}));
    EXPECT_FALSE(delayRow->isVisible());

    // With insert B off the count is back at five, so the icons no longer hide the row. The delay
    // is still enabled, which leaves its value of 0 as the reason.
    core->input()->setDelay(0);
    core->insertB()->setEnabled(false);
    EXPECT_FALSE(delayRow->isVisible()) << "a delay of 0 is not shown";
}

TEST_F(InputBlockTest, MetersShowBothSidesTheMastersCentreAndAMonoSolosOwnMeter)
{
    QQuickItem* input = block("channels.at(0)");
    QQuickItem* master = block("channels.masterChannel()");
    QQuickItem* solo = block("channels.soloChannel1()");
    ASSERT_TRUE(input && master && solo);

    QQuickItem* inputMeters = child(input, "inputMeters");
    ASSERT_NE(inputMeters, nullptr);
    EXPECT_TRUE(inputMeters->isVisible());
    // Mode 1 is the pair of left and right meters and mode 2 adds the centre, as the master's
    // change to LCR and back shows below.
    EXPECT_EQ(inputMeters->property("mode").toInt(), 1);
    EXPECT_EQ(inputMeters->property("model").value<QObject*>(), channel(0)->input()->meter());
    EXPECT_FALSE(child(input, "inputMonoMeter")->isVisible());

    UserInterface::Channel* masterFacade = channels->masterChannel();
    masterFacade->setStereoMode(UserInterface::Channel::LCR);
    EXPECT_EQ(child(master, "inputMeters")->property("mode").toInt(), 2);
    masterFacade->setStereoMode(UserInterface::Channel::Stereo);
    EXPECT_EQ(child(master, "inputMeters")->property("mode").toInt(), 1);

    UserInterface::Channel* soloFacade = channels->soloChannel1();
    EXPECT_TRUE(child(solo, "inputMeters")->isVisible()) << "a stereo solo channel shows both sides";
    soloFacade->setStereoMode(UserInterface::Channel::Mono);
    // Makes sure that the solo channel took the mono mode, so a failure in the checks below points
    // to the view and not to the channel.
    ASSERT_EQ(soloFacade->stereoMode(), UserInterface::Channel::Mono);
    QQuickItem* monoMeter = child(solo, "inputMonoMeter");
    ASSERT_NE(monoMeter, nullptr);
    EXPECT_TRUE(monoMeter->isVisible());
    EXPECT_FALSE(child(solo, "inputMeters")->isVisible());
    // The mono meter reads the same meter object as the channel's input; only the item that draws
    // it has changed.
    EXPECT_EQ(monoMeter->property("model").value<QObject*>(), soloFacade->input()->meter());
}

} // namespace
