/*
 * Turns requests into Optocore messages wrapped in ExoMessage frames, and the module's answers
 * into calls on the owner. Answers to writes are consumed without effect, so the owner learns a
 * value only from a read answer. The last set-up read stays in m_systemSetup, which a fibre speed
 * change edits and sends back whole. The first set-up also starts the signature exchange, which
 * goes on until the module returns the console's byte.
 */
#include "exo/cards/OptocoreProtocolHandler.h"

#include "exo/ExoMessage.h"
#include "exo/cards/IExoOptocoreCardBase.h"
#include "exo/cards/OptocoreMessage.h"

namespace Quorvel::EXO {

namespace {
// Answers to id writes that carry nothing the console uses.
constexpr std::uint8_t WriteIdAnswer = 2;
constexpr std::uint8_t ReadIdAnswer = 130;
constexpr std::uint8_t IdCheckByte1 = 0x55;
constexpr std::uint8_t IdCheckByte2 = 0xAA;
constexpr std::uint8_t FibreSpeedCheckFactor = 63;
constexpr std::size_t MinimumMessageSize = 3;
} // namespace

OptocoreProtocolHandler::OptocoreProtocolHandler(IExoOptocoreCardBase* owner)
    : m_owner(owner)
{
}

void OptocoreProtocolHandler::requestOptocoreRead(OptocoreMessageId id)
{
    sendExoMessage(OptocoreMessage(id, OptocoreRingAddress::Module, {}));
}

void OptocoreProtocolHandler::sendOptocoreId(unsigned char id)
{
    // The module counts ids from 0.
    const auto stored = static_cast<std::uint8_t>(id - 1);
    // The id travels with its complement and two fixed bytes: id 5 is stored as 4 and sent as
    // 0x04, 0xFB, 0x55, 0xAA.
    sendExoMessage(OptocoreMessage(OptocoreMessageId::WriteId, OptocoreRingAddress::Module,
                                   {stored, static_cast<std::uint8_t>(~stored), IdCheckByte1, IdCheckByte2}));
    requestOptocoreRead(OptocoreMessageId::ReadId);
}

void OptocoreProtocolHandler::sendOptocoreFibreSpeed(OptocoreFibreSpeed speed)
{
    // Before the first set-up read there are no bytes to edit, and going on would send a write
    // without data.
    if (m_systemSetup.empty())
        return;
    const auto code = static_cast<std::uint8_t>(speed);
    m_systemSetup.setSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeed, code);
    m_systemSetup.setSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeedCopy, code);
    // The product is cut to 8 bits: code 4 gives 5 * 63 = 315, sent as 59.
    m_systemSetup.setSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeedCheck,
                                     static_cast<std::uint8_t>((code + 1) * FibreSpeedCheckFactor));
    sendOptocoreSystemSetup();
}

void OptocoreProtocolHandler::sendOptocoreSystemSetup()
{
    sendExoMessage(OptocoreMessage(OptocoreMessageId::WriteSystemSetup, OptocoreRingAddress::Module,
                                   m_systemSetup.getSystemSetupBytes()));
}

void OptocoreProtocolHandler::sendOptocoreDeviceSignature(unsigned char signature)
{
    sendExoMessage(OptocoreMessage(OptocoreMessageId::WriteDeviceSignature, OptocoreRingAddress::DeviceSignature,
                                   {signature}));
}

void OptocoreProtocolHandler::sendExoMessage(const OptocoreMessage& message)
{
    if (m_owner)
        m_owner->sendMessageToCard(ExoMessage(ExoMessageType::Optocore, 0, message.serialize()));
}

bool OptocoreProtocolHandler::processExoOptocoreMessage(const ExoMessage& frame)
{
    // A frame too short or too long to hold a module message is no answer at all; read
    // as one it would pass for an id answer the module never sent.
    if (frame.dataSize() < MinimumMessageSize || frame.dataSize() > OptocoreMessage::MaximumSize)
        return true;

    const OptocoreMessage message(frame.data(), static_cast<std::size_t>(frame.dataSize()));
    // Kept as a number for the final return, because 2 and 130 have no enumerator to compare with.
    const auto id = static_cast<std::uint8_t>(message.messageId());
    switch (message.messageId()) {
    case OptocoreMessageId::WriteId:
    case OptocoreMessageId::WriteSystemSetup:
    case OptocoreMessageId::WriteDeviceSignature:
        return true;
    case OptocoreMessageId::ReadId:
        // Undoes the offset applied by sendOptocoreId: a stored 4 is reported as 5.
        if (m_owner)
            m_owner->receiveOptocoreId(static_cast<unsigned char>(message.getDataByte(0) + 1));
        return true;
    case OptocoreMessageId::ReadSystemSetup: {
        // Only a full set-up, 21 bytes as a whole message, replaces the stored one; other sizes
        // are consumed and change nothing.
        if (message.size() != OptocoreSystemSetup::SetupSize)
            return true;
        // The first set-up read since the handler exists starts the signature exchange.
        if (m_systemSetup.empty())
            requestOptocoreRead(OptocoreMessageId::ReadDeviceSignature);
        // Must come after the empty() check: storing first would end the empty state, and the
        // signature would not be requested.
        m_systemSetup.setData(message.data(), message.size());
        if (m_owner) {
            m_owner->receiveOptocoreFibreSpeed(static_cast<OptocoreFibreSpeed>(
                m_systemSetup.getSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeed)));
            m_owner->receiveOptocoreSampleRate(static_cast<OptocoreSampleRate>(
                m_systemSetup.getSystemSetupByte(OptocoreSystemSetupDataBytes::SampleRate)));
        }
        return true;
    }
    case OptocoreMessageId::ReadDeviceSignature:
        if (message.getDataByte(0) == ConsoleDeviceSignature) {
            if (m_owner)
                m_owner->receiveOptocoreDeviceSignature();
        } else {
            // A different byte is overwritten and read again, so the next answer returns to this
            // case and reaches the owner once it holds 0x4B.
            sendOptocoreDeviceSignature(ConsoleDeviceSignature);
            requestOptocoreRead(OptocoreMessageId::ReadDeviceSignature);
        }
        return true;
    }
    // Ids outside the enum end up here; for those other than 2 and 130 the result is false, which
    // leaves the frame to the caller.
    return id == WriteIdAnswer || id == ReadIdAnswer;
}

} // namespace Quorvel::EXO
