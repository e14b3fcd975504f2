#pragma once

#include "core/io/ExoCardController.h"

#include <QString>

#include <memory>

namespace Quorvel::EXO {
class IExoCard;
class IExoLogger;
} // namespace Quorvel::EXO

namespace Kestrune::Core {

// Carries the settings for the card in one expansion slot to the card library. Callers
// may be in any thread: every request is re-posted to the controller's own thread (the
// one that pumps the card library) through a queued connection, also from that thread,
// so a request never runs inside its caller. There the card is reached through the card
// interface the request needs; a card that is gone or does not offer it drops the request.
class ExoCardSocketController : public ExoCardController
{
    Q_OBJECT

public:
    ExoCardSocketController(std::shared_ptr<Quorvel::EXO::IExoLogger> logger, quint8 slotNumber);
    ~ExoCardSocketController() override;

    // The card the library made for the slot; set by the port scanner in the controller's
    // thread.
    void setCurrentExoCard(const std::weak_ptr<Quorvel::EXO::IExoCard>& card);

    void setSocketGain(quint16 socketId, Kestrune::SocketType socketType, float gain) override;
    void setSocketPhantom(quint16 socketId, Kestrune::SocketType socketType, bool on) override;
    // Not offered by expansion cards: logged as an error, nothing is sent.
    void setSocketTrim(quint16 socketId, Kestrune::SocketType socketType, float trim) override;
    void setSocketPad(quint16 socketId, Kestrune::SocketType socketType, bool on) override;
    // A card carries the mic/line choice out with the socket's input pad.
    void setSocketMicLineMode(quint16 socketId, Kestrune::SocketType socketType, bool line) override;
    void setSocketFrequency(quint16 socketId, Kestrune::SocketType socketType, int frequency) override;

    void updateHydraNetworkId(quint8 id) override;
    void updateRazidDeviceName(const QString& name) override;
    void updateRazidExternalPorts(quint16 sendPort, quint16 receivePort) override;
    void updateRazidStaticIpConfig(const RazidIpConfig& config) override;
    void writeRazidUsbLog() override;

signals:
    void notifySendHydraNetworkId(quint8 hydra_id);
    void notifySendRazidDeviceName(const QString& name);
    void notifySendRazidExternalPorts(quint16 send_port, quint16 receive_port);
    void notifySendRazidStaticIpConfig(quint32 ip_address, quint32 netmask, quint32 gateway, bool dhcp_enabled);
    void notifySendWriteRazidUsbLog();
    void notifySendSocketGain(quint16 socket_id, float socket_gain);
    void notifySendSocketPhantom(quint16 socket_id, bool socket_phantom);
    void notifySendSocketPad(quint16 socket_id, bool socket_pad);

private slots:
    void onNotifySendHydraNetworkId(quint8 hydra_id);
    void onNotifySendRazidDeviceName(const QString& name);
    void onNotifySendRazidExternalPorts(quint16 send_port, quint16 receive_port);
    void onNotifySendRazidStaticIpConfig(quint32 ip_address, quint32 netmask, quint32 gateway, bool dhcp_enabled);
    void onNotifySendWriteRazidUsbLog();
    void onNotifySendSocketGain(quint16 socket_id, float socket_gain);
    void onNotifySendSocketPhantom(quint16 socket_id, bool socket_phantom);
    void onNotifySendSocketPad(quint16 socket_id, bool socket_pad);

private:
    // The current card as the interface the request needs; empty when the card is gone
    // or does not offer it.
    template <typename Interface>
    std::shared_ptr<Interface> currentCardAs() const;

    const std::shared_ptr<Quorvel::EXO::IExoLogger> m_logger;
    const quint8 m_slotNumber;
    std::weak_ptr<Quorvel::EXO::IExoCard> m_currentCard;
};

} // namespace Kestrune::Core
