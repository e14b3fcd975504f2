/*
 * Carries a section's traffic over a QSerialPort. Ordinary messages are collected in a pending
 * buffer and reach the port together at flush(), while update messages are written straight away.
 * Received bytes go to the receiver just as they arrive. The mutex guards the pending bytes, the
 * message count and the writes to the port; connecting and disconnecting empty the buffer, so
 * nothing queued for an earlier link is sent on a new one.
 */
#include "worksurface/serial/HardwareSerialConnection.h"

#include "worksurface/serial/ISerialDataReceiver.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/update/UpdateMessage.h"

#include <QDebug>

namespace Kestrune::Worksurface {

HardwareSerialConnection::HardwareSerialConnection(quint8 sectionIndex, const QString& portName, QObject* parent)
    : QObject(parent)
    , m_sectionIndex(sectionIndex)
    , m_portName(portName)
{
    // The qualified name is needed, as the class's own connect() hides QObject::connect.
    QObject::connect(&m_port, &QSerialPort::readyRead, this, &HardwareSerialConnection::readSerialData);
    QObject::connect(&m_port, &QSerialPort::errorOccurred, this, &HardwareSerialConnection::handleSerialPortError);
}

HardwareSerialConnection::~HardwareSerialConnection()
{
    // No error reports from a port that goes with its connection.
    m_port.disconnect(this);
    if (m_port.isOpen())
        m_port.close();
}

bool HardwareSerialConnection::open() const
{
    return m_port.isOpen();
}

quint64 HardwareSerialConnection::messagesSent() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_messagesSent;
}

void HardwareSerialConnection::setSerialDataReceiver(ISerialDataReceiver* receiver)
{
    m_receiver = receiver;
}

void HardwareSerialConnection::connect()
{
    // An open port is left as it is, pending bytes included; a restart needs disconnect() first.
    if (m_port.isOpen())
        return;
    m_port.setPortName(m_portName);
    if (!m_port.open(QIODevice::ReadWrite)) {
        qCritical().noquote() << "Unable to open WS section" << int(m_sectionIndex)
                              << "serial port with name: " << m_portName;
        qCritical() << "Error was:" << m_port.error();
        return;
    }
    if (configurePort()) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Messages written while the port was closed are dropped here instead of being sent
            // late.
            m_pending.clear();
        }
        qDebug().noquote() << "WS section" << int(m_sectionIndex) << "serial port:" << m_portName
                           << "ready and open.";
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.clear();
    }
    // Read before the port is closed, so that closing cannot change the error reported below.
    const QSerialPort::SerialPortError error = m_port.error();
    m_port.close();
    qCritical().noquote() << "Unable to set WS section" << int(m_sectionIndex)
                          << "serial port properties for port: " << m_portName;
    qCritical() << "Error was:" << error;
}

bool HardwareSerialConnection::configurePort()
{
    // Called with the port already open. The chain stops at the first setting refused, and
    // connect() then closes the port again.
    return m_port.setBaudRate(BaudRate, QSerialPort::AllDirections) && m_port.setDataBits(QSerialPort::Data8)
        && m_port.setParity(QSerialPort::NoParity) && m_port.setStopBits(QSerialPort::OneStop)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
}

void HardwareSerialConnection::disconnect()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending.clear();
    }
    if (m_port.isOpen())
        m_port.close();
}

void HardwareSerialConnection::write(const SerialMessage& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Only queues the bytes; nothing is sent before flush().
    m_pending.append(message.serialize());
    // Counts messages queued, not delivered: those dropped later by a connect, a disconnect or a
    // failed write stay in the count.
    ++m_messagesSent;
}

void HardwareSerialConnection::write(const UpdateMessage& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Goes ahead of messages still pending, is not counted in messagesSent, and is dropped if the
    // port is closed.
    writeToPort(message.serialize());
}

void HardwareSerialConnection::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    writeToPort(m_pending);
    // Cleared even when the port was closed or the write failed, so the bytes are not tried again
    // and the buffer cannot grow while the link is down.
    m_pending.clear();
}

void HardwareSerialConnection::writeToPort(const QByteArray& bytes)
{
    if (bytes.isEmpty() || !m_port.isOpen())
        return;
    // A result other than -1 means that QSerialPort accepted the bytes, not that they have left:
    // it sends them later from the event loop.
    if (m_port.write(bytes) == -1) {
        qCritical().noquote() << "Unable to write data to WS section" << int(m_sectionIndex);
        qCritical() << "Error was:" << m_port.error();
    }
}

void HardwareSerialConnection::readSerialData()
{
    if (!m_port.isOpen())
        return;
    // Serial data comes in arbitrary pieces: one call may hold part of a message or several, so
    // the receiver has to find the boundaries. Without a receiver the bytes are read and
    // discarded.
    const QByteArray data = m_port.readAll();
    if (!data.isEmpty() && m_receiver)
        m_receiver->handleData(data);
}

void HardwareSerialConnection::handleSerialPortError(QSerialPort::SerialPortError error)
{
    // Only reports; the port is neither closed nor reopened here. The port can signal an error
    // from within a write made under the mutex, so this must not lock it: std::mutex is not
    // recursive.
    switch (error) {
    // The port can signal this value too, and it stands for no failure.
    case QSerialPort::NoError:
        return;
    case QSerialPort::DeviceNotFoundError:
        qDebug().noquote() << "Unable to open connection to WS section" << int(m_sectionIndex)
                           << " Connection name:" << m_portName << "The device was not found.";
        return;
    case QSerialPort::WriteError:
        qDebug().noquote() << "Error while writing data to the serial port" << m_portName;
        return;
    case QSerialPort::ReadError:
        qDebug().noquote() << "Error while reading data from the serial port" << m_portName;
        return;
    case QSerialPort::TimeoutError:
        qDebug().noquote() << "Timeout error in serial port" << m_portName;
        return;
    default:
        qDebug().noquote() << "Serial port error in WS section" << int(m_sectionIndex) << "Error core:"
                           << int(error);
        return;
    }
}

} // namespace Kestrune::Worksurface
