/*
 * Binds a socket to its stored record in three steps: the socket's own getters and the caller's
 * description of its place are gathered into one parameter set, the repository is asked for a
 * matching record, and a new one is made if none is found. The socket then receives the record as
 * a weak pointer. The start and end calls pass straight to the repository and bracket a batch of
 * such loads.
 */
#include "core/io/SocketInfoLoader.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ISocketInfoRepository.h"
#include "core/io/SocketInfoParameters.h"

#include <utility>

namespace Kestrune::Core {

namespace {

// A template, because senders and receivers are separate interfaces that offer the same getters.
// It runs before the socket is bound, so the type, hardware id and number must already be valid on
// the socket.
template<typename Socket>
SocketInfoParameters parametersOf(const Socket& socket, qint32 socketInfoType, PortType portType,
                                  quint16 portNumber, PortDeviceType portDeviceType, DeviceType deviceType,
                                  quint16 deviceNumber, CardType cardType, quint16 cardNumber)
{
    SocketInfoParameters parameters;
    parameters.socketInfoType = socketInfoType;
    parameters.portType = portType;
    parameters.portNumber = portNumber;
    parameters.portDeviceType = portDeviceType;
    parameters.deviceType = deviceType;
    parameters.deviceNumber = deviceNumber;
    parameters.cardType = cardType;
    parameters.cardNumber = cardNumber;
    parameters.socketType = socket.socketType();
    // The parameter holds 16 bits, so a wider id would lose its upper part: 65537 would become 1.
    parameters.socketHardwareId = quint16(socket.socketHardwareId());
    parameters.socketNumber = socket.socketNumber();
    // Derived from the port type, so the flag cannot disagree with it.
    parameters.exoPort = portType == PortType::PortExo;
    return parameters;
}

} // namespace

SocketInfoLoader::SocketInfoLoader(std::shared_ptr<ISocketInfoRepository> repository)
    : m_repository(std::move(repository))
{
}

void SocketInfoLoader::startSocketInfoLoading()
{
    m_repository->startSocketInfoBatchLoad();
}

void SocketInfoLoader::endSocketInfoLoading()
{
    m_repository->endSocketInfoBatchLoad();
}

// The socket is dereferenced at once and must not be null. The sender kind, 1, goes into the
// parameters, where the receiver overload puts 2.
void SocketInfoLoader::loadSocketInfoTo(KestruneCore::ISenderSocket* socket, PortType portType, quint16 portNumber,
                                        PortDeviceType portDeviceType, DeviceType deviceType, quint16 deviceNumber,
                                        CardType cardType, quint16 cardNumber)
{
    socket->setSocketInfo(loadOrCreateSocketInfo(parametersOf(*socket, SocketInfoParameters::SenderSocketInfo,
                                                              portType, portNumber, portDeviceType, deviceType,
                                                              deviceNumber, cardType, cardNumber)));
}

void SocketInfoLoader::loadSocketInfoTo(KestruneCore::IReceiverSocket* socket, PortType portType,
                                        quint16 portNumber, PortDeviceType portDeviceType, DeviceType deviceType,
                                        quint16 deviceNumber, CardType cardType, quint16 cardNumber)
{
    socket->setSocketInfo(loadOrCreateSocketInfo(parametersOf(*socket, SocketInfoParameters::ReceiverSocketInfo,
                                                              portType, portNumber, portDeviceType, deviceType,
                                                              deviceNumber, cardType, cardNumber)));
}

std::weak_ptr<ISocketInfo> SocketInfoLoader::loadOrCreateSocketInfo(const SocketInfoParameters& parameters)
{
    std::weak_ptr<ISocketInfo> socketInfo = m_repository->loadSocketInfo(parameters);
    // Expired covers both a look-up that found nothing and a record that has since died. The same
    // parameters serve both calls, so a created record describes the place that was searched for.
    if (socketInfo.expired())
        socketInfo = m_repository->createSocketInfo(parameters);
    return socketInfo;
}

} // namespace Kestrune::Core
