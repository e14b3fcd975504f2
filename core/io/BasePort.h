#pragma once

#include "core/io/PortType.h"

#include <QString>

#include <utility>

namespace Kestrune {
namespace Core {

// The identity every port shares: type, number and name, fixed at construction.
// PortInterface is the port interface the derived class implements.
template <typename PortInterface>
class BasePort : public PortInterface
{
public:
    BasePort(PortType portType, unsigned short portNumber, QString name)
        : m_portType(portType)
        , m_portNumber(portNumber)
        , m_name(std::move(name))
    {
    }

    QString name() const override { return m_name; }
    PortType portType() const override { return m_portType; }
    unsigned short portNumber() const override { return m_portNumber; }

private:
    const PortType m_portType;
    const unsigned short m_portNumber;
    const QString m_name;
};

} // namespace Core
} // namespace Kestrune
