/*
 * Creates devices, cards and sockets through IOHardwareFactory and checks the identity they report
 * and the way their sockets are laid out. Local devices have a fixed layout, exo devices take
 * theirs from a table keyed by device type, and rack cards derive their first socket id from the
 * card or device number. The layout tests read the getters first and then hand the card to
 * expectGroups, which walks its sockets in order. Two parameterized suites carry the larger
 * tables, and the closing tests cover cards and sockets made singly, including the refusal of a
 * null port or device.
 */
#include "core/io/IOHardwareFactory.h"

#include "tests/support/FakePort.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

using namespace Kestrune::Core;
using Kestrune::SocketType;

namespace {

// A run of sockets of one type. Ids and numbers have separate starts because they can differ: {20,
// 1, 2, LocalAnalogOutput} stands for ids 20 and 21 with numbers 1 and 2.
struct Group
{
    unsigned int firstId;
    unsigned short firstNumber;
    unsigned short count;
    SocketType type;
};

// Checks that the card's sockets are the groups laid end to end, ids and numbers counting up.
void expectGroups(const HardwareCard& card, const std::vector<Group>& groups, unsigned char band = 0)
{
    // The index runs on across the groups. With groups of 24 and 12, the second group is expected
    // at indexes 24 to 35.
    std::size_t index = 0;
    for (const Group& g : groups) {
        for (unsigned short i = 0; i < g.count; ++i, ++index) {
            // A failed ASSERT leaves this helper but not the calling test. It also keeps the next
            // line from reading past the last socket.
            ASSERT_LT(index, card.sockets().size());
            const HardwareSocket& s = *card.sockets()[index];
            SCOPED_TRACE(index);
            EXPECT_EQ(s.socketHardwareId(), g.firstId + i);
            EXPECT_EQ(s.socketNumber(), g.firstNumber + i);
            EXPECT_EQ(s.socketType(), g.type);
            EXPECT_EQ(s.socketBand(), band);
        }
    }
    // Catches surplus sockets after the last group. For an empty group list the loop does nothing,
    // so this line then demands a card without sockets.
    EXPECT_EQ(card.sockets().size(), index);
}

class IOHardwareFactoryTest : public ::testing::Test
{
protected:
    IOHardwareFactory factory;
};

TEST_F(IOHardwareFactoryTest, LocalDevices)
{
    const auto io = factory.createLocalIoDevice();
    const auto aes = factory.createLocalAesDevice();
    const auto madi = factory.createLocalPortixMadiDevice();

    const struct
    {
        std::shared_ptr<HardwareDevice> device;
        unsigned short number;
        DeviceType type;
    } devices[] = {{io, 1, DeviceType::LocalIO}, {aes, 2, DeviceType::Aes}, {madi, 3, DeviceType::PortixMadi}};
    for (const auto& d : devices) {
        EXPECT_EQ(d.device->portDeviceType(), PortDeviceType::LocalIO);
        EXPECT_EQ(d.device->deviceNumber(), d.number);
        EXPECT_EQ(d.device->deviceType(), d.type);
        // This holds for the PortixMadi device too: it does not count as a MADI device.
        EXPECT_FALSE(d.device->isMadiDevice());
        for (const auto& card : d.device->cards()) {
            EXPECT_EQ(card->portType(), PortType::PortLocal);
            EXPECT_EQ(card->portNumber(), 1);
            EXPECT_EQ(card->portDeviceType(), PortDeviceType::LocalIO);
            // The cards report LocalIO even on the Aes and PortixMadi devices, so a card's device
            // type does not tell which local device it sits in; the device number does.
            EXPECT_EQ(card->deviceType(), DeviceType::LocalIO);
            EXPECT_EQ(card->deviceNumber(), d.number);
        }
    }

    ASSERT_EQ(io->cards().size(), 2u);
    EXPECT_EQ(io->cards()[0]->cardNumber(), 1);
    EXPECT_EQ(io->cards()[0]->cardType(), CardType::IOCard);
    // Ids start at 0 for the inputs and again for the outputs. Id 5 therefore occurs twice on this
    // card and identifies a socket only together with its type.
    expectGroups(*io->cards()[0], {{0, 1, 24, SocketType::LocalAnalogInput}, {0, 1, 12, SocketType::LocalAnalogOutput}});
    EXPECT_EQ(io->cards()[1]->cardNumber(), 2);
    EXPECT_EQ(io->cards()[1]->cardType(), CardType::HeadphoneCard);
    // The headphone outputs take ids 20 and 21, clear of the 0 to 11 used by the analog outputs of
    // the first card, while their numbers restart at 1.
    expectGroups(*io->cards()[1], {{20, 1, 2, SocketType::LocalAnalogOutput}});

    ASSERT_EQ(aes->cards().size(), 1u);
    EXPECT_EQ(aes->cards()[0]->cardNumber(), 1);
    EXPECT_EQ(aes->cards()[0]->cardType(), CardType::AesCard);
    expectGroups(*aes->cards()[0], {{0, 1, 2, SocketType::AesInput}, {0, 1, 2, SocketType::AesOutput}});

    ASSERT_EQ(madi->cards().size(), 1u);
    EXPECT_EQ(madi->cards()[0]->cardNumber(), 1);
    EXPECT_EQ(madi->cards()[0]->cardType(), CardType::PortixMadi);
    expectGroups(*madi->cards()[0],
                 {{0, 1, 48, SocketType::PortixMadiInput}, {0, 1, 48, SocketType::PortixMadiOutput}});
}

TEST_F(IOHardwareFactoryTest, MadiDeviceTypesAreMadiAndTheStageboxes)
{
    // The loop runs well past both ends of the MADI range, so the neighbours 12 and 20 pin its
    // borders.
    for (int value = 0; value <= 34; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(IOHardwareFactory::isMadiDeviceType(static_cast<DeviceType>(value)), value >= 13 && value <= 19);
    }
    // createDefaultExoDevice takes no device number, and the MADI test below expects this same 1
    // on the device and its card.
    EXPECT_EQ(factory.defultExoDeviceId(), 1);
}

TEST_F(IOHardwareFactoryTest, MadiExoDeviceHasOneIOCardWithLineSockets)
{
    const auto device = factory.createDefaultExoDevice(2, PortDeviceType::Madi, DeviceType::Madi, 64, 64);
    EXPECT_EQ(device->portDeviceType(), PortDeviceType::Madi);
    EXPECT_EQ(device->deviceNumber(), 1);
    EXPECT_EQ(device->deviceType(), DeviceType::Madi);
    EXPECT_TRUE(device->isMadiDevice());
    ASSERT_EQ(device->cards().size(), 1u);
    const HardwareCard& card = *device->cards()[0];
    EXPECT_EQ(card.portType(), PortType::PortExo);
    EXPECT_EQ(card.portNumber(), 2);
    EXPECT_EQ(card.portDeviceType(), PortDeviceType::Madi);
    EXPECT_EQ(card.deviceType(), DeviceType::Madi);
    EXPECT_EQ(card.deviceNumber(), 1);
    EXPECT_EQ(card.cardNumber(), 1);
    EXPECT_EQ(card.cardType(), CardType::IOCard);
    expectGroups(card, {{0, 1, 64, SocketType::LineInput}, {0, 1, 64, SocketType::LineOutput}});
}

// One row of the exo device table: requested goes into createExoDevice, used is the type the
// device must report. Both are plain ints, so a row can also hold a value such as -1.
struct ExoDeviceCase
{
    int requested;
    int used;
    SocketType input;
    SocketType output;
};

// GoogleTest finds this overload through the namespace of its argument and uses it to describe a
// failing row instead of dumping bytes, so it must stay in the same namespace as the struct.
void PrintTo(const ExoDeviceCase& c, std::ostream* os)
{
    *os << "device type " << c.requested;
}

class ExoDeviceTest : public ::testing::TestWithParam<ExoDeviceCase>
{
};

TEST_P(ExoDeviceTest, TableGivesDeviceTypeAndSocketGroups)
{
    const ExoDeviceCase& c = GetParam();
    const IOHardwareFactory factory;
    // The counts are 3 inputs and 2 outputs. Being unequal, they would expose swapped sides.
    const auto device =
        factory.createExoDevice(1, PortDeviceType::Dante, 5, static_cast<DeviceType>(c.requested), 3, 2);
    EXPECT_EQ(device->deviceType(), static_cast<DeviceType>(c.used));
    EXPECT_EQ(device->deviceNumber(), 5);
    EXPECT_EQ(device->portDeviceType(), PortDeviceType::Dante);
    EXPECT_EQ(device->isMadiDevice(), c.used >= 13 && c.used <= 19);
    // Without a type on either side the device gets no card at all, although counts were passed.
    // Type 14 is such a row: it is a MADI device with an empty card list.
    if (c.input == SocketType::None && c.output == SocketType::None) {
        EXPECT_TRUE(device->cards().empty());
        return;
    }
    ASSERT_EQ(device->cards().size(), 1u);
    const HardwareCard& card = *device->cards()[0];
    EXPECT_EQ(card.deviceType(), static_cast<DeviceType>(c.used));
    EXPECT_EQ(card.deviceNumber(), 5);
    EXPECT_EQ(card.cardNumber(), 1);
    // A side without a type still gets its count of sockets, typed None.
    expectGroups(card, {{0, 1, 3, c.input}, {0, 1, 2, c.output}});
}

constexpr SocketType N = SocketType::None;
constexpr SocketType LI = SocketType::LineInput;
constexpr SocketType LO = SocketType::LineOutput;

// The requests 0, 1, 5, 7, 10, 34 and -1 fall back to type 24, while the other rows keep their own
// type. Keeping the type does not imply sockets: 14, 19, 26, 28 and 31 stay as requested but have
// none. Row 11 has inputs only, so its card holds three LineInput sockets followed by two of type
// None.
INSTANTIATE_TEST_SUITE_P(
    Requested, ExoDeviceTest,
    ::testing::Values(ExoDeviceCase{0, 24, N, N}, ExoDeviceCase{1, 24, N, N}, ExoDeviceCase{5, 24, N, N},
                      ExoDeviceCase{6, 6, SocketType::AesInput, SocketType::AesOutput}, ExoDeviceCase{7, 24, N, N},
                      ExoDeviceCase{10, 24, N, N}, ExoDeviceCase{11, 11, LI, N}, ExoDeviceCase{12, 12, N, LO},
                      ExoDeviceCase{13, 13, LI, LO}, ExoDeviceCase{14, 14, N, N}, ExoDeviceCase{19, 19, N, N},
                      ExoDeviceCase{20, 20, LI, LO}, ExoDeviceCase{21, 21, N, LO}, ExoDeviceCase{22, 22, LI, LO},
                      ExoDeviceCase{23, 23, LI, LO}, ExoDeviceCase{24, 24, N, N},
                      ExoDeviceCase{25, 25, SocketType::MicLineInput, N}, ExoDeviceCase{26, 26, N, N},
                      ExoDeviceCase{27, 27, N, LO}, ExoDeviceCase{28, 28, N, N}, ExoDeviceCase{31, 31, N, N},
                      ExoDeviceCase{32, 32, LI, LO}, ExoDeviceCase{33, 33, LI, LO}, ExoDeviceCase{34, 24, N, N},
                      ExoDeviceCase{-1, 24, N, N}));

struct RackCardCase
{
    // Becomes the name of the test instance, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* label;
    DeviceType deviceType;
    unsigned short deviceNumber;
    CardType cardType;
    unsigned short cardNumber;
    // Equals cardType except in the last two rows, where an unsupported card type is turned into
    // None.
    CardType resultType;
    std::vector<Group> groups;
};

void PrintTo(const RackCardCase& c, std::ostream* os)
{
    *os << c.label;
}

class ExoRackCardTest : public ::testing::TestWithParam<RackCardCase>
{
};

TEST_P(ExoRackCardTest, SlotRuleAndGroups)
{
    const RackCardCase& c = GetParam();
    const IOHardwareFactory factory;
    // Port number 2 and band 6 are the same for every row; the band has to reach each socket,
    // which expectGroups checks below.
    const auto card =
        factory.createExoRackCard(2, PortDeviceType::V2424, c.deviceType, c.deviceNumber, c.cardType, c.cardNumber, 6);
    EXPECT_EQ(card->portType(), PortType::PortExo);
    EXPECT_EQ(card->portNumber(), 2);
    EXPECT_EQ(card->portDeviceType(), PortDeviceType::V2424);
    EXPECT_EQ(card->deviceType(), c.deviceType);
    EXPECT_EQ(card->deviceNumber(), c.deviceNumber);
    EXPECT_EQ(card->cardNumber(), c.cardNumber);
    EXPECT_EQ(card->cardType(), c.resultType);
    expectGroups(*card, c.groups, 6);
}

using ST = SocketType;
using CT = CardType;
using DT = DeviceType;

// In the slot-based rows the first id is eight times the slot's place in a row of seven, and the
// first number is one more. Slot 9 is place 2, giving id 16 and number 17; slot 7 starts again at
// id 0. The K7 and K8 racks use sixteen times the device number instead and number from 1, so the
// K8 card in slot 5 of device 1 starts at id 16. An Aviom card with 16 sockets still steps by 8:
// slot 1 covers ids 8 to 23.
INSTANTIATE_TEST_SUITE_P(
    Cards, ExoRackCardTest,
    ::testing::Values(
        RackCardCase{"AnalogInSecondRow", DT::StageboxK3, 1, CT::AnalogInCard, 9, CT::AnalogInCard,
                     {{16, 17, 8, ST::MicLineInput}}},
        RackCardCase{"AnalogOutFirstRow", DT::StageboxK3, 1, CT::AnalogOutCard, 6, CT::AnalogOutCard,
                     {{48, 49, 8, ST::LineOutput}}},
        RackCardCase{"AnalogInSlotSevenStartsAgain", DT::StageboxK3, 1, CT::AnalogInCard, 7, CT::AnalogInCard,
                     {{0, 1, 8, ST::MicLineInput}}},
        RackCardCase{"AesBothGroupsShareTheStart", DT::StageboxK1, 0, CT::AesCard, 2, CT::AesCard,
                     {{16, 17, 8, ST::AesInput}, {16, 17, 8, ST::AesOutput}}},
        RackCardCase{"AesIn", DT::StageboxK1, 0, CT::AesInCard, 0, CT::AesInCard, {{0, 1, 8, ST::AesInput}}},
        RackCardCase{"AesOut", DT::StageboxK1, 0, CT::AesOutCard, 1, CT::AesOutCard, {{8, 9, 8, ST::AesOutput}}},
        RackCardCase{"Aes42", DT::StageboxK1, 0, CT::Aes42Card, 1, CT::Aes42Card, {{8, 9, 8, ST::AesInput}}},
        RackCardCase{"Adat", DT::StageboxK2, 0, CT::AdatCard, 3, CT::AdatCard,
                     {{24, 25, 8, ST::LineInput}, {24, 25, 8, ST::LineOutput}}},
        RackCardCase{"HdSdi", DT::StageboxK2, 0, CT::HdSdiCard, 0, CT::HdSdiCard,
                     {{0, 1, 8, ST::LineInput}, {0, 1, 8, ST::LineOutput}}},
        RackCardCase{"Dante", DT::StageboxK2, 0, CT::DanteCard, 0, CT::DanteCard,
                     {{0, 1, 8, ST::LineInput}, {0, 1, 8, ST::LineOutput}}},
        RackCardCase{"K7RackByDeviceNumber", DT::K7StageRack, 2, CT::K7RackCard, 0, CT::K7RackCard,
                     {{32, 1, 16, ST::MicLineInput}, {32, 1, 8, ST::LineOutput}}},
        RackCardCase{"K8Rack", DT::K8WallRack, 1, CT::K8RackCard, 5, CT::K8RackCard,
                     {{16, 1, 16, ST::MicLineInput}, {16, 1, 4, ST::LineOutput}}},
        RackCardCase{"AviomInK1", DT::StageboxK1, 0, CT::AviomAnetCard, 0, CT::AviomAnetCard,
                     {{0, 1, 8, ST::LineOutput}}},
        RackCardCase{"AviomInK2", DT::StageboxK2, 0, CT::AviomAnetCard, 0, CT::AviomAnetCard,
                     {{0, 1, 8, ST::LineOutput}}},
        RackCardCase{"AviomInK6", DT::StageboxK6, 0, CT::AviomAnetCard, 0, CT::AviomAnetCard,
                     {{0, 1, 8, ST::LineOutput}}},
        RackCardCase{"AviomInK4", DT::StageboxK4, 0, CT::AviomAnetCard, 0, CT::AviomAnetCard,
                     {{0, 1, 16, ST::LineOutput}}},
        RackCardCase{"AviomElsewhere", DT::K7StageRack, 0, CT::AviomAnetCard, 1, CT::AviomAnetCard,
                     {{8, 9, 16, ST::LineOutput}}},
        RackCardCase{"IOCardIsUnknownToRacks", DT::StageboxK1, 0, CT::IOCard, 1, CT::None, {}},
        RackCardCase{"InvalidCardType", DT::StageboxK1, 0, CT::InvalidCardType, 1, CT::None, {}}),
    [](const ::testing::TestParamInfo<RackCardCase>& info) { return std::string(info.param.label); });

TEST_F(IOHardwareFactoryTest, HardwareCardTakesPortAndDeviceIdentity)
{
    const FakePort port(PortType::PortExo, 2);
    const auto device = factory.createHardwareDevice(PortDeviceType::V2424, DeviceType::StageboxK5, 4);
    EXPECT_TRUE(device->cards().empty());
    EXPECT_TRUE(device->isMadiDevice());

    // The card combines two sources: port type and number come from the port, device type and
    // number from the device. It starts without sockets, unlike the cards built by the exo and
    // rack methods.
    const auto card = factory.createHardwareCard(&port, device, CardType::AesCard, 3);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->portType(), PortType::PortExo);
    EXPECT_EQ(card->portNumber(), 2);
    EXPECT_EQ(card->portDeviceType(), PortDeviceType::V2424);
    EXPECT_EQ(card->deviceType(), DeviceType::StageboxK5);
    EXPECT_EQ(card->deviceNumber(), 4);
    EXPECT_EQ(card->cardNumber(), 3);
    EXPECT_EQ(card->cardType(), CardType::AesCard);
    EXPECT_TRUE(card->sockets().empty());
}

TEST_F(IOHardwareFactoryTest, HardwareCardWithoutPortOrDeviceIsRefused)
{
    const FakePort port(PortType::PortExo, 1);
    const auto device = factory.createHardwareDevice(PortDeviceType::Madi, DeviceType::Madi, 1);
    // The capture has to exist before the two refused calls. The comparison below takes the whole
    // list, so it wants exactly one warning for each call.
    LogCapture log;
    EXPECT_EQ(factory.createHardwareCard(nullptr, device, CardType::IOCard, 1), nullptr);
    EXPECT_EQ(factory.createHardwareCard(&port, nullptr, CardType::IOCard, 1), nullptr);
    const QString warning =
        QStringLiteral("IOHardwareFactory: a hardware card needs a port and a device; no card created");
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList({warning, warning}));
}

TEST_F(IOHardwareFactoryTest, HardwareSocket)
{
    // The id 70000 does not fit in 16 bits, so this fails if the id is narrowed anywhere on its
    // way into the socket.
    const auto s = factory.createHardwareSocket(70000, 12, 4, SocketType::MicLineInput);
    EXPECT_EQ(s->socketHardwareId(), 70000u);
    EXPECT_EQ(s->socketNumber(), 12);
    EXPECT_EQ(s->socketBand(), 4);
    EXPECT_EQ(s->socketType(), SocketType::MicLineInput);
    EXPECT_EQ(s->parent(), nullptr);
}

} // namespace
