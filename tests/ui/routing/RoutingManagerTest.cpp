/*
 * Checks how RoutingManager turns the routes of a RoutingModel into socket connections, and what
 * happens to the safe flags on the way. Tests set up sockets and flags, fill the fixture's model
 * through addRoute, call rippleRoute or rippleUnroute, and then read the sockets back. The
 * automatic routing calls bypass the model and take a device socket, a port and a channel socket
 * directly. The model keeps its routes between calls, so a test that ripples several times clears
 * it first unless it wants the same route applied again.
 */
#include "tests/ui/routing/RoutingFixture.h"

#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingManager.h"
#include "ui/routing/RoutingModel.h"
#include "ui/strip/Insert.h"
#include "ui/strip/Output.h"

#include <QSignalSpy>

#include <functional>

#include <gtest/gtest.h>

using Kestrune::UI::Route;
using Kestrune::UI::RoutingManager;
using Kestrune::UI::RoutingModel;
using Type = Kestrune::UI::RouteSelectionTypeClass;
using Mode = Kestrune::UI::RouteSelectionModeClass;
using UserInterface::ReceiverSocket;
using UserInterface::SenderSocket;

namespace {

// Members are initialised in declaration order, so the strips must stand before the sockets read
// from them, and protectedReceivers before the manager that is constructed from it.
class RoutingManagerTest : public RoutingFixture
{
protected:
    // Appends a route to the shared model without applying it; nothing changes on the sockets
    // until a ripple call. For an InputRoute the channel socket is the receiver and the selection
    // a sender, for an OutputRoute the other way round. The selection may be null, which gives a
    // route lacking a side.
    Route* addRoute(Type::RouteSelectionType type, Mode::RouteSelectionMode mode, UserInterface::AbstractSocket* channelSocket,
                    UserInterface::AbstractSocket* selected)
    {
        auto* route = new Route(&facades);
        route->setRouteType(type);
        route->setSelectionMode(mode);
        route->setChannelSocket(channelSocket);
        route->setSocketSelection(selected);
        model.addRoute(route);
        return route;
    }

    // Every safe flag and route of the sockets, to show that nothing changed.
    QStringList stateOf(const QList<ReceiverSocket*>& receivers, const QList<SenderSocket*>& senders) const
    {
        // A safe receiver fed by the first listed sender reads "r1 0", an unsafe one without a
        // feed "r0 -". A feed from a sender outside the list also reads "-", so callers must list
        // the senders they care about.
        QStringList state;
        for (ReceiverSocket* receiver : receivers) {
            QString fedBy = "-";
            for (int i = 0; i < senders.size(); ++i) {
                if (receiver->isRoutedTo(senders.at(i)))
                    fedBy = QString::number(i);
            }
            state << QStringLiteral("r%1 %2").arg(receiver->safeEnabled()).arg(fedBy);
        }
        for (SenderSocket* sender : senders)
            state << QStringLiteral("s%1").arg(sender->safeEnabled());
        return state;
    }

    TestDevice local = makeDevice(Kestrune::Core::DeviceType::LocalIO, 8);
    UserInterface::Channel* first = inputStrip(0, ChannelMode::Stereo);
    UserInterface::Channel* second = inputStrip(1);
    ReceiverSocket* firstLeft = first->inputSockets()->leftSocket();
    ReceiverSocket* firstRight = first->inputSockets()->rightSocket();
    ReceiverSocket* secondLeft = second->inputSockets()->leftSocket();
    // The manager gets these two at construction. They are ordinary receivers that can be routed
    // by hand, but unroute-all has to leave them connected.
    QList<ReceiverSocket*> protectedReceivers{local.receiver(7), local.receiver(8)};
    RoutingManager manager{protectedReceivers};
    RoutingModel model;
};

// When a sender is picked, the receiver's flag decides: the new sender copies it and the old
// sender ends unsafe. Here the safe receiver moves from sender 1 to sender 2, so the flags go from
// 1 and 0 to 0 and 1.
TEST_F(RoutingManagerTest, PickedSenderTakesTheReceiversSafeFromTheOldSender)
{
    SenderSocket* old = local.sender(1);
    SenderSocket* picked = local.sender(2);
    firstLeft->setAudioSource(old);
    old->enableSafe(true);
    firstLeft->enableSafe(true);
    addRoute(Type::InputRoute, Mode::SelectSender, firstLeft, picked);

    manager.rippleRoute(&model);
    EXPECT_FALSE(old->safeEnabled());
    EXPECT_TRUE(picked->safeEnabled());
    EXPECT_TRUE(firstLeft->safeEnabled());
    EXPECT_TRUE(firstLeft->isRoutedTo(picked));

    // An unsafe receiver takes the safe from its new sender too.
    firstRight->setAudioSource(old);
    old->enableSafe(true);
    picked->enableSafe(true);
    // Without this the route of firstLeft, which is safe, would be applied again together with the
    // one under test.
    model.clear();
    addRoute(Type::InputRoute, Mode::SelectSender, firstRight, picked);
    manager.rippleRoute(&model);
    EXPECT_FALSE(old->safeEnabled());
    EXPECT_FALSE(picked->safeEnabled());
    EXPECT_TRUE(firstRight->isRoutedTo(picked));
}

// The flag travels the other way when a receiver is picked: the channel's sender decides, and the
// receiver gives up its own value.
TEST_F(RoutingManagerTest, PickedReceiverEndsWithTheChannelSendersSafe)
{
    SenderSocket* output = qobject_cast<SenderSocket*>(first->output()->audioSource()->leftSocket());
    // qobject_cast yields null for a socket of another class, and the loop below dereferences the
    // result.
    ASSERT_NE(output, nullptr);
    for (bool safe : {true, false}) {
        SCOPED_TRACE(safe);
        // Each pass takes a receiver of its own, so the connection made in the first pass can't
        // satisfy the check in the second.
        ReceiverSocket* picked = local.receiver(safe ? 1 : 2);
        output->enableSafe(safe);
        // Starting from the opposite value proves that the flag was copied; with equal values the
        // test would pass even if the ripple left it alone.
        picked->enableSafe(!safe);
        model.clear();
        addRoute(Type::OutputRoute, Mode::SelectReceiver, output, picked);
        manager.rippleRoute(&model);
        EXPECT_EQ(picked->safeEnabled(), safe);
        EXPECT_EQ(output->safeEnabled(), safe);
        EXPECT_TRUE(picked->isRoutedTo(output));
    }
}

TEST_F(RoutingManagerTest, RoutesApplyInModelOrderAndRoutesLackingASideAreSkipped)
{
    addRoute(Type::InputRoute, Mode::SelectSender, firstLeft, local.sender(1));
    // Both sockets are set here, so only the NoRoute type can cause the skip. The next route has a
    // valid type but no selection. Either one, if applied wrongly, would show up on firstRight.
    addRoute(Type::NoRoute, Mode::SelectSender, firstRight, local.sender(2));
    addRoute(Type::InputRoute, Mode::SelectSender, firstRight, nullptr);
    // The later route of the same receiver wins.
    addRoute(Type::InputRoute, Mode::SelectSender, firstLeft, local.sender(3));
    manager.rippleRoute(&model);
    EXPECT_TRUE(firstLeft->isRoutedTo(local.sender(3)));
    EXPECT_FALSE(firstRight->isRouted());

    const QList<ReceiverSocket*> receivers{firstLeft, firstRight};
    const QList<SenderSocket*> senders{local.sender(1), local.sender(2), local.sender(3)};
    const QStringList before = stateOf(receivers, senders);
    // An empty model and a null model must both be no-ops, for routing as well as for unrouting
    // with unroute-all set. The connection made above gives the snapshot something that could be
    // lost.
    RoutingModel empty;
    manager.rippleRoute(&empty);
    manager.rippleRoute(nullptr);
    manager.rippleUnroute(&empty, true);
    manager.rippleUnroute(nullptr, true);
    EXPECT_EQ(stateOf(receivers, senders), before);
}

// With a picked sender, unroute-all widens the work from the route's own receiver to the receivers
// that sender feeds, on strips and device alike, minus the protected ones.
TEST_F(RoutingManagerTest, UnrouteAllClearsEverythingTheSenderFeedsButTheProtectedReceivers)
{
    SenderSocket* sender = local.sender(1);
    const QList<ReceiverSocket*> fed{firstLeft, secondLeft, local.receiver(3), local.receiver(7), local.receiver(8)};
    for (ReceiverSocket* receiver : fed)
        receiver->setAudioSource(sender);
    // A control: this receiver hangs on another sender and must survive the unroute-all below.
    firstRight->setAudioSource(local.sender(2));
    addRoute(Type::InputRoute, Mode::SelectSender, firstLeft, sender);

    // Without unroute-all only the route's own receiver goes.
    secondLeft->enableSafe(true);
    manager.rippleUnroute(&model, false);
    EXPECT_FALSE(firstLeft->isRouted());
    // mid(1) leaves out firstLeft, the route's own receiver, which has just been cleared.
    for (ReceiverSocket* receiver : fed.mid(1))
        EXPECT_TRUE(receiver->isRoutedTo(sender));

    // Restores the full set of five feeds, so that the second call starts from the same
    // connections as the first.
    firstLeft->setAudioSource(sender);
    sender->enableSafe(true);
    manager.rippleUnroute(&model, true);
    for (ReceiverSocket* receiver : {firstLeft, secondLeft, local.receiver(3)})
        EXPECT_FALSE(receiver->isRouted());
    EXPECT_TRUE(local.receiver(7)->isRoutedTo(sender));
    EXPECT_TRUE(local.receiver(8)->isRoutedTo(sender));
    EXPECT_TRUE(firstRight->isRoutedTo(local.sender(2)));
    // A safe receiver among them took the sender's safe away; the receivers keep their own.
    EXPECT_FALSE(sender->safeEnabled());
    EXPECT_TRUE(secondLeft->safeEnabled());
}

// With a picked receiver the unroute-all argument makes no difference. Only the picked receiver is
// disconnected, and it loses its safe flag, while the sender keeps both its safe flag and its
// other receiver. This is the reverse of the picked sender case, where the sender loses the flag
// and the receivers keep theirs.
TEST_F(RoutingManagerTest, PickedReceiverIsClearedWhateverUnrouteAllSays)
{
    SenderSocket* output = qobject_cast<SenderSocket*>(first->output()->audioSource()->leftSocket());
    for (bool all : {false, true}) {
        SCOPED_TRACE(all);
        // The passes use separate pairs, 2 and 4 and then 1 and 3, so leftovers of the first pass
        // don't touch the sockets checked in the second.
        ReceiverSocket* picked = local.receiver(all ? 1 : 2);
        ReceiverSocket* other = local.receiver(all ? 3 : 4);
        picked->setAudioSource(output);
        other->setAudioSource(output);
        picked->enableSafe(true);
        output->enableSafe(true);
        model.clear();
        addRoute(Type::OutputRoute, Mode::SelectReceiver, output, picked);
        manager.rippleUnroute(&model, all);
        EXPECT_FALSE(picked->isRouted());
        EXPECT_FALSE(picked->safeEnabled());
        EXPECT_TRUE(other->isRoutedTo(output));
        EXPECT_TRUE(output->safeEnabled());
    }
}

// The caller names one side of an effect, and the port supplies the socket on its other side.
// Picking effect receiver 2 therefore connects effect sender 2 to the insert return, and picking
// effect sender 1 connects the insert send to effect receiver 1.
TEST_F(RoutingManagerTest, AutomaticPairsUseThePortsCorrespondingSocket)
{
    TestDevice effect = makeDevice(Kestrune::Core::DeviceType::Effect, 2);
    ReceiverSocket* insertReturn = first->preProcessingInsert()->audioReceiver()->leftSocket();
    auto* insertSend = qobject_cast<SenderSocket*>(first->preProcessingInsert()->audioSource()->leftSocket());
    ASSERT_NE(insertSend, nullptr);

    manager.autoRouteReceiverSelection(effect.receiver(2), effect.port, insertReturn);
    EXPECT_TRUE(insertReturn->isRoutedTo(effect.sender(2)));
    manager.autoRouteSenderSelection(effect.sender(1), effect.port, insertSend);
    EXPECT_TRUE(effect.receiver(1)->isRoutedTo(insertSend));

    // The corresponding receiver goes whoever feeds it; the auto sender plays no part.
    effect.receiver(1)->setAudioSource(local.sender(5));
    // The auto sender is null on purpose, and receiver 1 has just been given a foreign feed, so
    // the result can only come from the port lookup.
    manager.autoUnRouteSenderSelection(effect.sender(1), effect.port, nullptr);
    EXPECT_FALSE(effect.receiver(1)->isRouted());
    manager.autoUnRouteReceiverSelection(effect.receiver(2), effect.port, insertReturn);
    EXPECT_FALSE(insertReturn->isRouted());
}

// Sockets of the local device are looked up in the effect's port, which doesn't hold them, so
// every lookup fails. Each call must then log one warning that names the method and ends with the
// expected text.
TEST_F(RoutingManagerTest, AutomaticPairsWarnWhenThePortHasNoCorrespondingSocket)
{
    TestDevice effect = makeDevice(Kestrune::Core::DeviceType::Effect, 2);
    ReceiverSocket* insertReturn = first->preProcessingInsert()->audioReceiver()->leftSocket();
    auto* insertSend = qobject_cast<SenderSocket*>(first->preProcessingInsert()->audioSource()->leftSocket());
    insertReturn->setAudioSource(local.sender(4));
    // Sender 4 is also the one passed to the sender unroute below. This connection shows that a
    // failed lookup doesn't fall back to the receiver of the same number on the sender's own
    // device.
    local.receiver(4)->setAudioSource(local.sender(4));
    const QString receiverText = "Could not find corresponding sender for receiver socket for auto routing";
    const QString senderText = "Could not find corresponding receiver for sender socket for auto routing";
    const QString unrouteText = "Could not find corresponding receiver for sender socket for auto unrouting";
    // The order matters: the insert return stays routed through the first three cases and is
    // cleared by the last. That last one is an unroute, yet it logs the same text as the receiver
    // variant of routing.
    const struct
    {
        const char* operation;
        std::function<void()> call;
        QString text;
    } cases[] = {
        {"autoRouteReceiverSelection",
         [&] { manager.autoRouteReceiverSelection(local.receiver(1), effect.port, insertReturn); }, receiverText},
        {"autoRouteSenderSelection", [&] { manager.autoRouteSenderSelection(local.sender(1), effect.port, insertSend); },
         senderText},
        {"autoUnRouteSenderSelection",
         [&] { manager.autoUnRouteSenderSelection(local.sender(4), effect.port, insertSend); }, unrouteText},
        {"autoUnRouteReceiverSelection",
         [&] { manager.autoUnRouteReceiverSelection(local.receiver(1), effect.port, insertReturn); }, receiverText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        const bool returnWasRouted = insertReturn->isRouted();
        // Created anew in each pass, just before the call, so that the count of one covers this
        // call alone.
        LogCapture log;
        c.call();
        const QStringList warnings = log.messages(QtWarningMsg);
        // Has to stop the test, since first() below must not be called on an empty list.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings.first().contains(QStringLiteral("RoutingManager::%1(").arg(c.operation)))
            << warnings.first().toStdString();
        EXPECT_TRUE(warnings.first().endsWith(") " + c.text)) << warnings.first().toStdString();
        // Only the receiver variant of the unroute clears its auto receiver anyway.
        const bool cleared = QByteArray(c.operation) == "autoUnRouteReceiverSelection";
        // For the first three cases this expects true && !false, so the return is still routed;
        // for the last true && !true, so it is not.
        EXPECT_EQ(insertReturn->isRouted(), returnWasRouted && !cleared);
        EXPECT_TRUE(local.receiver(4)->isRoutedTo(local.sender(4)));
    }
}

TEST_F(RoutingManagerTest, SceneFlagAndChannelSockets)
{
    QSignalSpy autoRouting(&manager, &RoutingManager::autoRoutingEnabledChanged);
    QSignalSpy rippleRouting(&manager, &RoutingManager::rippleRoutingEnabledChanged);
    EXPECT_FALSE(manager.autoRoutingEnabled());
    // Going through setProperty also shows that the flag is a writable property. The three writes
    // are true, true and false, and the repeated value emits nothing, which leaves two signals.
    manager.setProperty("autoRoutingEnabled", true);
    manager.setAutoRoutingEnabled(true);
    manager.setAutoRoutingEnabled(false);
    EXPECT_EQ(autoRouting.count(), 2);
    EXPECT_EQ(rippleRouting.count(), 0);
    // The ripple flag has a change signal but is deliberately checked not to be a property.
    EXPECT_EQ(manager.metaObject()->indexOfProperty("rippleRoutingEnabled"), -1);

    QList<QObject*> sockets;
    // Calls by name, as the meta-object system does, which needs an invokable method and argument
    // type names that match its signature; hence the full qualification. A failed call would leave
    // the list empty and fail the comparison below.
    QMetaObject::invokeMethod(&manager, "channelSocketsForRouteSelectionType", Q_RETURN_ARG(QList<QObject*>, sockets),
                              Q_ARG(UserInterface::Channel*, first),
                              Q_ARG(Kestrune::UI::RouteSelectionTypeClass::RouteSelectionType, Type::InputRoute),
                              Q_ARG(UserInterface::DeviceTypeClass::DeviceType, UserInterface::DeviceTypeClass::LocalIO));
    EXPECT_EQ(sockets, (QList<QObject*>{firstLeft, firstRight}));
    EXPECT_TRUE(manager.channelSocketsForRouteSelectionType(nullptr, Type::InputRoute,
                                                            UserInterface::DeviceTypeClass::LocalIO)
                    .isEmpty());
}

} // namespace
