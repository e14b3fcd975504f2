#pragma once

#include "exo/ExoLogWriter.h"
#include "exo/ExoMessage.h"
#include "exo/ExoSlotLogger.h"
#include "exo/IExoSettings.h"
#include "exo/cards/IExoCommonMessageHandler.h"
#include "exo/cards/SrcDirection.h"

#include <cstdint>

namespace Quorvel::EXO {

// Turns a card's auto-SRC status (type 45, data byte 0: bit 0 on, bit 1 error, bits 4-7
// direction) into listener reports, and switches auto SRC back on when the settings
// want it forced. Both reports go out on every status, changed or not.
template<typename IListener>
class AutoSrcMessageHandler final : public IExoCommonMessageHandler<IListener>
{
public:
    bool handle(const ExoMessage& message, IMessageHandlerContext<IListener>* context) override
    {
        if (!context || message.type() != ExoMessageType::AutoSrc)
            return false;
        const auto& listener = context->listener();
        if (!listener || message.dataSize() == 0)
            return false;

        const std::uint8_t status = message.dataByte(0);
        if ((status & AutoSrcOn) == 0) {
            const auto& settings = context->settings();
            if (settings && settings->forceDante6496AutoSrc()) {
                log(context, LogLevel::Info) << "Forcing Auto SRC to enabled.";
                context->queueMessage(ExoMessage(ExoMessageType::AutoSrc, 0, {EnableAutoSrc}));
            } else {
                log(context, LogLevel::Warning) << "EXO should have Auto SRC enabled.";
            }
        }
        listener->cardSrcErrorChanged((status & SrcError) != 0);
        listener->cardSrcDirectionChanged(static_cast<SrcDirection>(status >> DirectionShift));
        return true;
    }

private:
    static constexpr std::uint8_t AutoSrcOn = 0x01;
    static constexpr std::uint8_t SrcError = 0x02;
    static constexpr int DirectionShift = 4;
    static constexpr std::uint8_t EnableAutoSrc = 1;

    static ExoLogWriter log(IMessageHandlerContext<IListener>* context, LogLevel level)
    {
        const auto& slotLogger = context->logger();
        return ExoLogWriter(slotLogger ? slotLogger->logger() : nullptr, level, slotLogger ? slotLogger->slot() : 0);
    }
};

} // namespace Quorvel::EXO
