#pragma once

#include "core/io/ISocketInfoLoader.h"

#include <memory>

namespace Kestrune::Core {

class ISocketInfo;
class ISocketInfoRepository;
struct SocketInfoParameters;

// Finds each socket's stored socket information in the repository, creates the record when
// there is none, and binds it to the socket, which takes its socket id from it. Runs in the
// caller's thread.
class SocketInfoLoader : public ISocketInfoLoader
{
public:
    explicit SocketInfoLoader(std::shared_ptr<ISocketInfoRepository> repository);

    void startSocketInfoLoading() override;
    void endSocketInfoLoading() override;
    void loadSocketInfoTo(KestruneCore::ISenderSocket* socket, PortType portType, quint16 portNumber,
                          PortDeviceType portDeviceType, DeviceType deviceType, quint16 deviceNumber,
                          CardType cardType, quint16 cardNumber) override;
    void loadSocketInfoTo(KestruneCore::IReceiverSocket* socket, PortType portType, quint16 portNumber,
                          PortDeviceType portDeviceType, DeviceType deviceType, quint16 deviceNumber,
                          CardType cardType, quint16 cardNumber) override;

    std::weak_ptr<ISocketInfo> loadOrCreateSocketInfo(const SocketInfoParameters& parameters);

private:
    std::shared_ptr<ISocketInfoRepository> m_repository;
};

} // namespace Kestrune::Core
