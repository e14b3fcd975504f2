#pragma once

#include <QObject>

namespace UserInterface {

// One port of the console's I/O as the scene sees it. The enumerations carry the core's
// numbers unchanged.
class Port : public QObject
{
    Q_OBJECT

public:
    enum MadiTransmitMode
    {
        Auto = 0,
        Pilotra = 1,
        Madi48K = 2,
        Madi96SMUX = 3,
        Madi96HighSpeed = 4
    };
    Q_ENUM(MadiTransmitMode)

    enum PortType
    {
        PortInternal = 0,
        PortLocal = 1,
        PortExo = 2
    };
    Q_ENUM(PortType)

    enum PortDeviceType
    {
        Empty = 0,
        Internal = 1,
        LocalIO = 2,
        Madi = 3,
        MadiCat5 = 4,
        LineIn = 5,
        LineOut = 6,
        Aes = 7,
        Hydra = 8,
        Aviom = 9,
        Dante = 10,
        Optocore = 11,
        SoundGrid = 12,
        MicIn = 13,
        Automixer = 14,
        DurivEvuduMe = 15,
        V2424 = 16,
        Dante6496 = 17,
        Razid = 18,
        Avb = 19
    };
    Q_ENUM(PortDeviceType)

    enum SocketControlMode
    {
        Full = 0,
        ReadOnly = 1
    };
    Q_ENUM(SocketControlMode)

    enum ExoV2424CardOperationMode
    {
        Cascade = 0,
        Redundant = 1
    };
    Q_ENUM(ExoV2424CardOperationMode)

    using QObject::QObject;
};

} // namespace UserInterface
