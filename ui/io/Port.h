#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace Kestrune::Core {
class IExoPort;
class IExoPortScanner;
class IPort;
class IPortScanner;
} // namespace Kestrune::Core

namespace UserInterface {

class IIODevice;
class IODeviceModel;
class ReceiverSocket;
class SenderSocket;

// One port of the console's I/O (internal, local, an expansion slot) as the scene sees it,
// with its devices. The settings only an expansion port has read their first value on
// any other port, and writes to them do nothing. The enumerations carry the core's numbers
// unchanged.
class Port : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(quint16 number READ portNumber CONSTANT)
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool conformsToHardware READ conformsToHardware NOTIFY conformsToCurrentHardwareChanged)
    Q_PROPERTY(bool connectedDeviceSupported READ connectedDeviceSupported NOTIFY connectedDeviceSupportedChanged)
    Q_PROPERTY(bool currentDeviceNotSupported READ currentDeviceNotSupported NOTIFY conformsToCurrentHardwareChanged)
    Q_PROPERTY(UserInterface::IODeviceModel* devices READ devices CONSTANT)
    Q_PROPERTY(MadiTransmitMode madiTransmitMode READ madiTransmitMode WRITE setMadiTransmitMode NOTIFY madiTransmitModeChanged)
    Q_PROPERTY(bool madiTransmitModeSetToFixed READ madiTransmitModeSetToFixed NOTIFY madiTransmitModeChanged)
    Q_PROPERTY(PortType portType READ portType CONSTANT)
    Q_PROPERTY(PortDeviceType portDeviceType READ portDeviceType CONSTANT)
    Q_PROPERTY(bool hasSocketControlMode READ hasSocketControlMode NOTIFY hasSocketControlModeChanged)
    Q_PROPERTY(SocketControlMode socketControlMode READ socketControlMode WRITE setSocketControlMode NOTIFY socketControlModeChanged)
    Q_PROPERTY(ExoV2424CardOperationMode exoCardOperationMode READ exoV2424CardOperationMode WRITE setExoV2424CardOperationMode NOTIFY exoV2424CardOperationModeChanged)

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

    Port(const std::shared_ptr<Kestrune::Core::IPortScanner>& scanner, IODeviceModel* devices,
         QObject* parent = nullptr);
    ~Port() override;

    QString name() const;
    quint16 portNumber() const;
    bool isConnected() const;
    bool conformsToHardware() const;
    bool connectedDeviceSupported() const;
    bool currentDeviceNotSupported() const;
    IODeviceModel* devices() const;
    MadiTransmitMode madiTransmitMode() const;
    void setMadiTransmitMode(MadiTransmitMode mode);
    bool madiTransmitModeSetToFixed() const;
    PortType portType() const;
    PortDeviceType portDeviceType() const;
    bool hasSocketControlMode() const;
    SocketControlMode socketControlMode() const;
    void setSocketControlMode(SocketControlMode mode);
    ExoV2424CardOperationMode exoV2424CardOperationMode() const;
    void setExoV2424CardOperationMode(ExoV2424CardOperationMode mode);
    Kestrune::Core::IPort* corePort() const;

    // The sender of the same number and mode on the first card holding the receiver, or
    // on a later card or device; null when none (or for null).
    Q_INVOKABLE UserInterface::SenderSocket* findSenderForReceiverSocket(UserInterface::ReceiverSocket* socket) const;
    Q_INVOKABLE UserInterface::ReceiverSocket* findReceiverForSenderSocket(UserInterface::SenderSocket* socket) const;
    // Compared by the core sender, so a proxy finds the device of the sender it stands for.
    Q_INVOKABLE UserInterface::IIODevice* findDeviceForSenderSocket(UserInterface::SenderSocket* socket) const;
    Q_INVOKABLE UserInterface::IIODevice* findDeviceForReceiverSocket(UserInterface::ReceiverSocket* socket) const;

signals:
    void portContentsChanged();
    void madiTransmitModeChanged();
    void portDeviceTypeChanged();
    void isConnectedChanged();
    void conformsToCurrentHardwareChanged();
    void connectedDeviceSupportedChanged();
    void socketControlModeChanged();
    void hasSocketControlModeChanged();
    void exoV2424CardOperationModeChanged();

private:
    Kestrune::Core::IExoPort* exoPort() const;
    Kestrune::Core::IExoPortScanner* exoScanner() const;

    std::shared_ptr<Kestrune::Core::IPortScanner> m_scanner;
    IODeviceModel* m_devices;
};

} // namespace UserInterface
