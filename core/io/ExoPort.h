#pragma once

#include "core/io/BasePort.h"
#include "core/io/ExoPortSignals.h"
#include "core/io/IExoPort.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Kestrune {
namespace Core {

// The port of an expansion slot. The GUI thread reads and sets it while conforms that
// card reports trigger change its devices in the engine thread, so the device list and
// the session record are guarded by the port's own lock. Queries work on a copy of the
// list; no signal is emitted while the lock is held.
class ExoPort : public ExoPortSignals, public BasePort<Kestrune::Core::IExoPort>
{
    Q_OBJECT

public:
    // Null sockets in the pools are dropped.
    ExoPort(unsigned short portNumber,
            ExoSlotNumber slotNumber,
            const QString& name,
            std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senderSockets,
            std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> receiverSockets,
            std::shared_ptr<ExoCard> card,
            std::shared_ptr<ExoCardController> cardController);
    ~ExoPort() override;

    PortDeviceType portDeviceType() const override;
    int count() const override;
    std::weak_ptr<KestruneCore::IIODevice> deviceAt(int index) const override;

    ExoSlotNumber exoSlotNumber() const override;
    // Auto when there is no session record.
    MadiTransmitMode madiTransmitMode() const override;
    // A MADI format (Madi48K and above) is refused while a rack is connected to the card.
    void setMadiTransmitMode(MadiTransmitMode mode) override;
    bool conformsToHardware(const std::vector<std::shared_ptr<HardwareDevice>>& hardware) const override;
    bool hasSocketControlMode() const override;
    SocketControlMode socketControlMode() const override;
    void setSocketControlMode(SocketControlMode mode) override;
    ExoCard* card() const override;
    ExoCardController* cardController() const override;
    // Cascade when there is no session record.
    ExoV2424CardOperationMode exoV2424CardOperationMode() const override;
    // Writes and signals on every call, also with the current value.
    void setExoV2424CardOperationMode(ExoV2424CardOperationMode mode) override;
    const std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>>& senderSockets() const override;
    const std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>>& receiverSockets() const override;
    bool isContainedByDevice(const std::shared_ptr<KestruneCore::ISenderSocket>& socket) const override;
    bool isContainedByDevice(const std::shared_ptr<KestruneCore::IReceiverSocket>& socket) const override;
    void setPortDeviceType(PortDeviceType portDeviceType) override;
    // Drops every device and clears every route of the pool.
    void removeAllIoDevices() override;
    // Keeps the devices in ascending order of device number. A null device is ignored.
    void addIoDevice(const std::shared_ptr<KestruneCore::IHardwareIODevice>& device) override;
    void deleteDeviceAt(int index) override;
    void deleteDevice(DeviceType deviceType, unsigned short deviceNumber) override;
    std::weak_ptr<KestruneCore::IHardwareIODevice> hardwareIoDeviceAt(int index) const override;
    bool containsIoDevice(DeviceType deviceType, unsigned short deviceNumber) const override;
    std::shared_ptr<KestruneCore::IExoSenderSocket> getSenderSocket(unsigned int socketHardwareId) const override;
    std::shared_ptr<KestruneCore::IExoReceiverSocket> getReceiverSocket(unsigned int socketHardwareId) const override;
    void onConformReady() override;
    void onSocketInfoLoadReady() override;
    void setData(const std::weak_ptr<ISessionData>& sessionData) override;
    ExoPortSignals* portSignals() override;

    // Receivers of the pool unroute first, then the senders; emits nothing.
    void clearAllSocketRoutings();
    bool hasMadiCardConnected() const;

private slots:
    void onConnectedCardChanged();

private:
    using Devices = std::vector<std::shared_ptr<KestruneCore::IHardwareIODevice>>;

    Devices devices() const;
    std::shared_ptr<ISessionData> sessionData() const;
    void emitDeviceListChanged();

    const ExoSlotNumber m_slotNumber;
    std::atomic<PortDeviceType> m_portDeviceType{PortDeviceType::Empty};
    const std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> m_senderSockets;
    const std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> m_receiverSockets;
    mutable std::mutex m_mutex;
    Devices m_devices;
    std::weak_ptr<ISessionData> m_sessionData;
    const std::shared_ptr<ExoCard> m_card;
    const std::shared_ptr<ExoCardController> m_cardController;
};

} // namespace Core
} // namespace Kestrune
