/*
 * Checks how core devices and cards appear through the UI facades: device names, the pairing of
 * input and output cards into rows, socket lookups, the devices a port lists and the signals a
 * device model sends when it changes. A test builds core objects with coreCard and coreDevice,
 * passes them through the fixture's factories and reads the resulting facades. Device facades are
 * given weak pointers, so a test holds the core device in a local variable, or in a port, for as
 * long as it reads the facade. Letting go of it early is itself one of the cases.
 */
#include "tests/ui/io/IoModelFixture.h"

#include "tests/support/ui/ModelChecker.h"
#include "ui/io/IODevice.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>

using UserInterface::Card;
using UserInterface::CardModel;
using UserInterface::CardTypeClass;
using UserInterface::IIODevice;

namespace {

// Adds a fully populated stage rack to the shared fixture, so that a test can see how many of the
// cards each rack type shows.
class DeviceAndCardTest : public IoModelFixture
{
protected:
    // A stage rack whose input slots 0..6 hold input cards and 7..13 output cards.
    std::shared_ptr<KestruneCore::IODevice> rack(DeviceType type)
    {
        // Core slots count from 0 while a rack row reports the slot plus one, so input card 0
        // shows as number 1 and output card 7 as number 8.
        std::vector<std::shared_ptr<KestruneCore::ICard>> cardSlots;
        for (unsigned short n = 0; n < 7; ++n)
            cardSlots.push_back(coreCard(n, CardType::AnalogInCard, 0, 8));
        // Output card n + 7 is the partner of input card n. Output cards get eight receivers and
        // no senders, input cards the reverse, so swapped halves would show up as wrong socket
        // counts.
        for (unsigned short n = 7; n < 14; ++n)
            cardSlots.push_back(coreCard(n, CardType::AnalogOutCard, 8, 0));
        // The fourteen cards are handed over whatever the type is, so a smaller rack has to leave
        // out those beyond its own slots.
        return coreDevice(type, cardSlots);
    }
};

TEST_F(DeviceAndCardTest, DeviceNames)
{
    using PDT = Kestrune::Core::PortDeviceType;
    // The number and the port device matter for some types only. A K7StageRack is Port A with
    // number 1 and Port B with number 2, and a Dante device is "Dante 64" on Dante6496 but plain
    // "Dante" otherwise. The last row casts a raw value to the enum and expects empty names, not a
    // crash or a fallback name.
    const struct
    {
        DeviceType type;
        unsigned short number;
        PDT portDevice;
        const char* name;
        const char* shortName;
    } cases[] = {
        {DeviceType::None, 1, PDT::LocalIO, "", ""},
        {DeviceType::LocalIO, 1, PDT::LocalIO, "Analogue", "Analogue"},
        {DeviceType::GraphicEq, 1, PDT::Internal, "Graphic EQs", "GEQs"},
        {DeviceType::Channel, 1, PDT::Internal, "Channel Outputs", "Ch Outs"},
        {DeviceType::Aes, 1, PDT::Aes, "AES/EBU", "AES/EBU"},
        {DeviceType::SignalGenerator, 1, PDT::Internal, "Oscillators", "Oscs"},
        {DeviceType::StageboxK4, 1, PDT::Madi, "Stagebox K4", "StgBx K4"},
        {DeviceType::StageboxK5, 1, PDT::Madi, "Stagebox K5", "StgBx K5"},
        {DeviceType::StageboxK6, 1, PDT::Madi, "StageboxK6", "StageboxK6"},
        {DeviceType::Unsupported, 1, PDT::Madi, "StageboxK6", "StageboxK6"},
        {DeviceType::Dante, 1, PDT::Dante6496, "Dante 64", "Dante 64"},
        {DeviceType::Dante, 1, PDT::Dante, "Dante", "Dante"},
        {DeviceType::K7StageRack, 1, PDT::V2424, "Stagebox K7 (Port A)", "Stagebox K7 (Port A)"},
        {DeviceType::K7StageRack, 2, PDT::V2424, "Stagebox K7 (Port B)", "Stagebox K7 (Port B)"},
        {DeviceType::K8WallLcdRack, 3, PDT::V2424, "Stagebox K8 (Port B)", "Stagebox K8 (Port B)"},
        {DeviceType::Razid, 1, PDT::Razid, "RAZID", "RAZID"},
        {static_cast<DeviceType>(34), 1, PDT::LocalIO, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The named pointer keeps the core device alive for this pass. The facade does not own it,
        // and an expired device would report an empty name.
        auto core = coreDevice(c.type, {}, c.number, c.portDevice);
        IIODevice* device = deviceFacade(core);
        EXPECT_EQ(device->deviceName(), QString::fromLatin1(c.name));
        // The short name is read through the meta-object, so renaming the property breaks this
        // check too: an unknown property reads as an invalid QVariant, which converts to an empty
        // string.
        EXPECT_EQ(device->property("deviceNameShort").toString(), QString::fromLatin1(c.shortName));
    }

    // An unsupported type presents itself as a StageboxK6 in its type as well as in its name.
    auto unsupported = coreDevice(DeviceType::Unsupported);
    EXPECT_EQ(deviceFacade(unsupported)->deviceType(), UserInterface::DeviceTypeClass::StageboxK6);
    auto gone = coreDevice(DeviceType::LocalIO);
    IIODevice* orphan = deviceFacade(gone);
    // This drops the last strong reference, because coreDevice keeps none of its own. The facade
    // lives on and has to answer from its defaults.
    gone.reset();
    EXPECT_EQ(orphan->deviceName(), QString());
    EXPECT_EQ(orphan->deviceType(), UserInterface::DeviceTypeClass::None);
    // An expired device counts as changed but still as conforming, so conformsToHardware alone
    // does not tell a caller that the device has gone.
    EXPECT_TRUE(orphan->expiredOrChanged());
    EXPECT_TRUE(orphan->conformsToHardware());
}

// Runs the same fourteen cards through each rack type and checks both halves of each row.
TEST_F(DeviceAndCardTest, RackSlotsPairInputAndOutputCards)
{
    // cardSlots is the number of rows the rack shows, and paired is how many of the leading rows
    // have an output partner. StageboxK1 shows four rows: the first two carry outputs 8 and 9, the
    // other two have no output half.
    const struct
    {
        DeviceType type;
        int cardSlots;
        int paired;
    } racks[] = {{DeviceType::StageboxK1, 4, 2}, {DeviceType::StageboxK2, 6, 4}, {DeviceType::StageboxK3, 7, 7},
                 {DeviceType::StageboxK4, 4, 4}, {DeviceType::StageboxK5, 2, 2}, {DeviceType::StageboxK6, 7, 7}};
    for (const auto& r : racks) {
        SCOPED_TRACE(int(r.type));
        auto device = rack(r.type);
        CardModel* model = deviceFacade(device)->cards();
        // This has to be an ASSERT, because itemAt gives null past the last row and the loop
        // dereferences what it returns.
        ASSERT_EQ(model->rowCount(), r.cardSlots);
        for (int slot = 0; slot < r.cardSlots; ++slot) {
            const Card* card = model->itemAt(slot);
            EXPECT_EQ(card->inputCardNumber(), slot + 1);
            if (slot < r.paired) {
                // Row 0 pairs core cards 0 and 7, which are reported as 1 and 8, hence the offset
                // of 8 from a row that counts from 0.
                EXPECT_EQ(card->outputCardNumber(), slot + 8);
                EXPECT_EQ(card->outputCardType(), CardTypeClass::AnalogOutCard);
                EXPECT_EQ(card->receiverSocketModel()->rowCount(), 8);
            } else {
                // An unpaired row reports card number 0 and type None, although the core device
                // does have a card in that slot. Its receiver model still exists and simply has no
                // rows, so it can be read without a null check.
                EXPECT_EQ(card->outputCardNumber(), 0);
                EXPECT_EQ(card->outputCardType(), CardTypeClass::None);
                EXPECT_EQ(card->receiverSocketModel()->rowCount(), 0);
            }
            EXPECT_EQ(card->inputCardType(), CardTypeClass::AnalogInCard);
            EXPECT_EQ(card->senderSocketModel()->rowCount(), 8);
        }
    }
}

// A row with one card missing is treated differently by rack type: StageboxK4 marks the missing
// half InvalidCardType, StageboxK3 just calls it Empty.
TEST_F(DeviceAndCardTest, HalfEmptyPairsAreMarkedOnlyOnTheRacksThatSaySo)
{
    for (DeviceType type : {DeviceType::StageboxK3, DeviceType::StageboxK4}) {
        // Only input slot 0 is filled, so row 0 lacks its output card 7 and row 1 lacks both of
        // its cards.
        auto device = coreDevice(type, {coreCard(0, CardType::AnalogInCard, 0, 8)});
        const Card* card = deviceFacade(device)->cards()->itemAt(0);
        EXPECT_EQ(card->inputCardType(), CardTypeClass::AnalogInCard);
        EXPECT_EQ(card->outputCardType(),
                  type == DeviceType::StageboxK4 ? CardTypeClass::InvalidCardType : CardTypeClass::Empty);
        // Two empty halves stay empty.
        const Card* empty = deviceFacade(device)->cards()->itemAt(1);
        // The invalid mark needs a filled partner, so on StageboxK4 too a row without cards is
        // Empty on both sides.
        EXPECT_EQ(empty->inputCardType(), CardTypeClass::Empty);
        EXPECT_EQ(empty->outputCardType(), CardTypeClass::Empty);
    }

    // A card without inputs leaves its input half empty.
    auto outputsOnly = coreDevice(DeviceType::StageboxK3, {coreCard(0, CardType::AnalogInCard, 0, 0),
                                                           coreCard(7, CardType::AnalogOutCard, 8, 0)});
    // Card 0 exists and has an input type, but it has no senders. The sockets decide here, not the
    // presence or the type of the card.
    const Card* card = deviceFacade(outputsOnly)->cards()->itemAt(0);
    EXPECT_EQ(card->inputCardType(), CardTypeClass::Empty);
    EXPECT_EQ(card->outputCardType(), CardTypeClass::AnalogOutCard);
}

// A 16-receiver AviomAnetCard in output slot 7 also covers slot 8, so the row after it loses its
// output half but keeps its input card.
TEST_F(DeviceAndCardTest, WideAnetOutputCardTakesTheNextSlot)
{
    // Inputs and outputs are listed alternately here, while rack() lists the inputs first. Pairing
    // therefore has to go by card number and not by position in the list.
    auto device = coreDevice(DeviceType::StageboxK3, {coreCard(0, CardType::AnalogInCard, 0, 8),
                                                      coreCard(7, CardType::AviomAnetCard, 16, 0),
                                                      coreCard(1, CardType::AnalogInCard, 0, 8),
                                                      coreCard(8, CardType::AnalogOutCard, 8, 0),
                                                      coreCard(2, CardType::AnalogInCard, 0, 8),
                                                      coreCard(9, CardType::AnalogOutCard, 8, 0)});
    CardModel* model = deviceFacade(device)->cards();
    EXPECT_EQ(model->itemAt(0)->outputCardType(), CardTypeClass::AviomAnetCard);
    // Core card 8 is present, but its slot is taken by the wide card, so the row reports None and
    // not AnalogOutCard.
    EXPECT_EQ(model->itemAt(1)->outputCardType(), CardTypeClass::None);
    EXPECT_EQ(model->itemAt(1)->inputCardNumber(), 2);
    // Pairing resumes at the third row with core card 9, reported as 10. The wide card uses up a
    // slot and does not shift the later ones.
    EXPECT_EQ(model->itemAt(2)->outputCardNumber(), 10);
}

// Outside the racks there is no pairing: one core card fills both halves of its row, and its
// number is shown without the plus one.
TEST_F(DeviceAndCardTest, OrdinaryDevicesListTheirCardsByNumber)
{
    auto device = coreDevice(DeviceType::LocalIO, {coreCard(3, CardType::AnalogInCard, 0, 2),
                                                   coreCard(1, CardType::IOCard, 2, 2),
                                                   coreCard(2, CardType::HeadphoneCard, 2, 0)});
    IIODevice* facade = deviceFacade(device);
    CardModel* model = facade->cards();
    ModelChecker checker(model);
    // Three cards go in as 3, 1, 2. The headphone card 2 is dropped and the rest are sorted, which
    // leaves rows for cards 1 and 3.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->itemAt(0)->inputCardNumber(), 1);
    EXPECT_EQ(model->itemAt(0)->outputCardNumber(), 1);
    EXPECT_EQ(model->itemAt(1)->inputCardNumber(), 3);
    // Role 257 is Qt::UserRole + 1, and its name is what a QML delegate binds to. The next role,
    // 258, is not defined and has to give an invalid QVariant.
    EXPECT_EQ(model->roleNames().value(257), "card");
    EXPECT_EQ(model->data(model->index(1, 0), 257).value<Card*>(), model->itemAt(1));
    EXPECT_FALSE(model->data(model->index(1, 0), 258).isValid());
    EXPECT_EQ(model->indexOf(model->itemAt(1)), 1);
    EXPECT_TRUE(facade->hasCardsWithReceiverSockets());
    EXPECT_TRUE(facade->hasCardsWithSenderSockets());
    // Headphone cards are left out, so the rows no longer match the core cards.
    EXPECT_TRUE(facade->expiredOrChanged());

    auto channels = coreDevice(DeviceType::Channel, {coreCard(1, CardType::InternalCard, 2, 2)});
    const Card* channelCard = deviceFacade(channels)->cards()->itemAt(0);
    // The core card has two receivers, yet the facade hides them because of the Channel device
    // type. The senders stay visible.
    EXPECT_FALSE(channelCard->hasReceiverSockets());
    EXPECT_TRUE(channelCard->hasSenderSockets());

    std::weak_ptr<KestruneCore::ICard> gone;
    {
        // The card is built by hand because coreCard also stores its cards in the fixture, which
        // would keep this one alive. Here the only strong reference ends with the scope.
        auto card = std::make_shared<KestruneCore::Card>(Kestrune::Core::PortType::PortLocal, 5, CardType::IOCard,
                                                         std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>>{},
                                                         std::vector<std::shared_ptr<KestruneCore::ISenderSocket>>{});
        gone = card;
    }
    // The factory still returns a usable Card for an expired pointer. It reports type None, number
    // 0 and no sockets, so callers need no null check.
    const Card* empty = cards.createCardFor(DeviceType::LocalIO, gone, &owner);
    EXPECT_EQ(empty->inputCardType(), CardTypeClass::None);
    EXPECT_EQ(empty->outputCardType(), CardTypeClass::None);
    EXPECT_EQ(empty->inputCardNumber(), 0);
    EXPECT_FALSE(empty->hasReceiverSockets());
    EXPECT_FALSE(empty->hasSenderSockets());
}

TEST_F(DeviceAndCardTest, SocketLookupsAcrossCards)
{
    // The receiver counts 3, 4, 2 and the sender counts 2, 1, 2 differ between neighbouring cards,
    // so a lookup that picks the wrong card hits a different index.
    auto device = coreDevice(DeviceType::LocalIO, {coreCard(1, CardType::IOCard, 3, 2),
                                                   coreCard(2, CardType::IOCard, 4, 1),
                                                   coreCard(3, CardType::IOCard, 2, 2)});
    CardModel* model = deviceFacade(device)->cards();
    // Socket index -1 means one step back from the first socket of the given row, which is the
    // last socket of the row before. Row 2 with -1 gives row 1, index 3, the last of its four
    // receivers.
    EXPECT_EQ(model->receiverSocket(2, -1), model->itemAt(1)->receiverSocketAt(3));
    // Without this check the comparison above would also pass if both lookups returned null.
    EXPECT_NE(model->receiverSocket(2, -1), nullptr);
    // Row 0 has no row before it, so stepping back ends in null and does not wrap round to the
    // last card.
    EXPECT_EQ(model->receiverSocket(0, -1), nullptr);
    EXPECT_EQ(model->senderSocket(1, -1), model->itemAt(0)->senderSocketAt(1));
    EXPECT_EQ(model->receiverSocketCountAt(1), 4);
    // An invalid row gives -1, which keeps it apart from a valid card that has 0 sockets.
    EXPECT_EQ(model->receiverSocketCountAt(99), -1);
    EXPECT_EQ(model->senderSocketCountAt(-1), -1);
    EXPECT_EQ(model->itemAt(3), nullptr);

    const Card* card = model->itemAt(0);
    // On a single card a negative index is simply out of range; stepping back to the previous card
    // belongs to the model.
    EXPECT_EQ(card->receiverSocketAt(-1), nullptr);
    EXPECT_EQ(card->receiverSocketAt(3), nullptr);
    EXPECT_EQ(card->senderSocketAt(2), nullptr);
    EXPECT_TRUE(card->property("conformsToHardware").toBool());
    // The socket models share the card's parent.
    EXPECT_EQ(card->receiverSocketModel()->parent(), &owner);
}

TEST_F(DeviceAndCardTest, PortDevicesLeaveOutInsertsSideChainsAndTheMatrix)
{
    // The devices are temporaries, so the port is what keeps them alive for their facades. It has
    // to stay in scope while the model is read.
    auto port = std::make_shared<Kestrune::Core::Port>(
        Kestrune::Core::PortType::PortInternal, 0, QStringLiteral("Internal"),
        std::vector<std::shared_ptr<KestruneCore::IIODevice>>{
            coreDevice(DeviceType::None), coreDevice(DeviceType::Insert, {coreCard(1, CardType::InternalCard, 2, 2)}),
            coreDevice(DeviceType::SideChain, {coreCard(1, CardType::InternalCard, 2, 0)}),
            coreDevice(DeviceType::Matrix, {coreCard(1, CardType::InternalCard, 2, 2)}),
            coreDevice(DeviceType::Channel, {coreCard(1, CardType::InternalCard, 2, 2)})});
    UserInterface::IODeviceModel* model = deviceModels.createIODeviceModel(port.get(), &owner);
    ModelChecker checker(model);
    // Of the five devices only the channel device is listed: the None device is left out as well
    // as the insert, side chain and matrix.
    EXPECT_EQ(model->count(), 1);
    EXPECT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->deviceAt(0)->deviceType(), UserInterface::DeviceTypeClass::Channel);
    EXPECT_EQ(model->deviceAt(1), nullptr);
    EXPECT_EQ(model->roleNames().value(257), "device");
    // Inputs correspond to sender sockets and outputs to receiver sockets. The channel card has
    // both in the core, but its receivers are hidden, so the model has no outputs.
    EXPECT_TRUE(model->haveInputs());
    EXPECT_FALSE(model->haveOutputs());
}

// Fixes the order of the signals: the reset comes first, so that a listener to the count or to
// devicesUpdated already sees the new rows.
TEST_F(DeviceAndCardTest, ReplacingDevicesResetsThenCountsThenAnnounces)
{
    auto port = std::make_shared<Kestrune::Core::Port>(
        Kestrune::Core::PortType::PortLocal, 1, QStringLiteral("Local"),
        std::vector<std::shared_ptr<KestruneCore::IIODevice>>{
            coreDevice(DeviceType::LocalIO, {coreCard(1, CardType::IOCard, 2, 2)})});
    UserInterface::IODeviceModel* model = deviceModels.createIODeviceModel(port.get(), &owner);
    ModelChecker checker(model);
    // QPointer turns null when its object is destroyed, so the test can tell when the old facade
    // is really deleted.
    QPointer<IIODevice> old = model->deviceAt(0);

    QStringList order;
    QObject::connect(model, &QAbstractItemModel::modelReset, [&] { order << "reset"; });
    QObject::connect(model, &UserInterface::IODeviceModel::countChanged, [&](int count) {
        order << QStringLiteral("count %1").arg(count);
    });
    QObject::connect(model, &UserInterface::IODeviceModel::devicesUpdated, [&] { order << "updated"; });
    auto matrix = coreDevice(DeviceType::Matrix, {coreCard(1, CardType::InternalCard, 2, 2)});
    auto insert = coreDevice(DeviceType::Insert, {coreCard(1, CardType::InternalCard, 2, 2)});
    // The list is taken as given. Matrix and insert devices, which the factory leaves out when it
    // creates a model, both stay in and make the count 2.
    model->replaceDevicesWith({deviceFacade(matrix), deviceFacade(insert)});
    EXPECT_EQ(order, QStringList({"reset", "count 2", "updated"}));
    EXPECT_EQ(model->deviceAt(0)->deviceType(), UserInterface::DeviceTypeClass::Matrix);
    // The old facade outlives the replacement, so code that still holds it while handling the
    // signals does not touch freed memory.
    EXPECT_FALSE(old.isNull());
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand before
    // the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

TEST_F(DeviceAndCardTest, AddingRemovingAndHidingDevices)
{
    UserInterface::IODeviceModel model({});
    ModelChecker checker(&model);
    QSignalSpy count(&model, &UserInterface::IODeviceModel::countChanged);
    auto core = coreDevice(DeviceType::LocalIO, {coreCard(1, CardType::IOCard, 2, 2)});
    IIODevice* local = deviceFacade(core);
    // A null device is ignored: it adds no row and sends no count signal.
    model.addDevice(nullptr);
    model.addDevice(local);
    EXPECT_EQ(model.count(), 1);
    // Filtering hides the row but the model remembers the device, so lifting the filter brings it
    // back without another addDevice.
    model.filterDevice(local, true);
    EXPECT_EQ(model.count(), 0);
    model.filterDevice(local, false);
    EXPECT_EQ(model.count(), 1);
    // An index out of range gives null and changes nothing. A valid one hands back the facade
    // itself, which is not destroyed by the removal.
    EXPECT_EQ(model.removeDevice(3), nullptr);
    EXPECT_EQ(model.removeDevice(0), local);
    EXPECT_EQ(model.count(), 0);
    // One signal each for adding, hiding, showing and removing. The null add and the failed
    // removal must not contribute.
    EXPECT_EQ(count.count(), 4);
}

} // namespace
