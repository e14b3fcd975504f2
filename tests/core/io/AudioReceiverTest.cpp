/*
 * Checks how a stereo or three-socket receiver spreads reads, setters, width changes and copies
 * over the sockets it holds, and how the factory builds and hands out such receivers. Real
 * internal sockets are subclassed so that calls made on them land in a shared text log, while the
 * recording audio controller notes what goes on to the audio side. Tests route senders into the
 * sockets, clear the logs after that set-up, act on the receiver and compare the exact entries, so
 * the order of calls is part of what is checked. Routes are held weakly, which is why the fixture
 * keeps its senders alive itself.
 */
#include "core/io/AudioReceiver.h"
#include "core/io/AudioReceiverFactory.h"
#include "core/io/ICard.h"
#include "core/io/InternalReceiverSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/io/LCRReceiver.h"
#include "core/io/SenderSocket.h"
#include "core/io/SignalGeneratorSenderSocket.h"
#include "tests/support/LocalSocketFactoryFixture.h"

#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

using Common::OscAddress;
using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

// A real internal receiver that notes each call a receiver makes on it, by its name.
class LoggingReceiverSocket : public InternalReceiverSocket
{
public:
    // The log is held by reference, so it must outlive the socket. Virtual calls made while the
    // base class is being constructed do not reach the overrides below, so construction itself
    // adds no entries.
    LoggingReceiverSocket(const QString& name, QStringList& log, IConsoleState* state,
                          const std::shared_ptr<Kestrune::IAudioSocketController>& audio,
                          const std::shared_ptr<ISocketRouteController>& routes, IInternalSocketInfo* info,
                          SocketMode mode)
        : InternalReceiverSocket(state, audio, routes, InternalSocketType::ChannelInput,
                                 OscAddress("/channel/1/input/" + name), info, nullptr, mode, DataLoadScope::Recalled)
        , m_log(log)
    {
        setObjectName(name);
    }

    // The entry is written before the base call, so anything the base call logs in turn appears
    // after its cause.
    void setEnabled(bool enabled) override
    {
        m_log << objectName() + (enabled ? " enabled" : " disabled");
        InternalReceiverSocket::setEnabled(enabled);
    }
    void setSocketMode(SocketMode mode) override
    {
        // Modes are logged as numbers; the expectations below read 0 for mono, 1 for left and 2
        // for right.
        m_log << objectName() + " mode " + QString::number(int(mode));
        InternalReceiverSocket::setSocketMode(mode);
    }
    void setAudioSource(const std::weak_ptr<ISenderSocket>& source) override
    {
        // Locking tells a live sender from an empty or expired pointer. Unrouting therefore logs
        // "none", as in "right source none", and the sender's object name is read only when there
        // is a sender.
        const auto sender = source.lock();
        m_log << objectName() + " source " + (sender ? sender->objectName() : QStringLiteral("none"));
        InternalReceiverSocket::setAudioSource(source);
    }
    void copy(const ICopyableReceiverSocket& source, const SocketCopyScope& scope) override
    {
        m_log << objectName() + " copy";
        InternalReceiverSocket::copy(source, scope);
    }

private:
    QStringList& m_log;
};

// Gives each test three logging sockets and the means to build senders for them. The sockets are
// plain members, so a test may pass them to a receiver and still inspect them directly afterwards.
class AudioReceiverTest : public ::testing::Test
{
protected:
    std::shared_ptr<LoggingReceiverSocket> socket(const QString& name, SocketMode mode)
    {
        return std::make_shared<LoggingReceiverSocket>(name, log, &state, audio, routes, &info, mode);
    }
    // Builds a microphone sender and stores it in senders, because a socket's route does not keep
    // its sender alive. The gain is set before the sender is returned, so routing it later shows
    // the receiver a value that is already in place.
    std::shared_ptr<SenderSocket> mic(const QString& name, unsigned int hardwareId, float gain)
    {
        auto sender = std::make_shared<SenderSocket>(&state, audio, OscAddress("/io/local/input/" + name), hardwareId,
                                                     SocketType::MicLineInput, 1, nullptr, SocketMode::Mono,
                                                     DataLoadScope::Recalled);
        sender->setObjectName(name);
        sender->setGain(gain);
        senders.push_back(sender);
        return sender;
    }
    // Builds the one kind of sender here that has a frequency. It joins senders like a microphone
    // does, so the most recent one can be reached as senders.back().
    std::shared_ptr<SignalGeneratorSenderSocket> tone(int frequency)
    {
        auto sender = std::make_shared<SignalGeneratorSenderSocket>(
            &state, audio, SignalGeneratorType::Tone, OscAddress("/io/oscillator/input/8/signal"), &toneInfo, nullptr);
        sender->setObjectName("tone");
        sender->setFrequency(frequency);
        senders.push_back(sender);
        return sender;
    }
    // Every receiver signal in emission order.
    void watch(IAudioReceiver& receiver)
    {
        // The signals are listed as member pointers with a short name each, so one loop can
        // connect them all. The receiver is also the connection's context object, which ends the
        // connections when it is destroyed. Each lambda owns its own copy of the name.
        const std::pair<void (IAudioReceiver::*)(), const char*> relays[] = {
            {&IAudioReceiver::isRoutedChanged, "isRouted"},       {&IAudioReceiver::hasPropertyChanged, "hasProperty"},
            {&IAudioReceiver::gainChanged, "gain"},               {&IAudioReceiver::padEnabledChanged, "pad"},
            {&IAudioReceiver::phantomEnabledChanged, "phantom"}, {&IAudioReceiver::frequencyChanged, "frequency"}};
        for (const auto& [signal, name] : relays)
            QObject::connect(&receiver, signal, &receiver, [this, name = QString(name)] { emitted << name; });
    }

    // Declaration order matters from here on: the socket members at the end are built by calling
    // socket(), which uses the log, state, audio, routes and info. Those must already exist by
    // then, and they are destroyed after the sockets.
    QStringList log;
    QStringList emitted;
    FakeConsoleState state;
    std::shared_ptr<RecordingAudioSocketController> audio = std::make_shared<RecordingAudioSocketController>();
    std::shared_ptr<RecordingSocketRouteController> routes = std::make_shared<RecordingSocketRouteController>();
    InternalSocketInfo info{1, QStringLiteral("Ch 1"), 1, nullptr};
    InternalSocketInfo toneInfo{8, QString(), 9, nullptr};
    // Strong references that keep routed senders alive; clearing this vector is how a test makes a
    // sender vanish while it is still routed.
    std::vector<std::shared_ptr<ISenderSocket>> senders;
    std::shared_ptr<LoggingReceiverSocket> left = socket("left", SocketMode::Left);
    std::shared_ptr<LoggingReceiverSocket> right = socket("right", SocketMode::Right);
    std::shared_ptr<LoggingReceiverSocket> center = socket("center", SocketMode::Center);
};

TEST_F(AudioReceiverTest, NothingRoutedReadsAsDefaultsAndTakesNoValue)
{
    AudioReceiver stereo(left, right);
    LCRReceiver lcr(socket("l", SocketMode::Left), socket("r", SocketMode::Right), center);
    // Both receiver kinds are driven through the common interface, so the same defaults are
    // required of two and of three sockets: no property present, gain 0 and frequency 20.
    for (IAudioReceiver* receiver : {static_cast<IAudioReceiver*>(&stereo), static_cast<IAudioReceiver*>(&lcr)}) {
        EXPECT_FALSE(receiver->isRouted());
        EXPECT_FALSE(receiver->hasPhantomProperty());
        EXPECT_FALSE(receiver->hasPadProperty());
        EXPECT_FALSE(receiver->hasGainProperty());
        EXPECT_FALSE(receiver->hasFrequencyProperty());
        EXPECT_FALSE(receiver->phantomPower());
        EXPECT_FALSE(receiver->padEnabled());
        EXPECT_EQ(receiver->gain(), 0.0f);
        EXPECT_EQ(receiver->frequency(), 20);
        // With no sender to pass them to, these values must be dropped rather than stored for a
        // later route. The empty call list below shows that nothing reached the audio controller.
        receiver->setGain(30.0f);
        receiver->setPhantomPower(true);
        receiver->setPadEnabled(true);
        receiver->setFreguency(400);
    }
    EXPECT_TRUE(audio->calls.isEmpty());

    // A sender that is gone counts as not routed.
    left->setAudioSource(mic("gone", 1, 10.0f));
    EXPECT_TRUE(stereo.isRouted());
    senders.clear();
    EXPECT_FALSE(stereo.isRouted());
    EXPECT_EQ(stereo.gain(), 0.0f);
}

TEST_F(AudioReceiverTest, ValuesComeFromTheFirstRoutedSocketCentreFirst)
{
    AudioReceiver stereo(left, right);
    const auto rightMic = mic("rightMic", 2, 20.0f);
    // With the left socket empty, the read falls through to the right one and gives 20. Once the
    // left has a sender it comes first, and the same read gives 30.
    right->setAudioSource(rightMic);
    EXPECT_TRUE(stereo.isRouted());
    EXPECT_FLOAT_EQ(stereo.gain(), 20.0f);
    left->setAudioSource(mic("leftMic", 1, 30.0f));
    EXPECT_FLOAT_EQ(stereo.gain(), 30.0f);

    // Presence: any routed sender with the property.
    left->setAudioSource(tone(440));
    EXPECT_TRUE(stereo.hasFrequencyProperty());
    EXPECT_TRUE(stereo.hasGainProperty());
    EXPECT_TRUE(stereo.hasPhantomProperty());
    EXPECT_FALSE(stereo.hasPadProperty());
    EXPECT_EQ(stereo.frequency(), 440);

    LCRReceiver lcr(socket("l", SocketMode::Left), socket("r", SocketMode::Right), center, nullptr);
    // The first read finds no centre sender and takes the left one's 10, not the right one's 20.
    // Routing the centre then moves the answer to 40, although left and right are unchanged.
    lcr.leftSocket().lock()->setAudioSource(mic("l", 3, 10.0f));
    lcr.rightSocket().lock()->setAudioSource(rightMic);
    EXPECT_FLOAT_EQ(lcr.gain(), 10.0f);
    center->setAudioSource(mic("c", 4, 40.0f));
    EXPECT_FLOAT_EQ(lcr.gain(), 40.0f);
}

TEST_F(AudioReceiverTest, SettersReachEveryRoutedSenderInVisitingOrder)
{
    LCRReceiver lcr(left, right, center);
    left->setAudioSource(mic("a", 1, 10.0f));
    center->setAudioSource(mic("b", 2, 10.0f));
    // Drops whatever building and routing the microphones recorded, so the list below holds the
    // setters' calls alone.
    audio->calls.clear();

    lcr.setGain(25.0f);
    lcr.setPhantomPower(true);
    // The first number is the sender's hardware id. Id 2 sits on the centre socket and id 1 on the
    // left, so each setter visits the centre first and finishes its round before the next setter
    // starts. The empty right socket is skipped.
    EXPECT_EQ(audio->calls, (QStringList{"gain(2, 12, 25)", "gain(1, 12, 25)", "phantom(2, 12, true)",
                                         "phantom(1, 12, true)"}));
    EXPECT_FLOAT_EQ(senders[0]->gain(), 25.0f);
    EXPECT_TRUE(lcr.phantomPower());

    // The senders clamp; the receiver passes the value on as given.
    lcr.setGain(500.0f);
    // The value read back comes from the centre sender, which has cut 500 down to 60.
    EXPECT_FLOAT_EQ(lcr.gain(), 60.0f);

    right->setAudioSource(tone(100));
    lcr.setFreguency(1000);
    EXPECT_EQ(lcr.frequency(), 20); // the centre's sender has no frequency
    // The tone was added last, so it is the back of the vector. It took the new frequency even
    // though the receiver's own read stops at the centre sender and answers with the default of
    // 20.
    EXPECT_EQ(senders.back()->frequency(), 1000);
}

TEST_F(AudioReceiverTest, MonoUnroutesTheRightSocketFromThisEnd)
{
    AudioReceiver stereo(left, right);
    const auto rightMic = mic("m", 2, 0.0f);
    right->setAudioSource(rightMic);
    // Routing the right socket has just logged a source entry, which must go before the exact
    // comparison.
    log.clear();

    stereo.setStereoMode(ChannelMode::Mono);
    // The right socket loses its source before its mode changes and it is disabled, so no route is
    // left on a socket that mono does not use.
    EXPECT_EQ(log, (QStringList{"left mode 0", "right source none", "right mode 0", "right disabled"}));
    // The sender is still held by rightMic, so an expired route here means it was taken away, not
    // that its sender died.
    EXPECT_TRUE(right->routedSocket().expired());

    log.clear();
    stereo.setStereoMode(ChannelMode::Stereo);
    // Widening sets modes and enables the right socket but logs no source entry: the route lost in
    // mono is not remembered.
    EXPECT_EQ(log, (QStringList{"left mode 1", "right mode 2", "right enabled"}));
    EXPECT_TRUE(right->routedSocket().expired());

    // Unlike a source, a receiver enables both sockets whatever the width, and the
    // width never touches the left socket's enabled state.
    stereo.setStereoMode(ChannelMode::Mono);
    stereo.setEnabled(true);
    EXPECT_TRUE(right->enabled());
    // Disables both sockets. The switch to stereo that follows enables the right one as part of
    // the width change, which leaves the left as the only disabled one.
    stereo.setEnabled(false);
    stereo.setStereoMode(ChannelMode::Stereo);
    EXPECT_TRUE(right->enabled());
    EXPECT_FALSE(left->enabled());
}

TEST_F(AudioReceiverTest, TheCentreSocketFollowsTheWidth)
{
    struct Case
    {
        ChannelMode width;
        SocketMode centerMode;
        bool centerEnabled;
        bool centerRouted;
    };
    // Only the two widths with a third leg keep the centre enabled and routed. LRM uses that leg
    // in mono mode, so the mode alone does not tell whether the centre is in use. Mono must stay
    // the last row, because the check after the loop relies on the receiver being left in that
    // width.
    const Case cases[] = {{ChannelMode::LCR, SocketMode::Center, true, true},
                          {ChannelMode::LRM, SocketMode::Mono, true, true},
                          {ChannelMode::Stereo, SocketMode::Mono, false, false},
                          {ChannelMode::Mono, SocketMode::Mono, false, false}};
    LCRReceiver lcr(left, right, center);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.width));
        // Routed afresh on each pass, since stereo removes the route and the mono row would
        // otherwise pass without anything to remove.
        center->setAudioSource(mic("c", 4, 0.0f));
        lcr.setStereoMode(c.width);
        EXPECT_EQ(center->mode(), c.centerMode);
        EXPECT_EQ(center->enabled(), c.centerEnabled);
        EXPECT_EQ(!center->routedSocket().expired(), c.centerRouted);
        lcr.setEnabled(false);
        lcr.setEnabled(true);
    }
    // In mono the centre keeps out of setEnabled.
    log.clear();
    lcr.setEnabled(false);
    EXPECT_EQ(log, (QStringList{"left disabled", "right disabled"}));

    // A new receiver counts as mono.
    LCRReceiver fresh(socket("l", SocketMode::Left), socket("r", SocketMode::Right), socket("c", SocketMode::Center));
    const auto freshCenter = fresh.centerSocket().lock();
    // Construction leaves the socket in the mode it was built with, so the centre mode here does
    // not mean that the centre is in use.
    EXPECT_EQ(freshCenter->mode(), SocketMode::Center);
    log.clear();
    fresh.setEnabled(false);
    EXPECT_EQ(log, (QStringList{"l disabled", "r disabled"}));
}

TEST_F(AudioReceiverTest, SocketSignalsArriveAsTheReceiversOwn)
{
    AudioReceiver stereo(left, right);
    watch(stereo);
    const auto shared = mic("m", 1, 0.0f);
    left->setAudioSource(shared);
    // A single new route announces the routed state first and the presence of properties last,
    // with the values in between, whether or not the sender has them all.
    EXPECT_EQ(emitted, (QStringList{"isRouted", "gain", "pad", "phantom", "frequency", "hasProperty"}));

    // One change at the far end arrives once per socket routed to that sender.
    right->setAudioSource(shared);
    // The second route emits signals of its own, which would hide the two gain entries looked for
    // next.
    emitted.clear();
    shared->setGain(12.0f);
    EXPECT_EQ(emitted, (QStringList{"gain", "gain"}));
}

TEST_F(AudioReceiverTest, CopyTakesEachLegTheSourceHasCentreFirst)
{
    const auto a = mic("a", 1, 0.0f);
    const auto b = mic("b", 2, 0.0f);
    const auto c = mic("c", 3, 0.0f);
    // The first flag lets the route be copied; with both flags off, the copy further down must do
    // nothing.
    const SocketCopyScope routeOnly(true, false);

    LCRReceiver target(left, right, center);
    LCRReceiver lcrSource(socket("sl", SocketMode::Left), socket("sr", SocketMode::Right),
                          socket("sc", SocketMode::Center));
    lcrSource.leftSocket().lock()->setAudioSource(a);
    lcrSource.rightSocket().lock()->setAudioSource(b);
    lcrSource.centerSocket().lock()->setAudioSource(c);
    log.clear();

    // Copying a receiver onto itself must not touch its sockets, and neither may a copy with an
    // empty scope.
    target.copy(target, routeOnly);
    target.copy(lcrSource, SocketCopyScope(false, false));
    EXPECT_TRUE(log.isEmpty());

    target.copy(lcrSource, routeOnly);
    // Filtered because the sockets may log other calls while they copy; only the order of the legs
    // matters here.
    EXPECT_EQ(log.filter(" copy"), (QStringList{"center copy", "left copy", "right copy"}));
    EXPECT_EQ(left->routedSocket().lock(), a);
    EXPECT_EQ(right->routedSocket().lock(), b);
    EXPECT_EQ(center->routedSocket().lock(), c);

    // A two-socket source leaves the centre as it is; a two-socket target ignores the
    // source's centre.
    AudioReceiver stereoSource(socket("tl", SocketMode::Left), socket("tr", SocketMode::Right));
    // Only the left leg gets a route. The copy must therefore bring b to the target's left socket
    // and also carry over the missing route, clearing the target's right socket.
    stereoSource.leftSocket().lock()->setAudioSource(b);
    log.clear();
    target.copy(stereoSource, routeOnly);
    EXPECT_EQ(log.filter(" copy"), (QStringList{"left copy", "right copy"}));
    EXPECT_EQ(left->routedSocket().lock(), b);
    EXPECT_TRUE(right->routedSocket().expired());
    EXPECT_EQ(center->routedSocket().lock(), c);

    // The other direction: three legs into two. The left and right routes, a and b, arrive, and c
    // has no socket to go to.
    stereoSource.copy(lcrSource, routeOnly);
    EXPECT_EQ(stereoSource.leftSocket().lock()->routedSocket().lock(), a);
    EXPECT_EQ(stereoSource.rightSocket().lock()->routedSocket().lock(), b);
}

class AudioReceiverFactoryTest : public LocalSocketFactoryFixture
{
protected:
    AudioReceiverFactory factory{localSockets};
    InternalSocketInfo info{100, QStringLiteral("Solo 1"), 1, scopes};
};

TEST_F(AudioReceiverFactoryTest, SocketsAreNamedUnderTheOwnerAndTheParentOwnsTheReceiver)
{
    QObject parent;
    const auto leftMeter = meters->createMeter(OscAddress("/l"));
    const auto rightMeter = meters->createMeter(OscAddress("/r"));
    const auto centerMeter = meters->createDisabledMeter();
    // The parent owns the receiver, so the test holds it through a guarded pointer that does not
    // delete it.
    QPointer<IAudioReceiver> lcr = factory.createLcrReceiver(OscAddress("/solo/1/input"), InternalSocketType::Solo,
                                                             &info, DataLoadScope::SessionOnly, leftMeter, rightMeter,
                                                             centerMeter, &parent);
    const auto left = lcr->leftSocket().lock();
    const auto right = lcr->rightSocket().lock();
    const auto center = lcr->centerSocket().lock();
    expectLegs<IReceiverSocket>("/solo/1/input", {left, right, center},
                                {{"leftsource", SocketMode::Left, leftMeter},
                                 {"rightsource", SocketMode::Right, rightMeter},
                                 {"centersource", SocketMode::Center, centerMeter}});
    EXPECT_EQ(center->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(lcr->centerCopyableSocket(), center.get());
    // The card lists the sockets in the order left, right, centre, unlike the centre-first order
    // used for reading and copying.
    EXPECT_EQ(internalCardFor(InternalSocketType::Solo)->receiverSockets(),
              (std::vector<std::shared_ptr<IReceiverSocket>>{left, right, center}));

    log.clear();
    IAudioReceiver* stereo = factory.createAudioReceiver(OscAddress("/channel/1/input"),
                                                         InternalSocketType::ChannelInput, &info,
                                                         DataLoadScope::Recalled, leftMeter, rightMeter, &parent);
    expectLegs<IReceiverSocket>("/channel/1/input", {stereo->leftSocket().lock(), stereo->rightSocket().lock()},
                                {{"leftsource", SocketMode::Left, leftMeter},
                                 {"rightsource", SocketMode::Right, rightMeter}});
    // A two-socket receiver answers for the missing centre with an empty weak pointer and a null
    // copy view, so callers must check before using either.
    EXPECT_TRUE(stereo->centerSocket().expired());
    EXPECT_EQ(stereo->centerCopyableSocket(), nullptr);
    EXPECT_EQ(stereo->leftCopyableSocket(), stereo->leftSocket().lock().get());
    // The copy view is found by the receiver's run-time cast.
    EXPECT_EQ(static_cast<ICopyableAudioReceiver*>(stereo->qt_metacast("Kestrune::Core::ICopyableAudioReceiver")),
              static_cast<ICopyableAudioReceiver*>(stereo));

    // The receiver belongs to its parent; its sockets live on with the internal port.
    delete stereo;
    // Deleting a child object by hand also removes it from its parent, so only the three-socket
    // receiver remains and nothing is deleted twice.
    EXPECT_EQ(parent.children().size(), 1);
    EXPECT_EQ(internalCardFor(InternalSocketType::ChannelInput)->receiverSockets().size(), 2u);
}

} // namespace
