#pragma once

#include <QObject>

namespace UserInterface {

// The kinds of sockets, numbered as the core numbers them.
class SocketTypeClass : public QObject
{
    Q_OBJECT

public:
    enum SocketType
    {
        None = 0,
        Internal = 1,
        LocalAnalogInput = 2,
        LocalAnalogOutput = 3,
        HeadphoneOutput = 4,
        AesInput = 5,
        AesOutput = 6,
        SignalGenerator = 7,
        PortixMadiInput = 8,
        PortixMadiOutput = 9,
        LineInput = 10,
        LineOutput = 11,
        MicLineInput = 12
    };
    Q_ENUM(SocketType)
};

} // namespace UserInterface
