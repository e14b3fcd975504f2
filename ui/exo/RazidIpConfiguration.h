#pragma once

#include "core/io/RazidIpConfigType.h"

#include <QObject>
#include <QString>

namespace Kestrune::Core {
class IExoPort;
}

namespace Kestrune::UI {

// One of the two IP set-ups of a RAZID card (the static or the dynamic one), as dotted
// texts read from the card's current state.
class RazidIpConfiguration : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY dataChanged)
    Q_PROPERTY(QString subnetMask READ subnetMask NOTIFY dataChanged)
    Q_PROPERTY(QString gateway READ gateway NOTIFY dataChanged)
    Q_PROPERTY(bool dhcpEnabled READ dhcpEnabled NOTIFY dataChanged)

public:
    RazidIpConfiguration(Kestrune::Core::IExoPort* port, Kestrune::Core::RazidIpConfigType type,
                         QObject* parent = nullptr);

    QString ipAddress() const;
    QString subnetMask() const;
    QString gateway() const;
    bool dhcpEnabled() const;

signals:
    void dataChanged();

private:
    Kestrune::Core::IExoPort* m_port;
    Kestrune::Core::RazidIpConfigType m_type;
};

} // namespace Kestrune::UI
