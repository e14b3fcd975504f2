#include "core/io/InternalSenderSocket.h"

#include "core/io/IInternalSocketInfo.h"
#include "core/io/SocketEngineModulePort.h"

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
    , m_type(type)
    , m_internalSocketInfo(socketInfo)
{
}

unsigned int InternalSenderSocket::socketHardwareId() const
{
    return m_internalSocketInfo ? m_internalSocketInfo->socketHardwareId(m_type, socketEngineMode()) : 0;
}

Kestrune::SocketType InternalSenderSocket::socketType() const
{
    return Kestrune::SocketType::Internal;
}

QString InternalSenderSocket::name() const
{
    return m_internalSocketInfo ? m_internalSocketInfo->name(m_type) : QString();
}

quint16 InternalSenderSocket::socketNumber() const
{
    return m_internalSocketInfo ? m_internalSocketInfo->socketNumber() : 0;
}

EMS::ConsoleMessage::MessageType InternalSenderSocket::socketEngineType() const
{
    return m_internalSocketInfo ? m_internalSocketInfo->socketEngineType(m_type) : EMS::ConsoleMessage::SystemMessage;
}

quint8 InternalSenderSocket::socketEngineBand() const
{
    switch (m_type) {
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
    return m_internalSocketInfo ? m_internalSocketInfo->socketEngineId() : 0;
}

EMS::ConsoleMessage::AudioPort InternalSenderSocket::socketEngineModulePort() const
{
    return Kestrune::Core::SocketEngineModulePort::forInternalSocket(m_type);
}

bool InternalSenderSocket::routingIsAllowedOnSnapshotLoad(unsigned long long snapshotId) const
{
    return !m_internalSocketInfo || m_internalSocketInfo->routingIsAllowedOnSnapshotLoad(m_type, snapshotId);
}

bool InternalSenderSocket::dataLoadingIsEnabled(unsigned long long snapshotId,
                                                const std::function<bool()>& predicate) const
{
    if (!m_internalSocketInfo)
        return predicate();
    return m_internalSocketInfo->dataloadingIsEnabledFor(m_type, snapshotId, predicate);
}

} // namespace KestruneCore
