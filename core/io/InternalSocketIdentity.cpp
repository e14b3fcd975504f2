/*
 * Holds a socket's role and a guarded pointer to its owner's socket names, and turns each question
 * into a call on that owner. The pointer is tested on every call because QPointer becomes null
 * when the object is destroyed, so a socket may outlive its owner.
 */
#include "core/io/InternalSocketIdentity.h"

#include "core/io/IInternalSocketInfo.h"
#include "core/io/SocketEngineModulePort.h"

namespace Kestrune::Core {

InternalSocketIdentity::InternalSocketIdentity(InternalSocketType type, KestruneCore::IInternalSocketInfo* socketInfo)
    : m_type(type)
    , m_socketInfo(socketInfo)
{
}

InternalSocketType InternalSocketIdentity::type() const
{
    return m_type;
}

unsigned int InternalSocketIdentity::socketHardwareId(SocketMode engineMode) const
{
    return m_socketInfo ? m_socketInfo->socketHardwareId(m_type, engineMode) : 0;
}

QString InternalSocketIdentity::name() const
{
    return m_socketInfo ? m_socketInfo->name(m_type) : QString();
}

quint16 InternalSocketIdentity::socketNumber() const
{
    return m_socketInfo ? m_socketInfo->socketNumber() : 0;
}

EMS::ConsoleMessage::MessageType InternalSocketIdentity::socketEngineType() const
{
    // SystemMessage is the neutral type here; InternalSocketInfo gives the same one for roles
    // without a type of their own.
    return m_socketInfo ? m_socketInfo->socketEngineType(m_type) : EMS::ConsoleMessage::SystemMessage;
}

quint16 InternalSocketIdentity::socketEngineNumber() const
{
    return m_socketInfo ? m_socketInfo->socketEngineId() : 0;
}

EMS::ConsoleMessage::AudioPort InternalSocketIdentity::socketEngineModulePort() const
{
    // Depends on the role alone, so this answer stays the same after the owner is gone.
    return SocketEngineModulePort::forInternalSocket(m_type);
}

bool InternalSocketIdentity::routingIsAllowedOnSnapshotLoad(unsigned long long snapshotId) const
{
    return !m_socketInfo || m_socketInfo->routingIsAllowedOnSnapshotLoad(m_type, snapshotId);
}

bool InternalSocketIdentity::dataLoadingIsEnabled(unsigned long long snapshotId,
                                                  const std::function<bool()>& predicate) const
{
    // The predicate must hold a callable on this path: calling an empty std::function throws
    // std::bad_function_call.
    if (!m_socketInfo)
        return predicate();
    return m_socketInfo->dataloadingIsEnabledFor(m_type, snapshotId, predicate);
}

} // namespace Kestrune::Core
