/*
 * Checks how RoutingHelper turns a route type, a device type and a channel strip into sockets,
 * socket counts and partner types. The strips and devices come from RoutingFixture, and expected
 * sockets are read from the strip's own blocks, so the comparisons are between pointers to the
 * same objects. Several tests sweep the raw values 0 to 11 instead of named types, which also
 * covers values that must give nothing. The lookups build on one another: a channel's legs are
 * found first, and the automatic partner of a leg is then looked up by its position.
 */
#include "tests/ui/routing/RoutingFixture.h"

#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioSource.h"
#include "ui/io/LcrSource.h"
#include "ui/routing/Route.h"
#include "ui/routing/RoutingHelper.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/Output.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::UI::Route;
using Kestrune::UI::RoutingHelper;
using Type = Kestrune::UI::RouteSelectionTypeClass;
using Device = UserInterface::DeviceTypeClass;
using Sockets = QList<UserInterface::AbstractSocket*>;

namespace {

class RoutingHelperTest : public RoutingFixture
{
protected:
    // The casts let loops pass plain integers, including values written here without a name.
    static Type::RouteSelectionType type(int value) { return static_cast<Type::RouteSelectionType>(value); }
    static Device::DeviceType device(int value) { return static_cast<Device::DeviceType>(value); }
};

TEST_F(RoutingHelperTest, ReceiverAndSenderOfARouteFollowItsType)
{
    const auto local = makeDevice(Kestrune::Core::DeviceType::LocalIO, 2);
    UserInterface::ReceiverSocket* receiver = local.receiver(1);
    UserInterface::SenderSocket* sender = local.sender(1);
    for (int value = 0; value <= 11; ++value) {
        SCOPED_TRACE(value);
        // On these types the channel's own socket is the receiver: the input, the three insert
        // returns, and 9 and 10. The output and the three sends make it the sender. 0 and 11 are
        // in neither group.
        const bool channelReceives = value == 1 || value == 4 || value == 6 || value == 8 || value == 9 || value == 10;
        const bool channelSends = value == 2 || value == 3 || value == 5 || value == 7;
        Route route;
        route.setRouteType(type(value));
        // For 0 and 11 both sockets are set as well, in the sending arrangement, so a null result
        // there comes from the type and not from an empty route.
        route.setChannelSocket(channelReceives ? static_cast<UserInterface::AbstractSocket*>(receiver) : sender);
        route.setSocketSelection(channelReceives ? static_cast<UserInterface::AbstractSocket*>(sender) : receiver);
        EXPECT_EQ(RoutingHelper::receiverSocketForRoute(&route),
                  channelReceives || channelSends ? receiver : nullptr);
        EXPECT_EQ(RoutingHelper::senderSocketForRoute(&route), channelReceives || channelSends ? sender : nullptr);

        // Sockets of the wrong class on each side give nothing.
        UserInterface::AbstractSocket* channelSocket = route.channelSocket();
        // Completes a swap that needs the saved pointer, since this call overwrites the channel
        // socket. For type 1 the sender now sits on the channel side, where a receiver is
        // required, and both lookups must refuse it.
        route.setChannelSocket(route.socketSelection());
        route.setSocketSelection(channelSocket);
        EXPECT_EQ(RoutingHelper::receiverSocketForRoute(&route), nullptr);
        EXPECT_EQ(RoutingHelper::senderSocketForRoute(&route), nullptr);
    }
    // A null route is accepted and gives null on both sides.
    EXPECT_EQ(RoutingHelper::receiverSocketForRoute(nullptr), nullptr);
    EXPECT_EQ(RoutingHelper::senderSocketForRoute(nullptr), nullptr);
}

TEST_F(RoutingHelperTest, ChannelSocketsOfEachTypeComeFromTheChannelsBlocks)
{
    // Stereo gives each block a left and a right leg, so the order within a list is tested along
    // with its content.
    UserInterface::Channel* input = inputStrip(0, ChannelMode::Stereo);
    setMode(buses.masterChannel, ChannelMode::LCR);
    UserInterface::Channel* master = strip(buses.masterChannel);
    const Sockets inputLegs{input->inputSockets()->leftSocket(), input->inputSockets()->rightSocket()};

    // With two legs the device type makes no difference to the list.
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::InputRoute, Device::LocalIO), inputLegs);
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::InputRoute, Device::Effect), inputLegs);
    // The side follows the direction of the signal: outputs and sends leave the channel, so their
    // legs are in the block's source group, while returns come from its receiver group.
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::OutputRoute, Device::LocalIO),
              input->output()->audioSource()->sockets());
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::PreInsertSendRoute, Device::LocalIO),
              input->preProcessingInsert()->audioSource()->sockets());
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::PostInsertReturnRoute, Device::LocalIO),
              input->postProcessingInsert()->audioReceiver()->sockets());
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::RecordingInsertReturnRoute,
                                                                 Device::LocalIO),
              input->recordingInsert()->audioReceiver()->sockets());
    // The side chain is a single socket, given as a list of one even on a stereo channel.
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::SideChainRoute, Device::LocalIO),
              Sockets{input->keyedDynamics()->sideChain()});

    // Three legs for a local device, only left and right for an effect.
    auto* lcr = qobject_cast<UserInterface::LcrSource*>(master->output()->audioSource());
    // Stops the test here if the master's source is of another class, because the lines below read
    // its legs through this pointer.
    ASSERT_NE(lcr, nullptr);
    // The centre comes last, so left and right keep positions 0 and 1 in both the long and the
    // short list.
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(master, Type::OutputRoute, Device::LocalIO),
              (Sockets{lcr->leftSocket(), lcr->rightSocket(), lcr->centerSocket()}));
    EXPECT_EQ(RoutingHelper::channelSocketsForRouteSelectionType(master, Type::OutputRoute, Device::Effect),
              (Sockets{lcr->leftSocket(), lcr->rightSocket()}));
}

TEST_F(RoutingHelperTest, MissingChannelsBlocksAndTypesGiveNoSockets)
{
    UserInterface::Channel* input = inputStrip(0);
    UserInterface::Channel* master = strip(buses.masterChannel);
    // The master has neither an input group nor a recording insert.
    EXPECT_TRUE(RoutingHelper::channelSocketsForRouteSelectionType(master, Type::InputRoute, Device::LocalIO).isEmpty());
    EXPECT_TRUE(RoutingHelper::channelSocketsForRouteSelectionType(master, Type::RecordingInsertSendRoute,
                                                                   Device::LocalIO)
                    .isEmpty());
    // The partner lookup needs the same insert as the leg lookup, so it is empty too when the
    // insert is absent.
    EXPECT_TRUE(RoutingHelper::autoRouteSocketsForRouteSelectionType(master, Type::RecordingInsertSendRoute,
                                                                     Device::LocalIO)
                    .isEmpty());
    // A strip with no core channel and no blocks, which must be accepted for every type just like
    // a null channel.
    UserInterface::Channel bare(nullptr);
    // In place while the sweep passes every type, the matrix ones included. Its lines are not
    // checked.
    LogCapture matrixLines;
    for (int value = 0; value <= 11; ++value) {
        SCOPED_TRACE(value);
        EXPECT_TRUE(RoutingHelper::channelSocketsForRouteSelectionType(nullptr, type(value), Device::LocalIO).isEmpty());
        EXPECT_TRUE(RoutingHelper::channelSocketsForRouteSelectionType(&bare, type(value), Device::LocalIO).isEmpty());
        EXPECT_TRUE(RoutingHelper::autoRouteSocketsForRouteSelectionType(nullptr, type(value), Device::LocalIO).isEmpty());
    }
    // This strip has its blocks, so the empty lists for these two values come from the type alone.
    EXPECT_TRUE(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::NoRoute, Device::LocalIO).isEmpty());
    EXPECT_TRUE(RoutingHelper::channelSocketsForRouteSelectionType(input, type(11), Device::LocalIO).isEmpty());

    // A new capture, started after the sweep, so that the count of exactly one line below covers a
    // single call.
    LogCapture log;
    EXPECT_TRUE(RoutingHelper::channelSocketsForRouteSelectionType(input, Type::MatrixInputRoute, Device::LocalIO)
                    .isEmpty());
    // The count is asserted before first() is called, which needs a non-empty list.
    ASSERT_EQ(log.messages(QtDebugMsg).size(), 1);
    const QString line = log.messages(QtDebugMsg).first();
    // The beginning and the end of the line are matched separately, leaving the text between the
    // parentheses unchecked.
    EXPECT_TRUE(line.contains("RoutingHelper::channelSocketsForRouteSelectionType(")) << line.toStdString();
    EXPECT_TRUE(line.endsWith(") Shouldn't be here for matrix routing")) << line.toStdString();
}

TEST_F(RoutingHelperTest, AutomaticPartnerIsTheOtherSideOfTheSameInsert)
{
    // Two legs are needed here: with a mono channel, a lookup that always gave the first partner
    // would pass as well.
    UserInterface::Channel* input = inputStrip(0, ChannelMode::Stereo);
    UserInterface::Insert* pre = input->preProcessingInsert();
    UserInterface::Insert* recording = input->recordingInsert();
    UserInterface::Insert* post = input->postProcessingInsert();
    // Partners lie on the opposite side from the legs: a send leg is in the insert's source group,
    // so its partner is in the receiver group of the same insert, and the reverse holds for a
    // return.
    const struct
    {
        Type::RouteSelectionType type;
        Sockets partners;
    } cases[] = {
        {Type::PreInsertSendRoute, pre->audioReceiver()->sockets()},
        {Type::PreInsertReturnRoute, pre->audioSource()->sockets()},
        {Type::RecordingInsertSendRoute, recording->audioReceiver()->sockets()},
        {Type::RecordingInsertReturnRoute, recording->audioSource()->sockets()},
        {Type::PostInsertSendRoute, post->audioReceiver()->sockets()},
        {Type::PostInsertReturnRoute, post->audioSource()->sockets()},
        // Legs without partners: each lies past the end of the empty partner list.
        {Type::InputRoute, {}},
        {Type::OutputRoute, {}},
        {Type::SideChainRoute, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(RoutingHelper::autoRouteSocketsForRouteSelectionType(input, c.type, Device::Effect), c.partners);
        const Sockets legs = RoutingHelper::channelSocketsForRouteSelectionType(input, c.type, Device::Effect);
        // Leg k pairs with partner k. For PreInsertSendRoute, leg 1 is the right socket of the
        // source group and must give the right socket of the receiver group. value() falls back to
        // null when the partner list is shorter.
        for (int k = 0; k < legs.size(); ++k)
            EXPECT_EQ(RoutingHelper::autoRouteSocketForChannelSocket(input, legs.at(k), c.type, Device::Effect),
                      c.partners.value(k, nullptr));
    }

    // A socket that is not a leg of the type, and no socket or channel at all.
    UserInterface::AbstractSocket* sendLeft = pre->audioSource()->leftSocket();
    // The socket is a real leg of the send, but the type asked for is the return, whose legs do
    // not include it. The type decides where to search.
    EXPECT_EQ(RoutingHelper::autoRouteSocketForChannelSocket(input, sendLeft, Type::PreInsertReturnRoute,
                                                             Device::Effect),
              nullptr);
    EXPECT_EQ(RoutingHelper::autoRouteSocketForChannelSocket(input, nullptr, Type::PreInsertSendRoute, Device::Effect),
              nullptr);
    EXPECT_EQ(RoutingHelper::autoRouteSocketForChannelSocket(nullptr, sendLeft, Type::PreInsertSendRoute,
                                                             Device::Effect),
              nullptr);
}

TEST_F(RoutingHelperTest, SocketsAChannelNeedsFollowItsMode)
{
    // The master takes every mode, and the count is read through its strip.
    UserInterface::Channel* channel = strip(buses.masterChannel);
    // Each row gives a mode, the count for inputs and outputs, the count for an insert on an
    // effect, and the number of audio paths. An effect takes at most two, so LCR needs 3 sockets
    // on a local device but 2 on an effect. Mode 7 matches none of the other rows and gives 0,
    // except on an effect, where the count is 1.
    const struct
    {
        ChannelMode mode;
        int inputOrOutput;
        int insertOnEffect;
        int paths;
    } modes[] = {
        {ChannelMode::Mono, 1, 1, 1},
        {ChannelMode::Stereo, 2, 2, 2},
        {ChannelMode::LCR, 3, 2, 3},
        {ChannelMode::LRM, 3, 2, 3},
        {static_cast<ChannelMode>(7), 0, 1, 0},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(static_cast<int>(m.mode));
        setMode(buses.masterChannel, m.mode);
        // The counts are read through the strip, so this first makes sure that it shows the new
        // mode, the unlisted 7 included. Otherwise the checks below would test the previous row.
        ASSERT_EQ(static_cast<int>(channel->stereoMode()), static_cast<int>(m.mode));
        for (auto t : {Type::InputRoute, Type::OutputRoute}) {
            EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(t, Device::LocalIO, channel), m.inputOrOutput);
            EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(t, Device::Effect, channel), m.inputOrOutput);
        }
        // The loop relies on the six insert types having consecutive values, ending at
        // PostInsertReturnRoute, which is 8. A type added between them would be tested as an
        // insert.
        for (int t = Type::PreInsertSendRoute; t <= Type::PostInsertReturnRoute; ++t) {
            EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(type(t), Device::Effect, channel),
                      m.insertOnEffect);
            EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(type(t), Device::LocalIO, channel),
                      m.inputOrOutput);
        }
        // These three counts stay the same in every mode: none without a route, one for a matrix
        // input or a side chain.
        EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(Type::NoRoute, Device::LocalIO, channel), 0);
        EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(Type::MatrixInputRoute, Device::LocalIO, channel), 1);
        EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(Type::SideChainRoute, Device::LocalIO, channel), 1);
        EXPECT_EQ(RoutingHelper::audioPathsInChannel(channel), m.paths);
    }
    // Only the mode-reading types need a channel.
    EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(Type::MatrixInputRoute, Device::LocalIO, nullptr), 1);
    EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(Type::SideChainRoute, Device::LocalIO, nullptr), 1);
    // The count for 11 is 1 although the same value gives no channel sockets, so a count above
    // zero does not promise a leg.
    EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(type(11), Device::LocalIO, nullptr), 1);
    EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(Type::InputRoute, Device::LocalIO, nullptr), 0);
    // No channel gives 0 here, while a channel in an unlisted mode gives 1, so the two cases are
    // told apart.
    EXPECT_EQ(RoutingHelper::numberOfSocketsRequiredByChannel(Type::PreInsertSendRoute, Device::Effect, nullptr), 0);
    EXPECT_EQ(RoutingHelper::audioPathsInChannel(nullptr), 0);
}

TEST_F(RoutingHelperTest, AutomaticRouteTypesPairSendsWithReturns)
{
    // Each pair is a type and its automatic partner. Sends and returns of one insert map to each
    // other, so applying the function twice to a value from 3 to 8 gives it back. All other values
    // map to 0, which is NoRoute.
    const std::pair<int, int> pairs[] = {{0, 0}, {1, 0}, {2, 0}, {3, 4}, {4, 3}, {5, 6},
                                         {6, 5}, {7, 8}, {8, 7}, {9, 0}, {10, 0}, {11, 0}};
    for (const auto& [from, to] : pairs)
        EXPECT_EQ(RoutingHelper::autoRouteTypeForRouteType(type(from)), type(to)) << from;
}

TEST_F(RoutingHelperTest, AutomaticRoutingIsAllowedOnTheDevicesOfEachInsert)
{
    // The sweep tries each device value from 0 to 33 with each type, so it checks refusals as
    // strictly as permissions.
    for (int d = 0; d <= 33; ++d) {
        SCOPED_TRACE(d);
        const bool insertDevice = d == Device::GraphicEq || d == Device::Effect;
        // Recording inserts have a device list of their own: type 5 is allowed on device 12,
        // within 10 to 20, but not on 21.
        const bool recordingDevice = d == 1 || d == 6 || (d >= 10 && d <= 20);
        for (int t = 0; t <= 11; ++t) {
            // Types 3, 4, 7 and 8 belong to the pre and post inserts, 5 and 6 to the recording
            // insert.
            const bool insertAB = t == 3 || t == 4 || t == 7 || t == 8;
            const bool recording = t == 5 || t == 6;
            // A type is matched only against the devices of its own insert group. Types in neither
            // group, such as 1, 2 and 9, are refused on every device in the sweep.
            EXPECT_EQ(RoutingHelper::autoRoutingAllowedForDevice(type(t), device(d)),
                      (insertAB && insertDevice) || (recording && recordingDevice))
                << "type " << t;
        }
    }
}

} // namespace
