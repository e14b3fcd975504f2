#pragma once

#include <QObject>

namespace UserInterface {

// The leg a socket serves, numbered as the core numbers it.
class SocketModeClass : public QObject
{
    Q_OBJECT

public:
    enum SocketMode
    {
        Mono = 0,
        Left = 1,
        Right = 2,
        SideChain = 3,
        Center = 4
    };
    Q_ENUM(SocketMode)
};

} // namespace UserInterface
