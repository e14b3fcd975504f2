/*
 * Presents a set of plain public fields through the read-only getters of ISocketInfo. A test, or
 * FakeSocketInfoRepository when it fills a record, assigns the fields directly; control mode is
 * the one value that also has a setter in the interface, and only that setter counts.
 */
#pragma once

#include "core/io/ISocketInfo.h"

// A socket-information record that keeps what the test puts in it and counts the
// control-mode writes.
class FakeSocketInfo : public Kestrune::Core::ISocketInfo
{
public:
    explicit FakeSocketInfo(quint64 id = 1)
        : recordId(id)
    {
    }

    quint64 id() const override { return recordId; }
    qint32 socketInfoType() const override { return infoType; }
    Kestrune::SocketType socketType() const override { return type; }
    quint16 socketHardwareId() const override { return hardwareId; }
    quint16 socketNumber() const override { return number; }
    Kestrune::Core::SocketControlMode controlMode() const override { return mode; }
    Kestrune::Core::PortType portType() const override { return port; }
    quint16 portNumber() const override { return portNo; }
    Kestrune::Core::PortDeviceType portDeviceType() const override { return portDevice; }
    Kestrune::Core::DeviceType deviceType() const override { return device; }
    quint16 deviceNumber() const override { return deviceNo; }
    Kestrune::Core::CardType cardType() const override { return card; }
    quint16 cardNumber() const override { return cardNo; }

    void setControlMode(Kestrune::Core::SocketControlMode value) override
    {
        // Only a real change counts: on a new record, whose mode is Full, setting Full leaves the
        // counter at 0, and setting another mode twice makes it 1.
        if (value == mode)
            return;
        mode = value;
        ++controlModeWrites;
    }

    // Stays assignable, but FakeSocketInfoRepository finds the record to substitute by this id, so
    // it should be unique within one repository.
    quint64 recordId;
    qint32 infoType = 1;
    Kestrune::SocketType type = Kestrune::SocketType::None;
    quint16 hardwareId = 0;
    quint16 number = 0;
    // Assigning this field directly bypasses controlModeWrites, which lets a test prepare a mode
    // without disturbing the count.
    Kestrune::Core::SocketControlMode mode = Kestrune::Core::SocketControlMode::Full;
    Kestrune::Core::PortType port = Kestrune::Core::PortType::PortLocal;
    quint16 portNo = 0;
    Kestrune::Core::PortDeviceType portDevice = Kestrune::Core::PortDeviceType::Empty;
    Kestrune::Core::DeviceType device = Kestrune::Core::DeviceType::None;
    quint16 deviceNo = 0;
    Kestrune::Core::CardType card = Kestrune::Core::CardType::None;
    quint16 cardNo = 0;
    int controlModeWrites = 0;
};
