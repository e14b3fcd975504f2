#pragma once

#include "worksurface/serial/ISerialConnection.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <mutex>

namespace Kestrune::Worksurface {

// The link of a section on its serial port: 115200 baud, 8 data bits, no parity, one stop
// bit, no flow control. Failures are reported and the bytes dropped; the section
// connection's silence watch restarts the link.
class HardwareSerialConnection : public QObject, public ISerialConnection
{
    Q_OBJECT

public:
    static constexpr qint32 BaudRate = 115200;

    HardwareSerialConnection(quint8 sectionIndex, const QString& portName, QObject* parent = nullptr);
    ~HardwareSerialConnection() override;

    bool open() const override;
    quint64 messagesSent() const override;
    void setSerialDataReceiver(ISerialDataReceiver* receiver) override;
    void connect() override;
    void disconnect() override;
    void write(const SerialMessage& message) override;
    void write(const UpdateMessage& message) override;
    void flush() override;

public slots:
    void readSerialData();
    void handleSerialPortError(QSerialPort::SerialPortError error);

private:
    bool configurePort();
    // Under the lock.
    void writeToPort(const QByteArray& bytes);

    const quint8 m_sectionIndex;
    const QString m_portName;
    QSerialPort m_port;
    ISerialDataReceiver* m_receiver = nullptr;
    QByteArray m_pending;
    mutable std::mutex m_mutex;
    quint64 m_messagesSent = 0;
};

} // namespace Kestrune::Worksurface
