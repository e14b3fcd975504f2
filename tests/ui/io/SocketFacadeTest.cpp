/*
 * Compares sender and receiver facades with the core sockets behind them, and checks the proxy
 * through which a receiver shows its current source. The tests change one side, read the other,
 * and count the signals in between. The counts matter as much as the values: a doubled connection,
 * or a setter that emits on top of the core's own signal, still gives the right value but a count
 * of 2. Tests of live values must keep the core shared_ptr in a local variable, and dropping it is
 * how the fallback values are reached.
 */
#include "tests/ui/io/SocketFacadeFixture.h"

#include "core/io/SignalGeneratorSenderSocket.h"
#include "tests/support/SignalLog.h"
#include "ui/io/SenderSocketProxy.h"

#include <QSignalSpy>

using Kestrune::Core::SocketMode;
using Kestrune::SocketType;
using UserInterface::AbstractSenderSocket;
using UserInterface::AbstractSocket;
using UserInterface::ReceiverSocket;
using UserInterface::SenderSocket;

namespace {

class SocketFacadeTest : public SocketFacadeFixture
{
};

TEST_F(SocketFacadeTest, ReceiverShowsItsCoreSocket)
{
    auto core = coreReceiver(12, SocketType::LocalAnalogOutput, SocketMode::Left);
    ReceiverSocket* receiver = receiverFacade(core);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->number(), 12);
    EXPECT_EQ(receiver->type(), UserInterface::SocketTypeClass::LocalAnalogOutput);
    EXPECT_EQ(receiver->property("socketType").toInt(), receiver->property("type").toInt());
    // The full name is the name, the number and a letter for the mode, so output 12 in Left mode
    // reads "Out 12 L" and changes to "Out 12 R" below.
    EXPECT_EQ(receiver->property("fullName").toString(), QStringLiteral("Out 12 L"));
    EXPECT_TRUE(receiver->enabled());

    QSignalSpy mode(receiver, &AbstractSocket::modeChanged);
    QSignalSpy modeText(receiver, &AbstractSocket::socketModeTextChanged);
    QSignalSpy fullName(receiver, &AbstractSocket::fullNameChanged);
    core->setSocketMode(SocketMode::Right);
    // The counts of 1 below cover the setter and this emit together, so a receiver setter that
    // also signalled would make them 2. One core mode change has to refresh the mode, its text and
    // the full name.
    emit core->modeChanged();
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(modeText.count(), 1);
    EXPECT_EQ(fullName.count(), 1);
    EXPECT_EQ(receiver->fullName(), QStringLiteral("Out 12 R"));

    QSignalSpy enabled(receiver, &ReceiverSocket::enabledChanged);
    // Writing by property name goes through Qt's meta-object system, the route a QML binding
    // takes. The value must land in the core, and the facade's signal must come back once.
    receiver->setProperty("enabled", false);
    EXPECT_FALSE(core->enabled());
    EXPECT_EQ(enabled.count(), 1);
}

TEST_F(SocketFacadeTest, SenderReadsAndWritesItsPreamp)
{
    auto core = coreSender(3, SocketType::LocalAnalogInput);
    SenderSocket* sender = senderFacade(core);
    // The trailing space is expected: the default Mono mode adds no letter after the separator,
    // leaving "Mic", "3" and an empty mode text.
    EXPECT_EQ(sender->fullName(), QStringLiteral("Mic 3 "));
    EXPECT_TRUE(sender->hasGainProperty());
    EXPECT_TRUE(sender->property("hasPhantomPowerProperty").toBool());
    EXPECT_FALSE(sender->hasFrequencyProperty());
    EXPECT_EQ(sender->socketControlMode(), UserInterface::Port::Full);

    QSignalSpy gain(sender, &AbstractSenderSocket::gainChanged);
    QSignalSpy phantom(sender, &AbstractSenderSocket::phantomPowerChanged);
    sender->setProperty("gain", 24.0f);
    sender->setProperty("phantomPower", true);
    EXPECT_FLOAT_EQ(core->gain(), 24.0f);
    EXPECT_TRUE(core->phantomPower());
    // One signal per write shows that the facade relies on the core's change signal and does not
    // add one of its own.
    EXPECT_EQ(gain.count(), 1);
    EXPECT_EQ(phantom.count(), 1);
    EXPECT_FLOAT_EQ(sender->property("gain").toFloat(), 24.0f);

    QSignalSpy safe(sender, &AbstractSenderSocket::safeEnabledChanged);
    sender->enableSafe(true);
    EXPECT_TRUE(core->safeEnabled());
    EXPECT_EQ(safe.count(), 1);
}

TEST_F(SocketFacadeTest, InternalAndGeneratorSendersUseTheirOwnNames)
{
    auto generator = std::make_shared<KestruneCore::SignalGeneratorSenderSocket>(
        &sockets.state, sockets.audio, Kestrune::Core::SignalGeneratorType::Tone,
        Common::OscAddress("/io/generator/tone"), nullptr, std::make_shared<KestruneCore::Meter>(77));
    SenderSocket* sender = factory.createSenderSocketFor(std::weak_ptr<KestruneCore::ISenderSocket>(generator), &owner);
    // The name is compared with what the generator itself reports, so the wording can change in
    // the core without touching this test. The next check keeps two empty names from passing as
    // equal.
    EXPECT_EQ(sender->name(), generator->name());
    EXPECT_FALSE(sender->name().isEmpty());
    EXPECT_EQ(sender->type(), UserInterface::SocketTypeClass::SignalGenerator);

    // MicLineInput reads as "Mic", the same name LocalAnalogInput gives above. The number 4
    // belongs to the full name and is not part of name().
    auto mic = coreSender(4, SocketType::MicLineInput);
    EXPECT_EQ(senderFacade(mic)->name(), QStringLiteral("Mic"));
}

// A facade belongs to its QObject parent and may outlive its core socket. Getters must then fall
// back to fixed values and setters must do nothing, because there is no core to lock.
TEST_F(SocketFacadeTest, GoneCoreSocketsReadDefaultsAndIgnoreWrites)
{
    auto coreIn = coreReceiver(5);
    auto coreOut = coreSender(6);
    // The route is made while both cores are alive, so the checks also cover a receiver that had a
    // source before it lost its core.
    route(coreIn, coreOut);
    ReceiverSocket* receiver = receiverFacade(coreIn);
    SenderSocket* sender = senderFacade(coreOut);
    coreIn.reset();
    coreOut.reset();

    EXPECT_FALSE(receiver->enabled());
    EXPECT_FALSE(receiver->isRouted());
    EXPECT_EQ(receiver->type(), UserInterface::SocketTypeClass::None);
    EXPECT_EQ(receiver->number(), 0);
    // The two kinds fall back differently: a receiver without a core reads "Unknown" and type
    // None, a sender an empty name and type Internal.
    EXPECT_EQ(receiver->name(), QStringLiteral("Unknown"));
    receiver->setEnabled(true);
    receiver->enableSafe(true);
    // Here both ends are gone, so the call has neither a receiver to route nor a sender to route
    // from.
    receiver->setAudioSource(sender);
    EXPECT_FALSE(receiver->enabled());
    EXPECT_FALSE(receiver->safeEnabled());

    EXPECT_EQ(sender->name(), QString());
    EXPECT_EQ(sender->type(), UserInterface::SocketTypeClass::Internal);
    EXPECT_EQ(sender->gain(), 0.0f);
    EXPECT_EQ(sender->trim(), 0.0f);
    EXPECT_EQ(sender->frequency(), 0);
    // The flags are read by property name so one loop can cover them, and streaming the name tells
    // which of them failed.
    for (const char* flag : {"enabled", "phantomPower", "pad", "socketSwitchedToMic", "safeEnabled", "hasGainProperty",
                             "hasTrimProperty", "hasPhantomPowerProperty", "hasPadProperty",
                             "hasMicLineInSwitchProperty", "hasFrequencyProperty", "isRouted"})
        EXPECT_FALSE(sender->property(flag).toBool()) << flag;
    // Full is also what a live microphone sender reports above, so this value does not tell a gone
    // socket from a live one.
    EXPECT_EQ(sender->socketControlMode(), UserInterface::Port::Full);
    EXPECT_EQ(sender->receiverSocketCount(), 0);
    EXPECT_EQ(sender->receiverSocket(), nullptr);
    sender->setGain(12.0f);
    EXPECT_EQ(sender->gain(), 0.0f);
}

TEST_F(SocketFacadeTest, UnroutingWithNullAnnouncesOnceWithTheProxyAlreadyEmpty)
{
    auto coreIn = coreReceiver(1);
    auto coreOut = coreSender(2);
    ReceiverSocket* receiver = receiverFacade(coreIn);
    SenderSocket* sender = senderFacade(coreOut);
    receiver->setAudioSource(sender);
    ASSERT_TRUE(receiver->isRouted());
    // senderSocket() returns the receiver's proxy and not the `sender` facade, so the two are
    // matched through the core socket they share.
    EXPECT_EQ(receiver->senderSocket()->coreSocket().lock(), coreOut);

    // The spies are created after the routing above, so they count the signals of the unrouting
    // alone.
    QSignalSpy routed(receiver, &ReceiverSocket::isRoutedChanged);
    QSignalSpy source(receiver, &ReceiverSocket::audioSourceChanged);
    bool proxyEmptyWhenAnnounced = false;
    // Reads the proxy from inside the signal to pin the order: the proxy has to be emptied before
    // audioSourceChanged is emitted, or a listener would still read the old sender. The flag
    // starts as false, so the test also fails if the signal does not come.
    QObject::connect(receiver, &ReceiverSocket::audioSourceChanged, [&] {
        proxyEmptyWhenAnnounced = receiver->senderSocket()->coreSocket().expired()
                                  && receiver->senderSocket()->name().isEmpty();
    });
    receiver->setAudioSource(nullptr);
    EXPECT_FALSE(receiver->isRouted());
    EXPECT_EQ(routed.count(), 1);
    EXPECT_EQ(source.count(), 1);
    EXPECT_TRUE(proxyEmptyWhenAnnounced);
    // The unrouting must reach the core receiver too, not just the facade's view of it.
    EXPECT_TRUE(coreIn->routedSocket().expired());
}

// Routing is decided by the core sender behind the argument, not by the facade's address. That
// lets a plain facade and a proxy for the same sender both match.
TEST_F(SocketFacadeTest, IsRoutedToComparesCoreSenders)
{
    auto coreIn = coreReceiver(1);
    auto coreA = coreSender(2);
    auto coreB = coreSender(3);
    ReceiverSocket* receiver = receiverFacade(coreIn);
    auto coreOther = coreReceiver(4);
    ReceiverSocket* other = receiverFacade(coreOther);
    SenderSocket* a = senderFacade(coreA);
    SenderSocket* b = senderFacade(coreB);

    // An unrouted receiver has an empty source, and a null argument must not count as equal to it.
    EXPECT_FALSE(receiver->isRoutedTo(nullptr));
    EXPECT_FALSE(receiver->isRoutedTo(a));
    EXPECT_FALSE(receiver->isRoutedTo(b));

    route(coreIn, coreA);
    EXPECT_TRUE(receiver->isRoutedTo(a));
    EXPECT_FALSE(receiver->isRoutedTo(b));
    // The proxy is a different object from `a`, yet it stands for the same core sender and
    // therefore matches.
    EXPECT_TRUE(receiver->isRoutedTo(receiver->senderSocket()));
    // A proxy standing for another sender is not this receiver's source.
    route(coreOther, coreB);
    EXPECT_FALSE(receiver->isRoutedTo(other->senderSocket()));
    EXPECT_TRUE(other->isRoutedTo(other->senderSocket()));
}

// The receivers are registered as 1, 2, 3, 4 but routed as 3, 1, 4. The sender must list 1, 3, 4,
// which shows that the order follows registration and not the time of routing.
TEST_F(SocketFacadeTest, SenderListsItsReceiversInRegistrationOrder)
{
    auto coreOut = coreSender(1);
    SenderSocket* sender = senderFacade(coreOut);
    // Holds the core receivers for the whole test; without it they would die at the end of each
    // loop pass and the facades would have nothing to show.
    std::vector<std::shared_ptr<KestruneCore::ReceiverSocket>> cores;
    QList<ReceiverSocket*> receivers;
    for (unsigned short n = 1; n <= 4; ++n) {
        cores.push_back(coreReceiver(n));
        receivers << receiverFacade(cores.back());
    }
    QSignalSpy routes(sender, &AbstractSenderSocket::socketRoutesChanged);
    route(cores[2], coreOut);
    route(cores[0], coreOut);
    route(cores[3], coreOut);
    EXPECT_EQ(routes.count(), 3);
    EXPECT_TRUE(sender->isRouted());
    EXPECT_EQ(sender->receiverSocketCount(), 3);
    EXPECT_EQ(sender->property("receiverSocketCount").toInt(), 3);
    EXPECT_EQ(sender->receiverSocketAt(0), receivers[0]);
    EXPECT_EQ(sender->receiverSocketAt(1), receivers[2]);
    EXPECT_EQ(sender->receiverSocketAt(2), receivers[3]);
    // Valid positions are 0 to 2 for three routed receivers, so -1 and 3 lie just outside and give
    // null.
    EXPECT_EQ(sender->receiverSocketAt(-1), nullptr);
    EXPECT_EQ(sender->receiverSocketAt(3), nullptr);
    // The single-receiver getter gives the first entry of the same list: receiver 1, although
    // receiver 3 was routed first.
    EXPECT_EQ(sender->receiverSocket(), receivers[0]);

    // Clearing from the sender's side must also be visible on a receiver that was routed to it.
    sender->clearAllRoutings();
    EXPECT_FALSE(sender->isRouted());
    EXPECT_EQ(sender->receiverSocketCount(), 0);
    EXPECT_FALSE(receivers[2]->isRouted());
}

TEST_F(SocketFacadeTest, ReceiverMadeAfterItsRouteShowsThatSender)
{
    auto coreIn = coreReceiver(1);
    auto coreOut = coreSender(2);
    coreOut->setGain(30.0f);
    // The route exists before the facade does, so there is no later change signal to bring it in.
    // The facade has to read the current source when it is made and point its proxy at it.
    route(coreIn, coreOut);
    ReceiverSocket* receiver = receiverFacade(coreIn);
    EXPECT_TRUE(receiver->isRouted());
    EXPECT_EQ(receiver->senderSocket()->coreSocket().lock(), coreOut);
    EXPECT_FLOAT_EQ(receiver->senderSocket()->gain(), 30.0f);

    // The temporary core dies at the end of this statement, so the proxy is checked with no source
    // ever set and the receiver's own core gone.
    ReceiverSocket* unrouted = receiverFacade(coreReceiver(3));
    EXPECT_TRUE(unrouted->senderSocket()->coreSocket().expired());
    EXPECT_EQ(unrouted->senderSocket()->type(), UserInterface::SocketTypeClass::Internal);
}

class SenderProxyTest : public SocketFacadeFixture
{
protected:
    // Drops the two text signals that follow from a name or mode change, so that the lists
    // compared hold the directly forwarded signals and do not depend on when the texts are
    // refreshed.
    static QStringList withoutDerivedTexts(QStringList names)
    {
        names.removeAll(QStringLiteral("fullNameChanged"));
        names.removeAll(QStringLiteral("socketModeTextChanged"));
        return names;
    }
};

TEST_F(SenderProxyTest, RetargetingToTheSameSenderOrFromNothingToNothingIsSilent)
{
    auto coreOut = coreSender(1);
    UserInterface::SenderSocketProxy proxy(&store);
    SignalLog log(&proxy);
    // A new proxy has no target yet, so setting an empty one changes nothing and must not signal.
    proxy.setTarget(std::weak_ptr<KestruneCore::ISenderSocket>());
    EXPECT_TRUE(log.names.isEmpty());

    proxy.setTarget(coreOut);
    // The first real target does announce changes; they are cleared so the log shows just what the
    // repeated call adds.
    log.names.clear();
    proxy.setTarget(coreOut);
    EXPECT_TRUE(log.names.isEmpty());
    // The forwarding stays as it was: one change, one signal.
    QSignalSpy gain(&proxy, &AbstractSenderSocket::gainChanged);
    coreOut->setGain(12.0f);
    EXPECT_EQ(gain.count(), 1);
}

// The sender stays alive here; the proxy loses it by being given an empty target. The list
// comparison fixes both the order and the number of signals, so adding, removing or moving an emit
// in the proxy means changing the list too.
TEST_F(SenderProxyTest, LosingTheTargetAnnouncesEveryPropertyOnceInOrder)
{
    auto coreOut = coreSender(1);
    UserInterface::SenderSocketProxy proxy(&store);
    proxy.setTarget(coreOut);
    SignalLog log(&proxy);
    proxy.setTarget(std::weak_ptr<KestruneCore::ISenderSocket>());
    EXPECT_EQ(withoutDerivedTexts(log.names),
              QStringList({"nameChanged", "enabledChanged", "modeChanged", "socketControlModeChanged", "gainChanged",
                           "phantomPowerChanged", "trimChanged", "padEnabledChanged", "socketSwitchedToMicChanged",
                           "frequencyChanged", "typeChanged", "hasPropertyChanged", "safeEnabledChanged",
                           "deviceTypeChanged", "portTypeChanged", "portNumberChanged", "socketRoutesChanged"}));
    EXPECT_EQ(proxy.name(), QString());
    EXPECT_EQ(proxy.type(), UserInterface::SocketTypeClass::Internal);
    EXPECT_FALSE(proxy.isRouted());

    // The old sender still exists and still changes, so silence here shows that its connections
    // were cut and not merely that it is gone.
    log.names.clear();
    coreOut->setGain(20.0f);
    coreOut->setPhantomPower(true);
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(SenderProxyTest, FollowsTheNewTargetOnly)
{
    auto coreA = coreSender(1);
    auto coreB = coreSender(2);
    coreB->setGain(15.0f);
    UserInterface::SenderSocketProxy proxy(&store);
    // The proxy offers a usable meter even before it has a target, reading 0, so callers need no
    // null check.
    EXPECT_EQ(proxy.meter()->value(), 0);
    proxy.setTarget(coreA);
    proxy.setTarget(coreB);

    QSignalSpy gain(&proxy, &AbstractSenderSocket::gainChanged);
    // A is still alive after the switch to B. Its change must go unheard, while the same change on
    // B is counted once.
    coreA->setGain(5.0f);
    EXPECT_EQ(gain.count(), 0);
    coreB->setGain(18.0f);
    EXPECT_EQ(gain.count(), 1);
    EXPECT_FLOAT_EQ(proxy.gain(), 18.0f);

    // The meter has to move with the target as well: 210 set on B's meter is shown, and 240 set
    // afterwards on A's meter leaves the reading at 210.
    coreB->meter().lock()->setValueAndPeak(210, 220);
    EXPECT_EQ(proxy.meter()->value(), 210);
    coreA->meter().lock()->setValueAndPeak(240, 240);
    EXPECT_EQ(proxy.meter()->value(), 210);
}

// The proxy and the sender facade are two views of one core sender. A write through either ends in
// the core, whose signal then reaches both, so each spy counts 1 and the facade reads 33 without
// being written to.
TEST_F(SenderProxyTest, WritesThroughTheProxyReachTheRoutedSender)
{
    auto coreIn = coreReceiver(1);
    auto coreOut = coreSender(2);
    ReceiverSocket* receiver = receiverFacade(coreIn);
    SenderSocket* sender = senderFacade(coreOut);
    receiver->setAudioSource(sender);

    QSignalSpy proxyGain(receiver->senderSocket(), &AbstractSenderSocket::gainChanged);
    QSignalSpy senderGain(sender, &AbstractSenderSocket::gainChanged);
    receiver->senderSocket()->setProperty("gain", 33.0f);
    EXPECT_FLOAT_EQ(coreOut->gain(), 33.0f);
    EXPECT_EQ(proxyGain.count(), 1);
    EXPECT_EQ(senderGain.count(), 1);
    EXPECT_FLOAT_EQ(sender->gain(), 33.0f);
}

} // namespace
