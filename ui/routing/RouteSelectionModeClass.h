#pragma once

#include <QObject>

namespace Kestrune::UI {

// Which side of a route the user picks on a device: senders for a receiver of the channel,
// or receivers for a sender of the channel.
class RouteSelectionModeClass : public QObject
{
    Q_OBJECT

public:
    enum RouteSelectionMode
    {
        SelectSender = 0,
        SelectReceiver = 1
    };
    Q_ENUM(RouteSelectionMode)
};

} // namespace Kestrune::UI
