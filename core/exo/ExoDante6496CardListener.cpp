/*
 * Turns the reports of one Dante card into changes of the host's own objects. The constructor
 * builds a single device that stays for the listener's lifetime, and later reports look up their
 * input socket in it. A changed socket kind is written to the device and followed by a conform,
 * while gain, phantom power and pad reports are re-emitted as signals of the socket. Conversion
 * state and the SPID version bypass the device and go to the card state.
 */
#include "core/exo/ExoDante6496CardListener.h"

#include "core/exo/IExoHardwareConformer.h"
#include "core/io/IExoPort.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/IIOHardwareFactory.h"

#include <QString>

namespace Kestrune::Core {

using Quorvel::EXO::ExoCardType;
using Quorvel::EXO::LogLevel;

namespace {
// The card's codes of the socket kinds with input controls.
constexpr auto AnalogInputCode = Quorvel::EXO::SocketType(2);
// Needed just for the support test: socketTypeFor() reaches the line kind through its fallback and
// has no branch for this code.
constexpr auto LineInputCode = Quorvel::EXO::SocketType(47);
constexpr auto MicLineInputCode = Quorvel::EXO::SocketType(80);
} // namespace

// The factory is used here and not kept, since the device is built once. The conformer is held as
// a plain pointer and not owned, so it must outlive the reports that call it.
ExoDante6496CardListener::ExoDante6496CardListener(std::shared_ptr<ExoCardState> card,
                                                   std::shared_ptr<IExoPort> port,
                                                   const std::shared_ptr<IIOHardwareFactory>& hardwareFactory,
                                                   IExoHardwareConformer* conformer)
    : BaseExoCardListener(std::move(card))
    , m_port(std::move(port))
    , m_conformer(conformer)
{
    // Reads the port through the member, because the parameter has already been moved from.
    m_devices.push_back(hardwareFactory->createDefaultExoDevice(
        m_port->portNumber(), PortDeviceType::Dante6496, DeviceType::Dante,
        ExoCardState::inputCount(ExoCardType::Dante6496), ExoCardState::outputCount(ExoCardType::Dante6496)));
}

void ExoDante6496CardListener::cardSrcErrorChanged(bool error)
{
    if (card())
        card()->setSamplerateConversionError(error);
}

void ExoDante6496CardListener::cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction)
{
    if (card())
        card()->setSamplerateConversionDirection(SrcDirection(direction));
}

// Acts on a real change alone. Code 80 on a line socket sets MicLineInput and conforms; a second
// 80 finds the kind equal and returns without another conform.
void ExoDante6496CardListener::inputSocketTypeChanged(unsigned char socket, Quorvel::EXO::SocketType type)
{
    if (m_devices.empty())
        return;
    const auto found = m_devices.front()->findInputSocketWithId(socket);
    if (!found)
        return;
    const Kestrune::SocketType kind = socketTypeFor(type);
    if (found->socketType() == kind)
        return;
    // Stored before the conform, so that hardware() already shows the new kind while it runs.
    found->setSocketType(kind);
    m_conformer->conform();
}

void ExoDante6496CardListener::spidVersionChanged(std::string version)
{
    // The length is passed explicitly, so the text does not end at an embedded zero byte.
    card()->setDanteSpidVersion(QString::fromUtf8(version.data(), int(version.size())));
}

void ExoDante6496CardListener::invalidProtocolVersionDetected(unsigned char)
{
}

void ExoDante6496CardListener::socketGainChanged(unsigned char socket, float gainDb)
{
    if (const auto found = findReportedSocket(socket, "ExoDante6496CardListener::socketGainChanged: "))
        emit found->socketGainChanged(gainDb);
}

void ExoDante6496CardListener::socketGainAsUWordChanged(unsigned char, unsigned short)
{
}

void ExoDante6496CardListener::socketPhantomPowerChanged(unsigned char socket, bool on)
{
    if (const auto found = findReportedSocket(socket, "ExoDante6496CardListener::socketPhantomPowerChanged: "))
        emit found->socketPhantomPowerChanged(on);
}

void ExoDante6496CardListener::socketInputPadChanged(unsigned char socket, bool on)
{
    if (const auto found = findReportedSocket(socket, "ExoDante6496CardListener::socketInputPadChanged: "))
        emit found->socketInputPadChanged(on);
}

void ExoDante6496CardListener::socketSRCBypassChanged(unsigned char, bool)
{
}

bool ExoDante6496CardListener::hostIsConformedToSocketType(unsigned char socket, Quorvel::EXO::SocketType type)
{
    const auto sender = m_port->getSenderSocket(socket);
    // All three conditions must hold. An unlisted code such as 5 maps to LineInput, yet gives
    // false even on a line socket because it has no input controls.
    return sender && socketTypeInputControlsSupported(type) && sender->socketType() == socketTypeFor(type);
}

bool ExoDante6496CardListener::socketTypeInputControlsSupported(Quorvel::EXO::SocketType type)
{
    return type == AnalogInputCode || type == LineInputCode || type == MicLineInputCode;
}

const std::vector<std::shared_ptr<HardwareDevice>>& ExoDante6496CardListener::hardware() const
{
    return m_devices;
}

Kestrune::SocketType ExoDante6496CardListener::socketTypeFor(Quorvel::EXO::SocketType type)
{
    if (type == AnalogInputCode)
        return Kestrune::SocketType::LocalAnalogInput;
    if (type == MicLineInputCode)
        return Kestrune::SocketType::MicLineInput;
    return Kestrune::SocketType::LineInput;
}

// Shared lookup of the preamp reports. Returns null for an unknown id after logging it with the
// caller's name as prefix, so callers just test the result.
std::shared_ptr<HardwareSocket> ExoDante6496CardListener::findReportedSocket(unsigned char socket,
                                                                            const char* report) const
{
    std::shared_ptr<HardwareSocket> found;
    if (!m_devices.empty())
        found = m_devices.front()->findInputSocketWithId(socket);
    if (!found)
        card()->log(LogLevel::Info) << report << "Unable to find input socket with ID: " << socket;
    return found;
}

} // namespace Kestrune::Core
