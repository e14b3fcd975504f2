/*
 * Checks how two-socket and three-socket sources put their sender sockets into the right mode,
 * enable them and drop their routes when the width changes, and how the factory names and files
 * those sockets. Real internal senders are subclassed to log the calls made on them, and plain
 * receivers are routed to them to show whether a route survives. A width change does the clearing
 * and mode setting, and enabling afterwards depends on the width then in force, so the tests set
 * the two in varying orders.
 */
#include "core/io/AudioSource.h"
#include "core/io/AudioSourceFactory.h"
#include "core/io/ICard.h"
#include "core/io/InternalSenderSocket.h"
#include "core/io/InternalSocketInfo.h"
#include "core/io/LcrSource.h"
#include "core/io/ReceiverSocket.h"
#include "tests/support/LocalSocketFactoryFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

using Common::OscAddress;
using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

// A real internal sender that notes each call a source makes on it, by its name.
class LoggingSenderSocket : public InternalSenderSocket
{
public:
    // Keeps a reference to the caller's log, which must outlive the socket. The object name set
    // here becomes the prefix of each entry.
    LoggingSenderSocket(const QString& name, QStringList& log, IConsoleState* state,
                        const std::shared_ptr<Kestrune::IAudioSocketController>& audio, IInternalSocketInfo* info,
                        SocketMode mode)
        : InternalSenderSocket(state, audio, InternalSocketType::ChannelOutput, OscAddress("/master/output/" + name),
                               info, nullptr, mode, DataLoadScope::Recalled)
        , m_log(log)
    {
        setObjectName(name);
    }

    void setEnabled(bool enabled) override
    {
        m_log << objectName() + (enabled ? " enabled" : " disabled");
        InternalSenderSocket::setEnabled(enabled);
    }
    void setSocketMode(SocketMode mode) override
    {
        m_log << objectName() + " mode " + QString::number(int(mode));
        InternalSenderSocket::setSocketMode(mode);
    }
    // Logged apart from mode and enabling, so a test can see that routes go before a socket is
    // switched off.
    void clearAllRoutings() override
    {
        m_log << objectName() + " routes cleared";
        InternalSenderSocket::clearAllRoutings();
    }

private:
    QStringList& m_log;
};

class AudioSourceTest : public ::testing::Test
{
protected:
    std::shared_ptr<LoggingSenderSocket> socket(const QString& name, SocketMode mode)
    {
        return std::make_shared<LoggingSenderSocket>(name, log, &state, audio, &info, mode);
    }
    // A receiver routed to the sender.
    std::shared_ptr<ReceiverSocket> routedTo(const std::shared_ptr<ISenderSocket>& sender)
    {
        // The new receivers share one address and id, which does no harm here because tests look
        // only at the receiver object they were given. The caller must keep that object to observe
        // its route.
        auto receiver = std::make_shared<ReceiverSocket>(&state, audio, routes, OscAddress("/io/local/output/1/source"),
                                                         1, SocketType::LocalAnalogOutput, 1, nullptr, SocketMode::Mono,
                                                         DataLoadScope::Recalled);
        receiver->setAudioSource(sender);
        return receiver;
    }

    // These come before the sockets because the sockets' initialisers call socket(), which reads
    // them.
    QStringList log;
    FakeConsoleState state;
    std::shared_ptr<RecordingAudioSocketController> audio = std::make_shared<RecordingAudioSocketController>();
    std::shared_ptr<RecordingSocketRouteController> routes = std::make_shared<RecordingSocketRouteController>();
    InternalSocketInfo info{88, QStringLiteral("Master"), 1, nullptr};
    std::shared_ptr<LoggingSenderSocket> left = socket("left", SocketMode::Left);
    std::shared_ptr<LoggingSenderSocket> right = socket("right", SocketMode::Right);
    std::shared_ptr<LoggingSenderSocket> center = socket("center", SocketMode::Center);
};

TEST_F(AudioSourceTest, MonoClearsTheRoutesOfTheUnusedLegsInOrder)
{
    // The constructor takes the centre before the right socket. All three have the same type, so
    // swapping them would still compile.
    LcrSource source(left, center, right);
    const auto fromRight = routedTo(right);
    const auto fromCenter = routedTo(center);
    const auto fromLeft = routedTo(left);

    source.setStereoMode(ChannelMode::Mono);
    // The right leg is cleared before any mode changes, and the centre is dealt with after the
    // left and right are finished. The log needs no clearing first, since routing receivers to the
    // senders makes none of the logged calls.
    EXPECT_EQ(log, (QStringList{"right routes cleared", "left mode 0", "right mode 0", "right disabled",
                                "center routes cleared", "center mode 0", "center disabled"}));
    // The fixture still holds the senders, so an expired route means the source cleared it. The
    // left leg stays in use in mono and keeps its receiver.
    EXPECT_TRUE(fromRight->routedSocket().expired());
    EXPECT_TRUE(fromCenter->routedSocket().expired());
    EXPECT_EQ(fromLeft->routedSocket().lock(), left);

    // Going back to stereo restores no route.
    source.setStereoMode(ChannelMode::Stereo);
    EXPECT_TRUE(fromRight->routedSocket().expired());
    EXPECT_EQ(left->mode(), SocketMode::Left);
    EXPECT_EQ(right->mode(), SocketMode::Right);
    EXPECT_TRUE(right->enabled());
}

TEST_F(AudioSourceTest, EachWidthPutsTheSocketsIntoTheirModes)
{
    struct Case
    {
        ChannelMode width;
        SocketMode left, right, center;
        bool rightEnabled, centerEnabled;
    };
    // A leg that is not in use is put into mono mode as well as disabled. LRM differs from LCR
    // only in the centre's mode. The rows begin with mono, which disables right and centre, so
    // later rows show that widening enables them again.
    const Case cases[] = {
        {ChannelMode::Mono, SocketMode::Mono, SocketMode::Mono, SocketMode::Mono, false, false},
        {ChannelMode::Stereo, SocketMode::Left, SocketMode::Right, SocketMode::Mono, true, false},
        {ChannelMode::LCR, SocketMode::Left, SocketMode::Right, SocketMode::Center, true, true},
        {ChannelMode::LRM, SocketMode::Left, SocketMode::Right, SocketMode::Mono, true, true},
    };
    LcrSource source(left, center, right);
    // Disabled once before the loop, so that any width which enabled the left socket would fail
    // the check at the end of its pass.
    left->setEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.width));
        // A new receiver is routed on each pass because mono and stereo clear the previous one.
        // Its route must be gone exactly when the centre is not in use.
        const auto fromCenter = routedTo(center);
        source.setStereoMode(c.width);
        EXPECT_EQ(left->mode(), c.left);
        EXPECT_EQ(right->mode(), c.right);
        EXPECT_EQ(center->mode(), c.center);
        EXPECT_EQ(right->enabled(), c.rightEnabled);
        EXPECT_EQ(center->enabled(), c.centerEnabled);
        EXPECT_EQ(fromCenter->routedSocket().expired(), !c.centerEnabled);
        // The width never touches the left socket's enabled state.
        EXPECT_FALSE(left->enabled());
    }
    EXPECT_EQ(source.leftSocket().lock(), left);
    EXPECT_EQ(source.rightSocket().lock(), right);
    EXPECT_EQ(source.centerSocket().lock(), center);
}

TEST_F(AudioSourceTest, EnablingReachesOnlyTheSocketsInUse)
{
    AudioSource source(left, right);
    source.setStereoMode(ChannelMode::Mono);
    source.setEnabled(false);
    // The earlier width change and disabling have filled the log; only the call below is to be
    // compared.
    log.clear();
    source.setEnabled(true);
    // In mono the right socket is skipped altogether, not merely left disabled, as it gets no
    // call.
    EXPECT_EQ(log, QStringList{"left enabled"});
    EXPECT_FALSE(right->enabled());

    // Stereo enables the right socket even after the source was disabled; disabling
    // afterwards reaches both.
    source.setEnabled(false);
    source.setStereoMode(ChannelMode::Stereo);
    EXPECT_TRUE(right->enabled());
    EXPECT_FALSE(left->enabled());
    source.setEnabled(false);
    EXPECT_FALSE(right->enabled());
    source.setEnabled(true);
    EXPECT_TRUE(left->enabled());
    EXPECT_TRUE(right->enabled());
}

TEST_F(AudioSourceTest, TheCentreFollowsEnablingOnlyInLcrAndLrm)
{
    // A new source counts as mono, although its centre socket was built in centre mode.
    LcrSource source(left, center, right);
    // Switched off by hand, so that the next call would visibly turn it on if it reached the
    // centre.
    center->setEnabled(false);
    log.clear();
    source.setEnabled(true);
    // No width has been set yet, and the right socket is reached along with the left. After an
    // explicit change to mono, the two-socket source above enables the left alone.
    EXPECT_EQ(log, (QStringList{"left enabled", "right enabled"}));
    EXPECT_FALSE(center->enabled());
    EXPECT_EQ(center->mode(), SocketMode::Center);

    for (ChannelMode width : {ChannelMode::LCR, ChannelMode::LRM}) {
        source.setStereoMode(width);
        // Both directions are checked, because the width change has already enabled the centre and
        // enabling alone would prove nothing.
        source.setEnabled(false);
        EXPECT_FALSE(center->enabled());
        source.setEnabled(true);
        EXPECT_TRUE(center->enabled());
    }
    source.setStereoMode(ChannelMode::Stereo);
    // The change to stereo has just disabled the centre, and enabling the source must not bring it
    // back.
    source.setEnabled(true);
    EXPECT_FALSE(center->enabled());
}

class AudioSourceFactoryTest : public LocalSocketFactoryFixture
{
protected:
    AudioSourceFactory factory{localSockets};
    InternalSocketInfo info{88, QStringLiteral("Master"), 1, scopes};
};

TEST_F(AudioSourceFactoryTest, SocketsAreNamedUnderTheOwnerAndFiledInCreationOrder)
{
    const auto leftMeter = meters->createMeter(OscAddress("/l"));
    const auto rightMeter = meters->createMeter(OscAddress("/r"));
    const auto centerMeter = meters->createMeter(OscAddress("/c"));
    // The meters are passed as left, right, centre, which differs from the centre-second order of
    // the source's own constructor.
    const auto source = factory.createLcrSource(OscAddress("/master/output"), InternalSocketType::ChannelOutput, &info,
                                                leftMeter, rightMeter, centerMeter, DataLoadScope::SessionOnly);

    const auto left = source->leftSocket().lock();
    const auto right = source->rightSocket().lock();
    const auto center = source->centerSocket().lock();
    expectLegs<ISenderSocket>("/master/output", {left, right, center},
                              {{"left", SocketMode::Left, leftMeter},
                               {"right", SocketMode::Right, rightMeter},
                               {"center", SocketMode::Center, centerMeter}});
    EXPECT_EQ(center->loadScope(), DataLoadScope::SessionOnly);
    // The card's list follows the order left, right, centre, so code reading it by position
    // depends on the factory creating the legs in that order.
    EXPECT_EQ(internalCardFor(InternalSocketType::ChannelOutput)->senderSockets(),
              (std::vector<std::shared_ptr<ISenderSocket>>{left, right, center}));

    // One meter may serve both legs of a two-socket source.
    const auto disabled = meters->createDisabledMeter();
    log.clear();
    const auto plain = factory.createAudioSource(OscAddress("/effect/2/output"), InternalSocketType::Effect, &info,
                                                 disabled, disabled, DataLoadScope::Recalled);
    expectLegs<ISenderSocket>("/effect/2/output", {plain->leftSocket().lock(), plain->rightSocket().lock()},
                              {{"left", SocketMode::Left, disabled}, {"right", SocketMode::Right, disabled}});
    // Code can tell the two kinds apart by this cast: a two-socket source does not offer the
    // three-socket interface at all, rather than offering an empty centre.
    EXPECT_EQ(dynamic_cast<ILcrAudioSource*>(plain.get()), nullptr);
}

} // namespace
