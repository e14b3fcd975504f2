/*
 * Checks how the model structure of an expansion port, its devices, cards and sockets, is brought
 * into line with an inventory of hardware. Work runs downward: the port conformer matches, removes
 * or adds devices, the device conformer does the same with cards, and the card conformer binds
 * pool sockets and their stored records. A hard conform removes or replaces what the inventory
 * does not have, while a soft one keeps it and updates what still matches. Tests conform the port
 * or one lower level, then compare the structure, the records and the logged calls.
 */
#include "core/io/CardStructureConformer.h"
#include "core/io/DeviceStructureConformer.h"
#include "core/io/ICard.h"
#include "core/io/IODevice.h"
#include "core/io/PortStructureConformer.h"
#include "core/io/SessionHardwareProvider.h"
#include "core/io/SocketInfoParameters.h"
#include "tests/core/io/ExoPoolFixture.h"
#include "tests/support/FakeExoCardFactory.h"
#include "tests/support/FakeExoIODeviceFactory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using Kestrune::SocketType;
using namespace Kestrune::Core;
using namespace KestruneCore;

namespace {

using Inventory = std::vector<std::shared_ptr<HardwareDevice>>;
using DeviceList = std::vector<std::pair<DeviceType, unsigned short>>;

class StructureConformerTest : public ExoPoolFixture
{
protected:
    // A MADI card's device: one IOCard 1 with line inputs and outputs, ids from 0.
    std::shared_ptr<HardwareDevice> madi(unsigned short inputs = 4, unsigned short outputs = 4) const
    {
        return hardwareFactory->createExoDevice(1, PortDeviceType::Madi, 1, DeviceType::Madi, inputs, outputs);
    }
    // A rack device of the port device type with the given rack cards (number, type).
    std::shared_ptr<HardwareDevice> rack(PortDeviceType portDeviceType, DeviceType deviceType, unsigned short number,
                                         const std::vector<std::pair<unsigned short, CardType>>& cards = {}) const
    {
        auto device = hardwareFactory->createHardwareDevice(portDeviceType, deviceType, number);
        for (const auto& [cardNumber, cardType] : cards)
            device->addCard(
                hardwareFactory->createExoRackCard(1, portDeviceType, deviceType, number, cardType, cardNumber, 0));
        return device;
    }
    // A model device put on the port directly, with empty cards of the given numbers and types.
    std::shared_ptr<IHardwareIODevice> addModelDevice(DeviceType deviceType, unsigned short number,
                                                      const std::vector<std::pair<unsigned short, CardType>>& cards = {})
    {
        std::vector<std::shared_ptr<ICard>> modelCards;
        for (const auto& [cardNumber, cardType] : cards)
            modelCards.push_back(cardFactory->createExoCard(cardNumber, cardType));
        auto device =
            std::make_shared<IODevice>(PortType::PortExo, PortDeviceType::Madi, number, deviceType, modelCards);
        port->addIoDevice(device);
        // Forgets the calls made here, so a test counts just the cards that a conformer makes.
        cardFactory->calls.clear();
        return device;
    }

    DeviceList modelDevices() const
    {
        DeviceList devices;
        for (int index = 0; index < port->count(); ++index) {
            const auto device = port->hardwareIoDeviceAt(index).lock();
            devices.emplace_back(device->deviceType(), device->deviceNumber());
        }
        return devices;
    }
    static std::vector<std::pair<unsigned short, CardType>> cardsOf(const IIODevice& device)
    {
        std::vector<std::pair<unsigned short, CardType>> cards;
        for (std::size_t index = 0; index < device.count(); ++index) {
            const auto card = device.cardAt(index).lock();
            cards.emplace_back(card->cardNumber(), card->cardType());
        }
        return cards;
    }
    std::shared_ptr<IHardwareIODevice> modelDevice(int index) const { return port->hardwareIoDeviceAt(index).lock(); }

    std::shared_ptr<FakeExoCardFactory> cardFactory = std::make_shared<FakeExoCardFactory>();
    std::shared_ptr<FakeExoIODeviceFactory> deviceFactory = std::make_shared<FakeExoIODeviceFactory>();
    // The conformers are built from the lowest level up, since the device conformer takes the card
    // conformer and the port conformer takes the device conformer. Moving one above what it uses
    // would make its initialiser read a member that is not constructed yet.
    std::shared_ptr<CardStructureConformer> cardConformer =
        std::make_shared<CardStructureConformer>(repository, cardFactory);
    std::shared_ptr<DeviceStructureConformer> deviceConformer =
        std::make_shared<DeviceStructureConformer>(cardConformer, deviceFactory);
    PortStructureConformer conformer{repository, deviceConformer};
};

// Pairs a way of conforming with the devices that should be left on the port, in port order.
struct MatchCase
{
    ConformType type;
    DeviceList remaining;
};

class PortConformMatchTest : public StructureConformerTest, public ::testing::WithParamInterface<MatchCase>
{
};

TEST_P(PortConformMatchTest, DevicesTheInventoryLacksGoOnlyWithAHardConform)
{
    addModelDevice(DeviceType::Madi, 1);
    addModelDevice(DeviceType::StageboxK3, 1);

    conformer.conformToHardware(port.get(), {madi()}, GetParam().type);

    EXPECT_EQ(modelDevices(), GetParam().remaining);
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Madi);
    // The matched device was conformed: its card and sockets are there now.
    const auto device = port->hardwareIoDeviceAt(0).lock();
    ASSERT_EQ(device->deviceType(), DeviceType::Madi);
    EXPECT_EQ(cardsOf(*device), (std::vector<std::pair<unsigned short, CardType>>{{1, CardType::IOCard}}));
    // Four inputs and four outputs, from the defaults of madi(). The model device was added
    // without cards, so they can come from the conform alone.
    EXPECT_EQ(device->cardAt(0).lock()->socketCount(), 8u);
}

// Both cases start with the MADI device and the K3 stagebox, and the inventory has the MADI device
// alone. The hard conform leaves one device, the soft one leaves two.
INSTANTIATE_TEST_SUITE_P(
    HardAndSoft,
    PortConformMatchTest,
    ::testing::Values(MatchCase{ConformType::Hard, {{DeviceType::Madi, 1}}},
                      MatchCase{ConformType::Soft, {{DeviceType::Madi, 1}, {DeviceType::StageboxK3, 1}}}));

TEST_F(StructureConformerTest, SoftConformKeepsAForeignDeviceAndAddsNothingToAPortThatHasOne)
{
    addModelDevice(DeviceType::StageboxK3, 1);
    // Set by hand so that the fall back to Empty can be seen. No device on the port matches the
    // inventory, so the port loses its type even though the stagebox stays.
    port->setPortDeviceType(PortDeviceType::Madi);

    conformer.conformToHardware(port.get(), {madi()}, ConformType::Soft);

    EXPECT_EQ(modelDevices(), (DeviceList{{DeviceType::StageboxK3, 1}}));
    EXPECT_TRUE(deviceFactory->calls.isEmpty());
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Empty);
}

TEST_F(StructureConformerTest, EmptyPortTakesOnlyTheFirstInventoryDeviceOutsideV2424)
{
    // Device 2 is listed ahead of device 1 and wins by its place in the list, not by its number.
    // Even a hard conform leaves the second entry out.
    conformer.conformToHardware(port.get(),
                                {rack(PortDeviceType::Dante, DeviceType::Dante, 2),
                                 rack(PortDeviceType::Dante, DeviceType::Dante, 1)},
                                ConformType::Hard);

    EXPECT_EQ(modelDevices(), (DeviceList{{DeviceType::Dante, 2}}));
    EXPECT_EQ(deviceFactory->calls, (QStringList{"device(10, 2, 20)"}));
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Dante);
}

TEST_F(StructureConformerTest, V2424PortTakesEveryRackSortedByDeviceNumber)
{
    // Both racks are taken, where a port of another type takes one. They are listed as 3 and 1 and
    // end up as 1 and 3. A soft conform is enough, since the port starts empty.
    conformer.conformToHardware(port.get(),
                                {rack(PortDeviceType::V2424, DeviceType::K7StageRack, 3),
                                 rack(PortDeviceType::V2424, DeviceType::K8WallRack, 1)},
                                ConformType::Soft);

    EXPECT_EQ(modelDevices(), (DeviceList{{DeviceType::K8WallRack, 1}, {DeviceType::K7StageRack, 3}}));
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::V2424);
}

TEST_F(StructureConformerTest, InventoryWithAnUnsupportedDeviceChangesNothing)
{
    conformer.conformToHardware(port.get(), {madi()}, ConformType::Hard);
    const QStringList callsBefore = repository->calls;
    const auto recordsBefore = repository->records.size();

    Inventory unsupported{rack(PortDeviceType::Madi, DeviceType::Unsupported, 2)};
    conformer.conformToHardware(port.get(), unsupported, ConformType::Hard);
    // Now a supported device comes ahead of the unsupported one. It must not be applied either, so
    // the inventory has to be judged as a whole before the port is touched.
    unsupported.insert(unsupported.begin(), rack(PortDeviceType::Dante, DeviceType::Dante, 7));
    conformer.conformToHardware(port.get(), unsupported, ConformType::Soft);

    EXPECT_EQ(modelDevices(), (DeviceList{{DeviceType::Madi, 1}}));
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Madi);
    EXPECT_EQ(repository->calls, callsBefore);
    EXPECT_EQ(repository->records.size(), recordsBefore);
}

TEST_F(StructureConformerTest, HardConformToNothingReleasesEverySocketThatStillHasStoredInformation)
{
    conformer.conformToHardware(port.get(), {madi(2, 1)}, ConformType::Hard);
    ASSERT_EQ(repository->records.size(), 3u);
    // Gives the release a live route to clear, from input 1 to output 0.
    receiver(0)->setAudioSource(sender(1));
    // A pool socket whose record names no socket type keeps it.
    SocketInfoParameters untyped;
    untyped.socketInfoType = SocketInfoParameters::SenderSocketInfo;
    untyped.portType = PortType::PortExo;
    untyped.socketHardwareId = 9;
    const auto untypedRecord = bindRecord(sender(9), untyped);
    const quint64 untypedId = untypedRecord->id();
    sockets.routes->calls.clear();
    repository->calls.clear();

    conformer.conformToHardware(port.get(), {}, ConformType::Hard);

    EXPECT_EQ(port->count(), 0);
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Empty);
    // Inputs 0 and 1 and output 0 account for the three deletions; of four records the untyped one
    // is left.
    EXPECT_EQ(repository->calls, (QStringList{"delete", "delete", "delete"}));
    ASSERT_EQ(repository->records.size(), 1u);
    EXPECT_EQ(repository->records.front(), untypedRecord);
    EXPECT_EQ(sender(9)->socketId(), untypedId);
    // The route of the receiver is gone, and no socket keeps the id of a deleted record.
    EXPECT_TRUE(sockets.routes->calls.contains("clearRouting(out0, in1)"));
    EXPECT_TRUE(sender(1)->routes().isEmpty());
    for (const auto& socket : {std::shared_ptr<ISenderSocket>(sender(0)), std::shared_ptr<ISenderSocket>(sender(1))}) {
        EXPECT_TRUE(socket->socketInfo().expired());
        EXPECT_EQ(socket->socketId(), 0u);
    }
    EXPECT_EQ(receiver(0)->socketId(), 0u);
}

TEST_F(StructureConformerTest, SoftConformToNothingKeepsDevicesButEmptiesThePortDeviceType)
{
    conformer.conformToHardware(port.get(), {madi()}, ConformType::Hard);
    repository->calls.clear();

    conformer.conformToHardware(port.get(), {}, ConformType::Soft);

    EXPECT_EQ(modelDevices(), (DeviceList{{DeviceType::Madi, 1}}));
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Empty);
    // Its sockets are still held by the device and keep their information.
    EXPECT_TRUE(repository->calls.isEmpty());
}

// The cards expected on a stagebox. The hardware cards are the same in both cases, so the stagebox
// type alone explains the difference.
struct AviomCase
{
    DeviceType stagebox;
    std::vector<std::pair<unsigned short, CardType>> cards;
};

class DoubleWidthCardTest : public StructureConformerTest, public ::testing::WithParamInterface<AviomCase>
{
};

// The hardware reports cards in slots 4 and 5. On a K3 stagebox the Aviom card takes up slot 5 as
// well, so the output card there is left out; on a K1 both are created.
TEST_P(DoubleWidthCardTest, SixteenSocketAviomCardBlocksTheNextSlot)
{
    const DeviceType stagebox = GetParam().stagebox;
    conformer.conformToHardware(
        port.get(),
        {rack(PortDeviceType::Madi, stagebox, 1, {{4, CardType::AviomAnetCard}, {5, CardType::AnalogOutCard}})},
        ConformType::Hard);

    ASSERT_EQ(port->count(), 1);
    EXPECT_EQ(cardsOf(*modelDevice(0)), GetParam().cards);
}

INSTANTIATE_TEST_SUITE_P(
    AviomWidths,
    DoubleWidthCardTest,
    ::testing::Values(AviomCase{DeviceType::StageboxK3, {{4, CardType::AviomAnetCard}}},
                      AviomCase{DeviceType::StageboxK1,
                                {{4, CardType::AviomAnetCard}, {5, CardType::AnalogOutCard}}}));

TEST_F(StructureConformerTest, CardOfAnotherTypeIsReplacedOnlyByAHardConform)
{
    const auto hardware = rack(PortDeviceType::Madi, DeviceType::StageboxK3, 1, {{2, CardType::AnalogInCard}});

    for (ConformType type : {ConformType::Soft, ConformType::Hard}) {
        auto device = addModelDevice(DeviceType::StageboxK3, 1, {{2, CardType::AesInCard}});
        // Goes in at the device level, past the port conformer, which keeps the port's own
        // matching out of the result.
        deviceConformer->conformToHardware(port.get(), device, hardware, type);

        const CardType expected = type == ConformType::Hard ? CardType::AnalogInCard : CardType::AesInCard;
        EXPECT_EQ(cardsOf(*device), (std::vector<std::pair<unsigned short, CardType>>{{2, expected}}));
        EXPECT_EQ(cardFactory->calls.size(), type == ConformType::Hard ? 1 : 0);
        // The next round adds a device with the same type and number, so the port has to be empty
        // again.
        port->removeAllIoDevices();
    }
}

TEST_F(StructureConformerTest, HardCardConformRewritesRecordsAndKeepsAStoredReadOnlyMode)
{
    SocketInfoParameters old;
    old.socketInfoType = SocketInfoParameters::SenderSocketInfo;
    old.portType = PortType::PortExo;
    old.portNumber = 1;
    old.socketHardwareId = 0;
    // Stored with little more than a port and a hardware id, so the values checked later, such as
    // the device and card type, must have been written by the conform.
    auto kept = bindRecord(sender(0), old);
    kept->mode = SocketControlMode::ReadOnly;

    auto hardwareCard = hardwareFactory->createExoRackCard(1, PortDeviceType::Madi, DeviceType::StageboxK1, 1,
                                                           CardType::AnalogInCard, 0, 0);
    // A hardware socket whose id the pool does not have is skipped.
    hardwareCard->addSocket(hardwareFactory->createHardwareSocket(200, 9, 0, SocketType::MicLineInput));
    auto card = cardFactory->createExoCard(0, CardType::AnalogInCard);
    card->addSocket(std::shared_ptr<IReceiverSocket>(receiver(30)));

    cardConformer->conformToHardware(port.get(), card, hardwareCard, ConformType::Hard);

    // Eight inputs come from the card type; the ninth hardware socket, added by hand, finds no
    // match in the pool. Receiver 30 is taken off, as the hardware card has no such socket.
    ASSERT_EQ(card->senderSockets().size(), 8u);
    EXPECT_TRUE(card->receiverSockets().empty());
    // One rewrite for each of the eight sockets, the bound one included. It changes the record in
    // place, which is why socket 0 still has the same record object and its read-only mode.
    EXPECT_EQ(repository->calls.count("substitute"), 8);
    EXPECT_EQ(sender(0)->socketInfo().lock(), kept);
    EXPECT_EQ(kept->mode, SocketControlMode::ReadOnly);
    EXPECT_EQ(kept->device, DeviceType::StageboxK1);
    EXPECT_EQ(kept->card, CardType::AnalogInCard);
    EXPECT_EQ(kept->type, SocketType::MicLineInput);
    EXPECT_EQ(kept->portDevice, PortDeviceType::Madi);
    // The test bound no record to these sockets, so theirs are made by the conform and have full
    // control. Numbers count from 1 where hardware ids count from 0: id 3 gets number 4.
    for (unsigned int id = 1; id < 8; ++id) {
        const auto record = std::static_pointer_cast<FakeSocketInfo>(sender(id)->socketInfo().lock());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->mode, SocketControlMode::Full);
        EXPECT_EQ(record->infoType, SocketInfoParameters::SenderSocketInfo);
        EXPECT_EQ(record->hardwareId, id);
        EXPECT_EQ(record->number, id + 1);
        EXPECT_EQ(record->deviceNo, 1);
        EXPECT_EQ(sender(id)->socketId(), record->id());
    }
}

TEST_F(StructureConformerTest, SoftCardConformRebindsOnlySocketsOnTheCardThatStillMatch)
{
    auto first = hardwareFactory->createExoDevice(1, PortDeviceType::Madi, 1, DeviceType::Madi, 2, 0)->cards().front();
    // Builds the card from the hardware, so its two sockets start out bound and matching.
    auto card = cardConformer->createConformantCardFor(port.get(), first);
    ASSERT_EQ(card->senderSockets().size(), 2u);

    // The card now reports socket 1 as another kind and offers socket 2 as well.
    auto second = hardwareFactory->createExoDevice(1, PortDeviceType::Madi, 1, DeviceType::Madi, 3, 0)->cards().front();
    second->sockets()[1]->setSocketType(SocketType::MicLineInput);
    // The test takes this signal as the trace of a rebind: once for socket 0, whose kind is
    // unchanged, and not at all for socket 1.
    QSignalSpy rebound0(sender(0).get(), &ISenderSocket::enabledChanged);
    QSignalSpy rebound1(sender(1).get(), &ISenderSocket::enabledChanged);
    repository->calls.clear();

    cardConformer->conformToHardware(port.get(), card, second, ConformType::Soft);

    EXPECT_EQ(rebound0.count(), 1);
    EXPECT_EQ(rebound1.count(), 0);
    EXPECT_EQ(card->senderSockets().size(), 2u);
    // Socket 2 exists in the pool and on the new hardware, but the soft conform does not add it to
    // a card that is already there.
    EXPECT_FALSE(card->containsSocket(std::shared_ptr<ISenderSocket>(sender(2))));
    EXPECT_TRUE(repository->calls.isEmpty());
}

TEST_F(StructureConformerTest, StructureStoredInTheSessionComesBackWithItsRecords)
{
    conformer.conformToHardware(port.get(),
                                {rack(PortDeviceType::Madi, DeviceType::StageboxK2, 1,
                                      {{0, CardType::AnalogInCard}, {8, CardType::AnalogOutCard}})},
                                ConformType::Hard);
    const quint64 firstInput = sender(0)->socketId();
    const quint64 firstOutput = receiver(8)->socketId();
    // Clears the structure directly, because a hard conform to an empty inventory would delete the
    // records. They stay in the repository, and with no devices left on the port the provider has
    // to rebuild the inventory from them.
    port->removeAllIoDevices();
    port->setPortDeviceType(PortDeviceType::Empty);

    SessionHardwareProvider provider(hardwareFactory);
    provider.generateFrom(port.get());
    conformer.conformToHardware(port.get(), provider.hardware(), ConformType::Hard);

    EXPECT_EQ(modelDevices(), (DeviceList{{DeviceType::StageboxK2, 1}}));
    EXPECT_EQ(port->portDeviceType(), PortDeviceType::Madi);
    EXPECT_EQ(cardsOf(*modelDevice(0)),
              (std::vector<std::pair<unsigned short, CardType>>{{0, CardType::AnalogInCard},
                                                                {8, CardType::AnalogOutCard}}));
    EXPECT_EQ(sender(0)->socketId(), firstInput);
    EXPECT_EQ(receiver(8)->socketId(), firstOutput);
    // Eight inputs and eight outputs. Together with the unchanged ids this shows that the stored
    // records were picked up again; new ones would raise the count above 16.
    EXPECT_EQ(repository->records.size(), 16u);
}

} // namespace
