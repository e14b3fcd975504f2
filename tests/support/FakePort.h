/*
 * Declares an IPort whose identity is set once in the constructor and afterwards only read, so a
 * test needs no hardware behind it.
 */
#pragma once

#include "core/io/IPort.h"

// A port that only answers its identity; it holds no devices.
class FakePort : public Kestrune::Core::IPort
{
public:
    // Leaving out the third argument gives a port whose device type is Empty.
    FakePort(Kestrune::Core::PortType portType,
             unsigned short portNumber,
             Kestrune::Core::PortDeviceType portDeviceType = Kestrune::Core::PortDeviceType::Empty);

    QString name() const override;
    Kestrune::Core::PortType portType() const override;
    unsigned short portNumber() const override;
    Kestrune::Core::PortDeviceType portDeviceType() const override;
    int count() const override;
    // The index is ignored; lock() on the result gives null.
    std::weak_ptr<KestruneCore::IIODevice> deviceAt(int index) const override;

private:
    Kestrune::Core::PortType m_portType;
    unsigned short m_portNumber;
    Kestrune::Core::PortDeviceType m_portDeviceType;
};
