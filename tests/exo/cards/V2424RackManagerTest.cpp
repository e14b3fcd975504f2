// V2424 racks, their socket state and payloads, and the rack manager.
#include "exo/cards/K7StageBox.h"
#include "exo/cards/K8WallLCD.h"
#include "exo/cards/V2424Message.h"
#include "exo/cards/V2424RackManager.h"
#include "exo/cards/V2424RackPayloads.h"

#include "tests/support/ExoBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Dir = V2424Rack::IODirection;

namespace {

// Model codes as byte 10 of a discovery reply carries them. The code 40 used further down matches
// neither and is refused.
constexpr int K7 = 16;
constexpr int K8Lcd = 32;

// A discovery reply of a rack without an id.
V2424Message reply(int code, int port = 0, int mac = 1, int variant = 0, char major = '1', char minor = '4',
                   int length = 17, int device = 255)
{
    // The length byte counts what follows it, hence 17 for 18 bytes. After the command byte 12
    // come six MAC bytes, the model code, two firmware digits as characters, the port and the
    // variant. Tests vary the last MAC byte to stand for different racks.
    const std::vector<std::uint8_t> bytes = byteVector(
        {length, device, 0, 12, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, mac, code, major, minor, port, variant, 0, 0, 0});
    return V2424Message(bytes.data(), bytes.size());
}

// Admits and assigns a rack, returning its id.
int connect(V2424RackManager& manager, int code, int port = 0, int mac = 1)
{
    // A reply can be accepted although no id is free for the rack, so the return value of addRack
    // alone does not tell whether one is waiting. That case yields -1.
    EXPECT_TRUE(manager.addRack(reply(code, port, mac)));
    if (!manager.hasNewRack())
        return -1;
    // The id has to be read before the assignment, because afterwards no rack is waiting and
    // newRackId() falls back to 0.
    const int id = manager.newRackId();
    manager.assignNewRack();
    return id;
}

std::shared_ptr<V2424Rack> k7()
{
    return std::make_shared<K7StageBox>(reply(K7));
}

// Gives every socket of a card its three values.
void initialiseCard(V2424Rack& rack, int card, float gain = 30.0f)
{
    // Sockets are numbered within the rack here, eight to a card: card 1 covers 8 to 15. A card
    // gives no mic-pre payload until its sockets have gain, pad and phantom set.
    for (int i = card * 8; i < card * 8 + 8; ++i) {
        rack.setGain(i, gain);
        rack.setInputPad(i, false);
        rack.setPhantom(i, false);
    }
}

} // namespace

TEST(V2424RackTest, DiscoveryReplyAndModels)
{
    const V2424Message message = reply(K8Lcd, 3, 0x42, 17);
    K8WallLCD rack(message);
    EXPECT_THAT(rack.macAddress(), ElementsAre(0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0x42));
    EXPECT_EQ(rack.portNumber(), 3);
    // The characters '1' and '4' become the digits 1 and 4, combined as 1 * 256 + 4 = 260.
    EXPECT_EQ(rack.firmwareVersion(), 260u);
    EXPECT_EQ(rack.getRackType(), V2424RackType::K8WallLcd);
    EXPECT_TRUE(rack.isType2());
    // 255 is the id of a rack that the manager has not assigned yet.
    EXPECT_EQ(rack.getAssignedId(), 255);
    EXPECT_EQ(rack.socketCount(Dir::Input), 16);
    EXPECT_EQ(rack.socketCount(Dir::Output), 4);
    EXPECT_EQ(rack.numberOfMicPreCards(), 2u);
    EXPECT_EQ(rack.getLCDBrightness(), 255);
    EXPECT_EQ(rack.getLCDContrast(), 64);
    EXPECT_EQ(rack.getMicPreSockets()[0].socketText, "        ");
    EXPECT_EQ(rack.getOutputSockets()[3].channelText, "        ");
    // The double negative passes when isType2() is true, so a K7 rack with variant 13 counts as
    // type 2.
    EXPECT_FALSE(K7StageBox(reply(K7, 0, 1, 13)).isType2() == false);
    EXPECT_EQ(K7StageBox(reply(K7)).socketCount(Dir::Output), 8);
}

TEST(V2424RackTest, SettingsMarkTheirCardDirtyOnlyWhenChanged)
{
    auto rack = k7();
    // With the input offset at 16, global sockets 16 to 23 are card 0 and 24 to 31 card 1. The
    // dirty-flag calls take global numbers, the setters local ones.
    rack->setSocketOffset(16, Dir::Input);
    EXPECT_TRUE(rack->micPreSettingsDirty(16));
    rack->clearMicPreSettingsDirtyFlag(16);
    rack->clearMicPreSettingsDirtyFlag(24);
    EXPECT_FALSE(rack->micPreSettingsDirty(16));

    // Giving a socket its first values does not mark the card; only a later change to a known
    // value does.
    rack->setGain(3, 20.0f);
    rack->setPhantom(3, true);
    rack->setInputPad(3, true);
    EXPECT_FALSE(rack->micPreSettingsDirty(16));
    // Gains are compared with a tolerance: a step of 0.0005 is no change, while the step to 20.01
    // is.
    rack->setGain(3, 20.0005f);
    EXPECT_FALSE(rack->micPreSettingsDirty(16));
    rack->setGain(3, 20.01f);
    // Socket 19 is local socket 3, on the same card as 16, and the flag belongs to the whole card.
    EXPECT_TRUE(rack->micPreSettingsDirty(19));
    rack->clearMicPreSettingsDirtyFlag(16);
    rack->setPhantom(3, true);
    EXPECT_FALSE(rack->micPreSettingsDirty(16));
    rack->setPhantom(3, false);
    EXPECT_TRUE(rack->micPreSettingsDirty(16));

    // Outside the rack: ignored, and read as clean.
    rack->setGain(16, 1.0f);
    EXPECT_FALSE(rack->micPreSettingsDirty(40));
    EXPECT_FALSE(rack->micPreSettingsDirty(15));

    // Only the eight sockets of card 0 are stored, so socket 8, the first of card 1, keeps its
    // initial -1.
    rack->storePreviousGains(0);
    EXPECT_FLOAT_EQ(rack->getMicPreSockets()[3].previousGain, 20.01f);
    EXPECT_FLOAT_EQ(rack->getMicPreSockets()[8].previousGain, -1.0f);
}

TEST(V2424RackTest, GainRange)
{
    EXPECT_EQ(V2424Rack::gainInRange(0.0f), 5.0f);
    EXPECT_EQ(V2424Rack::gainInRange(70.0f), 60.0f);
    EXPECT_EQ(V2424Rack::gainInRange(33.0f), 33.0f);
    // NaN compares false with both limits, so it would slip through a plain clamp; it has to end
    // up at the lower limit.
    EXPECT_EQ(V2424Rack::gainInRange(std::nanf("")), 5.0f);
    EXPECT_EQ(V2424Rack::gainInRange(-INFINITY), 5.0f);
}

TEST(V2424RackTest, MicPrePayloadOnceTheCardIsComplete)
{
    auto rack = k7();
    rack->setSocketOffset(16, Dir::Input);
    // Nothing has been set on card 1 yet, so there is no payload, and a null rack gives none
    // either.
    EXPECT_THAT(GetMicPreData(rack, 24), IsEmpty());
    EXPECT_THAT(GetMicPreData(nullptr, 0), IsEmpty());
    initialiseCard(*rack, 1);
    rack->setGain(15, 0.0f); // socket 7 of card 1
    rack->setPhantom(15, true);
    rack->setInputPad(12, true); // socket 4
    rack->setPhantom(8, true);   // socket 0
    rack->setInputPad(11, true); // socket 3
    // Sockets run from 7 down to 0. The first gain byte, 0x48, is socket 7: its gain of 0 is
    // raised to 5, which codes as 72. The two flag bytes fit two bits a socket, pad above phantom:
    // 0x42 holds phantom for socket 7 and pad for socket 4, and 0x81 holds pad for socket 3 and
    // phantom for socket 0.
    EXPECT_EQ(hex(GetMicPreData(rack, 24)), "01 48 16 42 16 16 16 16 81 16 16");
    // Card 0 is still incomplete; sockets beyond the rack give nothing.
    EXPECT_THAT(GetMicPreData(rack, 16), IsEmpty());
    EXPECT_THAT(GetMicPreData(rack, 32), IsEmpty());
    EXPECT_THAT(GetMicPreData(rack, 3), IsEmpty());
}

TEST(V2424RackTest, LcdPayload)
{
    auto rack = k7();
    rack->setSocketOffset(8, Dir::Output);
    // Texts are cut or padded to eight characters, so this one is sent as "Main L b".
    rack->setLCDChannelData(2, Dir::Output, "Main L bus", V2424Rack::LCDColour(3));
    // Only the low byte of a colour goes on the wire, so 0x104 is sent as 04.
    rack->setLCDSocketData(2, Dir::Output, "Out", V2424Rack::LCDColour(0x104));
    // A K7 rack has 16 inputs, so socket 20 is ignored.
    rack->setLCDSocketData(20, Dir::Input, "Nope", V2424Rack::LCDColour(1));
    // Global output 10 is local socket 2 behind the offset of 8. The 20 bytes are direction, local
    // socket, channel text, socket text and the two colours.
    EXPECT_EQ(hex(getLCDData(rack, 10, false)),
              "00 02 4D 61 69 6E 20 4C 20 62 4F 75 74 20 20 20 20 20 03 04");
    EXPECT_EQ(hex(getLCDData(rack, 0, true)).substr(0, 5), "01 00");
    EXPECT_EQ(getLCDData(rack, 0, true).size(), 20u);
    // With offset 8 and eight outputs the last global output is 15.
    EXPECT_THAT(getLCDData(rack, 16, false), IsEmpty());
    EXPECT_THAT(getLCDData(nullptr, 0, true), IsEmpty());
}

TEST(V2424RackTest, ReadyAndUpdateStates)
{
    auto rack = k7();
    EXPECT_FALSE(rack->allCardsReady());
    // A card becomes ready when the message id stored for it is confirmed. Both cards share id 7
    // here, and one confirmation readies only the first match.
    rack->storeMicPreMessageId(0, 7);
    rack->storeMicPreMessageId(1, 7);
    rack->setCardReady(7);
    EXPECT_TRUE(rack->isCardReady(0));
    EXPECT_FALSE(rack->isCardReady(1));
    // Card 1 still waits for id 7, so confirming 0 must not complete the rack.
    rack->setCardReady(0);
    EXPECT_FALSE(rack->allCardsReady());
    rack->storeMicPreMessageId(1, 8);
    rack->setCardReady(8);
    EXPECT_TRUE(rack->allCardsReady());

    rack->enterUpdate();
    EXPECT_TRUE(rack->isUpdating());
    rack->incrementUpdateInitTimeoutCount();
    rack->incrementUpdateInitTimeoutCount();
    EXPECT_TRUE(rack->isUpdateInitializing());
    // The third timeout ends the initialising phase; two are tolerated.
    rack->incrementUpdateInitTimeoutCount();
    EXPECT_FALSE(rack->isUpdateInitializing());
    rack->exitUpdate();
    EXPECT_FALSE(rack->isUpdating());
}

TEST(V2424RackManagerTest, IdsAndOffsetsWithRedundancy)
{
    for (int first : {K7, K8Lcd}) {
        SCOPED_TRACE(first);
        V2424RackManager manager;
        EXPECT_EQ(connect(manager, first, 1), 0);
        // With redundancy, the default here, the port does not influence the id: the rack on port
        // 1 still gets id 0.
        EXPECT_EQ(manager.getRack(0)->socketOffset(Dir::Input), 0);
        EXPECT_TRUE(manager.addRack(reply(K7, 0, 2)));
        EXPECT_EQ(manager.newRackId(), 1);
        EXPECT_THAT(manager.newMacAddress(), ElementsAre(0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 2));
        EXPECT_EQ(manager.newRackFirmwareVersion(), 260u);
        manager.assignNewRack();
        EXPECT_FALSE(manager.hasNewRack());
        EXPECT_EQ(manager.newRackId(), 0);
        const auto second = manager.getRack(1);
        EXPECT_EQ(second->socketOffset(Dir::Input), 16);
        // Output offsets follow the first rack's real output count, 8 for a K7 and 4 for a K8,
        // whereas the input offset is 16 in both runs.
        EXPECT_EQ(second->socketOffset(Dir::Output), first == K7 ? 8 : 4);
        EXPECT_TRUE(second->isPresent());
        // Both ids of base 0 are taken.
        EXPECT_TRUE(manager.addRack(reply(K7, 0, 3)));
        EXPECT_FALSE(manager.hasNewRack());
    }
}

TEST(V2424RackManagerTest, IdsAndOffsetsPerPortWithoutRedundancy)
{
    V2424RackManager manager;
    manager.enableExoCardRedundancy(false);
    // Without redundancy each port has its own pair of ids, so port 1 starts at id 2 and at socket
    // 32 for both directions.
    EXPECT_EQ(connect(manager, K7, 1), 2);
    EXPECT_EQ(manager.getRack(2)->socketOffset(Dir::Input), 32);
    EXPECT_EQ(manager.getRack(2)->socketOffset(Dir::Output), 32);
    EXPECT_EQ(connect(manager, K7, 1, 2), 3);
    EXPECT_EQ(manager.getRack(3)->socketOffset(Dir::Input), 48);
    EXPECT_EQ(manager.getRack(3)->socketOffset(Dir::Output), 40);
    // Ids 2 and 3 are taken, so the third rack on port 1 gets none even though the ids of port 0
    // are free.
    EXPECT_EQ(connect(manager, K7, 1, 3), -1);
    EXPECT_EQ(connect(manager, K8Lcd, 0, 4), 0);

    // Rack 3 holds inputs 48 to 63 and outputs 40 to 47, which is why input 50 and output 47 find
    // it and output 48 finds nothing.
    EXPECT_EQ(manager.getRack(50, Dir::Input), manager.getRack(3));
    EXPECT_EQ(manager.getRack(47, Dir::Output), manager.getRack(3));
    EXPECT_EQ(manager.getRack(48, Dir::Output), nullptr);
    EXPECT_EQ(manager.getLocalSocketId(50, Dir::Input), 2);
    // A socket that belongs to no rack comes back unchanged, and an id without a rack reads as a
    // K7 type.
    EXPECT_EQ(manager.getLocalSocketId(100, Dir::Input), 100);
    EXPECT_EQ(manager.getRackType(0), V2424RackType::K8WallLcd);
    EXPECT_EQ(manager.getRackType(9), V2424RackType::K7Stage);
}

TEST(V2424RackManagerTest, RepliesThatAreNotANewRack)
{
    V2424RackManager manager;
    // In turn: a wrong length byte, a rack that already has an id, and an unknown model code.
    EXPECT_FALSE(manager.addRack(reply(K7, 0, 1, 0, '1', '4', 16)));
    EXPECT_FALSE(manager.addRack(reply(K7, 0, 1, 0, '1', '4', 17, 3)));
    EXPECT_FALSE(manager.addRack(reply(40)));
    // The length byte says 17, but fewer bytes arrived.
    const std::vector<std::uint8_t> cut = byteVector({17, 255, 0, 12, 1, 2, 3, 4, 5, 6, 16});
    EXPECT_FALSE(manager.addRack(V2424Message(cut.data(), cut.size())));
    EXPECT_FALSE(manager.hasNewRack());
    EXPECT_THAT(manager.newMacAddress(), IsEmpty());
    EXPECT_EQ(manager.newRackFirmwareVersion(), 0u);
}

TEST(V2424RackManagerTest, AWaitingRackIsGivenUpAtTheSixthReply)
{
    V2424RackManager manager;
    ASSERT_TRUE(manager.addRack(reply(K7, 0, 1)));
    // While one rack waits for its assignment, replies from another are turned away. The sixth
    // such reply replaces the waiting rack, so a rack that never completes cannot block discovery
    // for good.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(manager.addRack(reply(K8Lcd, 0, 2)));
    EXPECT_EQ(manager.newMacAddress().back(), 1);
    EXPECT_TRUE(manager.addRack(reply(K8Lcd, 0, 2)));
    EXPECT_EQ(manager.newMacAddress().back(), 2);
    EXPECT_EQ(manager.newRackType(), V2424RackType::K8WallLcd);
}

TEST(V2424RackManagerTest, PresenceSweepsLoseAndReinstateRacks)
{
    V2424RackManager manager;
    connect(manager, K7, 0, 1);
    connect(manager, K7, 0, 2);
    // A sweep reports racks not confirmed since the sweep before and then clears the marks. A
    // newly assigned rack counts as present, so the first sweep loses none.
    EXPECT_THAT(manager.handleRackPresence(false), IsEmpty());
    manager.confirmRackPresence(1, true);
    EXPECT_THAT(manager.handleRackPresence(false), ElementsAre(0));
    EXPECT_EQ(manager.getAllRacks().size(), 1u);

    // A new rack takes the free id 0: the lost one cannot come back under it.
    EXPECT_TRUE(manager.addRack(reply(K8Lcd, 0, 3)));
    // The id is already reserved while the new rack is only waiting, not yet assigned.
    EXPECT_EQ(manager.newRackId(), 0);
    EXPECT_FALSE(manager.reinstateDisconnectedRack(0));

    V2424RackManager other;
    connect(other, K7);
    other.handleRackPresence(false);
    EXPECT_THAT(other.handleRackPresence(false), ElementsAre(0));
    EXPECT_TRUE(other.reinstateDisconnectedRack(0));
    EXPECT_EQ(other.getRack(0)->getAssignedId(), 0);
    // Reinstating takes the rack off the list of lost ones, so a second attempt finds nothing.
    EXPECT_FALSE(other.reinstateDisconnectedRack(0));
}

TEST(V2424RackManagerTest, UpdatingRacksDuringSweepsAndRediscovery)
{
    V2424RackManager manager;
    connect(manager, K7, 0, 1);
    ASSERT_TRUE(manager.addRack(reply(K7, 0, 2)));
    // The order matters: update mode is on before the assignment, so the rack is assigned straight
    // into the initialising state.
    manager.enterUpdate();
    EXPECT_TRUE(manager.inUpdateMode());
    manager.assignNewRack();
    const auto updating = manager.getRack(1);
    ASSERT_TRUE(updating->isUpdateInitializing());

    // Three missed sweeps end the initialization; the other rack is kept in update mode.
    for (int sweep = 0; sweep < 4; ++sweep)
        EXPECT_THAT(manager.handleRackPresence(false), IsEmpty());
    EXPECT_FALSE(updating->isUpdateInitializing());
    EXPECT_EQ(manager.getAllRacks().size(), 2u);

    // Restarted after its update, it answers the discovery again and leaves the list.
    EXPECT_TRUE(manager.addRack(reply(K7, 0, 2)));
    EXPECT_EQ(manager.getAllRacks().size(), 1u);
    EXPECT_EQ(manager.newRackId(), 1);

    manager.exitUpdate(1);
    EXPECT_FALSE(manager.inUpdateMode());
    // Leaving update mode marks the remaining rack as present, although no sweep had it confirmed.
    // Otherwise the next sweep would report it as lost.
    EXPECT_TRUE(manager.getRack(0)->isPresent());
}

TEST(V2424RackManagerTest, ReadinessAndInitialization)
{
    V2424RackManager manager;
    connect(manager, K7);
    const auto rack = manager.getRack(0);
    // The two mic-pre cards wait for different message ids, so the rack is ready only after both
    // confirmations.
    rack->storeMicPreMessageId(0, 5);
    rack->storeMicPreMessageId(1, 6);
    manager.confirmRackMicPreSettings(0, 5);
    EXPECT_FALSE(manager.isRackReady(0));
    manager.confirmRackMicPreSettings(0, 6);
    EXPECT_TRUE(manager.isRackReady(0));
    EXPECT_FALSE(manager.isRackReady(3));
    EXPECT_FALSE(manager.rackInitialized(0));
    manager.setRackInitialized(0);
    EXPECT_TRUE(manager.rackInitialized(0));
    manager.removeRack(0);
    EXPECT_EQ(manager.getRack(0), nullptr);
    EXPECT_EQ(V2424RackManager::MaxRackCount(), 4);
}
