/*
 * The sending counterpart of the internal receiver: identity questions go through m_identity to
 * the owner's socket names, while the socket type and engine band are fixed here. It takes no
 * route controller, and unlike the receiver it also lets the owner decide whether routing may
 * change when a snapshot is loaded.
 */
#include "core/io/InternalSenderSocket.h"

#include <utility>

using Kestrune::Core::InternalSocketType;

namespace KestruneCore {

InternalSenderSocket::InternalSenderSocket(IConsoleState* consoleState,
                                           std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                                           InternalSocketType type,
                                           const Common::OscAddress& address,
                                           IInternalSocketInfo* socketInfo,
                                           const std::shared_ptr<IMeter>& meter,
                                           Kestrune::Core::SocketMode mode,
                                           Kestrune::Core::DataLoadScope loadScope)
    : AbstractSenderSocket(consoleState, std::move(audioSocketController), 0, address, meter, mode, loadScope, true)
    , m_identity(type, socketInfo)
{
}

unsigned int InternalSenderSocket::socketHardwareId() const
{
    // Passing the current engine mode matters for roles whose legs have separate ids; an owner is
    // free to ignore it, as InternalSocketInfo does for all roles but Solo.
    return m_identity.socketHardwareId(socketEngineMode());
}

Kestrune::SocketType InternalSenderSocket::socketType() const
{
    return Kestrune::SocketType::Internal;
}

QString InternalSenderSocket::name() const
{
    return m_identity.name();
}

quint16 InternalSenderSocket::socketNumber() const
{
    return m_identity.socketNumber();
}

EMS::ConsoleMessage::MessageType InternalSenderSocket::socketEngineType() const
{
    return m_identity.socketEngineType();
}

quint8 InternalSenderSocket::socketEngineBand() const
{
    // The numbers for the two inserts must stay equal to those in InternalReceiverSocket, so that
    // the send and return of one insert carry the same band. SideChain has no case here, so a
    // sender of that role would answer 0 where a receiver answers 3.
    switch (m_identity.type()) {
    case InternalSocketType::PostInsert:
        return 1;
    case InternalSocketType::RecordingInsert:
        return 2;
    default:
        return 0;
    }
}

quint16 InternalSenderSocket::socketEngineNumber() const
{
    return m_identity.socketEngineNumber();
}

EMS::ConsoleMessage::AudioPort InternalSenderSocket::socketEngineModulePort() const
{
    return m_identity.socketEngineModulePort();
}

bool InternalSenderSocket::routingIsAllowedOnSnapshotLoad(unsigned long long snapshotId) const
{
    // Without socket names the answer is true, so a socket whose owner has gone does not block
    // routing.
    return m_identity.routingIsAllowedOnSnapshotLoad(snapshotId);
}

bool InternalSenderSocket::dataLoadingIsEnabled(unsigned long long snapshotId,
                                                const std::function<bool()>& predicate) const
{
    return m_identity.dataLoadingIsEnabled(snapshotId, predicate);
}

} // namespace KestruneCore
