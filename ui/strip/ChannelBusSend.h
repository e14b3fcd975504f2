#pragma once

#include "ui/scene/enums/KestruneTypes.h"

#include <QObject>

namespace KestruneCore {
class IChannelBusSend;
}

namespace UserInterface {

class Pan;

// One send of a channel to an aux or group bus (or the master): its level, tap point and
// switch, the panner of a stereo bus, and the recall safe of both.
class ChannelBusSend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(float level READ level WRITE setGain NOTIFY gainChanged)
    Q_PROPERTY(KestruneTypes::SendPosition type READ type WRITE setType NOTIFY busSendPositionChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool isSendingToGroupBus READ isSendingToGroupBus NOTIFY isSendingToGroupBusChanged)
    Q_PROPERTY(bool isStereo READ isStereo NOTIFY stereoStateChanged)
    Q_PROPERTY(UserInterface::Pan* pan READ pan CONSTANT)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)
    Q_PROPERTY(quint16 busId READ busId CONSTANT)

public:
    // At or below this level a send counts as off, so raising it switches it on.
    static constexpr float ClosedLevel = -90.0f;

    ChannelBusSend(KestruneCore::IChannelBusSend* send, Pan* pan, QObject* parent = nullptr);

    QString name() const;
    float level() const;
    void setGain(float gain);
    KestruneTypes::SendPosition type() const;
    void setType(KestruneTypes::SendPosition position);
    bool enabled() const;
    void setEnabled(bool enabled);
    bool isSendingToGroupBus() const;
    bool isStereo() const;
    Pan* pan() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);
    quint16 busId() const;

    Q_INVOKABLE void soloBusMaster(bool solo);
    // For controls that move the level by steps: a step up from a closed send switches it
    // on without moving it.
    Q_INVOKABLE void checkGainLevelToEnableSend(float gainDelta, float minLimit);
    // While touched, recalls leave the level alone and a running crossfade of it stops.
    Q_INVOKABLE void onFaderTouched(bool touched);

public slots:
    void isStereoChanged();

signals:
    void nameChanged();
    void gainChanged(float newLevel);
    void busSendPositionChanged();
    void enabledChanged();
    void isSendingToGroupBusChanged();
    void stereoStateChanged();
    void safeEnabledChanged();

private:
    bool readStereo() const;

    KestruneCore::IChannelBusSend* m_send;
    Pan* m_pan;
    bool m_stereo;
};

} // namespace UserInterface
