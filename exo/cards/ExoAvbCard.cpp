/*
 * Sends module settings by placing the enum value where other cards put a channel, and reads
 * sample rate and Ethernet mode back from the same place for the listener. The handler given to
 * the base runs before `processCardMessage`, so a message it accepts does not arrive here.
 */
#include "exo/cards/ExoAvbCard.h"

#include "exo/cards/AutoSrcMessageHandler.h"

namespace Quorvel::EXO {

namespace {

enum AvbMessage : std::uint8_t
{
    Loopback = 79,
    RebootModule = 80,
    ModuleSampleRate = 81,
    EthernetMode = 82,
};

ExoMessage codeFrame(AvbMessage type, std::uint8_t code)
{
    // Null data with size 0 makes an empty payload, so the code has to be read with `deviceId()`
    // and not `dataByte(0)`.
    return ExoMessage(static_cast<ExoMessageType>(type), code, nullptr, 0);
}

} // namespace

// A new handler object is made for each card, and the base keeps it in its handler list.
ExoAvbCard::ExoAvbCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoAvbCardListener>& listener,
                       const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                       const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(ExoCardType::Avb, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot,
                  {std::make_shared<AutoSrcMessageHandler<IExoAvbCardListener>>()})
{
}

void ExoAvbCard::setLoopbackMode(LoopbackMode mode)
{
    queueMessage(codeFrame(Loopback, static_cast<std::uint8_t>(mode)));
}

void ExoAvbCard::rebootAvbModule(AvbRebootModuleType type)
{
    queueMessage(codeFrame(RebootModule, static_cast<std::uint8_t>(type)));
}

void ExoAvbCard::setAvbModuleSampleRate(AvbModuleSampleRate rate)
{
    queueMessage(codeFrame(ModuleSampleRate, static_cast<std::uint8_t>(rate)));
}

void ExoAvbCard::setAvbEthernetMode(AvbEthernetMode mode)
{
    queueMessage(codeFrame(EthernetMode, static_cast<std::uint8_t>(mode)));
}

// Loopback and RebootModule are only sent: if one is received, this returns false and the base
// logs a warning.
bool ExoAvbCard::processCardMessage(const ExoMessage& message)
{
    switch (static_cast<std::uint8_t>(message.type())) {
    case ModuleSampleRate:
        if (listener())
            listener()->avbModuleSampleRateChanged(static_cast<AvbModuleSampleRate>(message.deviceId()));
        return true;
    case EthernetMode:
        if (listener())
            listener()->avbEthernetModeChanged(static_cast<AvbEthernetMode>(message.deviceId()));
        return true;
    default:
        return false;
    }
}

} // namespace Quorvel::EXO
