/*
 * Checks the lines of the return block, which name the sender routed to each receiver socket, and
 * its trim bar. Routing is set and removed on core sockets, and the view has to follow through the
 * facade receiver it is bound to. Both tests use the same bus sender: the core socket for routing
 * and the facade's full name for the expected text.
 */
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IInsert.h"
#include "core/processing/IInput.h"
#include "core/processing/IOutput.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/io/AudioSource.h"
#include "ui/io/LcrReceiver.h"
#include "ui/strip/Insert.h"
#include "ui/io/SenderSocket.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Output.h"

#include <QQuickItem>

#include <gtest/gtest.h>

namespace {

class ReturnBlockTest : public ConsoleViewFixture
{
protected:
    // The sender that the tests route: the left output of bus 1.
    std::weak_ptr<KestruneCore::ISenderSocket> busSender() const
    {
        return session.buses.front()->output()->audioSource()->leftSocket();
    }
    // Reads the name through the facade of row 60, which has to stand for the same bus as
    // session.buses.front() above. If the rows move, the routed sender and the expected name no
    // longer match.
    QString busSenderName() const { return channel(60)->output()->audioSource()->leftSocket()->fullName(); }
};

TEST_F(ReturnBlockTest, LrmReturnWithOnlyTheLeftRoutedNamesTheSenderAndNotSetForTheRest)
{
    auto scene = this->scene(R"(
        ReturnBlock {
            width: 200
            receiver: channels.at(84).preInsert.returnReceiver
            mode: 3
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* left = scene->item("returnLeft");
    QQuickItem* right = scene->item("returnRight");
    QQuickItem* centre = scene->item("returnCentre");
    QQuickItem* mono = scene->item("returnMono");
    ASSERT_TRUE(left && right && centre && mono);
    ASSERT_NE(qobject_cast<UserInterface::LcrReceiver*>(channel(84)->preProcessingInsert()->audioReceiver()), nullptr)
        << "the master's insert return has a centre socket";
    EXPECT_EQ(textOf(left), QStringLiteral("L: Not Set"));

    // The route is made on the core's insertA while the view reads preInsert of the facade, so the
    // new text shows that both lead to the same receiver.
    std::shared_ptr<KestruneCore::IReceiverSocket> leftIn =
        session.master->insertA()->audioReceiver()->leftSocket().lock();
    ASSERT_TRUE(leftIn);
    leftIn->setAudioSource(busSender());
    // An empty name would reduce the expected text to the bare prefix, and the comparison below
    // would say little about the sender.
    ASSERT_FALSE(busSenderName().isEmpty());

    EXPECT_EQ(textOf(left), QStringLiteral("L: ") + busSenderName());
    EXPECT_EQ(textOf(right), QStringLiteral("R: Not Set"));
    EXPECT_EQ(textOf(mono), QStringLiteral("M: Not Set"));
    // Mode 3 uses the mono line with the prefix M for the third socket, and the centre line stays
    // hidden.
    EXPECT_TRUE(mono->isVisible());
    EXPECT_FALSE(centre->isVisible());
    EXPECT_EQ(colorOf(left), ConsoleColors::instance()->lightText());
    EXPECT_EQ(colorOf(right), ConsoleColors::instance()->darkGrey());

    // Removing the route has to restore both the text and the grey colour, not just one of them.
    leftIn->removeRouting();
    EXPECT_EQ(textOf(left), QStringLiteral("L: Not Set"));
    EXPECT_EQ(colorOf(left), ConsoleColors::instance()->darkGrey());
}

TEST_F(ReturnBlockTest, MonoInputShowsTheNameOrNotSetFollowsIntoStereoAndShowsTheTrimBarOnlyOffZero)
{
    auto scene = this->scene(R"(
        ReturnBlock {
            width: 200
            receiver: channels.at(0).inputSockets
            mode: channels.at(0).stereoMode
            trim: channels.at(0).input.trim
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* left = scene->item("returnLeft");
    QQuickItem* bar = scene->item("returnTrimBar");
    ASSERT_TRUE(left && bar);
    // A mono channel has a single line, so the text carries no side prefix, neither here nor once
    // the sender is routed.
    EXPECT_EQ(textOf(left), QStringLiteral("Not Set"));
    EXPECT_FALSE(scene->item("returnRight")->isVisible());
    EXPECT_FALSE(bar->isVisible());

    std::shared_ptr<KestruneCore::IReceiverSocket> in = session.inputs.front()->inputSockets()->leftSocket().lock();
    ASSERT_TRUE(in);
    in->setAudioSource(busSender());
    EXPECT_EQ(textOf(left), busSenderName());

    // The same lines follow the channel into stereo.
    channel(0)->setStereoMode(UserInterface::Channel::Stereo);
    // The route made in mono stays; just the prefix is added, and the right line appears with
    // nothing routed to it.
    EXPECT_EQ(textOf(left), QStringLiteral("L: ") + busSenderName());
    EXPECT_EQ(textOf(scene->item("returnRight")), QStringLiteral("R: Not Set"));
    EXPECT_TRUE(scene->item("returnRight")->isVisible());

    session.inputs.front()->input()->setTrim(10);
    EXPECT_TRUE(bar->isVisible());
}

} // namespace
