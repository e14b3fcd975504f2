#include "core/io/PortDataLoader.h"

#include "core/io/ICard.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/IIODevice.h"
#include "core/io/ISocketInfoLoader.h"

#include <QDebug>

#include <utility>

namespace Kestrune::Core {

namespace {

// One place in the I/O structure, as the socket information loader takes it.
struct SocketPlace
{
    PortType portType;
    quint16 portNumber;
    PortDeviceType portDeviceType;
    DeviceType deviceType;
    quint16 deviceNumber;
    CardType cardType;
    quint16 cardNumber;
};

template <typename Sockets>
void loadEach(ISocketInfoLoader& loader, const Sockets& sockets, const SocketPlace& place)
{
    for (const auto& socket : sockets) {
        if (socket)
            loader.loadSocketInfoTo(socket.get(), place.portType, place.portNumber, place.portDeviceType,
                                    place.deviceType, place.deviceNumber, place.cardType, place.cardNumber);
    }
}

} // namespace

PortDataLoader::PortDataLoader(std::shared_ptr<ISocketInfoLoader> socketInfoLoader)
    : m_socketInfoLoader(std::move(socketInfoLoader))
{
}

void PortDataLoader::loadPortInfoTo(IPort* port)
{
    if (!port || !m_socketInfoLoader) {
        qWarning() << "PortDataLoader: no port or no socket information loader; nothing loaded";
        return;
    }

    m_socketInfoLoader->startSocketInfoLoading();
    // The counts are read again at every step: the structure may change under the walk.
    for (int deviceIndex = 0; deviceIndex < port->count(); ++deviceIndex) {
        const auto device = port->deviceAt(deviceIndex).lock();
        if (!device)
            continue;
        for (std::size_t cardIndex = 0; cardIndex < device->count(); ++cardIndex) {
            const auto card = device->cardAt(cardIndex).lock();
            if (!card)
                continue;
            const SocketPlace place{port->portType(),   port->portNumber(),     port->portDeviceType(),
                                    device->deviceType(), device->deviceNumber(), card->cardType(),
                                    card->cardNumber()};
            loadEach(*m_socketInfoLoader, card->senderSockets(), place);
            loadEach(*m_socketInfoLoader, card->receiverSockets(), place);
        }
    }
    m_socketInfoLoader->endSocketInfoLoading();
}

void PortDataLoader::loadSocketInfoToAllPortSockets(IExoPort* port)
{
    if (!port || !m_socketInfoLoader) {
        qWarning() << "PortDataLoader: no expansion-slot port or no socket information loader; nothing loaded";
        return;
    }

    m_socketInfoLoader->startSocketInfoLoading();
    // The devices and cards behind a slot come and go; its sockets are known by port and
    // hardware id alone. The port's identity is read once for the whole pool.
    const SocketPlace place{
        port->portType(), port->portNumber(), PortDeviceType::Empty, DeviceType::None, 0, CardType::None, 0};
    loadEach(*m_socketInfoLoader, port->senderSockets(), place);
    loadEach(*m_socketInfoLoader, port->receiverSockets(), place);
    port->onSocketInfoLoadReady();
    m_socketInfoLoader->endSocketInfoLoading();
}

} // namespace Kestrune::Core
