/*
 * Turns a per-input switch into AutoSrc messages and received AutoSrc messages into listener
 * calls. Setting a value only queues it, so the listener hears of a change when a message arrives.
 */
#include "exo/cards/ExoAesCard.h"

namespace Quorvel::EXO {

ExoAesCard::ExoAesCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoAesCardListener>& listener,
                       const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                       const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(ExoCardType::Aes, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
{
}

void ExoAesCard::setInputSrc(std::uint8_t input, bool on)
{
    queueMessage(ExoMessage(ExoMessageType::AutoSrc, input, {std::uint8_t(on ? 1 : 0)}));
}

bool ExoAesCard::processCardMessage(const ExoMessage& message)
{
    // False makes the base log the message as unhandled.
    if (message.type() != ExoMessageType::AutoSrc)
        return false;
    // Without a listener the message still counts as handled.
    if (listener())
        listener()->inputSocketSrcChanged(message.deviceId(), message.dataByte(0) != 0);
    return true;
}

} // namespace Quorvel::EXO
