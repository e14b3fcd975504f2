/*
 * Answers a port's identity from three values fixed at construction and reports an empty device
 * list.
 */
#include "tests/support/FakePort.h"

FakePort::FakePort(Kestrune::Core::PortType portType,
                   unsigned short portNumber,
                   Kestrune::Core::PortDeviceType portDeviceType)
    : m_portType(portType)
    , m_portNumber(portNumber)
    , m_portDeviceType(portDeviceType)
{
}

QString FakePort::name() const
{
    // Built from the number alone: port number 3 gives "Fake 3" whatever its type.
    return QStringLiteral("Fake %1").arg(m_portNumber);
}

Kestrune::Core::PortType FakePort::portType() const
{
    return m_portType;
}

unsigned short FakePort::portNumber() const
{
    return m_portNumber;
}

Kestrune::Core::PortDeviceType FakePort::portDeviceType() const
{
    return m_portDeviceType;
}

int FakePort::count() const
{
    return 0;
}

std::weak_ptr<KestruneCore::IIODevice> FakePort::deviceAt(int) const
{
    // An empty weak_ptr for any index, matching the count of 0.
    return {};
}
