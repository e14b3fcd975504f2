#pragma once

#include "core/io/InternalSenderSocket.h"
#include "core/io/SignalGeneratorType.h"

namespace KestruneCore {

// One of the console's oscillators: a mono internal source with a level (trim) and, on
// the variable tone, a frequency. The engine serves it on the oscillator audio port.
class SignalGeneratorSenderSocket : public InternalSenderSocket
{
    Q_OBJECT

public:
    // The frequency the variable tone starts with after a reset.
    static constexpr int DefaultToneFrequency = 63;

    SignalGeneratorSenderSocket(IConsoleState* consoleState,
                                std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                                Kestrune::Core::SignalGeneratorType type,
                                const Common::OscAddress& address,
                                IInternalSocketInfo* socketInfo,
                                const std::shared_ptr<IMeter>& meter);

    Kestrune::SocketType socketType() const override;
    // The generator's name ("Pink noise", "Tone", ...).
    QString name() const override;
    EMS::ConsoleMessage::MessageType socketEngineType() const override;
    quint8 socketEngineBand() const override;
    EMS::ConsoleMessage::AudioPort socketEngineModulePort() const override;

    bool hasTrimProperty() const override;
    // Only the variable tone.
    bool hasFrequencyProperty() const override;

public slots:
    void setDefaults() override;

private:
    Kestrune::Core::SignalGeneratorType m_signalGeneratorType;
};

} // namespace KestruneCore
