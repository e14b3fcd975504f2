#pragma once

#include "core/io/InternalSocketType.h"
#include "core/io/SocketMode.h"
#include "engine/protocol/ConsoleMessage.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace KestruneCore {
class IInternalSocketInfo;
}

namespace Kestrune::Core {

// What an internal socket answers about itself: its owner's socket names asked with the
// socket's role. Without socket names (or once they are gone) it answers 0, an empty
// name, routing allowed and the caller's predicate.
class InternalSocketIdentity
{
public:
    InternalSocketIdentity(InternalSocketType type, KestruneCore::IInternalSocketInfo* socketInfo);

    InternalSocketType type() const;
    // Cut to 16 bits.
    unsigned int socketHardwareId(SocketMode engineMode) const;
    QString name() const;
    quint16 socketNumber() const;
    EMS::ConsoleMessage::MessageType socketEngineType() const;
    quint16 socketEngineNumber() const;
    EMS::ConsoleMessage::AudioPort socketEngineModulePort() const;
    bool routingIsAllowedOnSnapshotLoad(unsigned long long snapshotId) const;
    bool dataLoadingIsEnabled(unsigned long long snapshotId, const std::function<bool()>& predicate) const;

private:
    InternalSocketType m_type;
    // Not owned; it belongs to its Qt parent, which may go first.
    QPointer<KestruneCore::IInternalSocketInfo> m_socketInfo;
};

} // namespace Kestrune::Core
