/*
 * Turns the bridge's frames into rack events, and rack changes into messages written to the
 * bridge. A read takes three steps: checkForAvailableData asks for a byte count, parseReadMessage
 * stores it, and requestAvailableData fetches that message, which handleV2424Message then
 * dispatches by command id. New racks go from discovery through id assignment to the first
 * confirmed mic-pre settings. Setters for gain, phantom power and pad only change the stored rack;
 * processMicPreCommands sends them later, while display changes go out at once. Update mode in the
 * rack manager suspends discovery and status requests.
 */
#include "exo/cards/V2424ProtocolHandler.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/cards/ExoV2424Card.h"
#include "exo/cards/V2424Message.h"
#include "exo/cards/V2424MicPreGain.h"
#include "exo/cards/V2424RackPayloads.h"
#include "exo/updaters/V2424UpdateHandler.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Quorvel::EXO {

namespace {
constexpr std::size_t SpiHeaderBytes = V2424SpiHeader::Size;
constexpr std::size_t CountReplySize = 4;
constexpr std::size_t LinkStatusReplySize = 7;
// The low three bits of byte 4 in a link status reply; one set bit is enough for parseReadMessage
// to reset the link.
constexpr std::uint8_t LinkErrorBits = 0x07;
// The largest count accepted from a count reply. A larger one is dropped, so no read is requested
// for it.
constexpr std::uint64_t LargestMessageLength = 22;
constexpr std::uint8_t LinkControlRedundant = 0;
constexpr std::uint8_t LinkControlSeparate = 2;
constexpr std::uint8_t AllRacks = V2424Message::AllDevices;
// Lengths here are those of the message's own length byte, which leaves itself out: 12 means a
// message of 13 bytes.
constexpr std::uint8_t DeviceStatusLength = 12;
// Six bytes in all: the four header bytes, then the rack id at 4 and the confirmed command at 5.
constexpr std::uint8_t ConfirmationLength = 5;
constexpr float GainChangeThreshold = 0.001f;
// One flag byte, one marker byte, three address bytes and 16 image bytes: 1 + 1 + 3 + 16 = 21,
// which fits the 22 data bytes of a message.
constexpr std::size_t UpdatePacketSize = 21;
constexpr std::size_t UpdateImageBytes = 16;
constexpr std::uint8_t UpdateDataMarker = 2;
} // namespace

V2424ProtocolHandler::V2424ProtocolHandler(ExoV2424Card* card, const std::shared_ptr<IExoSettings>& settings,
                                           const std::shared_ptr<IExoSlotListener>& slotListener,
                                           std::shared_ptr<ExoSlotLogger> logger)
    : m_card(card)
    , m_logger(std::move(logger))
    , m_updateHandler(std::make_unique<V2424UpdateHandler>(settings, slotListener))
{
}

// Defined here, where V2424UpdateHandler is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
V2424ProtocolHandler::~V2424ProtocolHandler() = default;

ExoLogWriter V2424ProtocolHandler::log(LogLevel level) const
{
    // Without a slot logger the writer gets a null logger and slot 0, so callers need no check of
    // their own.
    return ExoLogWriter(m_logger ? m_logger->logger() : nullptr, level, m_logger ? m_logger->slot() : 0);
}

void V2424ProtocolHandler::sendExoMessage(const V2424SpiHeader& header, const std::uint8_t* payload, std::size_t size)
{
    // With no card the frame is dropped without an error, yet the caller's state still moves on:
    // message ids advance and a read stays pending until it times out.
    if (m_card)
        m_card->sendMessageToCard(header.toExoMessage(payload, size));
}

std::uint8_t V2424ProtocolHandler::sendRackMessage(V2424Message message)
{
    // The counter is one byte and wraps from 255 to 0, so an id identifies a message only among
    // recent ones. The message is taken by value because the id is written into it before sending.
    const std::uint8_t id = m_messageId.fetch_add(1);
    message.setMessageId(id);
    const V2424SpiHeader header(V2424SpiCommandType::WriteBuffer, V2424SpiRegister::MessageWrite,
                                static_cast<std::uint16_t>(message.getSize()));
    sendExoMessage(header, message.getData(), message.getSize());
    return id;
}

// --- Bridge and reads ------------------------------------------------------------

void V2424ProtocolHandler::resetLink(V2424SpiRegister reg)
{
    sendExoMessage(V2424SpiHeader(V2424SpiCommandType::WriteRegister, reg, 1), nullptr, 0);
}

void V2424ProtocolHandler::checkForAvailableData()
{
    sendExoMessage(V2424SpiHeader(V2424SpiCommandType::ReadRegister, V2424SpiRegister::ReadCount, 0), nullptr, 0);
}

bool V2424ProtocolHandler::previousReadComplete() const
{
    // In update mode a read may start while another is still pending, so a lost reply does not
    // hold up the update for the length of ReadTimeout.
    return m_pendingRead == 0 || m_racks.inUpdateMode();
}

void V2424ProtocolHandler::requestAvailableData()
{
    // The count leaves out the message's length byte, so one more byte is read: a count of 5 asks
    // for 6 bytes, the size of a confirmation. handleV2424Message compares the size it receives
    // with this number.
    m_pendingRead = m_availableCount + 1;
    // The read command carries as many zero bytes as it wants back.
    const std::vector<std::uint8_t> zeros(m_pendingRead, 0);
    sendExoMessage(V2424SpiHeader(V2424SpiCommandType::ReadBuffer, V2424SpiRegister::MessageRead,
                                  static_cast<std::uint16_t>(m_pendingRead)),
                   zeros.data(), zeros.size());
    // Cleared so that dataAvailableToRead turns false and the same message is not requested twice;
    // the next count reply sets it again.
    m_availableCount = 0;
    m_readRequestTime = ExoClock::now();
}

void V2424ProtocolHandler::handleDataRequestTimeout()
{
    // Nothing happens without a pending read or before 501 ms have passed. After that the read is
    // given up, which lets previousReadComplete report true and new count replies be accepted
    // again.
    if (m_pendingRead == 0 || ExoClock::now() - m_readRequestTime < ReadTimeout)
        return;
    log(LogLevel::Debug) << "Timed out waiting for a reply to a read request (V2424 rack).";
    m_pendingRead = 0;
}

void V2424ProtocolHandler::parseReadMessage(const ExoMessage& frame)
{
    // The frame's size alone tells the replies apart: under 4 bytes is an error, 4 is a count, 5
    // to 7 is link status, and anything longer is a rack message behind an SPI header.
    const std::uint64_t size = frame.dataSize();
    if (size < CountReplySize) {
        log(LogLevel::Error) << "V2424 message rejected. Length (" << static_cast<unsigned long>(size)
                             << " bytes) is too short.";
        return;
    }
    if (size == CountReplySize) {
        // While a read is pending its message may still be waiting in the bridge, so a new count
        // is ignored then, except in update mode, where reads may overlap.
        if (m_pendingRead == 0 || m_racks.inUpdateMode())
            m_availableCount = frame.dataByte(3);
        if (m_availableCount > LargestMessageLength) {
            log(LogLevel::Error) << "Available V2424 message ignored. Invalid length ("
                                 << static_cast<unsigned long>(m_availableCount) << " bytes).";
            m_availableCount = 0;
        }
        return;
    }
    if (size <= LinkStatusReplySize) {
        // Only the full 7-byte reply holds the status byte that is tested; replies of 5 or 6 bytes
        // are ignored.
        if (size == LinkStatusReplySize && (frame.dataByte(4) & LinkErrorBits) != 0)
            resetLink(V2424SpiRegister::LinkControl);
        return;
    }
    handleV2424Message(V2424Message(frame.data() + SpiHeaderBytes, size - SpiHeaderBytes));
}

void V2424ProtocolHandler::handleV2424Message(const V2424Message& message)
{
    // A wrong size is only logged and the message is still handled. Bytes missing from a short one
    // read 0, and the handlers for status and confirmation check the length byte themselves.
    if (message.getSize() != m_pendingRead)
        log(LogLevel::Error) << "Size of message read (" << static_cast<unsigned long>(message.getSize())
                             << " bytes) is different from requested data ("
                             << static_cast<unsigned long>(m_pendingRead) << " bytes).";
    // Cleared before the dispatch, so that a message with an unknown command or a bad length also
    // frees the next read.
    m_pendingRead = 0;
    switch (static_cast<V2424CommandId>(message.getCommandId())) {
    case V2424CommandId::DeviceStatus:
        handleDeviceStatusMessage(message);
        break;
    case V2424CommandId::Confirmation:
        handleConfirmationMessage(message);
        break;
    case V2424CommandId::DiscoveryReply:
        m_racks.handleRackPresence(true);
        // addRack decides whether the reply starts a new assignment. The id goes out first because
        // the card type message is already addressed to that id. No rack is added in update mode.
        if (!m_racks.inUpdateMode() && m_racks.addRack(message)) {
            sendAssignIdCommand();
            sendIoCardTypeCommand();
        }
        break;
    default:
        log(LogLevel::Error) << "V2424 message not handled. Command ID = " << message.getCommandId() << ".";
        break;
    }
}

void V2424ProtocolHandler::handleDeviceStatusMessage(const V2424Message& message)
{
    if (message.getMessageLength() != DeviceStatusLength)
        return;
    // The first data byte is the id of the reporting rack.
    const std::uint8_t id = message.byteAt(4);
    // A rack dropped by the presence sweep can return through a status message alone, without a
    // new discovery. The card is told only in that case, while presence is confirmed for known and
    // returning racks alike.
    if (m_racks.reinstateDisconnectedRack(id)) {
        if (m_card)
            m_card->notifyRackConnected(id, m_racks.getRackType(id));
        log(LogLevel::Debug) << "V2424 rack " << id << " was lost but has been added back.";
    }
    m_racks.confirmRackPresence(id, true);
    log(LogLevel::Debug) << "Confirm V2424 rack presence: rack " << id << ".";
}

void V2424ProtocolHandler::handleConfirmationMessage(const V2424Message& message)
{
    if (message.getMessageLength() != ConfirmationLength) {
        log(LogLevel::Debug) << "V2424 confirmation message rejected. Invalid length = " << message.getMessageLength()
                             << ".";
        return;
    }
    const std::uint8_t id = message.byteAt(4);
    const std::uint8_t confirmed = message.byteAt(5);
    // The header's message id ties the confirmation to one sent message; update data and mic-pre
    // settings both need it, as several may be sent to the same rack.
    const std::uint8_t messageId = message.getMessageId();
    switch (static_cast<V2424CommandId>(confirmed)) {
    case V2424CommandId::ResetDevice:
        break;
    case V2424CommandId::AssignId:
        // A confirmation is ignored when no new rack is waiting or when it names another id.
        if (m_racks.hasNewRack() && m_racks.newRackId() == id) {
            // The update handler gets the type and firmware version while the rack is still the
            // manager's new rack. Only after assignNewRack is the type looked up by id for the
            // card. If the handler has set up an update, update mode starts before the rack is
            // assigned.
            m_updateHandler->handleNewRack(id, m_racks.newRackType(), m_racks.newRackFirmwareVersion());
            if (m_updateHandler->isRackUpdateInitialized(id))
                m_racks.enterUpdate();
            m_racks.assignNewRack();
            if (m_card)
                m_card->notifyRackConnected(id, m_racks.getRackType(id));
        }
        break;
    case V2424CommandId::EnterUpdate:
        // Taken only for a rack whose update has been set up; a stray confirmation must not start
        // one. The rack leaves its initialization phase before the data phase starts.
        if (m_updateHandler->isRackUpdateInitialized(id)) {
            m_racks.confirmRackPresence(id, true);
            if (const auto rack = m_racks.getRack(id))
                rack->exitUpdateInitialization();
            m_updateHandler->startUpdate(id);
        }
        break;
    case V2424CommandId::UpdateData:
        if (m_updateHandler->isRackUpdateInitialized(id)) {
            m_racks.confirmRackPresence(id, true);
            // The message id lets the update handler match the confirmation to the packet it sent.
            // When it reports the last one done, the rack's update is closed.
            if (m_updateHandler->processUpdateAndCheckIfComplete(id, messageId))
                endRackUpdate(id);
        }
        break;
    case V2424CommandId::MicPreSettings:
        // Later confirmations need no tracking once the rack is initialized. This also keeps
        // notifyRackReady from being repeated after each change of a gain or a pad.
        if (m_racks.rackInitialized(id))
            break;
        m_racks.confirmRackMicPreSettings(id, messageId);
        // A rack counts as ready once the manager says so after this confirmation, which may take
        // one confirmed message for each of its mic-pre cards.
        if (m_racks.isRackReady(id)) {
            if (m_card)
                m_card->notifyRackReady(id);
            m_racks.setRackInitialized(id);
        }
        break;
    default:
        log(LogLevel::Debug) << "V2424 confirmation message not currently handled, command ID = " << confirmed << ".";
        break;
    }
}

void V2424ProtocolHandler::endRackUpdate(std::uint8_t id)
{
    // Closes an update both after the last confirmed packet and after a timeout waiting for
    // completion. The rack is then removed and reported as disconnected, so it has to be
    // discovered and given an id again before it can be used.
    m_racks.exitUpdate(id);
    m_updateHandler->finishUpdate(id, true);
    m_racks.removeRack(id);
    if (m_card)
        m_card->notifyRackDisconnected(id);
}

// --- Racks -------------------------------------------------------------------------

void V2424ProtocolHandler::sendDiscoveryCommand()
{
    if (m_racks.inUpdateMode())
        return;
    // The size of the array counts the closing zero: 11 characters and the zero make 12 data
    // bytes, or 16 with the header.
    sendRackMessage(V2424Message(V2424CommandId::Discovery,
                                 reinterpret_cast<const std::uint8_t*>(V2424Message::DiscoveryText),
                                 sizeof V2424Message::DiscoveryText, AllRacks));
}

void V2424ProtocolHandler::sendAssignIdCommand()
{
    if (!m_racks.hasNewRack())
        return;
    // Sent to all racks, since the new one has no id yet. The MAC address picks out the rack, and
    // the last byte is the id it is to take.
    std::vector<std::uint8_t> data = m_racks.newMacAddress();
    data.push_back(m_racks.newRackId());
    sendRackMessage(V2424Message(V2424CommandId::AssignId, data.data(), data.size(), AllRacks));
}

void V2424ProtocolHandler::sendIoCardTypeCommand()
{
    if (!m_racks.hasNewRack())
        return;
    const bool type2 = m_racks.newRackIsType2();
    sendRackMessage(V2424Message(V2424CommandId::IoCardType, {std::uint8_t(type2 ? 1 : 0)}, m_racks.newRackId()));
    log(LogLevel::Info) << "Set rack type " << (type2 ? 2 : 1) << " to rack with id " << m_racks.newRackId();
}

void V2424ProtocolHandler::requestDeviceStatus(std::uint8_t id)
{
    if (m_racks.inUpdateMode())
        return;
    sendRackMessage(V2424Message(V2424CommandId::RequestDeviceStatus, {}, id));
    log(LogLevel::Debug) << "Requesting device status for all V2424 racks.";
}

void V2424ProtocolHandler::resetDevice(std::uint8_t id)
{
    sendRackMessage(V2424Message(V2424CommandId::ResetDevice, {0}, id));
}

void V2424ProtocolHandler::resetAllDevices()
{
    // Runs through the possible ids rather than the known racks, so a rack the manager has lost or
    // not yet added is reset too.
    for (std::uint8_t id = 0; id < V2424RackManager::MaxRackCount(); ++id)
        resetDevice(id);
}

void V2424ProtocolHandler::handleDevicePresence()
{
    // The sweep returns the ids of racks that are gone. One lost during its update has that update
    // closed with false, where endRackUpdate passes true, before the card hears of the
    // disconnection.
    for (std::uint8_t id : m_racks.handleRackPresence(false)) {
        if (m_updateHandler->isRackUpdateInitialized(id)) {
            m_racks.exitUpdate(id);
            m_updateHandler->finishUpdate(id, false);
        }
        if (m_card)
            m_card->notifyRackDisconnected(id);
    }
}

void V2424ProtocolHandler::processRackStatusRequest()
{
    if (!m_card)
        return;
    // Repeats the connection notice for the racks already known, for a listener that missed the
    // first ones. Nothing is sent to the racks.
    for (const auto& rack : m_racks.getAllRacks())
        m_card->notifyRackConnected(rack->getAssignedId(), rack->getRackType());
}

void V2424ProtocolHandler::enableRedundancy(bool on)
{
    // An unchanged setting must stop here, because a switch resets all rack ids and would
    // interrupt working racks.
    if (on == m_racks.redundancyEnabled())
        return;
    sendExoMessage(V2424SpiHeader(V2424SpiCommandType::WriteRegister, V2424SpiRegister::LinkControl,
                                  on ? LinkControlRedundant : LinkControlSeparate),
                   nullptr, 0);
    m_racks.enableExoCardRedundancy(on);
    resetAllDevices();
}

std::uint32_t V2424ProtocolHandler::getDeviceFirmwareVersion(std::uint8_t id) const
{
    const auto rack = m_racks.getRack(id);
    // Returns 0 for an unknown rack.
    return rack ? rack->firmwareVersion() : 0;
}

// --- Mic pre -----------------------------------------------------------------------

void V2424ProtocolHandler::setGain(std::uint8_t socket, float gain)
{
    const auto rack = m_racks.getRack(socket, IODirection::Input);
    // The rack stores settings by its own socket numbers, so the card-wide number is converted
    // first. A gain outside 5 to 60 dB is clamped, not refused: 3 becomes 5. A rack being updated
    // ignores the change, and it is not kept for later.
    if (rack && !rack->isUpdating())
        rack->setGain(m_racks.getLocalSocketId(socket, IODirection::Input), V2424Rack::gainInRange(gain));
}

void V2424ProtocolHandler::setPhantomPower(std::uint8_t socket, bool on)
{
    const auto rack = m_racks.getRack(socket, IODirection::Input);
    if (rack && !rack->isUpdating())
        rack->setPhantom(m_racks.getLocalSocketId(socket, IODirection::Input), on);
}

void V2424ProtocolHandler::setInputPad(std::uint8_t socket, bool on)
{
    const auto rack = m_racks.getRack(socket, IODirection::Input);
    if (rack && !rack->isUpdating())
        rack->setInputPad(m_racks.getLocalSocketId(socket, IODirection::Input), on);
}

void V2424ProtocolHandler::processMicPreCommands()
{
    // A copy: sending never changes the list, but a listener might.
    const auto racks = m_racks.getAllRacks();
    for (const auto& rack : racks) {
        // Each pass gives the card-wide number of a card's first socket: the rack's input offset
        // plus the sockets of the cards before it.
        for (std::size_t card = 0; card < rack->numberOfMicPreCards(); ++card)
            sendMicPreCommand(rack, static_cast<std::uint8_t>(rack->socketOffset(IODirection::Input)
                                                              + V2424Rack::SocketsPerCard * card));
    }
}

void V2424ProtocolHandler::sendMicPreCommand(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket)
{
    const std::vector<std::uint8_t> payload = GetMicPreData(rack, socket);
    // Without a payload the dirty flag stays set, so the settings are tried again on the next
    // pass.
    if (payload.empty() || !rack->micPreSettingsDirty(socket))
        return;
    const std::uint8_t card = rack->cardNumber(socket, IODirection::Input);
    // This is the id that sendRackMessage will take from the same counter, so no other message may
    // be sent between this line and that call. Otherwise the stored id would belong to the wrong
    // message and the card's confirmation would not be matched.
    const std::uint8_t id = m_messageId.load();
    // Once a card is ready its confirmations are no longer tracked, so the id is stored only
    // before that.
    if (!rack->isCardReady(card))
        rack->storeMicPreMessageId(card, id);
    sendRackMessage(V2424Message(V2424CommandId::MicPreSettings, payload.data(), payload.size(), rack->getAssignedId()));
    // Must run before storePreviousGains: it compares the gains with the previous ones, and would
    // find no change once they are overwritten.
    handleDigitalGains(rack, socket);
    rack->storePreviousGains(card);
    rack->clearMicPreSettingsDirtyFlag(socket);
}

void V2424ProtocolHandler::handleDigitalGains(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket)
{
    const unsigned offset = rack->socketOffset(IODirection::Input);
    // The whole card must lie within the rack's inputs, because the loop reads SocketsPerCard
    // entries from here without another check.
    if (socket < offset || socket + V2424Rack::SocketsPerCard > offset + rack->socketCount(IODirection::Input))
        return;
    const auto& sockets = rack->getMicPreSockets();
    for (std::size_t i = 0; i < V2424Rack::SocketsPerCard; ++i) {
        const V2424Rack::MicPreSocket& micPre = sockets[socket - offset + i];
        if (std::fabs(micPre.gain - micPre.previousGain) <= GainChangeThreshold)
            continue;
        // Sent to the card itself, not the rack, under the card-wide socket number. A change from
        // 30 to 30.5 dB sends code 1, the half-decibel bit; 5.5 dB sends 0x85, which is negative,
        // two whole decibels and a half.
        if (m_card)
            m_card->sendMessageToCard(ExoMessage(ExoMessageType::DigitalGain, static_cast<std::uint8_t>(socket + i),
                                                 {GetCorrectedDigitalGain(micPre.gain)}));
    }
}

// --- Displays ----------------------------------------------------------------------

void V2424ProtocolHandler::setLCDSocketData(std::uint8_t socket, IODirection dir, const std::string& text,
                                            V2424Rack::LCDColour colour)
{
    const auto rack = m_racks.getRack(socket, dir);
    if (!rack || rack->isUpdating())
        return;
    // Stored under the rack's local number but sent with the card-wide one. Text goes out at once
    // instead of waiting for a dirty flag.
    rack->setLCDSocketData(m_racks.getLocalSocketId(socket, dir), dir, text, colour);
    sendLCDDataCommand(rack, socket, dir);
}

void V2424ProtocolHandler::setLCDChannelData(std::uint8_t socket, IODirection dir, const std::string& text,
                                             V2424Rack::LCDColour colour)
{
    const auto rack = m_racks.getRack(socket, dir);
    if (!rack || rack->isUpdating())
        return;
    rack->setLCDChannelData(m_racks.getLocalSocketId(socket, dir), dir, text, colour);
    sendLCDDataCommand(rack, socket, dir);
}

void V2424ProtocolHandler::sendLCDDataCommand(const std::shared_ptr<V2424Rack>& rack, std::uint8_t socket,
                                              IODirection dir)
{
    const std::vector<std::uint8_t> payload = getLCDData(rack, socket, dir == IODirection::Input);
    if (!payload.empty())
        sendRackMessage(V2424Message(V2424CommandId::LcdText, payload.data(), payload.size(), rack->getAssignedId()));
}

void V2424ProtocolHandler::setLCDBrightness(std::uint8_t id, std::uint8_t value)
{
    const auto rack = m_racks.getRack(id);
    if (!rack || rack->isUpdating())
        return;
    rack->setLCDBrightness(value);
    // Brightness and contrast travel in one message, so changing either sends both stored values.
    sendLCDBrightnessCommand(id);
}

void V2424ProtocolHandler::setLCDContrast(std::uint8_t id, std::uint8_t value)
{
    const auto rack = m_racks.getRack(id);
    if (!rack || rack->isUpdating())
        return;
    rack->setLCDContrast(value);
    sendLCDBrightnessCommand(id);
}

void V2424ProtocolHandler::sendLCDBrightnessCommand(std::uint8_t id)
{
    const auto rack = m_racks.getRack(id);
    if (rack)
        sendRackMessage(V2424Message(V2424CommandId::LcdBrightness, {rack->getLCDBrightness(), rack->getLCDContrast()},
                                     rack->getAssignedId()));
}

// --- Rack update -------------------------------------------------------------------

void V2424ProtocolHandler::sendEnterUpdateCommand(std::uint8_t id)
{
    sendRackMessage(V2424Message(V2424CommandId::EnterUpdate, {0}, id));
}

void V2424ProtocolHandler::sendUpdateDataCommand(std::uint8_t id, bool final, std::uint32_t address,
                                                 const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> packet(UpdatePacketSize, 0);
    // The final packet is a 1 followed by twenty zeros; address and data are ignored.
    if (final) {
        packet[0] = 1;
    } else {
        packet[1] = UpdateDataMarker;
        // The address goes high byte first in 24 bits: 0x012345 becomes 01 23 45. Bits above the
        // 24th are lost.
        packet[2] = static_cast<std::uint8_t>(address >> 16);
        packet[3] = static_cast<std::uint8_t>(address >> 8);
        packet[4] = static_cast<std::uint8_t>(address);
        // At most 16 bytes are copied. A shorter block, or null data, leaves the rest at zero, so
        // the packet keeps its fixed size.
        for (std::size_t i = 0; data && i < size && i < UpdateImageBytes; ++i)
            packet[5 + i] = data[i];
    }
    sendRackMessage(V2424Message(V2424CommandId::UpdateData, packet.data(), packet.size(), id));
}

void V2424ProtocolHandler::handleRackUpdateProcess()
{
    // Timed-out racks are collected and closed after the loop, because endRackUpdate removes racks
    // and notifies the card.
    std::vector<std::uint8_t> timedOut;
    const auto racks = m_racks.getAllRacks();
    for (const auto& rack : racks) {
        const std::uint8_t id = rack->getAssignedId();
        // The update handler is given this object so that it can send its commands through it, and
        // it is called for each rack, updating or not.
        m_updateHandler->handleUpdate(*this, id);
        if (m_updateHandler->rackPresenceToConfirm(id))
            m_racks.confirmRackPresence(id, true);
        if (m_updateHandler->hasTimedOutWaitingForCompletion(id))
            timedOut.push_back(id);
    }
    for (std::uint8_t id : timedOut)
        endRackUpdate(id);
}

} // namespace Quorvel::EXO
