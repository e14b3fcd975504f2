#pragma once

#include "core/io/ISocketInfo.h"
#include "core/io/SocketInfoParameters.h"

#include <QMutex>
#include <QObject>

namespace Kestrune::Database {
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// One row of table SocketInfo. Read from the GUI thread and "EngineThread", so the values
// are guarded; dataChanged goes out after the lock is released.
class SqlSocketInfo : public QObject, public Kestrune::Core::ISocketInfo
{
    Q_OBJECT

public:
    SqlSocketInfo(quint64 id, const Kestrune::Core::SocketInfoParameters& parameters,
                  Kestrune::Core::SocketControlMode controlMode);
    explicit SqlSocketInfo(const Kestrune::Database::SqLiteRow& row);

    // Takes over the place and identity of the parameters; the control mode stays.
    void rewrite(const Kestrune::Core::SocketInfoParameters& parameters);
    // Stored look-up rule: same kind (a record of kind 0 fits any kind), port and hardware
    // id, and, unless the socket sits on an expansion port, the same device and card.
    bool matches(const Kestrune::Core::SocketInfoParameters& parameters) const;
    // Every column, named as in the statements (":portType"), the id included.
    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    quint64 id() const override;
    qint32 socketInfoType() const override;
    Kestrune::SocketType socketType() const override;
    quint16 socketHardwareId() const override;
    quint16 socketNumber() const override;
    Kestrune::Core::SocketControlMode controlMode() const override;
    Kestrune::Core::PortType portType() const override;
    quint16 portNumber() const override;
    Kestrune::Core::PortDeviceType portDeviceType() const override;
    Kestrune::Core::DeviceType deviceType() const override;
    quint16 deviceNumber() const override;
    Kestrune::Core::CardType cardType() const override;
    quint16 cardNumber() const override;
    void setControlMode(Kestrune::Core::SocketControlMode controlMode) override;

signals:
    void dataChanged();

private:
    Kestrune::Core::SocketInfoParameters parameters() const;

    mutable QMutex m_mutex;
    const quint64 m_id;
    Kestrune::Core::SocketInfoParameters m_parameters;
    Kestrune::Core::SocketControlMode m_controlMode;
};

} // namespace KestruneDatabase
