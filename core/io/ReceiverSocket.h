#pragma once

#include "core/io/AbstractReceiverSocket.h"

namespace KestruneCore {

// An output of the local I/O: analog, headphone, AES and Portix MADI outputs. The
// engine knows it by its hardware id.
class ReceiverSocket : public AbstractReceiverSocket
{
    Q_OBJECT

public:
    ReceiverSocket(IConsoleState* consoleState,
                   std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                   std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                   const Common::OscAddress& address,
                   unsigned int socketHardwareId,
                   Kestrune::SocketType socketType,
                   unsigned short number,
                   const std::shared_ptr<IMeter>& meter,
                   Kestrune::Core::SocketMode mode,
                   Kestrune::Core::DataLoadScope loadScope);

    unsigned int socketHardwareId() const override;
    // The type given at construction; the stored one when that is None.
    Kestrune::SocketType socketType() const override;
    QString name() const override;
    EMS::ConsoleMessage::AudioPort socketEngineModulePort() const override;

private:
    unsigned int m_socketHardwareId;
    Kestrune::SocketType m_socketType;
};

} // namespace KestruneCore
