// One parameter write as the engine mirror builds it and the send buffer frames it.
#include "engine/protocol/EngineMessage.h"

#include <benchmark/benchmark.h>

// Times the two directions of one fader gain message separately: construction plus serialising,
// then construction from a finished frame.
static void BM_EngineMessageBuildAndFrame(benchmark::State& state)
{
    // Unsigned 16-bit, so a long run wraps from 65535 to 0.
    quint16 sequence = 1;
    for (auto _ : state) {
        EMS::EngineMessage message(5, 0, EMS::EngineMessage::Fader, EMS::EngineMessage::FaderGain, true);
        message.setValue(0.5f);
        benchmark::DoNotOptimize(message.toSerialStream(sequence++));
    }
}
BENCHMARK(BM_EngineMessageBuildAndFrame);

static void BM_EngineMessageParseFrame(benchmark::State& state)
{
    EMS::EngineMessage message(5, 0, EMS::EngineMessage::Fader, EMS::EngineMessage::FaderGain, true);
    message.setValue(0.5f);
    // Framed once, ahead of the loop, so only the parsing constructor is timed.
    const QByteArray frame = message.toSerialStream(258);
    for (auto _ : state)
        benchmark::DoNotOptimize(EMS::EngineMessage(frame));
}
BENCHMARK(BM_EngineMessageParseFrame);
