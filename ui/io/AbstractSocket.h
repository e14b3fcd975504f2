/*
 * Gives a view one set of bindable properties for a socket, whatever kind of socket stands behind
 * it. Subclasses must supply the number, type, mode, port and core types through the pure virtual
 * getters; the three text getters have a default that a subclass may replace. As nothing is cached
 * here, a bound view reads a value again only after the matching signal has been emitted.
 */
#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "ui/io/DeviceTypeClass.h"
#include "ui/io/Port.h"
#include "ui/io/SocketModeClass.h"
#include "ui/io/SocketTypeClass.h"

#include <QObject>
#include <QString>

namespace UserInterface {

// What every socket of the interface shares: the values a facade supplies and the display
// names made from them. It keeps no state; every text is made when it is asked for.
class AbstractSocket : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint16 number READ number CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged)
    Q_PROPERTY(UserInterface::SocketTypeClass::SocketType type READ type NOTIFY typeChanged)
    Q_PROPERTY(UserInterface::SocketModeClass::SocketMode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString socketModeText READ socketModeText NOTIFY socketModeTextChanged)
    Q_PROPERTY(UserInterface::DeviceTypeClass::DeviceType deviceType READ deviceType NOTIFY deviceTypeChanged)
    Q_PROPERTY(UserInterface::Port::PortType portType READ socketPortType NOTIFY portTypeChanged)
    Q_PROPERTY(quint16 portNumber READ socketPortNumber NOTIFY portNumberChanged)

public:
    explicit AbstractSocket(QObject* parent = nullptr);

    // Bound as CONSTANT and without a change signal, so an implementation must return the same
    // number for the whole life of the object.
    virtual quint16 number() const = 0;
    virtual QString name() const;
    virtual QString fullName() const;
    virtual SocketTypeClass::SocketType type() const = 0;
    virtual SocketModeClass::SocketMode mode() const = 0;
    virtual QString socketModeText() const;
    virtual Kestrune::Core::DeviceType socketCoreDeviceType() const = 0;
    virtual Kestrune::Core::CardType socketCoreCardType() const = 0;
    virtual Port::PortType socketPortType() const = 0;
    virtual quint16 socketPortNumber() const = 0;

    DeviceTypeClass::DeviceType deviceType() const;

signals:
    // Each property listens to its own signal. A change that alters several values, say a mode and
    // the text made from it, needs every matching signal emitted, or the views of the others stay
    // stale.
    void nameChanged();
    void fullNameChanged();
    void modeChanged();
    void typeChanged();
    void socketModeTextChanged();
    void deviceTypeChanged();
    void portTypeChanged();
    void portNumberChanged();

private:
    QString lineInputName() const;
    QString lineOutputName() const;
};

} // namespace UserInterface
