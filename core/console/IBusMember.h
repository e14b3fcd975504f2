#pragma once

#include "core/console/ChannelBusSendPosition.h"

#include <QObject>
#include <QString>

namespace KestruneCore {

// The bus-side face of one send: its switch, level and tap position as the bus sees them,
// and the name of whoever sends.
class IBusMember : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IBusMember() override = default;

    virtual void reset() = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
    virtual bool isSendingToGroupBus() const = 0;
    virtual ChannelBusSendPosition memberPosition() const = 0;
    virtual void setMemberPosition(ChannelBusSendPosition position) = 0;
    virtual QString memberName() const = 0;

signals:
    void enabledChanged(bool newValue);
    void memberNameChanged(const QString& new_name);
    void memberPositionChanged(KestruneCore::ChannelBusSendPosition position);
    void gainChanged(float newValue);
};

} // namespace KestruneCore
