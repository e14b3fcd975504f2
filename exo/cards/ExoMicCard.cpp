/*
 * Translates between socket settings and the card's one-byte messages, in both directions. The
 * setters queue a message with the socket as its device id and keep no copy of the value;
 * processCardMessage decodes reports of the same two types and passes them to the listener. The
 * gain scale is shared by both paths, so a change to it must fit both.
 */
#include "exo/cards/ExoMicCard.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::EXO {

namespace {
constexpr std::uint8_t GainMessage = 60;
constexpr std::uint8_t PhantomPowerMessage = 61;
constexpr float MinimumGain = -20.0f;
constexpr float MaximumGain = 60.0f;
// Half-decibel steps from -20 dB: 160 is 60 dB.
constexpr float StepsPerDecibel = 2.0f;
constexpr std::uint8_t HighestGainByte = 160;
} // namespace

ExoMicCard::ExoMicCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoMicCardListener>& listener,
                       const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                       const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(ExoCardType::MicIn, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
{
}

void ExoMicCard::setSocketGain(std::uint8_t socket, float gain)
{
    // A NaN would pass the clamp, and turning it into a byte is undefined.
    const float clamped = std::isnan(gain) ? MinimumGain : std::clamp(gain, MinimumGain, MaximumGain);
    // The clamp keeps the result within 0 to 160, which fits the byte: 12.5 dB gives (12.5 + 20) *
    // 2 = 65.
    const auto byte = static_cast<std::uint8_t>((clamped - MinimumGain) * StepsPerDecibel);
    queueMessage(ExoMessage(static_cast<ExoMessageType>(GainMessage), socket, {byte}));
}

void ExoMicCard::setSocketPhantomPower(std::uint8_t socket, bool on)
{
    queueMessage(ExoMessage(static_cast<ExoMessageType>(PhantomPowerMessage), socket, {std::uint8_t(on ? 1 : 0)}));
}

bool ExoMicCard::processCardMessage(const ExoMessage& message)
{
    const std::uint8_t value = message.dataByte(0);
    switch (static_cast<std::uint8_t>(message.type())) {
    case GainMessage:
        // Reversing the scale turns 65 into 65 / 2 - 20 = 12.5 dB. Bytes above 160 are held at
        // 160, so a reported 255 reads as 60 dB. A report counts as handled even without a
        // listener.
        if (listener())
            listener()->socketGainChanged(message.deviceId(),
                                          std::min(value, HighestGainByte) / StepsPerDecibel + MinimumGain);
        return true;
    case PhantomPowerMessage:
        if (listener())
            listener()->socketPhantomPowerChanged(message.deviceId(), value != 0);
        return true;
    default:
        return false;
    }
}

} // namespace Quorvel::EXO
