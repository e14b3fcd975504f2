/*
 * Keeps one record per input socket and reconciles it between the console and the card. The
 * setters write the record and mark the socket pending; processCommands later builds a
 * SetInputSocket message from whatever the record then holds. In the other direction
 * parseDanteMessage checks a frame, and parseInputSocket hands it to one of two rule sets, which
 * decide whether the card's values replace the record, are ignored or are answered with the
 * console's. Both directions meet in m_sockets and m_pending, so a change to one affects the
 * other.
 */
#include "exo/cards/Dante6496ProtocolHandler.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/cards/Dante6496Message.h"
#include "exo/cards/ExoDante6496Card.h"
#include "exo/cards/IExoDante6496CardListener.h"

#include <cmath>
#include <utility>

namespace Quorvel::EXO {

namespace {
// Both offsets count from the start of the whole message, not from the payload.
constexpr std::size_t SocketOffset = 10;
constexpr std::size_t TypeOffset = 11;
constexpr std::uint8_t ChangeFlag = 0x80;
constexpr std::uint8_t TypeMask = 0x7F;
constexpr std::uint16_t SocketPayloadSize = 4;
constexpr std::uint16_t VersionPayloadSize = 4;
constexpr std::uint8_t PhantomBit = 0x02;
constexpr std::uint8_t PadBit = 0x01;
constexpr std::size_t CommandsPerRound = 8;
constexpr float ZeroDecibelWord = 32768.0f;
constexpr float StepsPerDecibel = 256.0f;
constexpr double WordRange = 65536.0;
} // namespace

Dante6496ProtocolHandler::Dante6496ProtocolHandler(ExoDante6496Card* card, std::shared_ptr<ExoSlotLogger> logger,
                                                   std::shared_ptr<IExoDante6496CardListener> listener)
    : m_card(card)
    , m_logger(std::move(logger))
    , m_listener(std::move(listener))
{
}

ExoLogWriter Dante6496ProtocolHandler::log(LogLevel level) const
{
    return ExoLogWriter(m_logger ? m_logger->logger() : nullptr, level, m_logger ? m_logger->slot() : 0);
}

// Types not listed here, NoControls (47) among them, carry no values: their payloads are skipped
// and reportSocket says nothing about them.
Dante6496ProtocolHandler::Kind Dante6496ProtocolHandler::kindOf(SocketType type)
{
    switch (static_cast<std::uint32_t>(type)) {
    case 2:
    case 50:
    case 80:
    case 84:
        return Kind::Preamplifier;
    case 4:
    case 7:
    case 43:
    case 82:
        return Kind::Digital;
    default:
        return Kind::None;
    }
}

// The inverse of setGainAsFloat: word 0x8A00 is 35328, less 32768 leaves 2560, and 2560 / 256 is
// 10 dB. The range runs from -128 dB at word 0 to just under 128 dB at word 65535.
float Dante6496ProtocolHandler::gainWordToDb(unsigned short gainWord)
{
    return (static_cast<float>(gainWord) - ZeroDecibelWord) / StepsPerDecibel;
}

// --- The console's values ----------------------------------------------------------

void Dante6496ProtocolHandler::setReceiveOnly(bool on)
{
    log(LogLevel::Debug) << "Dante6496::setReceiveOnly() " << on;
    // Selects the rules that parseInputSocket applies to later frames; the setters and
    // processCommands do not look at it.
    m_receiveOnly = on;
}

void Dante6496ProtocolHandler::setAlwaysReportSocketData(bool on)
{
    // Matters where a payload is taken over on a type change or from a host that is not conformed:
    // the record is updated either way, and this decides whether the listener hears of the values.
    m_alwaysReportSocketData = on;
}

void Dante6496ProtocolHandler::setGainAsFloat(unsigned char socket, float gainDb)
{
    // Truncated toward zero and kept to 16 bits; done in double so that no value, not
    // even a NaN or an infinity, converts out of range.
    double word = std::trunc(static_cast<double>(gainDb) * StepsPerDecibel + ZeroDecibelWord);
    // fmod keeps the sign, so a negative remainder is moved up by one range: -129 dB gives -256,
    // which becomes 65280. A NaN or an infinity becomes word 0.
    word = std::isfinite(word) ? std::fmod(word, WordRange) : 0.0;
    if (word < 0)
        word += WordRange;
    setGainAsUWord(socket, static_cast<unsigned short>(word));
}

void Dante6496ProtocolHandler::setGainAsUWord(unsigned char socket, unsigned short gainWord)
{
    log(LogLevel::Debug) << "Dante6496::setGain() channel: " << std::uint8_t(socket) << " gain: " << std::uint16_t(gainWord);
    if (socket >= SocketCount)
        return;
    // The socket is marked even when the word is unchanged. Several calls before the next round
    // end in one command that carries the last values.
    m_sockets[socket].gainWord = gainWord;
    m_pending[socket] = true;
}

void Dante6496ProtocolHandler::setPhantomPower(unsigned char socket, bool on)
{
    if (socket >= SocketCount)
        return;
    m_sockets[socket].phantomPower = on;
    m_pending[socket] = true;
}

void Dante6496ProtocolHandler::setInputPad(unsigned char socket, bool on)
{
    if (socket >= SocketCount)
        return;
    m_sockets[socket].pad = on;
    m_pending[socket] = true;
}

SocketType Dante6496ProtocolHandler::getSocketType(unsigned char socket) const
{
    return socket < SocketCount ? m_sockets[socket].type : NoControls;
}

// For a digital socket the low byte of this word is its SRC bypass flag, not a gain.
unsigned short Dante6496ProtocolHandler::getGain(unsigned char socket) const
{
    return socket < SocketCount ? m_sockets[socket].gainWord : 0;
}

bool Dante6496ProtocolHandler::getPhantomPower(unsigned char socket) const
{
    return socket < SocketCount && m_sockets[socket].phantomPower;
}

bool Dante6496ProtocolHandler::getInputPad(unsigned char socket) const
{
    return socket < SocketCount && m_sockets[socket].pad;
}

// Answers from the stored records; nothing is asked of the card.
void Dante6496ProtocolHandler::requestSocketParameters()
{
    log(LogLevel::Debug) << "Dante6496::requestSocketParameters()";
    for (std::size_t socket = 0; socket < SocketCount; ++socket)
        reportSocket(static_cast<unsigned char>(socket));
}

void Dante6496ProtocolHandler::requestSocketParameters(unsigned char socket)
{
    log(LogLevel::Debug) << "Dante6496::requestSocketParameters()";
    if (socket < SocketCount)
        reportSocket(socket);
}

// Reports the values whether or not they changed, unlike the parse methods. A listener can catch
// up this way on values that were stored without a report.
void Dante6496ProtocolHandler::reportSocket(unsigned char socket)
{
    if (!m_listener)
        return;
    const SocketRecord& record = m_sockets[socket];
    switch (kindOf(record.type)) {
    case Kind::Preamplifier:
        m_listener->socketGainAsUWordChanged(socket, record.gainWord);
        m_listener->socketGainChanged(socket, gainWordToDb(record.gainWord));
        m_listener->socketInputPadChanged(socket, record.pad);
        m_listener->socketPhantomPowerChanged(socket, record.phantomPower);
        break;
    case Kind::Digital:
        m_listener->socketSRCBypassChanged(socket, record.srcBypass());
        break;
    case Kind::None:
        break;
    }
}

// --- Sending -----------------------------------------------------------------------

void Dante6496ProtocolHandler::processCommands()
{
    // Each round scans from socket 0, so low numbers go first: with sockets 0 to 9 pending, one
    // round sends 0 to 7 and the next sends 8 and 9, if nothing new is marked in between.
    std::size_t sent = 0;
    for (std::size_t socket = 0; socket < SocketCount && sent < CommandsPerRound; ++socket) {
        if (!m_pending[socket])
            continue;
        m_pending[socket] = false;
        sendSetInputSocket(static_cast<unsigned char>(socket));
        ++sent;
    }
}

void Dante6496ProtocolHandler::sendSetInputSocket(unsigned char socket)
{
    const SocketRecord& record = m_sockets[socket];
    Dante6496Message message(Dante6496CommandId::SetInputSocket, SocketPayloadSize, m_logger);
    std::uint8_t* bytes = message.allData();
    bytes[SocketOffset] = socket;
    // The change flag in bit 7 stays clear in outgoing messages.
    bytes[TypeOffset] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(record.type) & TypeMask);
    std::uint8_t* payload = message.dantePayload();
    // Low byte first, unlike the length field in the header: 10 dB, word 0x8A00, goes out as 00
    // 8A. For a digital socket this first byte is the SRC bypass flag, which parseDigital reads
    // from the same place.
    payload[0] = static_cast<std::uint8_t>(record.gainWord);
    payload[1] = static_cast<std::uint8_t>(record.gainWord >> 8);
    payload[2] = static_cast<std::uint8_t>((record.phantomPower ? PhantomBit : 0) | (record.pad ? PadBit : 0));
    payload[3] = 0;
    if (m_card)
        m_card->sendMessageToCard(ExoMessage(static_cast<ExoMessageType>(ExoDante6496Card::DanteMessageType), 0,
                                             message.constAllData(), message.dataSize()));
}

void Dante6496ProtocolHandler::onRequestCardStatus()
{
    if (!m_listener)
        return;
    // Types go out for all 64 sockets, those without controls included; gains and switches are
    // left to requestSocketParameters.
    for (std::size_t socket = 0; socket < SocketCount; ++socket)
        m_listener->inputSocketTypeChanged(static_cast<unsigned char>(socket), m_sockets[socket].type);
    m_listener->spidVersionChanged(m_spidVersion);
}

// --- Receiving ---------------------------------------------------------------------

void Dante6496ProtocolHandler::parseDanteMessage(const ExoMessage& frame)
{
    const Dante6496Message message(frame, m_logger);
    if (!message.valid())
        return;
    // SetInputSocket is the command this side sends, so receiving one is only logged. A command
    // byte that matches no case is dropped without a log line.
    switch (static_cast<Dante6496CommandId>(message.commandId())) {
    case Dante6496CommandId::SetInputSocket:
        log(LogLevel::Error) << "Set Input Socket Rx'd";
        break;
    case Dante6496CommandId::InputSocket:
        parseInputSocket(message);
        break;
    case Dante6496CommandId::SpidVersion:
        parseSpidVersion(message);
        break;
    }
}

void Dante6496ProtocolHandler::parseSpidVersion(const Dante6496Message& message)
{
    if (message.danteDataSize() != VersionPayloadSize) {
        log(LogLevel::Error) << "Invalid version message received";
        return;
    }
    const std::uint8_t* payload = message.constDantePayload();
    // Payload bytes 1 and 4 give "UF V1.4"; the other two bytes are not used.
    m_spidVersion = "UF V" + std::to_string(payload[0]) + "." + std::to_string(payload[1]);
    if (m_listener)
        m_listener->spidVersionChanged(m_spidVersion);
}

void Dante6496ProtocolHandler::parseInputSocket(const Dante6496Message& message)
{
    if (message.protocolVersion() != Dante6496Message::ProtocolVersion) {
        log(LogLevel::Error) << "Invalid channel protocol version: " << message.protocolVersion();
        if (m_listener)
            m_listener->invalidProtocolVersionDetected(message.protocolVersion());
        return;
    }
    // The message's own check has matched the length field to the frame size, so passing this test
    // also proves that payload bytes 0 to 3 exist.
    if (message.danteDataSize() != SocketPayloadSize) {
        log(LogLevel::Error) << "Invalid mic pre message received";
        return;
    }
    const std::uint8_t* bytes = message.constAllData();
    const unsigned char socket = bytes[SocketOffset];
    // Only 64 sockets are kept.
    if (socket >= SocketCount)
        return;
    // A type byte of 0x82 means type 2 with the change flag set.
    const bool changeFlag = (bytes[TypeOffset] & ChangeFlag) != 0;
    const auto reported = static_cast<SocketType>(bytes[TypeOffset] & TypeMask);
    // A type whose controls the listener does not support is handled as NoControls, so its payload
    // is not read. Without a listener this applies to every type.
    const SocketType type =
        m_listener && m_listener->socketTypeInputControlsSupported(reported) ? reported : NoControls;
    if (m_receiveOnly)
        applyReceiveOnlyRules(socket, changeFlag, type, message.constDantePayload());
    else
        applyFullControlRules(socket, changeFlag, type, message.constDantePayload());
}

bool Dante6496ProtocolHandler::hostIsConformed(unsigned char socket, SocketType type) const
{
    return m_listener && m_listener->hostIsConformedToSocketType(socket, type);
}

void Dante6496ProtocolHandler::applyFullControlRules(unsigned char socket, bool changeFlag, SocketType type,
                                                     const std::uint8_t* payload)
{
    SocketRecord& record = m_sockets[socket];
    // The payload belongs to the new type and replaces the old values. The type is stored first,
    // so a listener that calls getSocketType from a callback gets the new one.
    if (changeFlag && type != record.type) {
        record.type = type;
        parsePayload(socket, type, payload, m_alwaysReportSocketData);
        log(LogLevel::Debug) << "Informing socket type for channel: " << std::uint8_t(socket)
                             << " type: " << static_cast<unsigned>(type);
        if (m_listener)
            m_listener->inputSocketTypeChanged(socket, type);
        return;
    }
    // The change flag with an already known type: a conformed host gets its own values sent back
    // to the card, otherwise the card's values are taken over.
    if (changeFlag) {
        if (type == NoControls)
            return;
        if (hostIsConformed(socket, type)) {
            // The console owns the values: they go back to the card in the next round.
            log(LogLevel::Debug) << "Returning preamp message for channel: " << std::uint8_t(socket);
            m_pending[socket] = true;
        } else {
            parsePayload(socket, record.type, payload, m_alwaysReportSocketData);
        }
        return;
    }
    // A pending socket holds console values that have not gone out yet. Taking the card's values
    // here would overwrite them, and the next round would send the card its own old values.
    if (m_pending[socket] || type != record.type)
        return;
    if (hostIsConformed(socket, type))
        parsePayload(socket, record.type, payload, true);
}

void Dante6496ProtocolHandler::applyReceiveOnlyRules(unsigned char socket, bool changeFlag, SocketType type,
                                                     const std::uint8_t* payload)
{
    SocketRecord& record = m_sockets[socket];
    if (changeFlag && type != record.type) {
        record.type = type;
        parsePayload(socket, type, payload, m_alwaysReportSocketData);
        if (m_listener)
            m_listener->inputSocketTypeChanged(socket, type);
        // Drops a command queued before the type changed; the full control rules leave the mark
        // standing.
        m_pending[socket] = false;
        return;
    }
    // The change flag no longer matters here: with an unchanged type the card's values are taken
    // over and reported, where full control would answer a flagged frame from a conformed host
    // with the console's values.
    if (!m_pending[socket] && record.type == type && hostIsConformed(socket, type))
        parsePayload(socket, record.type, payload, true);
}

void Dante6496ProtocolHandler::parsePayload(unsigned char socket, SocketType type, const std::uint8_t* payload,
                                            bool report)
{
    switch (kindOf(type)) {
    case Kind::Preamplifier:
        parsePreamplifier(socket, payload, report);
        break;
    case Kind::Digital:
        parseDigital(socket, payload, report);
        break;
    case Kind::None:
        break;
    }
}

void Dante6496ProtocolHandler::parsePreamplifier(unsigned char socket, const std::uint8_t* payload, bool report)
{
    // Payload 00 8A 02 00 reads as word 35328 (10 dB), phantom power on and pad off.
    const auto word = static_cast<std::uint16_t>(payload[0] | payload[1] << 8);
    const bool phantom = (payload[2] & PhantomBit) != 0;
    const bool pad = (payload[2] & PadBit) != 0;
    log(LogLevel::Debug) << "Mic pre message received. Channel: " << std::uint8_t(socket) << " Gain: " << word
                         << " Phantom: " << phantom << " Pad: " << pad;
    SocketRecord& record = m_sockets[socket];
    const bool tell = report && m_listener;
    // Each value is compared on its own, so the listener hears only of real changes. The record is
    // written even when nothing is reported, and before the callback, so a getter called from
    // there returns the new value.
    if (word != record.gainWord) {
        record.gainWord = word;
        if (tell) {
            m_listener->socketGainAsUWordChanged(socket, word);
            m_listener->socketGainChanged(socket, gainWordToDb(word));
        }
    }
    if (phantom != record.phantomPower) {
        record.phantomPower = phantom;
        if (tell)
            m_listener->socketPhantomPowerChanged(socket, phantom);
    }
    if (pad != record.pad) {
        record.pad = pad;
        if (tell)
            m_listener->socketInputPadChanged(socket, pad);
    }
}

void Dante6496ProtocolHandler::parseDigital(unsigned char socket, const std::uint8_t* payload, bool report)
{
    const bool bypass = payload[0] != 0;
    log(LogLevel::Debug) << "Digital input message received. Channel: " << std::uint8_t(socket)
                         << " SRC Bypass: " << bypass;
    SocketRecord& record = m_sockets[socket];
    // Compared as flags, since any nonzero byte means on: a 5 after a 1 is no change. Storing a
    // change touches only the low byte of the gain word.
    if (bypass == record.srcBypass())
        return;
    record.setSrcBypass(bypass);
    if (report && m_listener)
        m_listener->socketSRCBypassChanged(socket, bypass);
}

} // namespace Quorvel::EXO
