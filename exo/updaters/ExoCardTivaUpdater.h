#pragma once

#include "exo/ExoCardType.h"
#include "exo/ExoClock.h"
#include "exo/ExoLogWriter.h"
#include "exo/updaters/IExoCardTivaUpdater.h"
#include "exo/updaters/TivaUpdateMessage.h"
#include "exo/updaters/TivaUpdaterState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Quorvel::EXO {

class ExoSlotLogger;
class IExoCardUpdaterListener;
class IExoConnection;
class IExoFirmwareFile;
class IExoSettings;

// Rewrites a card's microcontroller through its boot loader, speaking the TI serial
// boot-loader protocol straight over the slot's byte pipe. In watch mode (no update
// requested) it offers auto-baud until the boot loader answers, then loads the image, or
// until the card's running firmware answers 0xAA, which ends it with `exoCardReady`.
class ExoCardTivaUpdater : public IExoCardTivaUpdater
{
public:
    ExoCardTivaUpdater(std::shared_ptr<IExoSettings> settings, std::shared_ptr<IExoConnection> connection,
                       std::shared_ptr<ExoSlotLogger> logger, IExoCardUpdaterListener* listener,
                       ExoCardType cardType, bool updateRequested);

    // One pass. The listener may drop this updater from inside `exoCardReady` and
    // `updaterAborted`; nothing of it is touched after those calls.
    void run() override;

private:
    enum class ScanResult
    {
        Continue,
        Stop,
        Ended, // the updater handed back; touch nothing more
    };

    ScanResult scanNextByte();
    void checkTimers();
    bool parseNextUpdateMessage(std::uint8_t needed);
    void handleAck();
    void handleNak();
    void receiveMessageOfType(TivaUpdateMessageType status);
    void sendUpdateMessage(TivaUpdateMessage message);
    void startUpdating();
    void startFirmwareLoad();
    void continueFirmwareLoad();
    void finishFirmwareUpdate(bool success);
    ExoLogWriter log(LogLevel level) const;

    std::shared_ptr<IExoSettings> m_settings;
    std::shared_ptr<IExoConnection> m_connection;
    std::shared_ptr<ExoSlotLogger> m_logger;
    IExoCardUpdaterListener* m_listener;
    std::shared_ptr<IExoFirmwareFile> m_firmwareFile;
    ExoCardType m_cardType;
    ExoClock::time_point m_partialPacketSince = ExoClock::time_point::min();
    ExoClock::time_point m_createdAt;
    ExoClock::time_point m_lastSendAt;
    // Epoch time stamps count as long ago.
    ExoClock::time_point m_lastAutoBaudAt{};
    ExoClock::time_point m_resetAcknowledgedAt{};
    TivaUpdaterState m_state;
    TivaUpdateMessage m_lastSent{TivaUpdateMessageType::UnknownCommand};
    std::vector<std::uint8_t> m_receiveBuffer;
    std::uint8_t m_nakRetries = 0;
    std::uint8_t m_autoBaudFailures = 0;
};

} // namespace Quorvel::EXO
