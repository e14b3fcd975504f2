/*
 * Answers what a receiving socket is asked about its name, numbers and engine address by passing
 * the question to m_identity, which puts it to the owner's socket names together with the role.
 * The socket type and the engine band are decided here instead. The role and the socket names go
 * to the identity; the other constructor arguments go to AbstractReceiverSocket.
 */
#include "core/io/InternalReceiverSocket.h"

#include <utility>

using Kestrune::Core::InternalSocketType;

namespace KestruneCore {

InternalReceiverSocket::InternalReceiverSocket(IConsoleState* consoleState,
                                               std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                                               std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                                               InternalSocketType type,
                                               const Common::OscAddress& address,
                                               IInternalSocketInfo* socketInfo,
                                               const std::shared_ptr<IMeter>& meter,
                                               Kestrune::Core::SocketMode mode,
                                               Kestrune::Core::DataLoadScope loadScope)
    : AbstractReceiverSocket(consoleState, std::move(audioSocketController), std::move(routeController), 0, address,
                             meter, mode, loadScope)
    , m_identity(type, socketInfo)
{
}

unsigned int InternalReceiverSocket::socketHardwareId() const
{
    // The engine mode is read on each call, so the id can follow a change of leg. With
    // InternalSocketInfo as owner, a solo socket of engine id 1 gives 30192, or 30193 when the
    // mode is Right.
    return m_identity.socketHardwareId(socketEngineMode());
}

Kestrune::SocketType InternalReceiverSocket::socketType() const
{
    return Kestrune::SocketType::Internal;
}

QString InternalReceiverSocket::name() const
{
    return m_identity.name();
}

quint16 InternalReceiverSocket::socketNumber() const
{
    return m_identity.socketNumber();
}

EMS::ConsoleMessage::MessageType InternalReceiverSocket::socketEngineType() const
{
    return m_identity.socketEngineType();
}

quint8 InternalReceiverSocket::socketEngineBand() const
{
    // The engine number is asked without the role, so the band helps to tell apart the sockets of
    // one owner. PreInsert has no case and shares 0 with the remaining roles.
    switch (m_identity.type()) {
    case InternalSocketType::PostInsert:
        return 1;
    case InternalSocketType::RecordingInsert:
        return 2;
    case InternalSocketType::SideChain:
        return 3;
    default:
        return 0;
    }
}

quint16 InternalReceiverSocket::socketEngineNumber() const
{
    return m_identity.socketEngineNumber();
}

EMS::ConsoleMessage::AudioPort InternalReceiverSocket::socketEngineModulePort() const
{
    return m_identity.socketEngineModulePort();
}

bool InternalReceiverSocket::dataLoadingIsEnabled(unsigned long long snapshotId,
                                                  const std::function<bool()>& predicate) const
{
    // The predicate is handed on unevaluated; the identity or the owner decides whether it runs at
    // all.
    return m_identity.dataLoadingIsEnabled(snapshotId, predicate);
}

} // namespace KestruneCore
