/*
 * Adds to the general sender socket its link to a card socket, which can be replaced while the
 * sender itself stays in the pool. conformTo() makes the link: it sends the console's values out
 * and then connects the card's gain, phantom and pad reports to the receive methods. The weak link
 * also decides isConnected(), the engine band and, together with the control mode, whether data
 * goes to the engine.
 */
#include "core/io/ExoSenderSocket.h"

#include "core/io/HardwareSocket.h"
#include "core/io/SocketEngineModulePort.h"

#include <utility>

using Kestrune::Core::DeviceType;
using Kestrune::Core::HardwareSocket;
using Kestrune::Core::SocketControlMode;

namespace KestruneCore {

ExoSenderSocket::ExoSenderSocket(IConsoleState* consoleState,
                                 std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                                 const Common::OscAddress& address,
                                 unsigned int socketHardwareId,
                                 Kestrune::SocketType socketType,
                                 unsigned short number,
                                 const std::shared_ptr<IMeter>& meter,
                                 Kestrune::Core::SocketMode mode,
                                 bool secondSlot,
                                 Kestrune::Core::DataLoadScope loadScope)
    : SenderSocket(consoleState, std::move(audioSocketController), address, socketHardwareId, socketType, number,
                   meter, mode, loadScope)
    , m_secondSlot(secondSlot)
{
}

SocketControlMode ExoSenderSocket::controlMode() const
{
    return socketInfoControlMode();
}

quint8 ExoSenderSocket::socketEngineBand() const
{
    // Locking once keeps the card socket alive between the test and the read; without one the band
    // is 0.
    const auto hardware = m_hardwareSocket.lock();
    return hardware ? hardware->socketBand() : 0;
}

EMS::ConsoleMessage::AudioPort ExoSenderSocket::socketEngineModulePort() const
{
    return Kestrune::Core::SocketEngineModulePort::forExoSocket(m_secondSlot);
}

bool ExoSenderSocket::isConnected() const
{
    return !m_hardwareSocket.expired();
}

bool ExoSenderSocket::sendDataToEngine() const
{
    // Both are needed: with mode Full but no card socket the answer is still false.
    return isConnected() && socketInfoControlMode() == SocketControlMode::Full;
}

bool ExoSenderSocket::hasPadProperty() const
{
    // The device type matters only for a mic/line input; any other input has no pad, even on the
    // devices listed below.
    if (!isMicLineInput())
        return false;
    switch (socketDeviceType()) {
    case DeviceType::StageboxK1:
    case DeviceType::StageboxK2:
    case DeviceType::Dante:
    case DeviceType::K7StageRack:
    case DeviceType::K8WallRack:
    case DeviceType::K8WallLcdRack:
        return true;
    default:
        return false;
    }
}

void ExoSenderSocket::conformTo(const std::weak_ptr<HardwareSocket>& hardwareSocket)
{
    const auto incoming = hardwareSocket.lock();
    if (const auto current = m_hardwareSocket.lock()) {
        // Conforming to the same socket again must stop here, or the connections below would be
        // made twice and each report handled twice.
        if (current == incoming)
            return;
        // These three must mirror the connects below, or a replaced socket would go on changing
        // this one's values. A socket already destroyed needs no disconnect, as Qt drops its
        // connections.
        disconnect(current.get(), &HardwareSocket::socketGainChanged, this, &ExoSenderSocket::receiveGainFromExoCard);
        disconnect(current.get(), &HardwareSocket::socketPhantomPowerChanged, this,
                   &ExoSenderSocket::receivePhantomFromExoCard);
        disconnect(current.get(), &HardwareSocket::socketInputPadChanged, this,
                   &ExoSenderSocket::receiveInputPadFromExoCard);
    }

    // Set before the signals below, so that isConnected() and sendDataToEngine() already answer
    // for the new socket. An empty pointer leaves the sender unconnected.
    m_hardwareSocket = hardwareSocket;
    if (!incoming)
        return;

    // The console's values go to the new card socket before its reports come back.
    emitSignalsForAllEnabledProperties();
    emit enabledChanged();
    connect(incoming.get(), &HardwareSocket::socketGainChanged, this, &ExoSenderSocket::receiveGainFromExoCard);
    connect(incoming.get(), &HardwareSocket::socketPhantomPowerChanged, this,
            &ExoSenderSocket::receivePhantomFromExoCard);
    connect(incoming.get(), &HardwareSocket::socketInputPadChanged, this,
            &ExoSenderSocket::receiveInputPadFromExoCard);
}

void ExoSenderSocket::setControlMode(SocketControlMode controlMode)
{
    setSocketInfoControlMode(controlMode);
}

void ExoSenderSocket::receiveGainFromExoCard(float gain)
{
    setGainInternal(gain, false, forceUpdate());
}

void ExoSenderSocket::receivePhantomFromExoCard(bool phantomOn)
{
    setPhantomInternal(phantomOn, false, forceUpdate());
}

void ExoSenderSocket::receiveInputPadFromExoCard(bool padOn)
{
    // One card report serves two properties, and the pad is tested first. A mic/line input on a
    // K7StageRack takes true as pad on; a socket without a pad but with the mic/line switch passes
    // true to switchSocketToMicInternal(). With neither property the report is dropped.
    if (hasPadProperty())
        setPadInternal(padOn, false, forceUpdate());
    else if (hasMicLineInSwitchProperty())
        switchSocketToMicInternal(padOn, false, forceUpdate());
}

} // namespace KestruneCore
