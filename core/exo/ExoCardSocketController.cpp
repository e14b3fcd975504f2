/*
 * Passes socket and card settings on to the card now in a slot. A supported setter only emits a
 * signal, which the constructor has connected back to this same object through a queued
 * connection, so the matching handler runs later, in the thread this object lives in, and calls
 * the card there. The card is held weakly and looked up at that moment; if it is gone or lacks the
 * needed interface, the setting is dropped. Trim and frequency are not supported and end in an
 * error log entry.
 */
#include "core/exo/ExoCardSocketController.h"

#include "exo/IExoLogger.h"
#include "exo/cards/IExoCard.h"
#include "exo/cards/IExoHydraCard.h"
#include "exo/cards/IExoRazidCard.h"
#include "exo/cards/ISocketGainController.h"
#include "exo/cards/ISocketPadController.h"
#include "exo/cards/ISocketPhantomPowerController.h"

namespace Kestrune::Core {

using Quorvel::EXO::LogLevel;

namespace {
// Cards number their sockets with one byte.
quint8 cardSocket(quint16 socketId)
{
    // Only the low byte is kept: socket 5 stays 5, and 261 (0x105) becomes 5 as well, so ids are
    // distinct only from 0 to 255.
    return quint8(socketId & 0xFF);
}
} // namespace

ExoCardSocketController::ExoCardSocketController(std::shared_ptr<Quorvel::EXO::IExoLogger> logger, quint8 slotNumber)
    : m_logger(std::move(logger))
    , m_slotNumber(slotNumber)
{
    // Sender and receiver are the same object, so without the queued type a call from this
    // object's own thread would run the handler inside the setter. Queued arguments are copied,
    // and calls made from one thread are delivered in the order they were made.
    connect(this, &ExoCardSocketController::notifySendHydraNetworkId, this,
            &ExoCardSocketController::onNotifySendHydraNetworkId, Qt::QueuedConnection);
    connect(this, &ExoCardSocketController::notifySendRazidDeviceName, this,
            &ExoCardSocketController::onNotifySendRazidDeviceName, Qt::QueuedConnection);
    connect(this, &ExoCardSocketController::notifySendRazidExternalPorts, this,
            &ExoCardSocketController::onNotifySendRazidExternalPorts, Qt::QueuedConnection);
    connect(this, &ExoCardSocketController::notifySendRazidStaticIpConfig, this,
            &ExoCardSocketController::onNotifySendRazidStaticIpConfig, Qt::QueuedConnection);
    connect(this, &ExoCardSocketController::notifySendWriteRazidUsbLog, this,
            &ExoCardSocketController::onNotifySendWriteRazidUsbLog, Qt::QueuedConnection);
    connect(this, &ExoCardSocketController::notifySendSocketGain, this,
            &ExoCardSocketController::onNotifySendSocketGain, Qt::QueuedConnection);
    connect(this, &ExoCardSocketController::notifySendSocketPhantom, this,
            &ExoCardSocketController::onNotifySendSocketPhantom, Qt::QueuedConnection);
    connect(this, &ExoCardSocketController::notifySendSocketPad, this,
            &ExoCardSocketController::onNotifySendSocketPad, Qt::QueuedConnection);
}

ExoCardSocketController::~ExoCardSocketController() = default;

void ExoCardSocketController::setCurrentExoCard(const std::weak_ptr<Quorvel::EXO::IExoCard>& card)
{
    // Settings already queued are not tied to the old card: one emitted before this call but
    // delivered after it goes to the new card. Call this in the thread that runs the handlers, as
    // no lock is taken here.
    m_currentCard = card;
}

void ExoCardSocketController::setSocketGain(quint16 socketId, Kestrune::SocketType, float gain)
{
    // The socket type is left out, so the card gets the socket number alone.
    emit notifySendSocketGain(socketId, gain);
}

void ExoCardSocketController::setSocketPhantom(quint16 socketId, Kestrune::SocketType, bool on)
{
    emit notifySendSocketPhantom(socketId, on);
}

void ExoCardSocketController::setSocketTrim(quint16, Kestrune::SocketType, float)
{
    if (m_logger)
        m_logger->log(LogLevel::Error, m_slotNumber, "Setting trim for EXO socket is not supported!");
}

void ExoCardSocketController::setSocketPad(quint16 socketId, Kestrune::SocketType, bool on)
{
    emit notifySendSocketPad(socketId, on);
}

void ExoCardSocketController::setSocketMicLineMode(quint16 socketId, Kestrune::SocketType, bool line)
{
    // Line mode is carried out with the pad: line switches it on, microphone switches it off. It
    // shares the signal with setSocketPad, so for one socket the later of the two calls wins.
    emit notifySendSocketPad(socketId, line);
}

void ExoCardSocketController::setSocketFrequency(quint16, Kestrune::SocketType, int)
{
    if (m_logger)
        m_logger->log(LogLevel::Error, m_slotNumber, "Setting frequency for EXO socket is not supported!");
}

void ExoCardSocketController::updateHydraNetworkId(quint8 id)
{
    emit notifySendHydraNetworkId(id);
}

void ExoCardSocketController::updateRazidDeviceName(const QString& name)
{
    emit notifySendRazidDeviceName(name);
}

void ExoCardSocketController::updateRazidExternalPorts(quint16 sendPort, quint16 receivePort)
{
    emit notifySendRazidExternalPorts(sendPort, receivePort);
}

void ExoCardSocketController::updateRazidStaticIpConfig(const RazidIpConfig& config)
{
    // Splitting the config into plain values means the queued signal needs no meta type for
    // RazidIpConfig. Three of them are quint32 in a row, so the compiler will not notice a swapped
    // order.
    emit notifySendRazidStaticIpConfig(config.ipAddress, config.netmask, config.gateway, config.dhcpEnabled);
}

void ExoCardSocketController::writeRazidUsbLog()
{
    emit notifySendWriteRazidUsbLog();
}

// Gives an empty pointer both when the card is gone and when it does not offer the interface, so
// callers need a single test. The returned pointer shares ownership and keeps the card alive
// during the call made on it.
template <typename Interface>
std::shared_ptr<Interface> ExoCardSocketController::currentCardAs() const
{
    return std::dynamic_pointer_cast<Interface>(m_currentCard.lock());
}

void ExoCardSocketController::onNotifySendHydraNetworkId(quint8 hydra_id)
{
    if (const auto card = currentCardAs<Quorvel::EXO::IExoHydraCard>())
        card->setHydraId(hydra_id);
}

void ExoCardSocketController::onNotifySendRazidDeviceName(const QString& name)
{
    // The card gets UTF-8 bytes, so its count can exceed the number of characters: "é" takes two.
    if (const auto card = currentCardAs<Quorvel::EXO::IExoRazidCard>())
        card->setDeviceName(name.toUtf8().toStdString());
}

void ExoCardSocketController::onNotifySendRazidExternalPorts(quint16 send_port, quint16 receive_port)
{
    // The card takes the receive port first.
    if (const auto card = currentCardAs<Quorvel::EXO::IExoRazidCard>())
        card->setExternalControlPorts(receive_port, send_port);
}

void ExoCardSocketController::onNotifySendRazidStaticIpConfig(quint32 ip_address,
                                                              quint32 netmask,
                                                              quint32 gateway,
                                                              bool dhcp_enabled)
{
    // The addresses are passed along even when DHCP is on; the flag travels with them in the same
    // call.
    if (const auto card = currentCardAs<Quorvel::EXO::IExoRazidCard>())
        card->setStaticNetworkSetup(ip_address, netmask, gateway, dhcp_enabled);
}

void ExoCardSocketController::onNotifySendWriteRazidUsbLog()
{
    if (const auto card = currentCardAs<Quorvel::EXO::IExoRazidCard>())
        card->writeCardDataToUsbLog();
}

void ExoCardSocketController::onNotifySendSocketGain(quint16 socket_id, float socket_gain)
{
    // Gain, phantom power and pad are separate interfaces, so a card can take one of these
    // settings while the others are dropped.
    if (const auto card = currentCardAs<Quorvel::EXO::ISocketGainController>())
        card->setSocketGain(cardSocket(socket_id), socket_gain);
}

void ExoCardSocketController::onNotifySendSocketPhantom(quint16 socket_id, bool socket_phantom)
{
    if (const auto card = currentCardAs<Quorvel::EXO::ISocketPhantomPowerController>())
        card->setSocketPhantomPower(cardSocket(socket_id), socket_phantom);
}

void ExoCardSocketController::onNotifySendSocketPad(quint16 socket_id, bool socket_pad)
{
    if (const auto card = currentCardAs<Quorvel::EXO::ISocketPadController>())
        card->setSocketInputPad(cardSocket(socket_id), socket_pad);
}

} // namespace Kestrune::Core
