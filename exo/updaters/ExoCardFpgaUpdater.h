#pragma once

#include "exo/ExoCardType.h"
#include "exo/ExoClock.h"
#include "exo/ExoLogWriter.h"
#include "exo/updaters/IExoCardFpgaUpdater.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Quorvel::EXO {

class ExoSlotLogger;
class IExoCardUpdaterListener;
class IExoConnection;
class IExoFirmwareFile;
class IExoSettings;

// Loads an FPGA image into a running card in EXO frames of type 39, one 128-byte packet
// at a time, each answered by the card; it writes straight to the slot's byte pipe.
// Every end, success or abort, hands the slot back with `exoCardReady`.
class ExoCardFpgaUpdater : public IExoCardFpgaUpdater
{
public:
    static constexpr std::size_t PacketDataSize = 128;

    ExoCardFpgaUpdater(std::shared_ptr<IExoSettings> settings, std::shared_ptr<IExoConnection> connection,
                       std::shared_ptr<ExoSlotLogger> logger, IExoCardUpdaterListener* listener,
                       ExoCardType cardType);

    void checkStatus() override;
    bool start() override;
    void process(const ExoMessage& message) override;

private:
    void processAnswer(const ExoMessage& message);
    void continueDownload();
    void finishDownload();
    void resendPacket();
    void abortDownload(const std::string& reason);
    void send(std::uint8_t step, const std::uint8_t* data, unsigned long count);
    ExoLogWriter log(LogLevel level) const;

    std::shared_ptr<IExoSettings> m_settings;
    std::shared_ptr<IExoConnection> m_connection;
    std::shared_ptr<ExoSlotLogger> m_logger;
    IExoCardUpdaterListener* m_listener;
    ExoCardType m_cardType;
    ExoClock::time_point m_lastSendAt;
    std::shared_ptr<IExoFirmwareFile> m_firmwareFile;
    // Packet number and image bytes of the data packet sent last, kept for resends.
    std::array<std::uint8_t, PacketDataSize + 2> m_packetBuffer{};
    std::size_t m_lastDataLength = 0;
    std::uint16_t m_errorRetries = 0;
    std::uint16_t m_checksum = 0;
    std::uint16_t m_packetCount = 0;
    std::uint16_t m_packetNumber = 0;
    std::uint8_t m_badChecksumReports = 0;
};

} // namespace Quorvel::EXO
