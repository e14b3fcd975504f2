/*
 * Turns the kind of a socket into the single number its console messages carry, with no state and
 * no failure result: local types and internal roles go through a switch, expansion slots through a
 * flag. Input that no case names still gets a number, so a wrong kind shows up as a wrong address
 * and not as an error.
 */
#include "core/io/SocketEngineModulePort.h"

namespace Kestrune::Core {

namespace {

EMS::ConsoleMessage::AudioPort fromModule(EMS::ConsoleMessage::ChannelModule module)
{
    // The cast keeps the module's number and changes just its type, so the result need not match a
    // named audio port.
    return static_cast<EMS::ConsoleMessage::AudioPort>(module);
}

} // namespace

EMS::ConsoleMessage::AudioPort SocketEngineModulePort::forLocalSocket(Kestrune::SocketType socketType)
{
    switch (socketType) {
    case Kestrune::SocketType::AesInput:
    case Kestrune::SocketType::AesOutput:
        return EMS::ConsoleMessage::LocalAesPort;
    case Kestrune::SocketType::SignalGenerator:
        return EMS::ConsoleMessage::OscillatorPort;
    case Kestrune::SocketType::PortixMadiInput:
    case Kestrune::SocketType::PortixMadiOutput:
        return EMS::ConsoleMessage::PortixMadiPort;
    // Analog, headphone and line sockets end here, and so does a newly added type until it gets a
    // case.
    default:
        return EMS::ConsoleMessage::LocalPort;
    }
}

EMS::ConsoleMessage::AudioPort SocketEngineModulePort::forExoSocket(bool secondSlot)
{
    return secondSlot ? EMS::ConsoleMessage::Exo2Port : EMS::ConsoleMessage::Exo1Port;
}

EMS::ConsoleMessage::AudioPort SocketEngineModulePort::forInternalSocket(InternalSocketType type)
{
    switch (type) {
    case InternalSocketType::ChannelInput:
    case InternalSocketType::Solo:
        return fromModule(EMS::ConsoleMessage::InputModule);
    case InternalSocketType::ChannelOutput:
    case InternalSocketType::FixedOutput:
        return fromModule(EMS::ConsoleMessage::OutputModule);
    case InternalSocketType::PreInsert:
    case InternalSocketType::PostInsert:
    case InternalSocketType::RecordingInsert:
        return fromModule(EMS::ConsoleMessage::InsertModule);
    case InternalSocketType::SideChain:
        return fromModule(EMS::ConsoleMessage::DynamicsModule);
    case InternalSocketType::Equaliser:
        return fromModule(EMS::ConsoleMessage::EqModule);
    // Roles not listed above share the configuration module.
    default:
        return fromModule(EMS::ConsoleMessage::ConfigurationModule);
    }
}

} // namespace Kestrune::Core
