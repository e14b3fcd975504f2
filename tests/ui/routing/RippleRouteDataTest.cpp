/*
 * Checks how RippleRouteData turns socket picks into a list of routes. A pick sets or moves the
 * range of selected device sockets; the object then walks the layout from the selected channel on
 * and pairs each leg with the next socket. Tests read the resulting routing model back as text
 * lines or socket lists, and two of them hand it to a RoutingManager to see the routes take
 * effect. The fixture holds a selected stereo channel, its bank and a local device with eight
 * sockets.
 */
#include "tests/ui/routing/RoutingFixture.h"

#include "core/console/MatrixInput.h"
#include "tests/support/SignalLog.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/layout/ChannelModel.h"
#include "ui/routing/RippleRouteData.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingHelper.h"
#include "ui/routing/RoutingManager.h"
#include "ui/strip/Insert.h"
#include "ui/strip/MatrixBusSendFactory.h"
#include "ui/strip/MatrixBusSendModelFactory.h"
#include "ui/strip/MatrixInput.h"
#include "ui/strip/MatrixInputFactory.h"
#include "ui/strip/MatrixInputModelFactory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::UI::RippleRouteData;
using Kestrune::UI::Route;
using Kestrune::UI::RoutingHelper;
using Type = Kestrune::UI::RouteSelectionTypeClass;
using Mode = Kestrune::UI::RouteSelectionModeClass;
using UserInterface::AbstractSocket;
using UserInterface::Channel;
using Sockets = QList<AbstractSocket*>;

namespace {

// The members depend on their order: ownBank is built from stereo, and data comes last so that it
// is destroyed before the bank model it points to.
class RippleRouteDataTest : public RoutingFixture
{
protected:
    // Runs after the members are initialised, so stereo and ownBank exist here. The state it
    // leaves is an input route for the stereo channel, with ripple routing not yet switched on;
    // tests that need ranges enable it themselves.
    RippleRouteDataTest()
    {
        data.setRouteSelectionType(Type::InputRoute);
        data.setSelectedChannel(stereo);
        data.setBankModel(&banks);
        banks.add(ownBank);
    }

    // A bank of eight positions, each strip at its own position; empty positions stay empty.
    UserInterface::ChannelBank* bank(const QList<Channel*>& strips)
    {
        // Starts from an empty bank and inserts at explicit rows. Passing the list on would lose
        // the meaning of the null entries, which mark positions without a strip.
        UserInterface::ChannelBank* made = RoutingFixture::bank({});
        for (int i = 0; i < strips.size(); ++i) {
            if (strips.at(i))
                made->insertRow(i, strips.at(i));
        }
        return made;
    }

    // Socket numbers count from 1. The port and the device go along because the selection has to
    // know which device to walk for the sockets that follow.
    void pickSender(const TestDevice& device, int number) { data.senderSelected(device.sender(number), device.port, device.device); }

    // The selected sockets as an unroute list shows them, one route per socket.
    Sockets selection() const
    {
        // Meaningful with ripple unrouting on, where the model has one row per selected socket.
        // With plain routing the rows follow the channel legs, so the list could be shorter than
        // the range or repeat a socket.
        Sockets sockets;
        Kestrune::UI::RoutingModel* model = data.routingModel();
        for (int i = 0; i < model->rowCount(); ++i)
            sockets << model->itemAt(i)->socketSelection();
        return sockets;
    }

    // The inclusive run of sender sockets that a range from one number to the other should select.
    Sockets senders(int from, int to, const TestDevice& device) const
    {
        Sockets sockets;
        for (int n = from; n <= to; ++n)
            sockets << device.sender(n);
        return sockets;
    }

    // Each route as "channel socket <- selected socket" by their full names, with type and mode.
    QStringList routes() const
    {
        QStringList lines;
        Kestrune::UI::RoutingModel* model = data.routingModel();
        for (int i = 0; i < model->rowCount(); ++i) {
            // A dash stands for a missing socket or channel. The channel printed last is the one
            // the route carries, which during a ripple remains the selected channel even where the
            // leg belongs to a later strip.
            Route* route = model->itemAt(i);
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(route->channelSocket() ? route->channelSocket()->fullName() : "-",
                              route->socketSelection() ? route->socketSelection()->fullName() : "-")
                         .arg(route->routeType())
                         .arg(route->selectionMode())
                         .arg(route->channel() ? route->channel()->name() : "-");
        }
        return lines;
    }

    // Builds the expected text of one route. Its format has to match routes() exactly, as the
    // tests compare the two as strings; comparing text makes a failure readable.
    static QString line(AbstractSocket* channelSocket, AbstractSocket* selected, int type, int mode,
                        Channel* channel)
    {
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(channelSocket ? channelSocket->fullName() : "-", selected ? selected->fullName() : "-")
            .arg(type)
            .arg(mode)
            .arg(channel ? channel->name() : "-");
    }

    // Shorthands for the two legs of a channel's input. A mono strip receives its route on the
    // left one.
    AbstractSocket* left(Channel* channel) const { return channel->inputSockets()->leftSocket(); }
    AbstractSocket* right(Channel* channel) const { return channel->inputSockets()->rightSocket(); }

    TestDevice local = makeDevice(Kestrune::Core::DeviceType::LocalIO, 8);
    Channel* stereo = inputStrip(0, ChannelMode::Stereo);
    UserInterface::ConsoleBanks banks;
    // The selected channel sits at the end of its bank.
    UserInterface::ChannelBank* ownBank = bank({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, stereo});
    RippleRouteData data;
};

TEST_F(RippleRouteDataTest, SinglePickFillsTheChannelsLegsFromThePickedSocket)
{
    // Ripple routing is off, so a single pick has to fill the stereo pair by itself: socket 5 goes
    // left and its neighbour 6 goes right, which also makes 6 the last socket.
    pickSender(local, 5);
    EXPECT_EQ(data.firstSocket(), local.sender(5));
    EXPECT_EQ(data.lastSocket(), local.sender(6));
    EXPECT_TRUE(data.contains(local.sender(6)));
    EXPECT_EQ(routes(), (QStringList{line(left(stereo), local.sender(5), Type::InputRoute, Mode::SelectSender, stereo),
                                     line(right(stereo), local.sender(6), Type::InputRoute, Mode::SelectSender, stereo)}));
    EXPECT_TRUE(data.selectionReady());
    EXPECT_EQ(data.overwriteModel()->count(), 0);

    // On the device's last socket there is room for one leg only.
    pickSender(local, 8);
    EXPECT_EQ(data.firstSocket(), local.sender(8));
    EXPECT_EQ(routes(), QStringList{line(left(stereo), local.sender(8), Type::InputRoute, Mode::SelectSender, stereo)});
    // There is no ninth socket, so the last socket is null while its name falls back to the first
    // socket's, which keeps a "from – to" display filled.
    EXPECT_EQ(data.lastSocket(), nullptr);
    EXPECT_EQ(data.lastSocketName(), local.sender(8)->fullName());
    EXPECT_EQ(data.firstSocketName(), local.sender(8)->fullName());

    // One oscillator feeds every leg.
    TestDevice oscillator =
        makeDevice(Kestrune::Core::DeviceType::SignalGenerator, 2, 1, Kestrune::SocketType::SignalGenerator);
    // The generator has two sockets, yet both legs take the first. For this device type the walk
    // does not advance to the next socket.
    pickSender(oscillator, 1);
    EXPECT_EQ(routes(),
              (QStringList{line(left(stereo), oscillator.sender(1), Type::InputRoute, Mode::SelectSender, stereo),
                           line(right(stereo), oscillator.sender(1), Type::InputRoute, Mode::SelectSender, stereo)}));
}

TEST_F(RippleRouteDataTest, RippleSelectionRunsInDeviceOrderBetweenTheFirstAndTheLastPick)
{
    // Two cards of four sockets. The helper's second argument is the card, counted from 0, while
    // the sockets count from 1.
    TestDevice twoCards = makeDevice(Kestrune::Core::DeviceType::LocalIO, 4, 2);
    data.setRippleRoutingEnabled(true);
    // Ripple unrouting makes the model list each selected socket, independent of how many channel
    // legs there are.
    data.setRippleUnrouteEnabled(true);
    // Socket 4 of the second card, then socket 3 of the first.
    data.senderSelected(twoCards.sender(4, 1), twoCards.port, twoCards.device);
    data.senderSelected(twoCards.sender(3, 0), twoCards.port, twoCards.device);
    // The picks came in reverse, yet the range starts at the earlier socket. It crosses from card
    // 0 to card 1: sockets 3 and 4 of the first, then 1 to 4 of the second, six in total.
    EXPECT_EQ(selection(), (Sockets{twoCards.sender(3, 0), twoCards.sender(4, 0), twoCards.sender(1, 1),
                                    twoCards.sender(2, 1), twoCards.sender(3, 1), twoCards.sender(4, 1)}));
    EXPECT_EQ(data.firstSocket(), twoCards.sender(3, 0));
    EXPECT_EQ(data.lastSocket(), twoCards.sender(4, 1));

    // A new device discards the previous range, so 8 is a first pick; 3 then lies before it and
    // the two swap roles.
    pickSender(local, 8);
    pickSender(local, 3);
    EXPECT_EQ(selection(), senders(3, 8, local));

    // A pick before the range starts it there.
    pickSender(local, 1);
    // The old start, 3, becomes the end, and the former end at 8 is forgotten: the result is 1 to
    // 3, not 1 to 8.
    EXPECT_EQ(selection(), senders(1, 3, local));
    // A pick inside the range ends the range there.
    pickSender(local, 8);
    EXPECT_EQ(selection(), senders(1, 8, local));
    pickSender(local, 4);
    EXPECT_EQ(selection(), senders(1, 4, local));

    // Picking the first socket again deselects.
    QSignalSpy ready(&data, &RippleRouteData::selectionReadyChanged);
    pickSender(local, 1);
    EXPECT_EQ(data.firstSocket(), nullptr);
    // Socket 2 was inside the range from 1 to 4, so the whole range is gone and not just its first
    // socket.
    EXPECT_FALSE(data.contains(local.sender(2)));
    EXPECT_FALSE(data.selectionReady());
    EXPECT_EQ(ready.count(), 1);

    // A pick on another device starts there.
    pickSender(local, 2);
    data.senderSelected(twoCards.sender(2, 0), twoCards.port, twoCards.device);
    // No range spans two devices: the pick on the local device is replaced, not extended.
    EXPECT_EQ(selection(), Sockets{twoCards.sender(2, 0)});
}

TEST_F(RippleRouteDataTest, PicksOfNothingOrOfASocketOffTheDevice)
{
    data.setRippleRoutingEnabled(true);
    data.setRippleUnrouteEnabled(true);
    pickSender(local, 2);
    // Nothing picked changes nothing, rather than selecting the whole device.
    data.senderSelected(nullptr, local.port, local.device);
    EXPECT_EQ(selection(), senders(2, 2, local));

    // A socket the device does not list is kept where it was picked, and the walk takes the
    // device from its start.
    TestDevice other = makeDevice(Kestrune::Core::DeviceType::LocalIO, 2);
    // Without the reset, this pick would be judged against the range left from socket 2 instead of
    // starting a new one.
    data.clearData();
    LogCapture log;
    // The socket belongs to one device while port and device name the other, a mismatch that the
    // walk cannot resolve.
    data.senderSelected(other.sender(1), local.port, local.device);
    const QStringList lines = log.messages(QtDebugMsg);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains("RippleRouteData::rebuildSocketList(")) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().endsWith(") Could not locate starting socket")) << lines.first().toStdString();
    // The failed lookup leaves the walk without a start, so it takes the local device from socket
    // 1 to its end at 8.
    EXPECT_EQ(selection(), senders(1, 8, local));
}

TEST_F(RippleRouteDataTest, RippleWalksOnThroughTheFollowingBanksWithTheChannelsThatQualify)
{
    Channel* before = inputStrip(1);
    Channel* stereoC = inputStrip(2, ChannelMode::Stereo);
    Channel* monoD = inputStrip(3);
    Channel* monoE = inputStrip(4);
    Channel* stereoF = inputStrip(5, ChannelMode::Stereo);
    Channel* notReached = inputStrip(6);
    Channel* bus = strip(buses.busChannels.at(0));
    // A bank before the channel's own one is never walked; a bus strip takes no input route.
    banks.clear();
    banks.add(bank({before}));
    banks.add(ownBank);
    // Empty positions and strips that cannot take the route are stepped over without using up a
    // socket, so stereoC follows directly on the selected channel.
    banks.add(bank({bus, nullptr, stereoC}));
    banks.add(bank({monoD, monoE, stereoF, notReached}));

    data.setRippleRoutingEnabled(true);
    // The range is seven sockets, 1 to 7. The stereo channels use two each and the mono ones one
    // each: 2 + 2 + 1 + 1 leaves a single socket for stereoF, and nothing for the strip behind it.
    pickSender(local, 1);
    pickSender(local, 7);
    // The sockets run out inside stereoF, which keeps its left leg.
    EXPECT_EQ(routes(),
              (QStringList{line(left(stereo), local.sender(1), Type::InputRoute, Mode::SelectSender, stereo),
                           line(right(stereo), local.sender(2), Type::InputRoute, Mode::SelectSender, stereo),
                           line(left(stereoC), local.sender(3), Type::InputRoute, Mode::SelectSender, stereo),
                           line(right(stereoC), local.sender(4), Type::InputRoute, Mode::SelectSender, stereo),
                           line(left(monoD), local.sender(5), Type::InputRoute, Mode::SelectSender, stereo),
                           line(left(monoE), local.sender(6), Type::InputRoute, Mode::SelectSender, stereo),
                           line(left(stereoF), local.sender(7), Type::InputRoute, Mode::SelectSender, stereo)}));
    // The last channel is the one that received the last route, even though its right leg stayed
    // empty.
    EXPECT_EQ(data.lastChannel(), stereoF);
    EXPECT_EQ(data.firstChannel(), stereo);
    EXPECT_EQ(data.lastItemName(), stereoF->name());
    EXPECT_EQ(data.firstItemName(), stereo->name());
}

TEST_F(RippleRouteDataTest, ChannelsOutsideTheBanksComeFromTheMasterBankOrThePinnedList)
{
    Channel* pinned = inputStrip(1, ChannelMode::Stereo);
    Channel* after = inputStrip(2);
    UserInterface::ChannelModel pinnedList;
    // A strip ahead of the pinned one, which must not be routed: the walk begins at the selected
    // channel, not at the top of the list.
    pinnedList.appendRow(inputStrip(3));
    pinnedList.appendRow(pinned);
    pinnedList.appendRow(after);
    data.setPinnedChannels(&pinnedList);
    data.setSelectedChannel(pinned);
    data.setRippleRoutingEnabled(true);
    pickSender(local, 1);
    pickSender(local, 3);
    EXPECT_EQ(routes(),
              (QStringList{line(left(pinned), local.sender(1), Type::InputRoute, Mode::SelectSender, pinned),
                           line(right(pinned), local.sender(2), Type::InputRoute, Mode::SelectSender, pinned),
                           line(left(after), local.sender(3), Type::InputRoute, Mode::SelectSender, pinned)}));

    // The same strip named after now also stands in the master bank, right behind the new selected
    // channel. The routes have to follow the master bank, since the selected channel is found
    // there.
    Channel* master = inputStrip(4);
    UserInterface::ChannelBank* masterBank = bank({nullptr, master, after});
    data.setMasterBank(masterBank);
    data.setSelectedChannel(master);
    // Changing the channel does not by itself make a fresh selection for this test; the reset
    // ensures that socket 3 counts as a first pick and not as a pick inside the old range.
    data.clearData();
    pickSender(local, 3);
    pickSender(local, 4);
    EXPECT_EQ(routes(), (QStringList{line(left(master), local.sender(3), Type::InputRoute, Mode::SelectSender, master),
                                     line(left(after), local.sender(4), Type::InputRoute, Mode::SelectSender, master)}));

    // A channel in no layout gets no routes.
    data.setSelectedChannel(inputStrip(5));
    data.clearData();
    pickSender(local, 6);
    // The picked socket is kept apart from the routes: with no channel to walk from the model is
    // empty, and an empty model is not ready to apply.
    EXPECT_EQ(data.routingModel()->rowCount(), 0);
    EXPECT_FALSE(data.selectionReady());
}

TEST_F(RippleRouteDataTest, AutomaticRoutingPutsEachPartnerBehindItsRouteAndListsOverwrites)
{
    TestDevice effect = makeDevice(Kestrune::Core::DeviceType::Effect, 4);
    UserInterface::Insert* insert = stereo->preProcessingInsert();
    // An insert sends from the channel to the device and returns from the device to the channel.
    // The sends are therefore senders that need a device receiver, and the returns are receivers
    // that need a device sender.
    AbstractSocket* sendLeft = insert->audioSource()->leftSocket();
    AbstractSocket* sendRight = insert->audioSource()->rightSocket();
    UserInterface::ReceiverSocket* returnLeft = insert->audioReceiver()->leftSocket();
    UserInterface::ReceiverSocket* returnRight = insert->audioReceiver()->rightSocket();
    // Device receiver 1 and the left return are fed from elsewhere; the right return is
    // already fed by the effect output it will be routed to.
    effect.receiver(1)->setAudioSource(local.sender(3));
    returnLeft->setAudioSource(local.sender(4));
    returnRight->setAudioSource(effect.sender(2));

    data.setRouteSelectionType(Type::PreInsertSendRoute);
    data.setAutoRoutingEnabled(true);
    // A single pick of receiver 1 yields four routes: two sends for the stereo legs, and for each
    // a return from the effect output with the same number.
    data.receiverSelected(effect.receiver(1), effect.port, effect.device);
    // Send and return alternate leg by leg. The partner routes have the opposite selection mode,
    // as their device side is a sender, and carry no channel.
    const QStringList expected{
        line(sendLeft, effect.receiver(1), Type::PreInsertSendRoute, Mode::SelectReceiver, stereo),
        line(returnLeft, effect.sender(1), Type::PreInsertReturnRoute, Mode::SelectSender, nullptr),
        line(sendRight, effect.receiver(2), Type::PreInsertSendRoute, Mode::SelectReceiver, stereo),
        line(returnRight, effect.sender(2), Type::PreInsertReturnRoute, Mode::SelectSender, nullptr)};
    EXPECT_EQ(routes(), expected);

    Kestrune::UI::OverwritingRouteModel* overwrites = data.overwriteModel();
    // Two of four: receiver 1 and the left return would lose a different source. Receiver 2 has
    // none to lose, and the right return already has the source it is about to get.
    ASSERT_EQ(overwrites->count(), 2);
    const auto at = [overwrites](int row, int role) { return overwrites->data(overwrites->index(row), role); };
    // The numbers are the model's custom roles, starting just above Qt::UserRole, which is 256:
    // the route, the sender it will connect, and the receiver whose present source it replaces.
    EXPECT_EQ(at(0, 257).value<Route*>(), data.routingModel()->itemAt(0));
    EXPECT_EQ(at(0, 258).value<UserInterface::SenderSocket*>(), sendLeft);
    EXPECT_EQ(at(0, 259).value<UserInterface::ReceiverSocket*>(), effect.receiver(1));
    EXPECT_EQ(at(1, 257).value<Route*>(), data.routingModel()->itemAt(1));
    EXPECT_EQ(at(1, 259).value<UserInterface::ReceiverSocket*>(), returnLeft);

    // Applied, each leg runs through the effect.
    Kestrune::UI::RoutingManager manager({});
    manager.rippleRoute(data.routingModel());
    // Reading the receivers proves the direction: the channel's sends feed the effect and the
    // effect's outputs feed the returns.
    EXPECT_TRUE(effect.receiver(1)->isRoutedTo(qobject_cast<UserInterface::SenderSocket*>(sendLeft)));
    EXPECT_TRUE(effect.receiver(2)->isRoutedTo(qobject_cast<UserInterface::SenderSocket*>(sendRight)));
    EXPECT_TRUE(returnLeft->isRoutedTo(effect.sender(1)));
    EXPECT_TRUE(returnRight->isRoutedTo(effect.sender(2)));

    // Picking senders never lists overwrites; without the permission of the device there is
    // no partner.
    data.setRouteSelectionType(Type::PreInsertReturnRoute);
    // Gives the left return a foreign source again, so an overwrite would be there to find; the
    // empty list below then comes from the kind of pick and not from a lack of conflicts.
    returnLeft->setAudioSource(local.sender(4));
    data.senderSelected(effect.sender(3), effect.port, effect.device);
    EXPECT_EQ(data.routingModel()->rowCount(), 4);
    EXPECT_EQ(overwrites->count(), 0);
    data.receiverSelected(local.receiver(1), local.port, local.device);
    // The local device does not get partners, so just the two legs remain although automatic
    // routing is still enabled.
    EXPECT_EQ(data.routingModel()->rowCount(), 2);
}

TEST_F(RippleRouteDataTest, ResetsKeepTheRoutingModelSoItCanBeAppliedAgain)
{
    QSignalSpy ready(&data, &RippleRouteData::selectionReadyChanged);
    pickSender(local, 5);
    EXPECT_TRUE(data.selectionReady());
    Kestrune::UI::RoutingManager manager({});
    manager.rippleRoute(data.routingModel());
    EXPECT_TRUE(stereo->inputSockets()->leftSocket()->isRoutedTo(local.sender(5)));

    // Connected after the object was set up and filled, so it records just the signals of the
    // reset.
    SignalLog log(&data);
    data.clearData();
    // The item names are passed on from the channel signals, so an observer that connected
    // later hears each name first.
    EXPECT_EQ(log.names, (QStringList{"firstSocketNameChanged", "lastSocketNameChanged", "firstSocketChanged",
                                      "lastSocketChanged", "rippleRouteListChanged", "firstItemNameChanged",
                                      "firstChannelChanged", "lastItemNameChanged", "lastChannelChanged",
                                      "selectionReadyChanged"}));
    EXPECT_FALSE(data.selectionReady());
    EXPECT_EQ(data.firstSocket(), nullptr);
    EXPECT_EQ(data.lastChannel(), nullptr);
    // The selection is gone but the two routes stay in the model until a later pick rebuilds it.
    // Readiness therefore has to be taken from selectionReady and not from the row count.
    EXPECT_EQ(data.routingModel()->rowCount(), 2);

    // Cuts the left leg so that the second application has something visible to restore; the right
    // leg is still fed from the first one.
    stereo->inputSockets()->leftSocket()->setAudioSource(nullptr);
    manager.rippleRoute(data.routingModel());
    EXPECT_TRUE(stereo->inputSockets()->leftSocket()->isRoutedTo(local.sender(5)));
    EXPECT_TRUE(stereo->inputSockets()->rightSocket()->isRoutedTo(local.sender(6)));
}

TEST_F(RippleRouteDataTest, MatrixInputsTakeThePickedSocketsFromTheSelectedInputOn)
{
    // Parent of the core inputs created below. Declared first, it is destroyed last among the
    // locals, so the inputs outlive the factories and the list that refer to them.
    QObject coreOwner;
    std::vector<KestruneCore::IMatrixInput*> cores;
    for (quint16 n = 1; n <= 3; ++n)
        cores.push_back(new KestruneCore::MatrixInput(&state, n - 1, n, {},
                                                      testSockets.receiver(QStringLiteral("matrix %1").arg(n), 9000 + n, n,
                                                                           Kestrune::SocketType::Internal),
                                                      &coreOwner));
    // Each factory receives a pointer to the one before it. This order of declaration means they
    // are destroyed in reverse, so none outlives a factory it was given.
    UserInterface::MatrixBusSendFactory sendFactory;
    UserInterface::MatrixBusSendModelFactory sendModels(&sendFactory);
    UserInterface::MatrixInputFactory inputFactory(&socketFacades, &sendModels);
    UserInterface::MatrixInputModelFactory inputModels(&inputFactory);
    UserInterface::MatrixInputModel* matrixInputs = inputModels.createMatrixInputModel(cores, &facades);
    // Rows count from 0, so these are the inputs numbered 2 and 3.
    AbstractSocket* second = matrixInputs->itemAt(1)->matrixInput();
    AbstractSocket* third = matrixInputs->itemAt(2)->matrixInput();

    data.setRouteSelectionType(Type::MatrixInputRoute);
    data.setMatrixInputModel(matrixInputs);
    // For this route type the walk starts from a selected socket and follows the matrix input
    // model, not a channel and the banks.
    data.setSelectedMatrixInputSocket(second);
    data.setRippleRoutingEnabled(true);
    pickSender(local, 1);
    // Three sockets are picked for two remaining inputs; the third socket gets no route.
    pickSender(local, 3);
    // Two inputs remain from the selected one on.
    EXPECT_EQ(routes(), (QStringList{line(second, local.sender(1), Type::MatrixInputRoute, Mode::SelectSender, nullptr),
                                     line(third, local.sender(2), Type::MatrixInputRoute, Mode::SelectSender, nullptr)}));
    // Without a channel the item names come from the matrix input sockets, and the routes and the
    // last channel stay null.
    EXPECT_EQ(data.firstItemName(), second->name());
    EXPECT_EQ(data.lastItemName(), third->name());
    EXPECT_EQ(data.lastChannel(), nullptr);
}

} // namespace
