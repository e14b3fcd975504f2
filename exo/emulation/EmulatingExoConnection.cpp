/*
 * Stands in for a real slot connection by passing written bytes to an emulated card and queueing
 * its answers for reading. write collects bytes in m_writeBuffer and has them parsed; the parser
 * calls back into handleMessage, which hands each message to the card. The card replies through
 * sendMessage, which appends to m_readBuffer, and read drains that buffer. connectExoCard has to
 * put a card in first, as bytes written to an empty slot are dropped.
 */
#include "exo/emulation/EmulatingExoConnection.h"

#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoMessageParser.h"
#include "exo/IExoLogger.h"
#include "exo/emulation/ExoCardBase.h"
#include "exo/emulation/GenericExoCard.h"
#include "exo/emulation/MadiExoCard.h"
#include "exo/emulation/RazidExoCard.h"
#include "exo/updaters/TivaUpdateMessage.h"

#include <algorithm>
#include <utility>

namespace Quorvel::EXO::Emulation {

namespace {
// The first byte of the boot loader's auto-baud pattern.
constexpr std::uint8_t AutoBaudByte = static_cast<std::uint8_t>(TivaUpdateMessageType::AutoBaud);
}

EmulatingExoConnection::EmulatingExoConnection(std::uint8_t slot, HostEngineType hostEngineType,
                                               std::shared_ptr<IExoLogger> logger)
    : m_slot(slot)
    , m_hostEngineType(hostEngineType)
    , m_logger(std::move(logger))
{
}

EmulatingExoConnection::~EmulatingExoConnection() = default;

void EmulatingExoConnection::clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_readBuffer.clear();
}

std::uint8_t EmulatingExoConnection::slot() const
{
    return m_slot;
}

unsigned long EmulatingExoConnection::readCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return static_cast<unsigned long>(m_readBuffer.size());
}

unsigned long EmulatingExoConnection::read(char* buffer, unsigned long capacity)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // With no room at all "one less than the room" would wrap around.
    if (m_readBuffer.empty() || capacity == 0)
        return 0;
    // With 10 bytes waiting and room for 4, this hands out 3 and leaves 7 for the next read.
    const unsigned long count =
        m_readBuffer.size() <= capacity ? static_cast<unsigned long>(m_readBuffer.size()) : capacity - 1;
    std::copy_n(m_readBuffer.begin(), count, buffer);
    m_readBuffer.erase(m_readBuffer.begin(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

unsigned long EmulatingExoConnection::write(const char* data, unsigned long count)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // An empty slot reports the bytes as written but keeps none of them and sends no ClearToSend.
    if (!m_card)
        return count;
    m_writeBuffer.insert(m_writeBuffer.end(), data, data + count);

    // A card starting up waits for the boot loader's auto-baud and answers it as
    // running firmware; whatever this first write brought is used up by it.
    if (m_card->inBootLoader()) {
        // Bytes ahead of the auto-baud byte are dropped. If it is not found, that is the whole
        // buffer, and no answer is queued.
        const auto autoBaud = std::find(m_writeBuffer.begin(), m_writeBuffer.end(), AutoBaudByte);
        m_writeBuffer.erase(m_writeBuffer.begin(), autoBaud);
        if (!m_writeBuffer.empty()) {
            const std::string answer = TivaUpdateMessage(TivaUpdateMessageType::NotBootLoader).serialize();
            m_readBuffer.insert(m_readBuffer.end(), answer.begin(), answer.end());
            m_writeBuffer.clear();
        }
        // The start-up phase ends after this one write, whether or not the auto-baud byte was in
        // it.
        m_card->endBootLoader();
    }

    ExoMessageParser::parse(m_writeBuffer, this);
    // Queued after parsing, so the host reads the answers the card gave during this write before
    // the ClearToSend.
    sendMessage(ExoMessage(ExoMessageType::ClearToSend, 0, {}));
    return count;
}

void EmulatingExoConnection::sendMessage(const ExoMessage& message)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::string frame = message.serialize();
    m_readBuffer.insert(m_readBuffer.end(), frame.begin(), frame.end());
}

// Reached from the parser inside write, with the lock already held. write returns early without a
// card, so the log line below covers calls from elsewhere.
void EmulatingExoConnection::handleMessage(const ExoMessage& message)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_card) {
        m_card->handleMessage(message);
        return;
    }
    ExoLogWriter(m_logger, LogLevel::Info, m_slot)
        << "Emulating EXO connection received message but no card to handle it: "
        << static_cast<std::uint8_t>(message.type());
}

// Takes no lock, as it uses just the slot and the logger, which are set at construction.
void EmulatingExoConnection::handleInvalidData(const std::vector<std::uint8_t>& bytes)
{
    ExoLogWriter(m_logger, LogLevel::Info, m_slot) << "Emulating EXO connection received bad data: " << bytes;
}

void EmulatingExoConnection::connectExoCard(ExoCardType type)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const ExoCardType present = m_card ? m_card->type() : ExoCardType::None;
    // Choosing the type already present keeps the card, its state and both buffers as they are.
    if (type == present)
        return;

    ExoLogWriter line(m_logger, LogLevel::Info, m_slot);
    switch (type) {
    case ExoCardType::Madi:
    case ExoCardType::MadiCat5:
        line << "Emulating EXO card changed to MADI.";
        // Both MADI types share one card class and differ in the type passed to it.
        m_card = std::make_shared<MadiExoCard>(m_slot, m_hostEngineType, this, type, m_logger);
        break;
    case ExoCardType::Razid:
        line << "Emulating EXO card changed to RAZID.";
        m_card = std::make_shared<RazidExoCard>(m_slot, this, m_logger);
        break;
    case ExoCardType::None:
        line << "Emulating EXO card changed to None.";
        m_card.reset();
        break;
    // Every type without a case of its own becomes a generic card that is told its type.
    default:
        line << "Emulating EXO card changed to GENERIC.";
        m_card = std::make_shared<GenericExoCard>(m_slot, this, type, m_logger);
        break;
    }
    // Cleared once the new card is in place, so neither answers from the old card nor bytes meant
    // for it carry over to the new one.
    m_readBuffer.clear();
    m_writeBuffer.clear();
}

void EmulatingExoConnection::connectExoRack(MadiRack rack)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The cast gives null for an empty slot as well as for another kind of card, so the call is
    // then ignored.
    if (auto madi = std::dynamic_pointer_cast<MadiExoCard>(m_card))
        madi->connectExoRack(rack);
}

void EmulatingExoConnection::connectExoRackCard(MadiRackCard card, std::uint8_t index)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (auto madi = std::dynamic_pointer_cast<MadiExoCard>(m_card))
        madi->connectExoRackCard(card, index);
}

} // namespace Quorvel::EXO::Emulation
