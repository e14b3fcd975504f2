/*
 * Ties the fixed socket pools of one expansion slot to its changing device list and to the session
 * record that stores the slot's MADI and V2424 modes. Conforms set the port type and add or remove
 * devices; from these the port works out whether it has a control mode and whether it fits given
 * hardware. The mode setters write to the session record and then signal the value read back from
 * it. The mutex is not recursive and listeners may call the getters at once, so signals go out
 * after it is released.
 */
#include "core/io/ExoPort.h"

#include "core/io/ExoCard.h"
#include "core/io/ExoCardController.h"
#include "core/io/HardwareDevice.h"
#include "core/io/IExoReceiverSocket.h"
#include "core/io/IExoSenderSocket.h"
#include "core/io/IHardwareIODevice.h"
#include "core/session/ISessionData.h"

#include <algorithm>
#include <utility>

namespace Kestrune {
namespace Core {

namespace {

// The card library's level code of a warning line.
constexpr quint32 WarningLogLevel = 3;
// The card library's type code of the V2424 card.
constexpr quint8 V2424CardType = 32;

// The name the card library gives a transmit mode of the same number.
QString transmitModeText(MadiTransmitMode mode)
{
    switch (mode) {
    case MadiTransmitMode::Madi48K:
        return QStringLiteral("Madi48K");
    case MadiTransmitMode::Madi96SMUX:
        return QStringLiteral("Madi96kSmux");
    case MadiTransmitMode::Madi96HighSpeed:
        return QStringLiteral("Madi96HighSpeed");
    default:
        return QStringLiteral("Unknown");
    }
}

bool isMadi(PortDeviceType portDeviceType)
{
    return portDeviceType == PortDeviceType::Madi || portDeviceType == PortDeviceType::MadiCat5;
}

// Later code dereferences pool entries without a check, so null entries must go before the pools
// become const. The order of the others is kept: {a, null, b} becomes {a, b}.
template <typename Socket>
std::vector<std::shared_ptr<Socket>> withoutNulls(std::vector<std::shared_ptr<Socket>> sockets)
{
    sockets.erase(std::remove(sockets.begin(), sockets.end(), nullptr), sockets.end());
    return sockets;
}

template <typename Socket>
std::shared_ptr<Socket> firstWithHardwareId(const std::vector<std::shared_ptr<Socket>>& sockets,
                                            unsigned int socketHardwareId)
{
    const auto match = std::find_if(sockets.begin(), sockets.end(), [socketHardwareId](const auto& socket) {
        return socket->socketHardwareId() == socketHardwareId;
    });
    return match == sockets.end() ? nullptr : *match;
}

} // namespace

ExoPort::ExoPort(unsigned short portNumber,
                 ExoSlotNumber slotNumber,
                 const QString& name,
                 std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>> senderSockets,
                 std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>> receiverSockets,
                 std::shared_ptr<ExoCard> card,
                 std::shared_ptr<ExoCardController> cardController)
    : BasePort<IExoPort>(PortType::PortExo, portNumber, name)
    , m_slotNumber(slotNumber)
    , m_senderSockets(withoutNulls(std::move(senderSockets)))
    , m_receiverSockets(withoutNulls(std::move(receiverSockets)))
    , m_card(std::move(card))
    , m_cardController(std::move(cardController))
{
    // Without a card the port still works, but no card change is relayed and setMadiTransmitMode()
    // skips its rack check.
    if (m_card)
        connect(m_card.get(), &ExoCard::connectedCardChanged, this, &ExoPort::onConnectedCardChanged);
}

ExoPort::~ExoPort() = default;

PortDeviceType ExoPort::portDeviceType() const
{
    return m_portDeviceType.load();
}

int ExoPort::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_devices.size());
}

std::weak_ptr<KestruneCore::IIODevice> ExoPort::deviceAt(int index) const
{
    return hardwareIoDeviceAt(index);
}

ExoSlotNumber ExoPort::exoSlotNumber() const
{
    return m_slotNumber;
}

MadiTransmitMode ExoPort::madiTransmitMode() const
{
    const auto data = sessionData();
    if (!data)
        return MadiTransmitMode::Auto;
    switch (m_slotNumber) {
    case ExoSlotNumber::FirstSlot:
        return data->exoMadiTransmitModePort1();
    case ExoSlotNumber::SecondSlot:
        return data->exoMadiTransmitModePort2();
    }
    return MadiTransmitMode::Auto;
}

void ExoPort::setMadiTransmitMode(MadiTransmitMode mode)
{
    // The rack check comes before the comparison with the stored mode, so even setting the current
    // format again is refused and logged while a rack is connected. Modes below Madi48K pass.
    if (mode >= MadiTransmitMode::Madi48K && m_card && m_card->rackConnected()) {
        m_card->log(WarningLogLevel, QStringLiteral("MADI card has rack connected and the user tried to ")
                                         + QStringLiteral("change the transmit mode to ") + transmitModeText(mode)
                                         + QStringLiteral(" Ignoring the change..."));
        return;
    }
    // Without a record this reads Auto, so Auto returns here and another mode returns at the null
    // check below.
    if (madiTransmitMode() == mode)
        return;

    const auto data = sessionData();
    if (!data)
        return;
    if (m_slotNumber == ExoSlotNumber::FirstSlot)
        data->setExoMadiTransmitModePort1(mode);
    else if (m_slotNumber == ExoSlotNumber::SecondSlot)
        data->setExoMadiTransmitModePort2(mode);
    emit madiTransmitModeChanged(madiTransmitMode());
    emit connectedDeviceSupportedChanged();
}

bool ExoPort::conformsToHardware(const std::vector<std::shared_ptr<HardwareDevice>>& hardware) const
{
    const Devices portDevices = devices();
    for (const auto& device : portDevices) {
        const auto match = std::find_if(hardware.begin(), hardware.end(), [&device](const auto& hardwareDevice) {
            return hardwareDevice && hardwareDevice->deviceNumber() == device->deviceNumber()
                && hardwareDevice->deviceType() == device->deviceType();
        });
        if (match == hardware.end() || !device->conformsToHardware(*match))
            return false;
    }
    // The loop only proves that the port's devices are found in the hardware. The size check
    // catches extra hardware: devices 1 and 2 against hardware 1, 2 and 3 pass the loop, but the
    // sizes 2 and 3 differ, so the answer is false. Two empty lists conform.
    return portDevices.size() == hardware.size();
}

bool ExoPort::hasSocketControlMode() const
{
    const PortDeviceType portDeviceType = m_portDeviceType.load();
    if (isMadi(portDeviceType))
        return true;
    {
        // The list is sorted by device number, so the device with the lowest number decides
        // whether the port counts as a rack.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_devices.empty() && isRackDevice(m_devices.front()->deviceType()))
            return true;
    }
    return portDeviceType == PortDeviceType::Dante6496;
}

SocketControlMode ExoPort::socketControlMode() const
{
    // The first socket stands for its whole pool, since setSocketControlMode() gives the same mode
    // to every socket. Full from the first sender is not final: the first receiver is asked next
    // and its mode is returned.
    if (!m_senderSockets.empty() && m_senderSockets.front()->controlMode() != SocketControlMode::Full)
        return m_senderSockets.front()->controlMode();
    if (!m_receiverSockets.empty())
        return m_receiverSockets.front()->controlMode();
    return SocketControlMode::Full;
}

void ExoPort::setSocketControlMode(SocketControlMode mode)
{
    if (hasSocketControlMode()) {
        for (const auto& socket : m_senderSockets)
            socket->setControlMode(mode);
        for (const auto& socket : m_receiverSockets)
            socket->setControlMode(mode);
    }
    // Sent also when the port has no control mode and no socket was touched; a listener that reads
    // socketControlMode() then gets the old mode back.
    emit socketControlModeChanged();
}

ExoCard* ExoPort::card() const
{
    return m_card.get();
}

ExoCardController* ExoPort::cardController() const
{
    return m_cardController.get();
}

ExoV2424CardOperationMode ExoPort::exoV2424CardOperationMode() const
{
    const auto data = sessionData();
    if (!data)
        return ExoV2424CardOperationMode::Cascade;
    switch (m_slotNumber) {
    case ExoSlotNumber::FirstSlot:
        return data->exoV2424CardOperationModePort1();
    case ExoSlotNumber::SecondSlot:
        return data->exoV2424CardOperationModePort2();
    }
    return ExoV2424CardOperationMode::Cascade;
}

void ExoPort::setExoV2424CardOperationMode(ExoV2424CardOperationMode mode)
{
    const auto data = sessionData();
    if (!data)
        return;
    if (m_slotNumber == ExoSlotNumber::FirstSlot)
        data->setExoV2424CardOperationModePort1(mode);
    else if (m_slotNumber == ExoSlotNumber::SecondSlot)
        data->setExoV2424CardOperationModePort2(mode);
    emit exoV2424CardOperationModeChanged(exoV2424CardOperationMode());
}

const std::vector<std::shared_ptr<KestruneCore::IExoSenderSocket>>& ExoPort::senderSockets() const
{
    return m_senderSockets;
}

const std::vector<std::shared_ptr<KestruneCore::IExoReceiverSocket>>& ExoPort::receiverSockets() const
{
    return m_receiverSockets;
}

bool ExoPort::isContainedByDevice(const std::shared_ptr<KestruneCore::ISenderSocket>& socket) const
{
    // Works on a copy so that containsSocket() runs without the mutex; an empty device list
    // answers false.
    const Devices portDevices = devices();
    return std::any_of(portDevices.begin(), portDevices.end(),
                       [&socket](const auto& device) { return device->containsSocket(socket); });
}

bool ExoPort::isContainedByDevice(const std::shared_ptr<KestruneCore::IReceiverSocket>& socket) const
{
    const Devices portDevices = devices();
    return std::any_of(portDevices.begin(), portDevices.end(),
                       [&socket](const auto& device) { return device->containsSocket(socket); });
}

void ExoPort::setPortDeviceType(PortDeviceType portDeviceType)
{
    // exchange() stores the new type and returns the old one in one step, so listeners already
    // read the new type, and a repeated call with the same type skips these two signals.
    if (m_portDeviceType.exchange(portDeviceType) != portDeviceType) {
        emit portDeviceTypeChanged();
        emit hasSocketControlModeChanged();
    }
    // The mode signals from here on do not depend on a change of type: setting V2424 twice
    // announces its mode twice.
    if (portDeviceType == PortDeviceType::V2424)
        emit exoV2424CardOperationModeChanged(exoV2424CardOperationMode());
    if (hasMadiCardConnected())
        emit madiTransmitModeChanged(madiTransmitMode());
}

void ExoPort::removeAllIoDevices()
{
    // Declared outside the locked block so that the list lets go of its devices at the end of the
    // function, after the mutex is free and the signals are out.
    Devices removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        removed.swap(m_devices);
    }
    clearAllSocketRoutings();
    emit hasSocketControlModeChanged();
    emit deviceCountChanged();
}

void ExoPort::addIoDevice(const std::shared_ptr<KestruneCore::IHardwareIODevice>& device)
{
    if (!device)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_devices.push_back(device);
        // Devices with equal numbers keep the order in which they were added. Adding 2 to a list
        // of 1 and 3 gives 1, 2, 3.
        std::stable_sort(m_devices.begin(), m_devices.end(), [](const auto& left, const auto& right) {
            return left->deviceNumber() < right->deviceNumber();
        });
    }
    emitDeviceListChanged();
}

void ExoPort::deleteDeviceAt(int index)
{
    // Holds the device until the signals are out, so its destructor cannot run under the mutex.
    // The pool's routes are not cleared here, unlike in removeAllIoDevices().
    std::shared_ptr<KestruneCore::IHardwareIODevice> removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index < 0 || static_cast<std::size_t>(index) >= m_devices.size())
            return;
        removed = m_devices[static_cast<std::size_t>(index)];
        m_devices.erase(m_devices.begin() + index);
    }
    emitDeviceListChanged();
}

void ExoPort::deleteDevice(DeviceType deviceType, unsigned short deviceNumber)
{
    std::shared_ptr<KestruneCore::IHardwareIODevice> removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto match = std::find_if(m_devices.begin(), m_devices.end(), [&](const auto& device) {
            return device->deviceType() == deviceType && device->deviceNumber() == deviceNumber;
        });
        if (match == m_devices.end())
            return;
        removed = *match;
        m_devices.erase(match);
    }
    emitDeviceListChanged();
}

// The index is a position in the sorted list, not a device number: with devices 2 and 5, index 1
// gives device 5. An index out of range gives an empty pointer.
std::weak_ptr<KestruneCore::IHardwareIODevice> ExoPort::hardwareIoDeviceAt(int index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (index < 0 || static_cast<std::size_t>(index) >= m_devices.size())
        return {};
    return m_devices[static_cast<std::size_t>(index)];
}

bool ExoPort::containsIoDevice(DeviceType deviceType, unsigned short deviceNumber) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::any_of(m_devices.begin(), m_devices.end(), [&](const auto& device) {
        return device->deviceType() == deviceType && device->deviceNumber() == deviceNumber;
    });
}

std::shared_ptr<KestruneCore::IExoSenderSocket> ExoPort::getSenderSocket(unsigned int socketHardwareId) const
{
    return firstWithHardwareId(m_senderSockets, socketHardwareId);
}

std::shared_ptr<KestruneCore::IExoReceiverSocket> ExoPort::getReceiverSocket(unsigned int socketHardwareId) const
{
    return firstWithHardwareId(m_receiverSockets, socketHardwareId);
}

void ExoPort::onConformReady()
{
    emit deviceCountChanged();
    emit portHardwareConformed();
    emit conformsToCurrentHardwareChanged();
}

void ExoPort::onSocketInfoLoadReady()
{
    emit socketControlModeChanged();
}

void ExoPort::setData(const std::weak_ptr<ISessionData>& sessionData)
{
    {
        // Only a weak pointer is kept, so the port does not prolong the record's life. The lock
        // must end before the signals, as the getters called for their arguments take the same
        // mutex.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sessionData = sessionData;
    }
    emit exoV2424CardOperationModeChanged(exoV2424CardOperationMode());
    emit madiTransmitModeChanged(madiTransmitMode());
}

ExoPortSignals* ExoPort::portSignals()
{
    return this;
}

void ExoPort::clearAllSocketRoutings()
{
    for (const auto& socket : m_receiverSockets)
        socket->removeRouting();
    for (const auto& socket : m_senderSockets)
        socket->clearAllRoutings();
}

bool ExoPort::hasMadiCardConnected() const
{
    return isMadi(m_portDeviceType.load());
}

void ExoPort::onConnectedCardChanged()
{
    // The card's own code is asked here, while the MADI check below uses the type stored by
    // setPortDeviceType(), which is set separately.
    if (m_card && m_card->connectedCard() == V2424CardType)
        emit exoV2424CardOperationModeChanged(exoV2424CardOperationMode());
    if (hasMadiCardConnected())
        emit madiTransmitModeChanged(madiTransmitMode());
    emit hasSocketControlModeChanged();
}

ExoPort::Devices ExoPort::devices() const
{
    // The copied shared pointers keep the devices alive even if they are removed while a query
    // still walks the copy.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_devices;
}

std::shared_ptr<ISessionData> ExoPort::sessionData() const
{
    // Null when no record was set or it has been destroyed, so callers must check.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_sessionData.lock();
}

void ExoPort::emitDeviceListChanged()
{
    // Call without the mutex held: count() and hasSocketControlMode() take it. Both signals are
    // needed because a new first device can change the answer of hasSocketControlMode().
    emit deviceCountChanged();
    emit hasSocketControlModeChanged();
}

} // namespace Core
} // namespace Kestrune
