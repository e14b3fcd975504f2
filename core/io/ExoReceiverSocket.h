#pragma once

#include "core/io/ReceiverSocket.h"

namespace KestruneCore {

// An output of a card in an expansion slot, part of the slot's fixed pool. Its control
// mode lives in its socket information.
class ExoReceiverSocket : public ReceiverSocket
{
    Q_OBJECT

public:
    ExoReceiverSocket(IConsoleState* consoleState,
                      std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                      std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                      const Common::OscAddress& address,
                      unsigned int socketHardwareId,
                      Kestrune::SocketType socketType,
                      unsigned short number,
                      const std::shared_ptr<IMeter>& meter,
                      Kestrune::Core::SocketMode mode,
                      bool secondSlot,
                      Kestrune::Core::DataLoadScope loadScope);

    // The stored mode; Full without socket information.
    Kestrune::Core::SocketControlMode controlMode() const override;
    // 32 for the first expansion slot, 33 for the second.
    EMS::ConsoleMessage::AudioPort socketEngineModulePort() const override;
    // While no information is bound or the console controls the socket.
    bool sendDataToEngine() const override;
    void setControlMode(Kestrune::Core::SocketControlMode controlMode) override;

private:
    bool m_secondSlot;
};

} // namespace KestruneCore
