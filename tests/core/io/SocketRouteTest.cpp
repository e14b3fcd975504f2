/*
 * Follows a receiver's route to a sender through its life: set, replaced, switched off by either
 * side's enable flag, cleared from either end, and lost when a socket is destroyed. Setting an
 * audio source updates the senders' route lists and the receiver's stored id, then tells the route
 * controller which sender to clear and which to apply. Sockets and the recording controller write
 * to one log, so tests can compare the exact order of signals and calls. The sender does not own
 * its routes, so a route's lifetime decides when the list shrinks.
 */
#include "core/io/ReceiverSocket.h"
#include "core/io/SenderSocket.h"
#include "core/io/SocketRoute.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingSocketRouteController.h"
#include "tests/support/SocketEventLog.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Common::OscAddress;
using Kestrune::SocketType;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::SocketMode;
using namespace KestruneCore;

namespace {

// The five signals a receiver sends, in this order, after its stored route has changed to a new
// sender. Toggling an enable flag does not produce them, because the routed sender stays the same.
const QStringList routedSocketRefresh(const QString& receiver)
{
    return {receiver + ".routedSocketGainChanged", receiver + ".routedSocketPadEnabledChanged",
            receiver + ".routedSocketPhantomPowerChanged", receiver + ".routedSocketFrequencyChanged",
            receiver + ".routedSocketHasPropertyChanged"};
}

class SocketRouteTest : public ::testing::Test
{
protected:
    // A local analog input; with a socket id when one is given (a bound socket information).
    std::shared_ptr<SenderSocket> sender(const QString& name, quint64 socketId = 0)
    {
        auto socket = std::make_shared<SenderSocket>(&state, audio, OscAddress("/io/local/input/" + name), 1,
                                                     SocketType::LocalAnalogInput, 1, nullptr, SocketMode::Mono,
                                                     DataLoadScope::Recalled);
        socket->setObjectName(name);
        if (socketId) {
            auto info = std::make_shared<FakeSocketInfo>(socketId);
            // The socket is given a weak handle, so the fixture owns the record; otherwise it
            // would expire when this block ends.
            infos.push_back(info);
            socket->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(info));
        }
        events.watch(socket.get());
        return socket;
    }
    std::shared_ptr<ReceiverSocket> receiver(const QString& name)
    {
        auto socket = std::make_shared<ReceiverSocket>(&state, audio, routes, OscAddress("/io/local/output/" + name),
                                                       2, SocketType::LocalAnalogOutput, 2, nullptr, SocketMode::Mono,
                                                       DataLoadScope::Recalled);
        socket->setObjectName(name);
        events.watch(socket.get());
        return socket;
    }
    static QStringList names(const QList<std::weak_ptr<IReceiverSocket>>& receivers)
    {
        // A receiver that has gone is shown as a word instead of being skipped, which lets a test
        // tell a stale entry from a removed one.
        QStringList result;
        for (const auto& receiver : receivers)
            result << (receiver.expired() ? QString("expired") : receiver.lock()->objectName());
        return result;
    }
    void clear()
    {
        log.clear();
        routes->calls.clear();
    }

    // Declared ahead of the event log and the route controller, which are built with a reference
    // and a pointer to it.
    QStringList log;
    SocketEventLog events{log};
    FakeConsoleState state;
    std::vector<std::shared_ptr<FakeSocketInfo>> infos;
    std::shared_ptr<RecordingAudioSocketController> audio = std::make_shared<RecordingAudioSocketController>();
    std::shared_ptr<RecordingSocketRouteController> routes = std::make_shared<RecordingSocketRouteController>(&log);
};

TEST_F(SocketRouteTest, ReroutingReleasesTheOldRouteBeforeTellingTheController)
{
    auto s1 = sender("S1", 11);
    auto s2 = sender("S2", 12);
    auto r = receiver("R");
    r->setAudioSource(s1);
    EXPECT_EQ(r->routedSocketId(), 11u);
    clear();

    r->setAudioSource(s2);
    // Both senders and the stored id have announced their change before the controller is called.
    // The old sender is then cleared ahead of the new one being routed, and the routing signal
    // names the pair, old first.
    EXPECT_EQ(log, QStringList({"S1.routesChanged", "S2.routesChanged", "R.routedSocketIdChanged",
                                "clearRouting(R, S1)", "routeSocket(R, S2)", "R.socketRoutingChanged(S1, S2)"}) +
                       routedSocketRefresh("R"));
    EXPECT_EQ(r->routedSocketId(), 12u);
    EXPECT_EQ(r->routedSocket().lock(), s2);
    EXPECT_EQ(r->socketProperties(), static_cast<const Kestrune::Core::ICopyableSenderSocketProperties*>(s2.get()));
    EXPECT_TRUE(names(s1->routes()).isEmpty());
    EXPECT_EQ(names(s2->routes()), QStringList{"R"});
}

TEST_F(SocketRouteTest, TheSameSenderOrARefusedOneChangesNothing)
{
    auto s = sender("S", 5);
    auto own = sender("Own", 6);
    auto r = receiver("R");
    r->disallowRoutingFrom(own);
    r->setAudioSource(std::weak_ptr<ISenderSocket>()); // not routed: nothing to unroute
    EXPECT_TRUE(log.isEmpty());

    r->setAudioSource(s);
    clear();
    r->setAudioSource(s);
    r->setAudioSource(own);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(r->routedSocket().lock(), s);

    // A refused sender that has gone refuses nobody else.
    auto gone = sender("Gone", 7);
    r->disallowRoutingFrom(gone);
    gone.reset();
    auto other = sender("Other", 8);
    r->setAudioSource(other);
    EXPECT_EQ(r->routedSocket().lock(), other);
}

TEST_F(SocketRouteTest, ADisabledReceiverKeepsItsRouteButRoutesNothing)
{
    auto s = sender("S", 5);
    auto r = receiver("R");
    r->setEnabled(false);
    EXPECT_EQ(log, QStringList{"R.enabledChanged"});
    EXPECT_TRUE(routes->calls.isEmpty());
    clear();

    // The stored route and the one given to the controller part ways here: the receiver gets id 5
    // and joins the sender's list, while the controller is told null for both the old and the new
    // source.
    r->setAudioSource(s);
    EXPECT_EQ(log, QStringList({"S.routesChanged", "R.routedSocketIdChanged", "clearRouting(R, null)",
                                "routeSocket(R, null)", "R.socketRoutingChanged(null, null)"}) +
                       routedSocketRefresh("R"));
    EXPECT_EQ(r->routedSocketId(), 5u);
    EXPECT_EQ(names(s->routes()), QStringList{"R"});
    clear();

    r->setEnabled(true);
    // Only the controller's side catches up. The stored route did not change, so neither the id
    // signal nor the refresh signals appear.
    EXPECT_EQ(log, (QStringList{"R.enabledChanged", "clearRouting(R, null)", "routeSocket(R, S)",
                                "R.socketRoutingChanged(null, S)"}));
}

TEST_F(SocketRouteTest, TheSendersEnableFlagReachesTheController)
{
    auto s = sender("S", 5);
    auto r = receiver("R");
    r->setAudioSource(s);
    clear();

    s->setEnabled(false);
    // With the sender off the controller gets null, but the id and the handle stay, so switching
    // the sender on again can restore the route without setting the source anew.
    EXPECT_EQ(log, (QStringList{"clearRouting(R, S)", "routeSocket(R, null)", "R.socketRoutingChanged(S, null)"}));
    EXPECT_EQ(r->routedSocketId(), 5u);
    EXPECT_EQ(r->routedSocket().lock(), s);

    // Enabling the receiver while its sender is off still routes nothing.
    r->setEnabled(false);
    clear();
    r->setEnabled(true);
    EXPECT_EQ(log, (QStringList{"R.enabledChanged", "clearRouting(R, S)", "routeSocket(R, null)",
                                "R.socketRoutingChanged(S, null)"}));
    clear();

    s->setEnabled(true);
    EXPECT_EQ(log, (QStringList{"clearRouting(R, null)", "routeSocket(R, S)", "R.socketRoutingChanged(null, S)"}));
}

TEST_F(SocketRouteTest, ClearingASendersRoutesUnroutesEveryReceiver)
{
    // With and without a socket id: a sender with no socket information yet gives its
    // receivers routed id 0, and they must be unrouted all the same.
    for (quint64 socketId : {quint64(5), quint64(0)}) {
        SCOPED_TRACE(socketId);
        auto s = sender("S", socketId);
        std::vector<std::shared_ptr<ReceiverSocket>> receivers{receiver("R1"), receiver("R2"), receiver("R3")};
        for (const auto& r : receivers)
            r->setAudioSource(s);
        EXPECT_EQ(names(s->routes()), (QStringList{"R1", "R2", "R3"}));
        routes->calls.clear();

        // Unrouting a receiver takes its route out of the very list the sender has to work
        // through. The three pairs of calls below show that no receiver is skipped.
        s->clearAllRoutings();
        for (const auto& r : receivers) {
            EXPECT_EQ(r->routedSocketId(), 0u);
            EXPECT_TRUE(r->routedSocket().expired());
        }
        EXPECT_TRUE(s->routes().isEmpty());
        EXPECT_EQ(routes->calls, (QStringList{"clearRouting(R1, S)", "routeSocket(R1, null)", "clearRouting(R2, S)",
                                              "routeSocket(R2, null)", "clearRouting(R3, S)", "routeSocket(R3, null)"}));
        // Three from setting the routes and three from clearing them; the log was left alone when
        // the controller's calls were emptied above.
        EXPECT_EQ(log.count("S.routesChanged"), 6);
        clear();
    }
}

TEST_F(SocketRouteTest, SenderChangesAreRelayedToEveryRoutedReceiver)
{
    auto s = sender("S", 5);
    auto r1 = receiver("R1");
    auto r2 = receiver("R2");
    r1->setAudioSource(s);
    r2->setAudioSource(s);
    clear();

    s->setGain(3.0f);
    // Each of the two signals goes to both receivers in routing order before the next one is sent.
    EXPECT_EQ(log, (QStringList{"R1.trackedGainChanged(3)", "R2.trackedGainChanged(3)", "R1.routedSocketGainChanged",
                                "R2.routedSocketGainChanged"}));
    clear();

    s->setPhantomPower(true);
    s->setTrim(-10.0f); // not relayed
    s->setSocketInfo(std::weak_ptr<Kestrune::Core::ISocketInfo>(infos.back())); // the same record again
    EXPECT_EQ(log.mid(0, 2), (QStringList{"R1.routedSocketPhantomPowerChanged", "R2.routedSocketPhantomPowerChanged"}));
    EXPECT_TRUE(log.contains("R1.routedSocketHasPropertyChanged"));
    EXPECT_FALSE(log.contains("R1.trimChanged(-10)"));

    // Once unrouted, a receiver hears nothing more.
    r2->setAudioSource(std::weak_ptr<ISenderSocket>());
    clear();
    // The relayed number is the step, not the new gain: going from 3 to 6 gives 3.
    s->setGain(6.0f);
    EXPECT_EQ(log, (QStringList{"R1.trackedGainChanged(3)", "R1.routedSocketGainChanged"}));
}

TEST_F(SocketRouteTest, ADestroyedSenderLeavesAStaleRouteUntilTheIdIsCleared)
{
    auto s = sender("S", 5);
    auto r = receiver("R");
    r->setAudioSource(s);
    // From here the route is stale: the handle is expired but id 5 remains until removeRouting
    // clears it. Setting an empty source does not clear it, as there is no live sender to leave.
    s.reset();
    clear();

    EXPECT_TRUE(r->routedSocket().expired());
    EXPECT_EQ(r->socketProperties(), nullptr);
    EXPECT_EQ(r->routedSocketId(), 5u);
    EXPECT_EQ(r->loadScope(), DataLoadScope::Recalled);

    r->setAudioSource(std::weak_ptr<ISenderSocket>());
    EXPECT_TRUE(log.isEmpty());
    r->removeRouting();
    EXPECT_EQ(log, QStringList{"R.routedSocketIdChanged"});
    EXPECT_EQ(r->routedSocketId(), 0u);
}

TEST_F(SocketRouteTest, RemovingARouteWithoutSenderOnlyClearsTheStoredId)
{
    auto r = receiver("R");
    r->removeRouting();
    EXPECT_TRUE(log.isEmpty());

    // A recalled id whose sender does not exist.
    r->setRoutedSocketId(9);
    clear();
    r->removeRouting();
    EXPECT_EQ(log, QStringList{"R.routedSocketIdChanged"});

    // Forced updates restate an unchanged id.
    state.force = true;
    clear();
    r->setRoutedSocketId(0);
    EXPECT_EQ(log, QStringList{"R.routedSocketIdChanged"});
}

TEST_F(SocketRouteTest, ADestroyedReceiverLeavesTheSendersListWithoutTellingTheController)
{
    auto s = sender("S", 5);
    auto r1 = receiver("R1");
    auto r2 = receiver("R2");
    r1->setAudioSource(s);
    r2->setAudioSource(s);
    clear();

    // The route goes away with its receiver, and the sender announces the shorter list. A clearing
    // call to the controller would show up in the same log, and there is none.
    r1.reset();
    EXPECT_EQ(log, QStringList{"S.routesChanged"});
    EXPECT_TRUE(routes->calls.isEmpty());
    EXPECT_EQ(names(s->routes()), QStringList{"R2"});
}

TEST_F(SocketRouteTest, AReceiverNotOwnedBySharedPointerIsLeftUnchanged)
{
    auto s = sender("S", 5);
    // Lives on the stack, so no shared owner exists from which a route could get the weak handle
    // to its receiver. The call must leave both sides as they were and log a warning with the
    // socket's address.
    ReceiverSocket loose(&state, audio, routes, OscAddress("/io/local/output/9"), 9, SocketType::LocalAnalogOutput, 9,
                         nullptr, SocketMode::Mono, DataLoadScope::Recalled);
    clear();
    LogCapture capture;
    loose.setAudioSource(s);
    EXPECT_TRUE(loose.routedSocket().expired());
    EXPECT_EQ(loose.routedSocketId(), 0u);
    EXPECT_TRUE(s->routes().isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(capture.messages(QtWarningMsg),
              QStringList{"Receiver socket /io/local/output/9 is not shared and cannot be routed"});
}

TEST_F(SocketRouteTest, ARouteRelaysNothingOnceItsReceiverIsGone)
{
    auto s = sender("S", 5);
    auto r = receiver("R");
    // Built by hand so that the test, and not the receiver, owns the route. It can then outlive
    // the receiver, and its entry stays in the sender's list as expired until the route itself is
    // destroyed.
    auto route = std::make_shared<Kestrune::Core::SocketRoute>(s, std::weak_ptr<AbstractReceiverSocket>(r));
    s->registerRoute(route);
    s->registerRoute(std::weak_ptr<Kestrune::Core::SocketRoute>()); // ignored
    EXPECT_EQ(names(s->routes()), QStringList{"R"});
    r.reset();
    clear();

    s->setGain(3.0f);
    s->clearAllRoutings();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(names(s->routes()), QStringList{"expired"});

    route.reset();
    EXPECT_EQ(log, QStringList{"S.routesChanged"});
    EXPECT_TRUE(s->routes().isEmpty());
}

TEST_F(SocketRouteTest, RoutesMayBeRegisteredFromSeveralThreadsAtOnce)
{
    auto s = sender("S", 5);
    constexpr int PerThread = 200;
    std::vector<std::shared_ptr<ReceiverSocket>> receivers;
    // These receivers get no route controller and are not watched, so the two threads write
    // neither controller calls nor receiver signals to the shared log.
    for (int i = 0; i < 2 * PerThread; ++i)
        receivers.push_back(std::make_shared<ReceiverSocket>(&state, audio, nullptr, OscAddress("/io/x"), 2,
                                                             SocketType::LineOutput, 2, nullptr, SocketMode::Mono,
                                                             DataLoadScope::Recalled));
    auto routeHalf = [&](int first) {
        // The start index is captured by value because the parameter is gone by the time the
        // thread runs. The halves, 0 to 199 and 200 to 399, do not overlap, so the sender is the
        // one socket both threads work on.
        return QThread::create([&, first] {
            for (int i = first; i < first + PerThread; ++i)
                receivers[i]->setAudioSource(s);
        });
    };
    std::unique_ptr<QThread> a(routeHalf(0));
    std::unique_ptr<QThread> b(routeHalf(PerThread));
    a->start();
    b->start();
    ASSERT_TRUE(a->wait(10000));
    ASSERT_TRUE(b->wait(10000));

    EXPECT_EQ(s->routes().size(), 2 * PerThread);
    // Destroys the last 200 of 400 receivers, and their routes must leave the list with them.
    receivers.resize(PerThread);
    EXPECT_EQ(s->routes().size(), PerThread);
}

} // namespace
