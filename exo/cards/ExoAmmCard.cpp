/*
 * Translates automixer settings into one-byte messages, and received messages into listener calls
 * or log lines. The message type selects the setting, the device byte names the channel or group,
 * and the data byte holds the value. The setters keep no copy of what they send; the listener is
 * told from `processCardMessage` alone.
 */
#include "exo/cards/ExoAmmCard.h"

#include <algorithm>

namespace Quorvel::EXO {

namespace {

// Unscoped with a byte base, so the names work as case labels against the raw type byte; the
// setters cast them to ExoMessageType.
enum AmmMessage : std::uint8_t
{
    Weighting = 70,
    GroupAssignment = 71,
    Share = 72,
    Mute = 73,
    Bypass = 74,
    NoiseFloor = 75,
    MixOutput = 76,
    MixLevel = 77,
    Reserved = 78,
};

// Values travel offset by 150: weighting -150 to 10, noise floor -150 to 0.
constexpr int ValueOffset = 150;
constexpr int LowestValue = -150;
constexpr int HighestWeighting = 10;
constexpr int HighestNoiseFloor = 0;

std::uint8_t byteOf(bool on)
{
    return on ? 1 : 0;
}

const char* groupText(std::uint8_t group)
{
    // Any group byte other than 0 reads as B.
    return group == 0 ? "A" : "B";
}

} // namespace

ExoAmmCard::ExoAmmCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoAmmCardListener>& listener,
                       const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                       const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(ExoCardType::Amm, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
{
}

void ExoAmmCard::setChannelWeighting(std::uint8_t channel, int weighting)
{
    // The clamp comes before the offset, so the sum stays within 0 to 160 and fits the byte: 12 is
    // cut to 10 and travels as 160, -20 travels as 130.
    const auto byte = static_cast<std::uint8_t>(std::clamp(weighting, LowestValue, HighestWeighting) + ValueOffset);
    queueMessage(ExoMessage(static_cast<ExoMessageType>(Weighting), channel, {byte}));
}

void ExoAmmCard::setChannelGroupAssignment(std::uint8_t channel, AmmGroupAssign assignment)
{
    queueMessage(ExoMessage(static_cast<ExoMessageType>(GroupAssignment), channel,
                            {static_cast<std::uint8_t>(assignment)}));
}

void ExoAmmCard::setChannelBypass(std::uint8_t channel, bool on)
{
    queueMessage(ExoMessage(static_cast<ExoMessageType>(Bypass), channel, {byteOf(on)}));
}

void ExoAmmCard::setNoiseFloor(AmmGroup group, int floor)
{
    // Here the sum stays within 0 to 150: -60 travels as 90, and 5 is cut to 0 and travels as 150.
    const auto byte = static_cast<std::uint8_t>(std::clamp(floor, LowestValue, HighestNoiseFloor) + ValueOffset);
    queueMessage(ExoMessage(static_cast<ExoMessageType>(NoiseFloor), static_cast<std::uint8_t>(group), {byte}));
}

void ExoAmmCard::setMixerGroupEnabled(AmmGroup group, bool on)
{
    queueMessage(ExoMessage(static_cast<ExoMessageType>(MixOutput), static_cast<std::uint8_t>(group), {byteOf(on)}));
}

// Known types return true even without a listener, so the base does not log them as unhandled.
bool ExoAmmCard::processCardMessage(const ExoMessage& message)
{
    const std::uint8_t device = message.deviceId();
    const std::uint8_t value = message.dataByte(0);
    const auto& report = listener();
    switch (static_cast<std::uint8_t>(message.type())) {
    case Weighting:
        // Only the upper end needs a limit, since byte 0 already gives -150. Byte 200 is cut to
        // 160 and reported as 10.
        if (report)
            report->channelWeightChanged(device, std::min<int>(value, HighestWeighting + ValueOffset) - ValueOffset);
        return true;
    case GroupAssignment:
        if (report)
            report->channelGroupAssignmentChanged(device, static_cast<AmmGroupAssign>(value));
        return true;
    case Share:
        if (report)
            report->channelShareChanged(device, value);
        return true;
    // There is no listener call for mute; a zero value passes silently.
    case Mute:
        if (value != 0)
            log(LogLevel::Warning) << "AMM channel: " << device << " is muted!";
        return true;
    case Bypass:
        if (report)
            report->channelBypassChanged(device, value != 0);
        return true;
    case NoiseFloor:
        if (report)
            report->noiseFloorChanged(static_cast<AmmGroup>(device),
                                      std::min<int>(value, HighestNoiseFloor + ValueOffset) - ValueOffset);
        return true;
    case MixOutput:
        log(LogLevel::Debug) << "AMM group: " << groupText(device) << " mix output is "
                             << (value != 0 ? "enabled!" : "disabled!");
        return true;
    case MixLevel:
        // The level is not limited on receipt: byte 255 is logged as 105 and byte 0 as -150.
        log(LogLevel::Debug) << "AMM group: " << groupText(device) << " mix level is: " << int(value) - ValueOffset;
        return true;
    // Accepted without action, which keeps it out of the unhandled-message warning.
    case Reserved:
        return true;
    default:
        return false;
    }
}

} // namespace Quorvel::EXO
