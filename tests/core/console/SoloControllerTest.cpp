/*
 * Drives a SoloController over real sockets and checks which sender each no-solo leg follows once
 * an alternate source is set, changed, replaced or removed. The fixture wires the receivers of two
 * solo channels but registers only the first, so the second shows what an unregistered channel
 * gets. Setting a source only hands it over; a test then has to call
 * loadAlternateSourceForSnapshot() or change one of the source's sockets before the legs move.
 * Signal spies are attached after that setup, so they count later changes alone.
 */
#include "core/console/SoloController.h"

#include "core/console/SoloChannel.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingAudioSource.h"
#include "tests/support/TestSockets.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using Kestrune::Core::ChannelMode;
using Kestrune::Core::SocketMode;
using namespace KestruneCore;

namespace {

// The no-solo receivers of both solo channels, on real receiver sockets, and an LCR master
// output on real sender sockets.
class SoloControllerTest : public ::testing::Test
{
protected:
    // The audio part is what the solo channel sees. The shared pointers are the test's own handles
    // on the same three sockets, so a leg can be inspected without going through the channel.
    struct Receiver
    {
        RecordingAudioReceiver audio;
        std::shared_ptr<ReceiverSocket> left, right, center;
    };

    // The solo channels already exist when this body runs, because member initialisers come first.
    // They hold the address of receivers whose legs are filled in here, so wiring must be finished
    // before anything is routed. Only solo1 is registered.
    SoloControllerTest()
    {
        wire(noSolo1, "1");
        wire(noSolo2, "2");
        master.left = sockets.sender("ML", 1, 1);
        master.right = sockets.sender("MR", 2, 2);
        master.center = sockets.sender("MC", 3, 3);
        master.left->setSocketMode(SocketMode::Left);
        master.right->setSocketMode(SocketMode::Right);
        master.center->setSocketMode(SocketMode::Center);
        controller.registerSoloChannel(solo1);
    }

    // Both receivers get the same socket numbers and differ only in the name suffix, for example
    // L1 and L2. Tests therefore compare socket pointers, not numbers.
    void wire(Receiver& receiver, const QString& n)
    {
        receiver.left = sockets.receiver("L" + n, 10, 1);
        receiver.right = sockets.receiver("R" + n, 11, 2);
        receiver.center = sockets.receiver("C" + n, 12, 3);
        receiver.audio.left = receiver.left;
        receiver.audio.right = receiver.right;
        receiver.audio.center = receiver.center;
    }

    // Channel 1 gets 99 + 1 = 100 and SoloBus1, channel 2 gets 101 and SoloBus2. Any number other
    // than 1 would select SoloBus2.
    SoloChannel* soloChannel(unsigned short number, IAudioReceiver* noSolo)
    {
        return new SoloChannel(&sockets.state, static_cast<unsigned short>(99 + number), number, nullptr, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, noSolo,
                               number == 1 ? SoloBusType::SoloBus1 : SoloBusType::SoloBus2, {}, nullptr, &owner);
    }

    // Gives the sender a leg is routed to, or null when it has none or the sender is gone. The
    // lock ends with the call, so the result serves for comparing identity and does not keep the
    // sender alive.
    static ISenderSocket* sourceOf(const std::shared_ptr<ReceiverSocket>& leg) { return leg->routedSocket().lock().get(); }

    // Declaration order matters here: soloChannel() uses the console state, the owner and the
    // receivers, so these must be constructed before solo1 and solo2. The controller comes last
    // and is destroyed first, while the source and channels it was given still exist.
    TestSockets sockets;
    QObject owner;
    Receiver noSolo1;
    Receiver noSolo2;
    SoloChannel* solo1 = soloChannel(1, &noSolo1.audio);
    SoloChannel* solo2 = soloChannel(2, &noSolo2.audio);
    RecordingLcrAudioSource master;
    SoloController controller;
};

TEST_F(SoloControllerTest, AStereoSourceRoutesLeftAndRightButNoCentreIntoSoloOneOnly)
{
    master.center->setEnabled(false);
    controller.setDefaultAlternateSource(&master);
    // A new source is routed on the next change or snapshot load, not at once.
    EXPECT_EQ(sourceOf(noSolo1.left), nullptr);

    controller.loadAlternateSourceForSnapshot();
    EXPECT_EQ(sourceOf(noSolo1.left), master.left.get());
    EXPECT_EQ(sourceOf(noSolo1.right), master.right.get());
    EXPECT_EQ(sourceOf(noSolo1.center), nullptr);
    // The mode stays Stereo as long as left and right keep their own modes; the registration test
    // below gets the same answer without touching the centre.
    EXPECT_EQ(controller.altSourceStereoMode(), ChannelMode::Stereo);

    // These legs belong to solo2, which was never registered.
    for (const auto& leg : {noSolo2.left, noSolo2.right, noSolo2.center})
        EXPECT_EQ(sourceOf(leg), nullptr);
}

TEST_F(SoloControllerTest, AnEnabledCentreIsRoutedInItsModeAndSocketChangesReRouteAtOnce)
{
    master.center->setEnabled(true);
    controller.setDefaultAlternateSource(&master);
    controller.loadAlternateSourceForSnapshot();
    EXPECT_EQ(sourceOf(noSolo1.center), master.center.get());
    // The receiving leg takes over the mode of the sender it is routed to.
    EXPECT_EQ(noSolo1.center->mode(), SocketMode::Center);

    QSignalSpy changes(&controller, &ISoloController::altSourceSocketModeChanged);
    // No load call is needed here: the change itself re-routes. With the right socket on Mono the
    // right leg is dropped, the left leg stays, and the reported mode falls to Mono.
    master.right->setSocketMode(SocketMode::Mono);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(sourceOf(noSolo1.left), master.left.get());
    EXPECT_EQ(sourceOf(noSolo1.right), nullptr);
    EXPECT_EQ(controller.altSourceStereoMode(), ChannelMode::Mono);

    master.center->setEnabled(false);
    // Switching the centre off is announced by the same signal as a mode change, so the count goes
    // from 1 to 2.
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(sourceOf(noSolo1.center), nullptr);
}

TEST_F(SoloControllerTest, RegistrationIsOncePerChannelAndNullIsIgnored)
{
    // The fixture has already registered solo1, so this is the second attempt.
    controller.registerSoloChannel(solo1);
    controller.registerSoloChannel(nullptr);
    controller.setDefaultAlternateSource(&master);

    QSignalSpy routes(noSolo1.left.get(), &IReceiverSocket::socketRoutingChanged);
    controller.loadAlternateSourceForSnapshot();
    // One announcement for the left leg shows that the repeated registration did not lead to a
    // second routing.
    EXPECT_EQ(routes.count(), 1);
    EXPECT_EQ(controller.altSourceStereoMode(), ChannelMode::Stereo);
}

TEST_F(SoloControllerTest, WithoutASourceEveryLegIsUnroutedAndTheOldSourceIsNoLongerWatched)
{
    // Mono is also the answer while there is no source.
    EXPECT_EQ(controller.altSourceStereoMode(), ChannelMode::Mono);
    controller.setDefaultAlternateSource(&master);
    controller.loadAlternateSourceForSnapshot();
    ASSERT_EQ(sourceOf(noSolo1.center), master.center.get());

    QSignalSpy changes(&controller, &ISoloController::altSourceSocketModeChanged);
    controller.setDefaultAlternateSource(&master);
    controller.setDefaultAlternateSource(nullptr);
    // Neither setting the same source again nor removing it raises the signal; it stands for
    // changes in the sockets of the current source.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(controller.altSourceStereoMode(), ChannelMode::Mono);

    // The mode query above already follows the missing source, whereas the legs are cleared by
    // this load.
    controller.loadAlternateSourceForSnapshot();
    for (const auto& leg : {noSolo1.left, noSolo1.right, noSolo1.center})
        EXPECT_EQ(sourceOf(leg), nullptr);

    // The centre was enabled, so both calls are real changes, as is the mode change after them. A
    // connection left over from the old source would be counted.
    master.center->setEnabled(false);
    master.center->setEnabled(true);
    master.right->setSocketMode(SocketMode::Mono);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SoloControllerTest, AReplacedLcrSourceNoLongerReRoutes)
{
    controller.setDefaultAlternateSource(&master);
    RecordingAudioSource mono;
    // Only the left sender exists. The right leg must then end up unrouted instead of keeping a
    // sender of the earlier source.
    mono.left = sockets.sender("NL", 20, 20);
    controller.setDefaultAlternateSource(&mono);
    controller.loadAlternateSourceForSnapshot();
    EXPECT_EQ(sourceOf(noSolo1.left), mono.left.get());
    EXPECT_EQ(sourceOf(noSolo1.right), nullptr);
    EXPECT_EQ(sourceOf(noSolo1.center), nullptr);

    QSignalSpy changes(&controller, &ISoloController::altSourceSocketModeChanged);
    master.center->setEnabled(false);
    master.center->setEnabled(true);
    master.center->setSocketMode(SocketMode::Mono);
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
