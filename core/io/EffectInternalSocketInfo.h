#pragma once

#include "core/io/IInternalSocketInfo.h"

#include <QPointer>

#include <memory>

namespace KestruneCore {

class IEffect;
class IScopeManager;

// Socket names of one effect slot's input and output. They follow the bound slot: its
// sockets are named after the slot's effect type and renamed with every type change. Each
// slot owns two hardware ids from 30100 on, so the ids stay the same from session to
// session. Until a slot is bound every number is 0 and the name is empty.
class EffectInternalSocketInfo : public IInternalSocketInfo
{
    Q_OBJECT

public:
    static constexpr int HardwareIdBase = 30100;
    static constexpr int HardwareIdsPerEffect = 2;
    // How much of the effect type's name a socket name shows.
    static constexpr int NameLength = 10;

    EffectInternalSocketInfo(std::shared_ptr<IScopeManager> scopeManager, QObject* parent = nullptr);

    // The effect factory creates the info before the slot exists and binds the finished slot
    // here; binding another slot moves the rename relay to it.
    void setEffect(IEffect* effect);

    quint16 socketHardwareId(Kestrune::Core::InternalSocketType type, Kestrune::Core::SocketMode mode) const override;
    quint16 socketEngineId() const override;
    QString name(Kestrune::Core::InternalSocketType type) const override;
    quint16 socketNumber() const override;
    EMS::ConsoleMessage::MessageType socketEngineType(Kestrune::Core::InternalSocketType type) const override;
    bool routingIsAllowedOnSnapshotLoad(Kestrune::Core::InternalSocketType type, quint64 snapshotId) const override;
    // An effect's sockets have no recall scope of their own: the socket decides.
    bool dataloadingIsEnabledFor(Kestrune::Core::InternalSocketType type, quint64 snapshotId,
                                 const std::function<bool()>& fallback) const override;

private:
    // Guarded: the slot is a sibling under the same parent and may go first.
    QPointer<IEffect> m_effect;
    std::shared_ptr<IScopeManager> m_scopeManager;
    QMetaObject::Connection m_nameRelay;
};

} // namespace KestruneCore
