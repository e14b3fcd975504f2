/*
 * Sets the contract between the scene and the concrete sender facades. Subclasses supply the
 * preamp state, the safe switch, the routes and the core sender; the base class derives the
 * abilities and the hardware place from that core sender. The signals declared here are not
 * emitted by the base class, so a subclass has to raise them whenever the value behind a property
 * changes, or QML bindings keep showing the old one.
 */
#pragma once

#include "ui/io/AbstractSocket.h"

#include <QList>

#include <memory>

namespace KestruneCore {
class ISenderSocket;
}

namespace UserInterface {

class ReceiverSocket;

// The scene's view of a source of audio with its preamp controls. The has-property flags
// and the place in the hardware come from the core sender that coreSocket() hands out, so
// a facade whose core sender changes follows it.
class AbstractSenderSocket : public AbstractSocket
{
    Q_OBJECT
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)
    Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
    Q_PROPERTY(float gain READ gain WRITE setGain NOTIFY gainChanged)
    Q_PROPERTY(float trim READ trim WRITE setTrim NOTIFY trimChanged)
    Q_PROPERTY(bool phantomPower READ phantomPower WRITE setPhantomPower NOTIFY phantomPowerChanged)
    Q_PROPERTY(bool pad READ padEnabled WRITE setPadEnabled NOTIFY padEnabledChanged)
    Q_PROPERTY(bool socketSwitchedToMic READ socketSwitchedToMic WRITE switchSocketToMic NOTIFY socketSwitchedToMicChanged)
    Q_PROPERTY(int frequency READ frequency WRITE setFrequency NOTIFY frequencyChanged)
    Q_PROPERTY(UserInterface::Port::SocketControlMode socketControlMode READ socketControlMode NOTIFY socketControlModeChanged)
    Q_PROPERTY(bool hasGainProperty READ hasGainProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasTrimProperty READ hasTrimProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasPhantomPowerProperty READ hasPhantomPowerProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasPadProperty READ hasPadProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasMicLineInSwitchProperty READ hasMicLineInSwitchProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool hasFrequencyProperty READ hasFrequencyProperty NOTIFY hasPropertyChanged)
    Q_PROPERTY(bool isRouted READ isRouted NOTIFY socketRoutesChanged)

public:
    explicit AbstractSenderSocket(QObject* parent = nullptr);

    // Read-only for the scene: the property has no write method, unlike the preamp values.
    virtual bool enabled() const = 0;
    virtual float gain() const = 0;
    virtual float trim() const = 0;
    virtual bool phantomPower() const = 0;
    virtual bool padEnabled() const = 0;
    virtual int frequency() const = 0;
    virtual bool socketSwitchedToMic() const = 0;
    virtual Port::SocketControlMode socketControlMode() const = 0;
    virtual void setGain(float gain) = 0;
    virtual void setTrim(float trim) = 0;
    virtual void setPhantomPower(bool on) = 0;
    virtual void setPadEnabled(bool on) = 0;
    virtual void setFrequency(int frequency) = 0;
    virtual void switchSocketToMic(bool mic) = 0;
    // Weak, so that a facade doesn't keep its core sender alive. An empty or expired pointer is a
    // valid answer: the flags below are then false, the types None, the port internal and its
    // number 0.
    virtual std::weak_ptr<KestruneCore::ISenderSocket> coreSocket() const = 0;
    virtual bool safeEnabled() const = 0;
    virtual void enableSafe(bool enabled) = 0;
    virtual bool isRouted() const = 0;
    // Not a property, so code that uses the list has to fetch it again after socketRoutesChanged.
    virtual QList<UserInterface::ReceiverSocket*> socketRoutes() const = 0;
    // Callable from QML through the base type; the call reaches the subclass's version.
    Q_INVOKABLE virtual void clearAllRoutings() = 0;

    bool hasGainProperty() const;
    bool hasTrimProperty() const;
    bool hasPhantomPowerProperty() const;
    bool hasPadProperty() const;
    bool hasMicLineInSwitchProperty() const;
    bool hasFrequencyProperty() const;

    // AbstractSocket builds the line names and deviceType() from the device and card type, so when
    // a new core sender changes them, nameChanged is due as well.
    Kestrune::Core::DeviceType socketCoreDeviceType() const override;
    Kestrune::Core::CardType socketCoreCardType() const override;
    Port::PortType socketPortType() const override;
    quint16 socketPortNumber() const override;

signals:
    void enabledChanged();
    void gainChanged();
    void trimChanged();
    void phantomPowerChanged();
    void frequencyChanged();
    void padEnabledChanged();
    void socketSwitchedToMicChanged();
    // Shared by the six has-property flags, since they change together when the core sender is
    // replaced; a subclass emits it once for all of them.
    void hasPropertyChanged();
    void safeEnabledChanged();
    // Also the notify signal of isRouted, so it is due when the first route is made or the last
    // one goes.
    void socketRoutesChanged();
    void socketControlModeChanged();
};

} // namespace UserInterface
