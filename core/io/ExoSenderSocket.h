#pragma once

#include "core/io/SenderSocket.h"

namespace Kestrune::Core {
class HardwareSocket;
}

namespace KestruneCore {

// An input of a card in an expansion slot. It is part of the slot's fixed pool and
// follows whichever card socket it is conformed to: it sends only while that socket is
// alive and the console controls the preamp, and it takes the card's own reports of
// gain, phantom power and pad without sending them back.
class ExoSenderSocket : public SenderSocket
{
    Q_OBJECT

public:
    ExoSenderSocket(IConsoleState* consoleState,
                    std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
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
    // The band of the conformed card socket; 0 when none is alive.
    quint8 socketEngineBand() const override;
    EMS::ConsoleMessage::AudioPort socketEngineModulePort() const override;
    bool isConnected() const override;
    bool sendDataToEngine() const override;
    // Mic/line inputs of stage boxes, Dante devices and V2424 racks.
    bool hasPadProperty() const override;

    // Conforming to a new card socket pushes the console's values to the card once;
    // the same socket again changes nothing.
    void conformTo(const std::weak_ptr<Kestrune::Core::HardwareSocket>& hardwareSocket) override;
    void setControlMode(Kestrune::Core::SocketControlMode controlMode) override;

public slots:
    void receiveGainFromExoCard(float gain);
    void receivePhantomFromExoCard(bool phantomOn);
    // The pad, or on a stage box without pad the mic/line switch.
    void receiveInputPadFromExoCard(bool padOn);

private:
    bool m_secondSlot;
    std::weak_ptr<Kestrune::Core::HardwareSocket> m_hardwareSocket;
};

} // namespace KestruneCore
