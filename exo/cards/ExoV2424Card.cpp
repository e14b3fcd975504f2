/*
 * Forwards the host's rack and socket settings to the protocol handler and runs that handler's
 * periodic work. processEvents is the clock: each task has its own timestamp and runs once its
 * interval has passed. Messages from the card go through processCardMessage to the handler, whose
 * own output returns through sendMessageToCard and the notify methods to the queue and the
 * listener.
 */
#include "exo/cards/ExoV2424Card.h"

#include "exo/cards/V2424ProtocolHandler.h"

namespace Quorvel::EXO {

namespace {
constexpr std::uint8_t AllRacks = 255;

V2424Rack::IODirection direction(bool input)
{
    return input ? V2424Rack::IODirection::Input : V2424Rack::IODirection::Output;
}
} // namespace

ExoV2424Card::ExoV2424Card(std::uint8_t version, std::string fpgaVersion,
                           const std::shared_ptr<IExoV2424CardListener>& listener,
                           const std::shared_ptr<IExoMessageQueue>& queue, const std::shared_ptr<IExoSettings>& settings,
                           const std::shared_ptr<IExoSlotListener>& slotListener,
                           const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(ExoCardType::V2424, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
    , m_handler(std::make_unique<V2424ProtocolHandler>(this, settings, slotListener, slotLogger))
{
    // The resets run in the body, when the base with its queue and all fields exist, because the
    // handler sends through this card. The link is reset before the devices.
    m_handler->resetLink(V2424SpiRegister::LinkReset);
    m_handler->resetAllDevices();
}

ExoV2424Card::~ExoV2424Card() = default;

void ExoV2424Card::resetRack(std::uint8_t rackId)
{
    m_handler->resetDevice(rackId);
}

void ExoV2424Card::enableRedundancy(bool on)
{
    m_handler->enableRedundancy(on);
}

void ExoV2424Card::setSocketGain(std::uint8_t socket, float gain)
{
    m_handler->setGain(socket, gain);
}

void ExoV2424Card::setSocketPhantomPower(std::uint8_t socket, bool on)
{
    m_handler->setPhantomPower(socket, on);
}

void ExoV2424Card::setSocketInputPad(std::uint8_t socket, bool on)
{
    m_handler->setInputPad(socket, on);
}

void ExoV2424Card::setSocketLCD(std::uint8_t socket, bool input, std::string text, V2424LCDColour colour)
{
    // The colour is converted by number, so both colour enums have to keep the same values.
    m_handler->setLCDSocketData(socket, direction(input), text, static_cast<V2424Rack::LCDColour>(colour));
}

void ExoV2424Card::setChannelLCD(std::uint8_t socket, bool input, std::string text, V2424LCDColour colour)
{
    m_handler->setLCDChannelData(socket, direction(input), text, static_cast<V2424Rack::LCDColour>(colour));
}

void ExoV2424Card::setLCDBrightness(std::uint8_t rackId, std::uint8_t value)
{
    m_handler->setLCDBrightness(rackId, value);
}

void ExoV2424Card::setLCDContrast(std::uint8_t rackId, std::uint8_t value)
{
    m_handler->setLCDContrast(rackId, value);
}

std::uint32_t ExoV2424Card::getRackFirmwareVersion(std::uint8_t rackId) const
{
    return m_handler->getDeviceFirmwareVersion(rackId);
}

void ExoV2424Card::processEvents()
{
    const auto now = ExoClock::now();
    // Fetches data announced by an earlier check, but not while a read is still outstanding.
    if (m_handler->dataAvailableToRead() && m_handler->previousReadComplete())
        m_handler->requestAvailableData();
    // The timestamp advances even when an unfinished read makes the check be skipped, so the next
    // attempt comes a full interval later.
    if (now - m_lastAvailabilityCheck >= AvailabilityInterval) {
        if (m_handler->previousReadComplete())
            m_handler->checkForAvailableData();
        m_lastAvailabilityCheck = ExoClock::now();
    }
    if (now - m_lastUpdateStep >= UpdateInterval) {
        m_handler->handleRackUpdateProcess();
        // The clock is read again after the work, so the interval runs from the end of a step and
        // a slow step is not followed at once by another.
        m_lastUpdateStep = ExoClock::now();
    }
    if (now - m_lastStatusRound >= StatusInterval) {
        m_handler->requestDeviceStatus(AllRacks);
        m_handler->sendDiscoveryCommand();
        m_handler->handleDevicePresence();
        m_lastStatusRound = ExoClock::now();
    }
    if (now - m_lastMicPreRound >= MicPreInterval) {
        m_handler->processMicPreCommands();
        m_lastMicPreRound = ExoClock::now();
    }
}

void ExoV2424Card::sendMessageToCard(const ExoMessage& message)
{
    queueMessage(message);
}

void ExoV2424Card::notifyRackConnected(std::uint8_t rackId, V2424RackType type)
{
    if (listener())
        listener()->rackConnected(rackId, type);
}

void ExoV2424Card::notifyRackDisconnected(std::uint8_t rackId)
{
    if (listener())
        listener()->rackDisconnected(rackId);
}

void ExoV2424Card::notifyRackReady(std::uint8_t rackId)
{
    if (listener())
        listener()->rackInitialized(rackId);
}

void ExoV2424Card::onRequestCardStatus()
{
    // Only leaves a note; the work is done at the next card message. Several requests before then
    // merge into one.
    m_rackStatusRequested = true;
}

bool ExoV2424Card::processCardMessage(const ExoMessage& message)
{
    if (message.type() == ExoMessageType::SpiRead)
        m_handler->parseReadMessage(message);
    // exchange reads and clears the flag in one step, so a request made meanwhile is not lost.
    // This and the timeout check run for every message type, not just SPI reads.
    if (m_rackStatusRequested.exchange(false))
        m_handler->processRackStatusRequest();
    m_handler->handleDataRequestTimeout();
    return true;
}

} // namespace Quorvel::EXO
