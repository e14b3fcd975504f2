/*
 * Describes a local input to the rest of the program: its identity is the hardware id and type
 * fixed at construction, and the properties it offers are derived from the type. The property
 * queries ask socketType() rather than the field, so a socket built with None is judged by the
 * type the base class reports.
 */
#include "core/io/SenderSocket.h"

#include "core/io/SocketEngineModulePort.h"

#include <utility>

using Kestrune::SocketType;

namespace KestruneCore {

SenderSocket::SenderSocket(IConsoleState* consoleState,
                           std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                           const Common::OscAddress& address,
                           unsigned int socketHardwareId,
                           SocketType socketType,
                           unsigned short number,
                           const std::shared_ptr<IMeter>& meter,
                           Kestrune::Core::SocketMode mode,
                           Kestrune::Core::DataLoadScope loadScope)
    : AbstractSenderSocket(consoleState, std::move(audioSocketController), number, address, meter, mode, loadScope, true)
    , m_socketHardwareId(socketHardwareId)
    , m_socketType(socketType)
{
}

unsigned int SenderSocket::socketHardwareId() const
{
    return m_socketHardwareId;
}

SocketType SenderSocket::socketType() const
{
    return m_socketType != SocketType::None ? m_socketType : AbstractSenderSocket::socketType();
}

QString SenderSocket::name() const
{
    return QString();
}

quint16 SenderSocket::socketEngineNumber() const
{
    // The mask keeps bits 0 to 15, so an id of 0x10005 gives 5; ids that differ only in higher
    // bits share one number.
    return static_cast<quint16>(m_socketHardwareId & 0xFFFFu);
}

EMS::ConsoleMessage::AudioPort SenderSocket::socketEngineModulePort() const
{
    return Kestrune::Core::SocketEngineModulePort::forLocalSocket(socketType());
}

bool SenderSocket::isMicLineInput() const
{
    return socketType() == SocketType::MicLineInput;
}

bool SenderSocket::hasGainProperty() const
{
    // Any type other than these two, AesInput included, yields false.
    return socketType() == SocketType::LocalAnalogInput || isMicLineInput();
}

bool SenderSocket::hasPhantomPowerProperty() const
{
    return socketType() == SocketType::LocalAnalogInput || isMicLineInput();
}

bool SenderSocket::hasSampleRateConvertProperty() const
{
    return socketType() == SocketType::AesInput;
}

bool SenderSocket::hasMicLineInSwitchProperty() const
{
    // The type alone is not enough: a mic/line input on a device other than a StageboxK6 has no
    // switch, though it still has gain and phantom power.
    return isMicLineInput() && socketDeviceType() == Kestrune::Core::DeviceType::StageboxK6;
}

} // namespace KestruneCore
