#pragma once

#include <QObject>
#include <QString>

namespace UserInterface {

// One send of a matrix input to a matrix bus as the scene sees it. Unlike the other
// facades, switch and level changes carry the new value, for the selection model.
class IMatrixBusSend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(float gain READ gain WRITE setGain NOTIFY gainChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    using QObject::QObject;
    ~IMatrixBusSend() override = default;

    virtual QString name() const = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual float gain() const = 0;
    virtual void setGain(float gain) = 0;
    virtual bool safeEnabled() const = 0;
    virtual void enableSafe(bool enabled) = 0;

signals:
    void nameChanged();
    void enabledChanged(bool enabled);
    void gainChanged(float gain);
    void safeEnabledChanged();
};

} // namespace UserInterface
