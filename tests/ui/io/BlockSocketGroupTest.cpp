/*
 * Checks the objects that bundle sockets for the user interface: receiver and source groups with
 * two or three legs, and the model listing the receivers fed by one sender. Core sockets are made
 * and routed first, then a factory wraps them, and the tests look at the legs chosen and at how
 * gain and routing changes pass through. RouteModel needs both a sender and a socket store before
 * it lists anything.
 */
#include "tests/ui/io/SocketFacadeFixture.h"

#include "core/io/AudioReceiver.h"
#include "core/io/AudioSource.h"
#include "core/io/LCRReceiver.h"
#include "core/io/LcrSource.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "ui/io/AudioReceiverFactory.h"
#include "ui/io/AudioSourceFactory.h"
#include "ui/io/LcrReceiver.h"
#include "ui/io/LcrSource.h"
#include "ui/io/RouteModel.h"

#include "tests/support/ui/ModelChecker.h"
#include <QSignalSpy>

using UserInterface::AbstractSocket;
using UserInterface::ReceiverSocket;
using UserInterface::SenderSocket;

namespace {

class BlockSocketGroupTest : public SocketFacadeFixture
{
protected:
    // Both use the socket factory of the base fixture, which is constructed before these members.
    UserInterface::AudioReceiverFactory receiverGroups{&factory};
    UserInterface::AudioSourceFactory sourceGroups{&factory};
};

TEST_F(BlockSocketGroupTest, GainStepMovesTheLeftFeedAndTheRightFollows)
{
    auto left = coreReceiver(1);
    auto right = coreReceiver(2);
    KestruneCore::AudioReceiver core(left, right);
    auto micLeft = coreSender(1);
    auto micRight = coreSender(2);
    // Different start values show that the right feed takes over the left one's gain. It ends at
    // 11 like the left, and is not moved from its own 14.
    micLeft->setGain(10.0f);
    micRight->setGain(14.0f);
    route(left, micLeft);
    route(right, micRight);

    UserInterface::AudioReceiver* group = receiverGroups.createAudioReceiver(&core, &owner);
    ASSERT_EQ(qobject_cast<UserInterface::LcrReceiver*>(group), nullptr);
    EXPECT_TRUE(group->isRouted());
    EXPECT_TRUE(group->hasGainProperty());
    QSignalSpy gain(group, &UserInterface::AudioReceiver::gainChanged);
    EXPECT_TRUE(group->updateInputGain(2.0f));
    EXPECT_FLOAT_EQ(micLeft->gain(), 11.0f);
    EXPECT_FLOAT_EQ(micRight->gain(), 11.0f);
    // A lower bound only, as the number of signals per step is not fixed here.
    EXPECT_GE(gain.count(), 1);
    EXPECT_EQ(group->sockets(), QList<AbstractSocket*>({group->leftSocket(), group->rightSocket()}));
}

TEST_F(BlockSocketGroupTest, GainStepWithoutALeftPreampChangesNothing)
{
    auto left = coreReceiver(1);
    auto right = coreReceiver(2);
    KestruneCore::AudioReceiver core(left, right);
    auto micRight = coreSender(2);
    micRight->setGain(14.0f);
    route(right, micRight);
    UserInterface::AudioReceiver* group = receiverGroups.createAudioReceiver(&core, &owner);
    // The step starts from the left feed. With nothing routed there it is refused, and the right
    // preamp keeps its 14.
    EXPECT_FALSE(group->updateInputGain(2.0f));
    EXPECT_FLOAT_EQ(micRight->gain(), 14.0f);
}

TEST_F(BlockSocketGroupTest, GroupWithoutCoreHasNullLegsAndDefaults)
{
    UserInterface::AudioReceiver* group = receiverGroups.createAudioReceiver(nullptr, &owner);
    // The factory hands out one shared null socket, so the legs can be compared by pointer.
    ReceiverSocket* null = factory.createNullReceiverSocket(&owner);
    EXPECT_EQ(group->leftSocket(), null);
    EXPECT_EQ(group->rightSocket(), null);
    // Names must match the declared properties exactly: an unknown one also reads as false and
    // would pass unnoticed.
    for (const char* flag : {"isRouted", "hasPhantomProperty", "hasPadProperty", "hasGainProperty",
                             "hasFrequencyProperty", "phantomEnabled", "padEnabled"})
        EXPECT_FALSE(group->property(flag).toBool()) << flag;
    EXPECT_EQ(group->gain(), 0.0f);
    EXPECT_EQ(group->frequency(), 20);
    EXPECT_FALSE(group->updateInputGain(1.0f));
}

TEST_F(BlockSocketGroupTest, ThreeLegGroupsOnlyWithALiveCentre)
{
    auto left = coreReceiver(1);
    auto right = coreReceiver(2);
    auto center = coreReceiver(3);
    KestruneCore::LCRReceiver lcr(left, right, center);
    UserInterface::AudioReceiver* group = receiverGroups.createAudioReceiver(&lcr, &owner);
    auto* three = qobject_cast<UserInterface::LcrReceiver*>(group);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->centerSocket()->number(), 3);
    EXPECT_EQ(three->sockets().size(), 3);

    // A three-leg input whose centre socket went with its card.
    RecordingAudioReceiver expired;
    expired.left = coreReceiver(5);
    expired.right = coreReceiver(6);
    expired.center = coreReceiver(7);
    // Emptied before the group is made, so the factory finds no centre and falls back to two legs,
    // 5 and 6.
    expired.center.reset();
    UserInterface::AudioReceiver* two = receiverGroups.createAudioReceiver(&expired, &owner);
    EXPECT_EQ(qobject_cast<UserInterface::LcrReceiver*>(two), nullptr);
    EXPECT_EQ(two->sockets().size(), 2);
    EXPECT_EQ(two->rightSocket()->number(), 6);
}

TEST_F(BlockSocketGroupTest, SourcesListTheirLegsLeftRightCentre)
{
    auto l = coreSender(1);
    auto c = coreSender(2);
    auto r = coreSender(3);
    // The core source takes left, centre, right, but the group lists left, right, centre. Swapping
    // the last two here would hide a mistake.
    Kestrune::Core::LcrSource lcr(l, c, r);
    UserInterface::AudioSource* source = sourceGroups.createAudioSource(&lcr, &owner);
    auto* three = qobject_cast<UserInterface::LcrSource*>(source);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->sockets(), QList<AbstractSocket*>({senderFacade(l), senderFacade(r), senderFacade(c)}));

    Kestrune::Core::AudioSource stereo(coreSender(4), coreSender(5));
    UserInterface::AudioSource* two = sourceGroups.createAudioSource(&stereo, &owner);
    EXPECT_EQ(qobject_cast<UserInterface::LcrSource*>(two), nullptr);
    EXPECT_EQ(two->leftSocket()->number(), 4);
    EXPECT_EQ(two->rightSocket()->number(), 5);
    EXPECT_EQ(two->parent(), &owner);
}

class RouteModelTest : public SocketFacadeFixture
{
};

TEST_F(RouteModelTest, ListsTheReceiversOfItsSenderOnceAStoreIsSet)
{
    auto coreOut = coreSender(1);
    auto coreOther = coreSender(2);
    auto a = coreReceiver(1);
    auto b = coreReceiver(2);
    auto c = coreReceiver(3);
    ReceiverSocket* ra = receiverFacade(a);
    ReceiverSocket* rb = receiverFacade(b);
    // Gives the third receiver a facade before the store is set, so that its later routing change
    // is heard.
    receiverFacade(c);
    SenderSocket* sender = senderFacade(coreOut);
    // Routed in reverse, b before a, yet the model lists a first: rows do not follow the order of
    // routing.
    route(b, coreOut);
    route(a, coreOut);

    UserInterface::RouteModel model;
    ModelChecker checker(&model);
    EXPECT_EQ(model.roleNames().value(257), "routeReceiver");
    model.setSenderSocket(sender);
    // A sender alone lists nothing, although two receivers are already routed to it.
    EXPECT_EQ(model.count(), 0);

    QSignalSpy count(&model, &UserInterface::RouteModel::countChanged);
    model.setSocketStore(&store);
    EXPECT_EQ(count.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.itemAt(0), ra);
    EXPECT_EQ(model.data(model.index(1, 0), 257).value<ReceiverSocket*>(), rb);
    // 257 is the only role with a name; the next number gives an invalid value.
    EXPECT_FALSE(model.data(model.index(1, 0), 258).isValid());
    EXPECT_EQ(model.itemAt(-1), nullptr);
    EXPECT_EQ(model.itemAt(2), nullptr);

    // Any receiver's routing change rebuilds, even one that has nothing to do with the sender.
    route(c, coreOther);
    // The signal comes although the list still has two rows, so it marks a rebuild and not a
    // different count.
    EXPECT_EQ(count.count(), 2);
    route(a, coreOther);
    EXPECT_EQ(count.count(), 3);
    EXPECT_EQ(model.count(), 1);

    // Receivers registered after the store was set are not listened to.
    auto late = coreReceiver(4);
    // Registered too late: its route to the sender neither rebuilds the list nor adds a row, so
    // the count stays at 1.
    receiverFacade(late);
    route(late, coreOut);
    EXPECT_EQ(count.count(), 3);
    EXPECT_EQ(model.count(), 1);
}

} // namespace
