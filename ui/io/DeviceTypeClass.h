#pragma once

#include <QObject>

namespace UserInterface {

// The kinds of devices, numbered as the core numbers them. The core's unsupported rack
// kind (24) has no name here: it is shown as StageboxK6.
class DeviceTypeClass : public QObject
{
    Q_OBJECT

public:
    enum DeviceType
    {
        None = 0,
        LocalIO = 1,
        GraphicEq = 2,
        Channel = 3,
        Insert = 4,
        SideChain = 5,
        Aes = 6,
        Effect = 7,
        Matrix = 8,
        SignalGenerator = 9,
        PortixMadi = 10,
        AnalogToDigitalConverter = 11,
        DigitalToAnalogConverter = 12,
        Madi = 13,
        StageboxK1 = 14,
        StageboxK2 = 15,
        StageboxK3 = 16,
        StageboxK4 = 17,
        StageboxK5 = 18,
        StageboxK6 = 19,
        Dante = 20,
        Aviom = 21,
        SoundGrid = 22,
        Hydra = 23,
        MicrophoneInput = 25,
        Automixer = 26,
        DurivEvuduMe = 27,
        V2424 = 28,
        K7StageRack = 29,
        K8WallRack = 30,
        K8WallLcdRack = 31,
        Razid = 32,
        Avb = 33
    };
    Q_ENUM(DeviceType)

    // The core device type as the scene shows it.
    static DeviceType fromCore(int coreDeviceType);
};

} // namespace UserInterface
