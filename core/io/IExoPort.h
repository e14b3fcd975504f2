#pragma once

#include "core/io/DeviceType.h"
#include "core/io/ExoSlotNumber.h"
#include "core/io/ExoV2424CardOperationMode.h"
#include "core/io/IPort.h"
#include "core/io/MadiTransmitMode.h"
#include "core/io/SocketControlMode.h"

#include <memory>
#include <vector>

namespace KestruneCore {
class IExoReceiverSocket;
class IExoSenderSocket;
class IHardwareIODevice;
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune {
namespace Core {

class ExoCard;
class ExoCardController;
class ExoPortSignals;
class HardwareDevice;
class ISessionData;

// The port of an expansion slot. It owns the slot's fixed pool of sockets; its devices
// follow the card in the slot and the racks behind it. The slot's per-session settings
// live in the session record.
class IExoPort : public IPort
{
public:
    ~IExoPort() override = default;

    virtual ExoSlotNumber exoSlotNumber() const = 0;
    virtual MadiTransmitMode madiTransmitMode() const = 0;
    virtual void setMadiTransmitMode(MadiTransmitMode mode) = 0;
    virtual bool conformsToHardware(const std::vector<std::shared_ptr<HardwareDevice>>& hardware) const = 0;
    virtual bool hasSocketControlMode() const = 0;
    virtual SocketControlMode socketControlMode() const = 0;
    virtual void setSocketControlMode(SocketControlMode mode) = 0;
    virtual ExoCard* card() const = 0;
    virtual ExoCardController* cardController() const = 0;
    virtual ExoV2424CardOperationMode exoV2424CardOperationMode() const = 0;
    virtual void setExoV2424CardOperationMode(ExoV2424CardOperationMode mode) = 0;
    virtual const std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>>& senderSockets() const = 0;
    virtual const std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>>& receiverSockets() const = 0;
    virtual bool isContainedByDevice(const std::shared_ptr<KestruneCore::ISenderSocket>& socket) const = 0;
    virtual bool isContainedByDevice(const std::shared_ptr<KestruneCore::IReceiverSocket>& socket) const = 0;
    virtual void setPortDeviceType(PortDeviceType portDeviceType) = 0;
    virtual void removeAllIoDevices() = 0;
    virtual void addIoDevice(const std::shared_ptr<KestruneCore::IHardwareIODevice>& device) = 0;
    virtual void deleteDeviceAt(int index) = 0;
    virtual void deleteDevice(DeviceType deviceType, unsigned short deviceNumber) = 0;
    virtual std::weak_ptr<KestruneCore::IHardwareIODevice> hardwareIoDeviceAt(int index) const = 0;
    virtual bool containsIoDevice(DeviceType deviceType, unsigned short deviceNumber) const = 0;
    // The first socket of the pool with the hardware id; empty when none.
    virtual std::shared_ptr<KestruneCore::IExoSenderSocket> getSenderSocket(unsigned int socketHardwareId) const = 0;
    virtual std::shared_ptr<KestruneCore::IExoReceiverSocket> getReceiverSocket(unsigned int socketHardwareId) const = 0;
    // A conform finished.
    virtual void onConformReady() = 0;
    // The stored socket information is bound to every socket of the pool.
    virtual void onSocketInfoLoadReady() = 0;
    virtual void setData(const std::weak_ptr<ISessionData>& sessionData) = 0;
    // The object that emits the port's signals.
    virtual ExoPortSignals* portSignals() = 0;
};

} // namespace Core
} // namespace Kestrune
