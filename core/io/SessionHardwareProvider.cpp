/*
 * Builds a tree of devices, cards and sockets from flat socket records. generateFrom walks the
 * port's senders and then its receivers, addStoredSockets drops those without a usable record, and
 * addSocketInfo finds or creates the device and the card before it hangs the socket on the card.
 * Both passes share m_hardware, so inputs and outputs of one device end up under the same entry.
 */
#include "core/io/SessionHardwareProvider.h"

#include "core/io/IExoPort.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/IIOHardwareFactory.h"
#include "core/io/ISocketInfo.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace Kestrune::Core {

namespace {

// Stored sockets are rebuilt on band 0; the card reports the real band later.
constexpr unsigned char StoredSocketBand = 0;

} // namespace

SessionHardwareProvider::SessionHardwareProvider(std::shared_ptr<IIOHardwareFactory> hardwareFactory)
    : m_hardwareFactory(std::move(hardwareFactory))
{
}

void SessionHardwareProvider::generateFrom(IExoPort* port)
{
    if (!port || !m_hardwareFactory) {
        qWarning() << "SessionHardwareProvider: no port or no hardware factory; the inventory stays as it is";
        return;
    }
    addStoredSockets(port, port->senderSockets());
    addStoredSockets(port, port->receiverSockets());
}

const std::vector<std::shared_ptr<HardwareDevice>>& SessionHardwareProvider::hardware() const
{
    return m_hardware;
}

std::shared_ptr<HardwareDevice> SessionHardwareProvider::findHardwareDeviceFor(
    const std::shared_ptr<ISocketInfo>& socketInfo) const
{
    if (!socketInfo)
        return {};
    // Type and number must both match, so two device types that are both numbered 1 stay separate
    // entries. The entries are dereferenced unchecked, which relies on addSocketInfo storing no
    // null device.
    const auto match = std::find_if(m_hardware.begin(), m_hardware.end(), [&socketInfo](const auto& device) {
        return device->deviceType() == socketInfo->deviceType()
            && device->deviceNumber() == socketInfo->deviceNumber();
    });
    return match == m_hardware.end() ? nullptr : *match;
}

// A template can be defined in a source file here because its only callers are in the same file.
template <typename Sockets>
void SessionHardwareProvider::addStoredSockets(IExoPort* port, const Sockets& sockets)
{
    for (const auto& socket : sockets) {
        const auto socketInfo = socket ? socket->socketInfo().lock() : nullptr;
        // A socket the session placed on no device belongs to no stored structure.
        if (!socketInfo || socketInfo->deviceType() == DeviceType::None)
            continue;
        addSocketInfo(port, socketInfo);
    }
}

void SessionHardwareProvider::addSocketInfo(IExoPort* port, const std::shared_ptr<ISocketInfo>& socketInfo)
{
    // Two records that both name device 1 and card 2 of one device type show the flow: the first
    // creates the device, the card and a socket, the second finds both and adds only its socket.
    auto hardwareDevice = findHardwareDeviceFor(socketInfo);
    if (!hardwareDevice) {
        hardwareDevice = m_hardwareFactory->createHardwareDevice(socketInfo->portDeviceType(),
                                                                 socketInfo->deviceType(), socketInfo->deviceNumber());
        if (!hardwareDevice)
            return;
        m_hardware.push_back(hardwareDevice);
    }

    auto hardwareCard = hardwareDevice->getCardWithNumber(socketInfo->cardNumber()).lock();
    if (!hardwareCard) {
        // The card type comes from the first record seen for this card number; later records reuse
        // the card.
        hardwareCard = m_hardwareFactory->createHardwareCard(port, hardwareDevice, socketInfo->cardType(),
                                                             socketInfo->cardNumber());
        // The new device is already in the inventory at this point and stays there; only the card
        // and this socket are left out.
        if (!hardwareCard)
            return;
        hardwareDevice->addCard(hardwareCard);
    }

    hardwareCard->addSocket(m_hardwareFactory->createHardwareSocket(
        socketInfo->socketHardwareId(), socketInfo->socketNumber(), StoredSocketBand, socketInfo->socketType()));
}

} // namespace Kestrune::Core
