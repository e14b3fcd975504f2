/*
 * Common ground for the effect tests: fx() builds what goes in, while written() and count() read
 * back what came out. Both readers search everything sent since the last clear(), so a test has to
 * clear the sender to tell new writes from old ones.
 */
#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <memory>

// A recording sender and meter list, and effect console messages for slot 3.
class EffectTestFixture : public ::testing::Test
{
protected:
    static constexpr quint16 Slot = 3;

    // Takes the parameter as an int, so tests can also use numbers for which they have no enum
    // name.
    static EMS::ConsoleMessage fx(int parameter, const QVariant& value, int band = 0)
    {
        return EMS::ConsoleMessage(EMS::ConsoleMessage::EffectMessage, Slot, EMS::ConsoleMessage::ConfigurationModule,
                                   quint8(band), EMS::ConsoleMessage::Parameter(parameter), value);
    }

    // The float last written to (channel, band, parameter) of the effect-control module.
    float written(quint16 channel, quint16 band, quint8 parameter) const
    {
        const auto sent = sender->to(channel, band, EMS::EngineMessage::FXcontrol, parameter);
        // -999 means nothing was written, so a missing write cannot pass for a real 0.
        return sent.isEmpty() ? -999.0f : sent.last().floatValue();
    }
    int count(quint16 channel, quint16 band, quint8 parameter) const
    {
        return sender->to(channel, band, EMS::EngineMessage::FXcontrol, parameter).size();
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    RecordingMeterList meters;
};
