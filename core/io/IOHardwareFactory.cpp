/*
 * Builds hardware descriptions as trees of shared objects, with sockets in cards and cards in
 * devices. Local devices come with fixed cards, expansion devices get at most one general card
 * chosen by device type, and rack cards are made singly from a layout chosen by card type. Cards
 * with sockets all pass through createIOHardwareCard, which lists the inputs before the outputs.
 * The factory remembers nothing between calls, so they may come in any order.
 */
#include "core/io/IOHardwareFactory.h"

#include "core/io/IPort.h"

#include <QtGlobal>

#include <utility>

namespace Kestrune {
namespace Core {

namespace {

const unsigned short kDefaultExoDeviceId = 1;
const unsigned short kDefaultExoCardNumber = 1;
const unsigned char kDefaultBand = 0;

const unsigned short kLocalPortNumber = 1;
// Device numbers run on across the local port, while card numbers start again at 1 in each device,
// so a card number identifies a card only together with its device number.
const unsigned short kLocalIoDeviceNumber = 1;
const unsigned short kLocalAesDeviceNumber = 2;
const unsigned short kLocalPortixMadiDeviceNumber = 3;
const unsigned short kLocalIoCardNumber = 1;
const unsigned short kLocalHeadphoneCardNumber = 2;
const unsigned short kLocalAesCardNumber = 1;
const unsigned short kLocalPortixMadiCardNumber = 1;

const unsigned short kLocalAnalogInputCount = 24;
const unsigned short kLocalAnalogOutputCount = 12;
const unsigned short kHeadphoneOutputCount = 2;
// Headphone sockets have the same type as the analogue outputs, whose 12 sockets take ids 0 to 11.
// Starting at 20 keeps the two ranges apart as long as kLocalAnalogOutputCount doesn't exceed 20.
const unsigned int kHeadphoneFirstSocketId = 20;
const unsigned short kLocalAesSocketCount = 2;
const unsigned short kLocalPortixMadiSocketCount = 48;

// Rack slots 0-6 and 7-13 share the ids 0-55, eight sockets a slot; rack cards of the
// V2424 racks take sixteen ids per rack.
const unsigned short kRackCardSlotSockets = 8;
const unsigned short kRackSecondRowFirstSlot = 7;
// Equals kRackSecondRowFirstSlot times kRackCardSlotSockets (7 * 8), which brings slot 7 back to
// id 0. Changing one of the three means changing the others.
const unsigned int kRackSecondRowIdOffset = 56;
const unsigned int kRackDeviceSocketIds = 16;

// Sockets per direction on a plain slot card, as opposed to kRackCardSlotSockets, the id step from
// slot to slot. Raising only this one would make neighbouring cards share ids.
const unsigned short kRackCardSockets = 8;
const unsigned short kK8RackInputs = 16;
const unsigned short kK8RackOutputs = 4;
const unsigned short kK7RackInputs = 16;
const unsigned short kK7RackOutputs = 8;
const unsigned short kAviomSmallStageboxOutputs = 8;
const unsigned short kAviomOutputs = 16;

// Socket types that go with a device type. None marks a direction the device lacks; None in both
// makes createExoDevice leave the card out.
struct ExoDeviceLayout
{
    DeviceType deviceType;
    Kestrune::SocketType inputType;
    Kestrune::SocketType outputType;
};

// Decides only the socket types; the number of sockets comes from the caller of createExoDevice.
// An unlisted device type turns into Unsupported, so a new enumerator yields a device without
// cards until it gets a case here.
ExoDeviceLayout exoDeviceLayout(DeviceType requested)
{
    using ST = Kestrune::SocketType;
    switch (requested) {
    case DeviceType::Aes:
        return {requested, ST::AesInput, ST::AesOutput};
    case DeviceType::AnalogToDigitalConverter:
        return {requested, ST::LineInput, ST::None};
    case DeviceType::DigitalToAnalogConverter:
    case DeviceType::Aviom:
    case DeviceType::DurivEvuduMe:
        return {requested, ST::None, ST::LineOutput};
    case DeviceType::Madi:
    case DeviceType::Dante:
    case DeviceType::SoundGrid:
    case DeviceType::Hydra:
    case DeviceType::Razid:
    case DeviceType::Avb:
        return {requested, ST::LineInput, ST::LineOutput};
    case DeviceType::MicrophoneInput:
        return {requested, ST::MicLineInput, ST::None};
    // These types have no general card, but unlike the default branch they keep their own type.
    // Cards for rack slots are built separately by createExoRackCard.
    case DeviceType::StageboxK1:
    case DeviceType::StageboxK2:
    case DeviceType::StageboxK3:
    case DeviceType::StageboxK4:
    case DeviceType::StageboxK5:
    case DeviceType::StageboxK6:
    case DeviceType::Automixer:
    case DeviceType::V2424:
    case DeviceType::K7StageRack:
    case DeviceType::K8WallRack:
    case DeviceType::K8WallLcdRack:
        return {requested, ST::None, ST::None};
    default:
        return {DeviceType::Unsupported, ST::None, ST::None};
    }
}

struct RackCardLayout
{
    CardType cardType;
    unsigned short inputs;
    Kestrune::SocketType inputType;
    unsigned short outputs;
    Kestrune::SocketType outputType;
};

// The Aviom card is the only one here whose size depends on the device it sits in: 8 outputs in
// K1, K2 and K6, and 16 in any other type.
unsigned short aviomOutputsIn(DeviceType deviceType)
{
    switch (deviceType) {
    case DeviceType::StageboxK1:
    case DeviceType::StageboxK2:
    case DeviceType::StageboxK6:
        return kAviomSmallStageboxOutputs;
    default:
        return kAviomOutputs;
    }
}

// Fixes the socket counts as well as the types, since both follow from the card. An unlisted type
// gives CardType::None with no sockets; createExoRackCard still builds a card from that, so its
// caller receives an empty card and not a null pointer.
RackCardLayout rackCardLayout(CardType cardType, DeviceType deviceType)
{
    using ST = Kestrune::SocketType;
    switch (cardType) {
    case CardType::AnalogInCard:
        return {cardType, kRackCardSockets, ST::MicLineInput, 0, ST::None};
    case CardType::AnalogOutCard:
        return {cardType, 0, ST::None, kRackCardSockets, ST::LineOutput};
    case CardType::AesInCard:
    case CardType::Aes42Card:
        return {cardType, kRackCardSockets, ST::AesInput, 0, ST::None};
    case CardType::AesOutCard:
        return {cardType, 0, ST::None, kRackCardSockets, ST::AesOutput};
    case CardType::AesCard:
        return {cardType, kRackCardSockets, ST::AesInput, kRackCardSockets, ST::AesOutput};
    case CardType::AviomAnetCard:
        return {cardType, 0, ST::None, aviomOutputsIn(deviceType), ST::LineOutput};
    case CardType::AdatCard:
    case CardType::HdSdiCard:
    case CardType::DanteCard:
        return {cardType, kRackCardSockets, ST::LineInput, kRackCardSockets, ST::LineOutput};
    case CardType::K8RackCard:
        return {cardType, kK8RackInputs, ST::MicLineInput, kK8RackOutputs, ST::LineOutput};
    case CardType::K7RackCard:
        return {cardType, kK7RackInputs, ST::MicLineInput, kK7RackOutputs, ST::LineOutput};
    default:
        return {CardType::None, 0, ST::None, 0, ST::None};
    }
}

// Picks out the cards whose socket ids follow the device number and not the card number. A new
// card of this kind has to be added here as well as in rackCardLayout, or it would be placed like
// a slot card.
bool isRackCard(CardType cardType)
{
    return cardType == CardType::K8RackCard || cardType == CardType::K7RackCard;
}

} // namespace

unsigned short IOHardwareFactory::defultExoDeviceId() const
{
    return kDefaultExoDeviceId;
}

std::shared_ptr<HardwareDevice> IOHardwareFactory::createLocalIoDevice() const
{
    return createHardwareDevice(PortDeviceType::LocalIO, DeviceType::LocalIO, kLocalIoDeviceNumber,
                                {createLocalIOHardwareCard(kLocalIoDeviceNumber),
                                 createHeadphoneCard(kLocalIoDeviceNumber)});
}

std::shared_ptr<HardwareDevice> IOHardwareFactory::createLocalAesDevice() const
{
    return createHardwareDevice(PortDeviceType::LocalIO, DeviceType::Aes, kLocalAesDeviceNumber,
                                {createLocalAesHardwareCard(kLocalAesDeviceNumber)});
}

std::shared_ptr<HardwareDevice> IOHardwareFactory::createLocalPortixMadiDevice() const
{
    return createHardwareDevice(PortDeviceType::LocalIO, DeviceType::PortixMadi, kLocalPortixMadiDeviceNumber,
                                {createLocalPortixMadiHardwareCard(kLocalPortixMadiDeviceNumber)});
}

std::shared_ptr<HardwareDevice> IOHardwareFactory::createDefaultExoDevice(unsigned short portNumber,
                                                                          PortDeviceType portDeviceType,
                                                                          DeviceType deviceType,
                                                                          unsigned short inputs,
                                                                          unsigned short outputs) const
{
    return createExoDevice(portNumber, portDeviceType, kDefaultExoDeviceId, deviceType, inputs, outputs);
}

// From the layout on, only layout.deviceType is used, so card and device agree even when the type
// became Unsupported. An AES device with 8 inputs and 8 outputs gets one card of 16 sockets: ids 0
// to 7 as AesInput, then ids 0 to 7 again as AesOutput.
std::shared_ptr<HardwareDevice> IOHardwareFactory::createExoDevice(unsigned short portNumber,
                                                                   PortDeviceType portDeviceType,
                                                                   unsigned short deviceNumber,
                                                                   DeviceType deviceType,
                                                                   unsigned short inputs,
                                                                   unsigned short outputs) const
{
    const ExoDeviceLayout layout = exoDeviceLayout(deviceType);
    Cards cards;
    // One direction is enough for a card. The counts aren't compared with the types, so callers
    // pass 0 for a direction whose type is None.
    if (layout.inputType != Kestrune::SocketType::None || layout.outputType != Kestrune::SocketType::None) {
        cards.push_back(createDefaultIOHardwareCard(PortType::PortExo, portNumber, portDeviceType, layout.deviceType,
                                                    deviceNumber, inputs, layout.inputType, outputs,
                                                    layout.outputType));
    }
    return createHardwareDevice(portDeviceType, layout.deviceType, deviceNumber, std::move(cards));
}

// Returns the card without attaching it to a device. Size and socket types come from
// rackCardLayout, the position from the two calculate functions. An AesCard in slot 2 gets ids 16
// to 23 and numbers 17 to 24, once as inputs and once as outputs.
std::shared_ptr<HardwareCard> IOHardwareFactory::createExoRackCard(unsigned short portNumber,
                                                                   PortDeviceType portDeviceType,
                                                                   DeviceType deviceType,
                                                                   unsigned short deviceNumber,
                                                                   CardType cardType,
                                                                   unsigned short cardNumber,
                                                                   unsigned char band) const
{
    const RackCardLayout layout = rackCardLayout(cardType, deviceType);
    // The position depends on the requested card type, not on layout.cardType, so an unlisted type
    // is placed like a slot card.
    const unsigned int firstId = calculateRackCardFirstSocketId(deviceNumber, cardType, cardNumber);
    const unsigned short firstNumber = calculateRackCardFirstSocketNumber(deviceNumber, cardType, cardNumber);
    return createIOHardwareCard(PortType::PortExo, portNumber, portDeviceType, deviceType, deviceNumber, cardNumber,
                                layout.cardType, band,
                                {firstId, firstNumber, layout.inputs, layout.inputType},
                                {firstId, firstNumber, layout.outputs, layout.outputType});
}

std::shared_ptr<HardwareDevice> IOHardwareFactory::createHardwareDevice(PortDeviceType portDeviceType,
                                                                        DeviceType deviceType,
                                                                        unsigned short deviceNumber) const
{
    return createHardwareDevice(portDeviceType, deviceType, deviceNumber, Cards());
}

// Reads the port and device fields into a card that has no sockets. The card isn't added to the
// device here; that is left to the caller.
std::shared_ptr<HardwareCard> IOHardwareFactory::createHardwareCard(const IPort* port,
                                                                    const std::shared_ptr<HardwareDevice>& device,
                                                                    CardType cardType,
                                                                    unsigned short cardNumber) const
{
    if (!port || !device) {
        qWarning("IOHardwareFactory: a hardware card needs a port and a device; no card created");
        return {};
    }
    return std::make_shared<HardwareCard>(port->portType(), port->portNumber(), device->portDeviceType(),
                                          device->deviceType(), device->deviceNumber(), cardNumber, cardType,
                                          Sockets());
}

std::shared_ptr<HardwareSocket> IOHardwareFactory::createHardwareSocket(unsigned int socketHardwareId,
                                                                        unsigned short socketNumber,
                                                                        unsigned char socketBand,
                                                                        Kestrune::SocketType socketType) const
{
    return std::make_shared<HardwareSocket>(socketHardwareId, socketNumber, socketBand, socketType);
}

// Relies on the order of the enumerators: the stagebox types must lie between Madi and StageboxK6
// in DeviceType. Any enumerator inserted in that range also counts as MADI, and
// createHardwareDevice flags its devices accordingly.
bool IOHardwareFactory::isMadiDeviceType(DeviceType deviceType)
{
    return deviceType >= DeviceType::Madi && deviceType <= DeviceType::StageboxK6;
}

// Slot 3 starts at 3 * 8 = 24, slot 7 at 56 - 56 = 0 like slot 0, and slot 13 at 104 - 56 = 48. A
// rack card in device 2 starts at 2 * 16 = 32, whatever its card number. The slot isn't
// range-checked: 14 would give 56, outside the shared ids.
unsigned int IOHardwareFactory::calculateRackCardFirstSocketId(unsigned short deviceNumber,
                                                               CardType cardType,
                                                               unsigned short cardNumber)
{
    if (isRackCard(cardType))
        return deviceNumber * kRackDeviceSocketIds;
    const unsigned int slotStart = static_cast<unsigned int>(cardNumber) * kRackCardSlotSockets;
    // The subtraction is unsigned, but it is reached only from slot 7 up, where slotStart is at
    // least 56, so it can't wrap.
    return cardNumber < kRackSecondRowFirstSlot ? slotStart : slotStart - kRackSecondRowIdOffset;
}

// Ids count from 0 and numbers from 1, so slot 3 starts at id 24 and number 25. Rack cards start
// again at number 1 in each rack although their ids run on: in device 2 the ids begin at 32, the
// numbers at 1.
unsigned short IOHardwareFactory::calculateRackCardFirstSocketNumber(unsigned short deviceNumber,
                                                                     CardType cardType,
                                                                     unsigned short cardNumber)
{
    if (isRackCard(cardType))
        return 1;
    return static_cast<unsigned short>(calculateRackCardFirstSocketId(deviceNumber, cardType, cardNumber) + 1);
}

// Gives the sockets consecutive ids and numbers that rise together, all with one band and type. A
// count of 0 returns an empty list, which is how a card without inputs or without outputs comes
// about.
IOHardwareFactory::Sockets IOHardwareFactory::createHardwareSockets(unsigned char band,
                                                                    unsigned int firstId,
                                                                    unsigned short firstNumber,
                                                                    unsigned short count,
                                                                    Kestrune::SocketType socketType) const
{
    Sockets sockets;
    sockets.reserve(count);
    // The counter has the same type as count and stays below it, so the loop ends even for 65535.
    // The cast is needed because the sum is computed as int.
    for (unsigned short i = 0; i < count; ++i) {
        sockets.push_back(createHardwareSocket(firstId + i, static_cast<unsigned short>(firstNumber + i), band,
                                               socketType));
    }
    return sockets;
}

// Joins the two groups into the single socket list of a card. Both may cover the same ids and
// numbers, so a socket on the card can be identified only together with its type.
std::shared_ptr<HardwareCard> IOHardwareFactory::createIOHardwareCard(PortType portType,
                                                                      unsigned short portNumber,
                                                                      PortDeviceType portDeviceType,
                                                                      DeviceType deviceType,
                                                                      unsigned short deviceNumber,
                                                                      unsigned short cardNumber,
                                                                      CardType cardType,
                                                                      unsigned char band,
                                                                      const SocketGroup& inputs,
                                                                      const SocketGroup& outputs) const
{
    Sockets sockets = createHardwareSockets(band, inputs.firstId, inputs.firstNumber, inputs.count, inputs.socketType);
    Sockets outputSockets =
        createHardwareSockets(band, outputs.firstId, outputs.firstNumber, outputs.count, outputs.socketType);
    // Inputs stay in front: for a K8RackCard, positions 0 to 15 of the list are inputs and 16 to
    // 19 are outputs.
    sockets.insert(sockets.end(), outputSockets.begin(), outputSockets.end());
    return std::make_shared<HardwareCard>(portType, portNumber, portDeviceType, deviceType, deviceNumber, cardNumber,
                                          cardType, std::move(sockets));
}

std::shared_ptr<HardwareCard> IOHardwareFactory::createDefaultIOHardwareCard(PortType portType,
                                                                             unsigned short portNumber,
                                                                             PortDeviceType portDeviceType,
                                                                             DeviceType deviceType,
                                                                             unsigned short deviceNumber,
                                                                             unsigned short inputCount,
                                                                             Kestrune::SocketType inputType,
                                                                             unsigned short outputCount,
                                                                             Kestrune::SocketType outputType) const
{
    return createIOHardwareCard(portType, portNumber, portDeviceType, deviceType, deviceNumber, kDefaultExoCardNumber,
                                CardType::IOCard, kDefaultBand, {0, 1, inputCount, inputType},
                                {0, 1, outputCount, outputType});
}

std::shared_ptr<HardwareCard> IOHardwareFactory::createLocalIOHardwareCard(unsigned short deviceNumber) const
{
    return createLocalHardwareCard(deviceNumber, kLocalIoCardNumber, CardType::IOCard,
                                   {0, 1, kLocalAnalogInputCount, Kestrune::SocketType::LocalAnalogInput},
                                   {0, 1, kLocalAnalogOutputCount, Kestrune::SocketType::LocalAnalogOutput});
}

// The input group has a count of 0, so its other values have no effect. The outputs get ids 20 and
// 21 but numbers 1 and 2, which the analogue outputs on card 1 use as well; the card number tells
// them apart.
std::shared_ptr<HardwareCard> IOHardwareFactory::createHeadphoneCard(unsigned short deviceNumber) const
{
    // The console addresses its headphone outputs as plain analogue outputs.
    return createLocalHardwareCard(deviceNumber, kLocalHeadphoneCardNumber, CardType::HeadphoneCard,
                                   {0, 1, 0, Kestrune::SocketType::None},
                                   {kHeadphoneFirstSocketId, 1, kHeadphoneOutputCount,
                                    Kestrune::SocketType::LocalAnalogOutput});
}

// Has two sockets per direction, although its card type is also used in racks, where
// rackCardLayout gives it eight.
std::shared_ptr<HardwareCard> IOHardwareFactory::createLocalAesHardwareCard(unsigned short deviceNumber) const
{
    return createLocalHardwareCard(deviceNumber, kLocalAesCardNumber, CardType::AesCard,
                                   {0, 1, kLocalAesSocketCount, Kestrune::SocketType::AesInput},
                                   {0, 1, kLocalAesSocketCount, Kestrune::SocketType::AesOutput});
}

std::shared_ptr<HardwareCard> IOHardwareFactory::createLocalPortixMadiHardwareCard(unsigned short deviceNumber) const
{
    return createLocalHardwareCard(deviceNumber, kLocalPortixMadiCardNumber, CardType::PortixMadi,
                                   {0, 1, kLocalPortixMadiSocketCount, Kestrune::SocketType::PortixMadiInput},
                                   {0, 1, kLocalPortixMadiSocketCount, Kestrune::SocketType::PortixMadiOutput});
}

// Sets the port, port number and band that local cards have in common. The device number stays a
// parameter because the card stores it, so it must match the device that receives the card.
std::shared_ptr<HardwareCard> IOHardwareFactory::createLocalHardwareCard(unsigned short deviceNumber,
                                                                         unsigned short cardNumber,
                                                                         CardType cardType,
                                                                         const SocketGroup& inputs,
                                                                         const SocketGroup& outputs) const
{
    return createIOHardwareCard(PortType::PortLocal, kLocalPortNumber, PortDeviceType::LocalIO, DeviceType::LocalIO,
                                deviceNumber, cardNumber, cardType, kDefaultBand, inputs, outputs);
}

// Devices from this factory are all constructed here, which keeps their MADI flag in step with
// isMadiDeviceType. The constructor takes the number before the type, the reverse of the
// parameters here.
std::shared_ptr<HardwareDevice> IOHardwareFactory::createHardwareDevice(PortDeviceType portDeviceType,
                                                                        DeviceType deviceType,
                                                                        unsigned short deviceNumber,
                                                                        Cards cards) const
{
    return std::make_shared<HardwareDevice>(portDeviceType, deviceNumber, deviceType, std::move(cards),
                                            isMadiDeviceType(deviceType));
}

} // namespace Core
} // namespace Kestrune
