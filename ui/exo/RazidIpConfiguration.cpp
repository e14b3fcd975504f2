/*
 * Reads one address set from the card behind the port and turns its 32-bit addresses into text.
 * Nothing is cached: a getter asks the card anew on each call, and one signal of the card stands
 * for a change in any of the four values.
 */
#include "ui/exo/RazidIpConfiguration.h"

#include "core/io/ExoCard.h"
#include "core/io/IExoPort.h"

#include <QHostAddress>

namespace Kestrune::UI {

namespace {
// The number is taken in host byte order: 0xC0A80001 becomes 192.168.0.1.
QString dotted(quint32 address)
{
    return QHostAddress(address).toString();
}
} // namespace

RazidIpConfiguration::RazidIpConfiguration(Kestrune::Core::IExoPort* port, Kestrune::Core::RazidIpConfigType type,
                                           QObject* parent)
    : QObject(parent)
    , m_port(port)
    , m_type(type)
{
    // The port must already have its card here, as the link is made to that card object.
    connect(m_port->card(), &Kestrune::Core::ExoCard::razidSpecificDataChanged, this,
            &RazidIpConfiguration::dataChanged);
}

QString RazidIpConfiguration::ipAddress() const
{
    return dotted(m_port->card()->razidIpConfig(m_type).ipAddress);
}

QString RazidIpConfiguration::subnetMask() const
{
    return dotted(m_port->card()->razidIpConfig(m_type).netmask);
}

QString RazidIpConfiguration::gateway() const
{
    return dotted(m_port->card()->razidIpConfig(m_type).gateway);
}

bool RazidIpConfiguration::dhcpEnabled() const
{
    return m_port->card()->razidIpConfig(m_type).dhcpEnabled;
}

} // namespace Kestrune::UI
