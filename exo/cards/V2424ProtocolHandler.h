#pragma once

#include "exo/ExoClock.h"
#include "exo/LogLevel.h"
#include "exo/cards/V2424CommandId.h"
#include "exo/cards/V2424Rack.h"
#include "exo/cards/V2424RackManager.h"
#include "exo/cards/V2424SpiHeader.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Quorvel::EXO {

class ExoLogWriter;
class ExoMessage;
class ExoSlotLogger;
class ExoV2424Card;
class IExoSettings;
class IExoSlotListener;
class V2424Message;
class V2424UpdateHandler;

// The rack side of one V2424 card: polls and reads the card's SPI bridge, discovers racks
// and gives them ids, sweeps their presence, sends mic-pre settings, digital gains and
// display data, switches redundancy and runs the steps of rack firmware updates.
class V2424ProtocolHandler
{
public:
    using IODirection = V2424Rack::IODirection;
    static constexpr std::chrono::milliseconds ReadTimeout{501};

    V2424ProtocolHandler(ExoV2424Card* card, const std::shared_ptr<IExoSettings>& settings,
                         const std::shared_ptr<IExoSlotListener>& slotListener, std::shared_ptr<ExoSlotLogger> logger);
    ~V2424ProtocolHandler();

    // Bridge and reads
    void resetLink(V2424SpiRegister reg);
    void checkForAvailableData();
    bool dataAvailableToRead() const { return m_availableCount != 0; }
    bool previousReadComplete() const;
    void requestAvailableData();
    void handleDataRequestTimeout();
    void parseReadMessage(const ExoMessage& frame);
    void handleV2424Message(const V2424Message& message);

    // Racks
    void sendDiscoveryCommand();
    void sendAssignIdCommand();
    void sendIoCardTypeCommand();
    void requestDeviceStatus(std::uint8_t id);
    void resetDevice(std::uint8_t id);
    void resetAllDevices();
    void handleDevicePresence();
    void processRackStatusRequest();
    void enableRedundancy(bool on);
    std::uint32_t getDeviceFirmwareVersion(std::uint8_t id) const;

    // Mic pre
    void setGain(std::uint8_t socket, float gain);
    void setPhantomPower(std::uint8_t socket, bool on);
    void setInputPad(std::uint8_t socket, bool on);
    void processMicPreCommands();
    void sendMicPreCommand(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket);
    void handleDigitalGains(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket);

    // Displays
    void setLCDSocketData(std::uint8_t socket, IODirection dir, const std::string& text, V2424Rack::LCDColour colour);
    void setLCDChannelData(std::uint8_t socket, IODirection dir, const std::string& text, V2424Rack::LCDColour colour);
    void sendLCDDataCommand(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket, IODirection dir);
    void setLCDBrightness(std::uint8_t id, std::uint8_t value);
    void setLCDContrast(std::uint8_t id, std::uint8_t value);
    void sendLCDBrightnessCommand(std::uint8_t id);

    // Rack update
    void sendEnterUpdateCommand(std::uint8_t id);
    void sendUpdateDataCommand(std::uint8_t id, bool final, std::uint32_t address, const std::uint8_t* data,
                               std::size_t size);
    void handleRackUpdateProcess();
    // The message id the next rack message will carry.
    std::uint8_t nextMessageId() const { return m_messageId; }

    const V2424RackManager& rackManager() const { return m_racks; }

private:
    ExoLogWriter log(LogLevel level) const;
    void sendExoMessage(const V2424SpiHeader& header, const std::uint8_t* payload, std::size_t size);
    // Gives the message the next message id and writes it to the bridge; returns the id.
    std::uint8_t sendRackMessage(V2424Message message);
    void handleDeviceStatusMessage(const V2424Message& message);
    void handleConfirmationMessage(const V2424Message& message);
    void endRackUpdate(std::uint8_t id);

    ExoV2424Card* m_card;
    std::shared_ptr<ExoSlotLogger> m_logger;
    std::unique_ptr<V2424UpdateHandler> m_updateHandler;
    std::uint64_t m_availableCount = 0;
    std::uint64_t m_pendingRead = 0;
    ExoClock::time_point m_readRequestTime{};
    std::atomic<std::uint8_t> m_messageId{0};
    V2424RackManager m_racks;
};

} // namespace Quorvel::EXO
