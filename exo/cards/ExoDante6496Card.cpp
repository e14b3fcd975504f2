/*
 * Turns calls on the card into calls on the protocol handler and feeds it what the card sends.
 * Outgoing frames reach the queue through sendMessageToCard, while incoming ones reach the handler
 * through processCardMessage. The getters read the handler's state, as this class keeps no socket
 * values of its own. Only the gain in dB is checked here before it is passed on.
 */
#include "exo/cards/ExoDante6496Card.h"

#include "exo/cards/AutoSrcMessageHandler.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::EXO {

namespace {
constexpr SocketType PreamplifierWithLowGain = SocketType(2);
constexpr float LowGainMinimum = -20.0f;
constexpr float GainMinimum = 5.0f;
constexpr float GainMaximum = 60.0f;
} // namespace

// The base is built before m_handler, so logger() and listener() already work in the initialiser.
// The this-> is needed there because the parameter listener hides the accessor.
ExoDante6496Card::ExoDante6496Card(unsigned char version, std::string fpgaVersion,
                                   const std::shared_ptr<IExoDante6496CardListener>& listener,
                                   const std::shared_ptr<IExoSettings>& settings,
                                   const std::shared_ptr<IExoMessageQueue>& queue,
                                   const std::shared_ptr<ExoSlotLogger>& slotLogger, unsigned char slot)
    : ExoCardBase(ExoCardType::Dante6496, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot,
                  {std::make_shared<AutoSrcMessageHandler<IExoDante6496CardListener>>()})
    , m_handler(std::make_unique<Dante6496ProtocolHandler>(this, logger(), this->listener()))
{
}

void ExoDante6496Card::setReceiveOnly(bool on)
{
    m_handler->setReceiveOnly(on);
}

void ExoDante6496Card::setAlwaysReportSocketData(bool on)
{
    m_handler->setAlwaysReportSocketData(on);
}

void ExoDante6496Card::requestSocketParameters()
{
    m_handler->requestSocketParameters();
}

void ExoDante6496Card::requestSocketParameters(unsigned char socket)
{
    m_handler->requestSocketParameters(socket);
}

// The word is passed on as it is; the dB limits of setSocketGain are not applied.
void ExoDante6496Card::setSocketGainAsUword(unsigned char socket, unsigned short gainWord)
{
    m_handler->setGainAsUWord(socket, gainWord);
}

void ExoDante6496Card::setSocketGain(unsigned char socket, float gainDb)
{
    // A type 2 socket asked for -30 dB gets -20 dB, another type asked for 0 dB gets 5 dB, and 75
    // dB becomes 60 dB for both.
    const float minimum = m_handler->getSocketType(socket) == PreamplifierWithLowGain ? LowGainMinimum : GainMinimum;
    // A NaN would pass the clamp and has no gain word.
    const float clamped = std::isnan(gainDb) ? minimum : std::clamp(gainDb, minimum, GainMaximum);
    m_handler->setGainAsFloat(socket, clamped);
}

void ExoDante6496Card::setSocketPhantomPower(unsigned char socket, bool on)
{
    m_handler->setPhantomPower(socket, on);
}

void ExoDante6496Card::setSocketInputPad(unsigned char socket, bool on)
{
    m_handler->setInputPad(socket, on);
}

unsigned short ExoDante6496Card::getGain(unsigned char socket) const
{
    return m_handler->getGain(socket);
}

bool ExoDante6496Card::getPhantomPower(unsigned char socket) const
{
    return m_handler->getPhantomPower(socket);
}

bool ExoDante6496Card::getInputPad(unsigned char socket) const
{
    return m_handler->getInputPad(socket);
}

void ExoDante6496Card::sendMessageToCard(const ExoMessage& message)
{
    queueMessage(message);
}

void ExoDante6496Card::processEvents()
{
    // Taken before the round, so the interval runs from start to start: after a round begun at 0
    // ms, a call at 20 ms returns and one at 21 ms runs the next.
    const auto now = ExoClock::now();
    if (now - m_lastCommandRound < CommandInterval)
        return;
    m_handler->processCommands();
    m_lastCommandRound = now;
}

bool ExoDante6496Card::processCardMessage(const ExoMessage& message)
{
    // True means that the type matched; it says nothing about what the handler made of the frame.
    if (static_cast<std::uint8_t>(message.type()) != DanteMessageType)
        return false;
    m_handler->parseDanteMessage(message);
    return true;
}

void ExoDante6496Card::onRequestCardStatus()
{
    m_handler->onRequestCardStatus();
}

} // namespace Quorvel::EXO
