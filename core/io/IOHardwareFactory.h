/*
 * Declares a factory that describes I/O hardware as devices made of cards and cards made of
 * sockets. Its public side offers complete local devices, expansion devices with a general card,
 * and single cards and sockets that aren't attached to anything yet. The private builders narrow
 * down step by step: the outer ones fix the values their kind of card shares, the next joins an
 * input and an output group, and the innermost creates the sockets of one group.
 */
#pragma once

#include "core/io/IIOHardwareFactory.h"
#include "core/io/PortType.h"

#include <memory>
#include <vector>

namespace Kestrune {
namespace Core {

// Builds the hardware descriptions of the local I/O, of the default device of each kind
// of expansion card and of the cards in stage and wall racks. Holds no state.
class IOHardwareFactory : public IIOHardwareFactory
{
public:
    // The device number that createDefaultExoDevice gives its device.
    unsigned short defultExoDeviceId() const override;
    // The local devices take no arguments, because their numbers, cards and socket counts are
    // constants of the implementation. Each call returns a new device.
    std::shared_ptr<HardwareDevice> createLocalIoDevice() const override;
    std::shared_ptr<HardwareDevice> createLocalAesDevice() const override;
    std::shared_ptr<HardwareDevice> createLocalPortixMadiDevice() const override;
    std::shared_ptr<HardwareDevice> createDefaultExoDevice(unsigned short portNumber,
                                                           PortDeviceType portDeviceType,
                                                           DeviceType deviceType,
                                                           unsigned short inputs,
                                                           unsigned short outputs) const override;
    // The two counts size the general card, while the device type decides the socket types. For
    // types without such a card, the stageboxes for example, the counts are ignored and the device
    // has no cards.
    std::shared_ptr<HardwareDevice> createExoDevice(unsigned short portNumber,
                                                    PortDeviceType portDeviceType,
                                                    unsigned short deviceNumber,
                                                    DeviceType deviceType,
                                                    unsigned short inputs,
                                                    unsigned short outputs) const override;
    // The device type is stored in the card and otherwise affects only the number of outputs on an
    // Aviom card. The band applies to all sockets of the card.
    std::shared_ptr<HardwareCard> createExoRackCard(unsigned short portNumber,
                                                    PortDeviceType portDeviceType,
                                                    DeviceType deviceType,
                                                    unsigned short deviceNumber,
                                                    CardType cardType,
                                                    unsigned short cardNumber,
                                                    unsigned char band) const override;
    // Creates a device without cards, but with its MADI flag already derived from the device type.
    // The private overload that takes cards does the work.
    std::shared_ptr<HardwareDevice> createHardwareDevice(PortDeviceType portDeviceType,
                                                         DeviceType deviceType,
                                                         unsigned short deviceNumber) const override;
    // Empty, with a logged warning, when the port or the device is missing.
    std::shared_ptr<HardwareCard> createHardwareCard(const IPort* port,
                                                     const std::shared_ptr<HardwareDevice>& device,
                                                     CardType cardType,
                                                     unsigned short cardNumber) const override;
    std::shared_ptr<HardwareSocket> createHardwareSocket(unsigned int socketHardwareId,
                                                         unsigned short socketNumber,
                                                         unsigned char socketBand,
                                                         Kestrune::SocketType socketType) const override;

    // Madi and the six MADI stageboxes.
    static bool isMadiDeviceType(DeviceType deviceType);
    // Where the sockets of a rack card start: rack cards by the rack's device number, the
    // cards of the rack's slots (0-6 and 7-13 share the ids 0-55) by the card number.
    static unsigned int calculateRackCardFirstSocketId(unsigned short deviceNumber,
                                                       CardType cardType,
                                                       unsigned short cardNumber);
    // Derived from the first id for cards in slots, but fixed at 1 for rack cards.
    static unsigned short calculateRackCardFirstSocketNumber(unsigned short deviceNumber,
                                                             CardType cardType,
                                                             unsigned short cardNumber);

private:
    using Sockets = std::vector<std::shared_ptr<HardwareSocket>>;
    using Cards = std::vector<std::shared_ptr<HardwareCard>>;

    // A run of sockets in one direction, with consecutive ids and numbers. The implementation
    // fills it with braces by position, so the order of the fields matters wherever a group is
    // written out.
    struct SocketGroup
    {
        // Counts from 0 on the general and local cards, except for the headphones, which start at
        // 20.
        unsigned int firstId;
        unsigned short firstNumber;
        // With 0 the direction is left out and the other fields have no effect.
        unsigned short count;
        Kestrune::SocketType socketType;
    };

    Sockets createHardwareSockets(unsigned char band,
                                  unsigned int firstId,
                                  unsigned short firstNumber,
                                  unsigned short count,
                                  Kestrune::SocketType socketType) const;
    // Last step shared by the general, rack and local card builders. Either group may be empty.
    std::shared_ptr<HardwareCard> createIOHardwareCard(PortType portType,
                                                       unsigned short portNumber,
                                                       PortDeviceType portDeviceType,
                                                       DeviceType deviceType,
                                                       unsigned short deviceNumber,
                                                       unsigned short cardNumber,
                                                       CardType cardType,
                                                       unsigned char band,
                                                       const SocketGroup& inputs,
                                                       const SocketGroup& outputs) const;
    // Makes card 1 of type IOCard on band 0, with both directions starting at id 0 and number 1.
    std::shared_ptr<HardwareCard> createDefaultIOHardwareCard(PortType portType,
                                                              unsigned short portNumber,
                                                              PortDeviceType portDeviceType,
                                                              DeviceType deviceType,
                                                              unsigned short deviceNumber,
                                                              unsigned short inputCount,
                                                              Kestrune::SocketType inputType,
                                                              unsigned short outputCount,
                                                              Kestrune::SocketType outputType) const;
    // The local card builders are given the device number so that the card stores the same one as
    // the device it is put into.
    std::shared_ptr<HardwareCard> createLocalIOHardwareCard(unsigned short deviceNumber) const;
    std::shared_ptr<HardwareCard> createHeadphoneCard(unsigned short deviceNumber) const;
    std::shared_ptr<HardwareCard> createLocalAesHardwareCard(unsigned short deviceNumber) const;
    std::shared_ptr<HardwareCard> createLocalPortixMadiHardwareCard(unsigned short deviceNumber) const;
    std::shared_ptr<HardwareCard> createLocalHardwareCard(unsigned short deviceNumber,
                                                          unsigned short cardNumber,
                                                          CardType cardType,
                                                          const SocketGroup& inputs,
                                                          const SocketGroup& outputs) const;
    // Takes the cards by value so that they can be moved into the new device. They aren't checked
    // against the device number.
    std::shared_ptr<HardwareDevice> createHardwareDevice(PortDeviceType portDeviceType,
                                                         DeviceType deviceType,
                                                         unsigned short deviceNumber,
                                                         Cards cards) const;
};

} // namespace Core
} // namespace Kestrune
