#pragma once

#include <QObject>

// Whether a routing selection picks the sending or the receiving socket.
class RouteSelection : public QObject
{
    Q_OBJECT

public:
    enum _RouteSelect
    {
        SelectSender = 0,
        SelectReceiver = 1
    };
    Q_ENUM(_RouteSelect)
};
