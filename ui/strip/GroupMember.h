#pragma once

#include "ui/strip/IGroupMember.h"

#include <QObject>

namespace KestruneCore {
class IBusMember;
}

namespace UserInterface {

// A channel sending to a bus, read-only: members are edited through the sending
// channel's own send.
class GroupMember : public QObject, public IGroupMember
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(float gain READ gain NOTIFY gainChanged)
    Q_PROPERTY(KestruneTypes::SendPosition position READ position NOTIFY positionChanged)

public:
    explicit GroupMember(KestruneCore::IBusMember* member, QObject* parent = nullptr);

    QString name() const override;
    // An aux member at the bottom of its level feeds nothing, whatever its switch says.
    bool enabled() const override;
    float gain() const override;
    KestruneTypes::SendPosition position() const override;

signals:
    void nameChanged();
    void enabledChanged();
    void gainChanged();
    void positionChanged();

private:
    KestruneCore::IBusMember* m_member;
};

} // namespace UserInterface
