/*
 * Connects the console side of an Optocore card with its module. Id, fibre speed and read requests
 * go through the protocol handler, while channel counts and the version request are queued
 * directly. Incoming messages enter at processCardMessage, which sorts them by type to the
 * protocol handler, the updater, the chat listeners or the card's own state. The handler is built
 * with this card as its counterpart, and the receive methods pass module values on to the
 * listener. processEvents has to be called regularly to keep the set-up poll going.
 */
#include "exo/cards/ExoOptocoreCard.h"

#include "exo/cards/IChatListener.h"
#include "exo/cards/IPilotraMessageParser.h"
#include "exo/cards/OptocoreProtocolHandler.h"
#include "exo/cards/PilotraMessage.h"
#include "exo/updaters/OptocoreUpdater.h"

#include <algorithm>

namespace Quorvel::EXO {

namespace {

// An unscoped enum, so its values serve directly as case labels beside the casts of ExoMessageType
// in processCardMessage.
enum OptocoreCardMessage : std::uint8_t
{
    ModuleVersion = 47,
    ModuleUpdate = 49,
    ChannelCounts = 58,
};

constexpr unsigned char PortCount = 2;
constexpr unsigned ChannelStep = 8;
constexpr unsigned MaximumChannels = 64;
constexpr unsigned char LowestId = 1;
constexpr unsigned char HighestId = 24;

// Rounds up to a multiple of eight and caps at 64: 0 stays 0, 9 becomes (9 + 7) / 8 * 8 = 16, and
// 255 becomes 256, then 64. The sum is computed in unsigned, so it cannot wrap at 255, and the cap
// comes before the narrowing cast, which would turn 256 into 0.
std::uint8_t channelCount(unsigned char count)
{
    const unsigned rounded = (count + ChannelStep - 1) / ChannelStep * ChannelStep;
    return static_cast<std::uint8_t>(std::min(rounded, MaximumChannels));
}

} // namespace

// The handler and the updater receive a plain pointer to this card, which gives them no ownership
// of it.
ExoOptocoreCard::ExoOptocoreCard(unsigned char version, std::string fpgaVersion,
                                 const std::shared_ptr<IExoOptocoreCardListener>& listener,
                                 const std::shared_ptr<IExoSlotListener>& slotListener,
                                 const std::shared_ptr<IExoSettings>& settings,
                                 const std::shared_ptr<IExoMessageQueue>& queue,
                                 const std::shared_ptr<ExoSlotLogger>& slotLogger,
                                 std::shared_ptr<IPilotraMessageParser> parser, unsigned char slot)
    : ExoCardBase(ExoCardType::Optocore, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
    , m_parser(std::move(parser))
    , m_handler(std::make_unique<OptocoreProtocolHandler>(this))
    , m_updater(std::make_shared<OptocoreUpdater>(settings, this, slotListener, slotLogger, slot))
{
}

// Defined here because destroying the unique_ptr needs the complete OptocoreProtocolHandler, which
// the header only declares.
ExoOptocoreCard::~ExoOptocoreCard() = default;

void ExoOptocoreCard::requestOptocoreVersion()
{
    queueMessage(ExoMessage(static_cast<ExoMessageType>(ModuleVersion), 0, {0}));
}

void ExoOptocoreCard::setOptocoreId(OptocoreId id)
{
    m_handler->sendOptocoreId(static_cast<unsigned char>(id));
}

void ExoOptocoreCard::setOptocoreFibreSpeed(OptocoreFibreSpeed speed)
{
    m_handler->sendOptocoreFibreSpeed(speed);
}

void ExoOptocoreCard::setOptocoreInputs(unsigned char port, unsigned char count)
{
    // An unknown port is ignored before anything is stored or sent, which also keeps the array
    // index in range.
    if (port >= PortCount)
        return;
    m_inputs[port] = channelCount(count);
    sendChannelCounts(port);
}

void ExoOptocoreCard::setOptocoreOutputs(unsigned char port, unsigned char count)
{
    if (port >= PortCount)
        return;
    m_outputs[port] = channelCount(count);
    sendChannelCounts(port);
}

void ExoOptocoreCard::sendChannelCounts(unsigned char port)
{
    // One message carries both counts of a port, so changing the inputs also sends the stored
    // outputs, and the other way round. The setters must therefore store the new count before they
    // call this.
    queueMessage(ExoMessage(static_cast<ExoMessageType>(ChannelCounts), port, {m_inputs[port], m_outputs[port]}));
}

void ExoOptocoreCard::requestOptocoreRead(OptocoreMessageId id)
{
    m_handler->requestOptocoreRead(id);
}

void ExoOptocoreCard::processEvents()
{
    const auto now = ExoClock::now();
    // The elapsed time is cut to whole milliseconds and must exceed the interval, so the next poll
    // is due from 5001 ms on. The set-up read in onRequestCardStatus leaves this timer alone.
    if (std::chrono::duration_cast<std::chrono::milliseconds>(now - m_lastSetupPoll) > SetupPollInterval) {
        m_handler->requestOptocoreRead(OptocoreMessageId::ReadSystemSetup);
        m_lastSetupPoll = now;
    }
}

void ExoOptocoreCard::sendMessageToCard(const ExoMessage& message)
{
    queueMessage(message);
}

void ExoOptocoreCard::receiveOptocoreId(unsigned char id) const
{
    // Ids outside 1 to 24, such as 0 or 25, are dropped without telling the listener.
    if (id >= LowestId && id <= HighestId && listener())
        listener()->optocoreIdChanged(static_cast<OptocoreId>(id));
}

void ExoOptocoreCard::receiveOptocoreFibreSpeed(OptocoreFibreSpeed speed) const
{
    if (listener())
        listener()->optocoreFibreSpeedChanged(speed);
}

void ExoOptocoreCard::receiveOptocoreSampleRate(OptocoreSampleRate rate) const
{
    if (listener())
        listener()->optocoreSampleRateChanged(rate);
}

void ExoOptocoreCard::addListener(const std::shared_ptr<IChatListener>& listener)
{
    // Null pointers and repeated registrations are ignored, so the delivery loop needs no null
    // check and each listener gets a message once.
    if (!listener || std::find(m_chatListeners.begin(), m_chatListeners.end(), listener) != m_chatListeners.end())
        return;
    m_chatListeners.push_back(listener);
}

void ExoOptocoreCard::sendMessage(std::uint8_t deviceId, const PilotraMessage& message)
{
    queueMessage(ExoMessage(ExoMessageType::Pilotra, deviceId, message.serialize()));
}

void ExoOptocoreCard::onRequestCardStatus()
{
    m_handler->requestOptocoreRead(OptocoreMessageId::ReadId);
    m_handler->requestOptocoreRead(OptocoreMessageId::ReadSystemSetup);
    requestOptocoreVersion();
}

bool ExoOptocoreCard::receivePilotra(const ExoMessage& message)
{
    const PilotraMessage pilotra = m_parser ? m_parser->parse(message.data(), message.dataSize()) : PilotraMessage();
    // Only valid messages for signal 0 go further; a false result travels back through
    // processCardMessage as not handled.
    if (!pilotra.valid() || pilotra.signal() != 0)
        return false;
    if (pilotra.header() != PilotraHeader::ChatMessage) {
        log(LogLevel::Debug) << "Pilotra message with type id " << static_cast<unsigned>(pilotra.header())
                             << " wasn't handled as no handling is implemented for it.";
        return false;
    }
    // Iterating over a copy lets a listener call addListener from its callback without
    // invalidating the loop. The newcomer gets its first message with the next delivery.
    const auto listeners = m_chatListeners;
    for (const auto& chatListener : listeners)
        chatListener->messageReceived(message.deviceId(), pilotra);
    return true;
}

bool ExoOptocoreCard::processCardMessage(const ExoMessage& message)
{
    switch (static_cast<std::uint8_t>(message.type())) {
    case static_cast<std::uint8_t>(ExoMessageType::Pilotra):
        return receivePilotra(message);
    case ModuleVersion: {
        std::string version;
        for (std::uint64_t i = 0; i < message.dataSize(); ++i) {
            // Zero bytes are left out wherever they stand, so padding does not end up in the
            // version text.
            if (message.data()[i] != 0)
                version.push_back(static_cast<char>(message.data()[i]));
        }
        // The updater learns the version before the listener does, so a listener that reacts to
        // the change finds the updater already informed.
        m_updater->receiveOptocoreVersion(version);
        if (listener())
            listener()->optocoreVersionChanged(version);
        return true;
    }
    case static_cast<std::uint8_t>(ExoMessageType::Optocore):
        return m_handler->processExoOptocoreMessage(message);
    case ModuleUpdate:
        m_updater->process(message);
        return true;
    case ChannelCounts: {
        const std::uint8_t port = message.deviceId();
        // A report for an unknown port or with fewer than two bytes changes nothing, yet still
        // counts as handled.
        if (port >= PortCount || message.dataSize() < 2)
            return true;
        // Reported counts are stored as they come, without the rounding applied to local settings.
        // Both are stored before the first callback, so a listener that sets one count in response
        // sends the fresh value of the other.
        m_inputs[port] = message.dataByte(0);
        m_outputs[port] = message.dataByte(1);
        if (listener()) {
            listener()->optocoreInputsChanged(port, m_inputs[port]);
            listener()->optocoreOutputsChanged(port, m_outputs[port]);
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace Quorvel::EXO
