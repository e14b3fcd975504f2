#pragma once

#include "core/io/AbstractSenderSocket.h"

namespace KestruneCore {

// An input of the local I/O: analog and mic/line inputs (gain, phantom power), AES
// inputs (sample-rate conversion) and Portix MADI inputs. The engine knows it by its
// hardware id.
class SenderSocket : public AbstractSenderSocket
{
    Q_OBJECT

public:
    SenderSocket(IConsoleState* consoleState,
                 std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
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
    // The low 16 bits of the hardware id.
    quint16 socketEngineNumber() const override;
    EMS::ConsoleMessage::AudioPort socketEngineModulePort() const override;

    bool hasGainProperty() const override;
    bool hasPhantomPowerProperty() const override;
    bool hasSampleRateConvertProperty() const override;
    // Mic/line inputs of a stage box that switches between the two.
    bool hasMicLineInSwitchProperty() const override;

protected:
    bool isMicLineInput() const;

private:
    unsigned int m_socketHardwareId;
    Kestrune::SocketType m_socketType;
};

} // namespace KestruneCore
