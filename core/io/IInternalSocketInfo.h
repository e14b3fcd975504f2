#pragma once

#include "core/io/InternalSocketType.h"
#include "core/io/SocketMode.h"
#include "engine/protocol/ConsoleMessage.h"

#include <QObject>
#include <QString>

#include <functional>

namespace KestruneCore {

// Names and identifies the internal sockets of one owner (a channel, an effect slot, a
// graphic equaliser, ...): internal sockets have no hardware behind them, so their
// display name, their stable hardware id, the engine number and message type of their
// owner and their recall rules come from here. Each socket asks with its own role.
class IInternalSocketInfo : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IInternalSocketInfo() override = default;

    // Stored in the socket's socket information, so it must stay the same from session
    // to session; 0 for a role the info does not serve.
    virtual quint16 socketHardwareId(Kestrune::Core::InternalSocketType type,
                                     Kestrune::Core::SocketMode mode) const = 0;
    // The engine number of the owner.
    virtual quint16 socketEngineId() const = 0;
    virtual QString name(Kestrune::Core::InternalSocketType type) const = 0;
    // The number shown to the user.
    virtual quint16 socketNumber() const = 0;
    // The message type under which the engine addresses the owner.
    virtual EMS::ConsoleMessage::MessageType socketEngineType(Kestrune::Core::InternalSocketType type) const = 0;
    virtual bool routingIsAllowedOnSnapshotLoad(Kestrune::Core::InternalSocketType type,
                                                quint64 snapshotId) const = 0;
    // Whether a recall of the snapshot may load the socket's data; where the owner's
    // recall scope has no say the socket's own fallback decides.
    virtual bool dataloadingIsEnabledFor(Kestrune::Core::InternalSocketType type, quint64 snapshotId,
                                         const std::function<bool()>& fallback) const = 0;

signals:
    void nameChanged();
};

} // namespace KestruneCore
