/*
 * Specialises an internal source for one oscillator. The generator type given at construction
 * decides the name, whether a frequency can be set and what a reset does, while the engine routing
 * and the trim are the same for every type.
 */
#include "core/io/SignalGeneratorSenderSocket.h"

#include "core/io/IInternalSocketInfo.h"

#include <utility>

using Kestrune::Core::SignalGeneratorType;

namespace KestruneCore {

// Mode, load scope and internal socket type are fixed here, so a caller chooses only the generator
// type, the address and the objects to work with.
SignalGeneratorSenderSocket::SignalGeneratorSenderSocket(
    IConsoleState* consoleState,
    std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
    SignalGeneratorType type,
    const Common::OscAddress& address,
    IInternalSocketInfo* socketInfo,
    const std::shared_ptr<IMeter>& meter)
    : InternalSenderSocket(consoleState, std::move(audioSocketController),
                           Kestrune::Core::InternalSocketType::SignalGenerator, address, socketInfo, meter,
                           Kestrune::Core::SocketMode::Mono, Kestrune::Core::DataLoadScope::Recalled)
    , m_signalGeneratorType(type)
{
}

Kestrune::SocketType SignalGeneratorSenderSocket::socketType() const
{
    return Kestrune::SocketType::SignalGenerator;
}

QString SignalGeneratorSenderSocket::name() const
{
    // Without a default label a compiler can warn when an enumerator has no case. A value outside
    // the enumeration leaves the switch and gets the base class's name.
    switch (m_signalGeneratorType) {
    case SignalGeneratorType::PinkNoise:
        return QStringLiteral("Pink noise");
    case SignalGeneratorType::WhiteNoise:
        return QStringLiteral("White noise");
    case SignalGeneratorType::Tone100Hz:
        return QStringLiteral("Tone 100Hz");
    case SignalGeneratorType::Tone500Hz:
        return QStringLiteral("Tone 500Hz");
    case SignalGeneratorType::Tone1kHz:
        return QStringLiteral("Tone 1kHz");
    case SignalGeneratorType::Tone10kHz:
        return QStringLiteral("Tone 10kHz");
    case SignalGeneratorType::Tone:
        return QStringLiteral("Tone");
    case SignalGeneratorType::Static:
        return QStringLiteral("Static");
    case SignalGeneratorType::Sawtooth:
        return QStringLiteral("Sawtooth");
    case SignalGeneratorType::Impulse:
        return QStringLiteral("Impulse");
    case SignalGeneratorType::SquareWave:
        return QStringLiteral("Square wave");
    }
    return InternalSenderSocket::name();
}

EMS::ConsoleMessage::MessageType SignalGeneratorSenderSocket::socketEngineType() const
{
    return EMS::ConsoleMessage::IoMessage;
}

quint8 SignalGeneratorSenderSocket::socketEngineBand() const
{
    return 0;
}

EMS::ConsoleMessage::AudioPort SignalGeneratorSenderSocket::socketEngineModulePort() const
{
    return EMS::ConsoleMessage::OscillatorPort;
}

bool SignalGeneratorSenderSocket::hasTrimProperty() const
{
    return true;
}

bool SignalGeneratorSenderSocket::hasFrequencyProperty() const
{
    // The fixed tones, Tone1kHz for example, report false because their frequency is part of the
    // type.
    return m_signalGeneratorType == SignalGeneratorType::Tone;
}

void SignalGeneratorSenderSocket::setDefaults()
{
    // The base reset runs first so that it cannot overwrite the frequency set afterwards. The
    // condition matches hasFrequencyProperty: the variable tone goes to 63, and the other types
    // get the base reset alone.
    InternalSenderSocket::setDefaults();
    if (m_signalGeneratorType == SignalGeneratorType::Tone)
        setFrequency(DefaultToneFrequency);
}

} // namespace KestruneCore
