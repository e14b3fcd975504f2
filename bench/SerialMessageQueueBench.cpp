// A section's outgoing queue as the components fill it and the connection's passes empty
// it: a newer message for a waiting type and device replaces it in its place. The baseline
// is the same queue searching its waiting messages one by one for the one to replace, as
// it did before its index; both run the same calls in the same program.
#include "worksurface/serial/ComponentSerialMessageCreator.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/serial/SerialMessageQueue.h"
#include "worksurface/tasks/SteadyClock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <mutex>
#include <vector>

using namespace Kestrune::Worksurface;
using Creator = ComponentSerialMessageCreator;

namespace {

// The baseline: every push compares each waiting message with the new one.
class LinearSearchQueue
{
public:
    void sendFaderPosition(quint8 device, quint16 position)
    {
        push(Creator::CreateFaderPositionMessage(device, position), std::chrono::milliseconds(0));
    }
    void sendLedBrightness(quint8 device, quint8 brightness, bool flag, quint32 delayMs)
    {
        push(Creator::CreateLedBrightnessMessage(device, brightness, flag), std::chrono::milliseconds(delayMs));
    }
    void sendMeterLevel(quint8 device, quint8 level)
    {
        push(Creator::CreateMeterLevelMessage(device, level), std::chrono::milliseconds(0));
    }

    bool empty() const
    {
        const auto now = SteadyClock::now();
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::none_of(m_entries.begin(), m_entries.end(), [now](const Entry& entry) { return entry.due <= now; });
    }

    SerialMessage pop()
    {
        const auto now = SteadyClock::now();
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto due =
            std::find_if(m_entries.begin(), m_entries.end(), [now](const Entry& entry) { return entry.due <= now; });
        if (due == m_entries.end())
            return {};
        SerialMessage message = std::move(due->message);
        m_entries.erase(due);
        return message;
    }

private:
    struct Entry
    {
        std::chrono::steady_clock::time_point due;
        SerialMessage message;
    };

    void push(const SerialMessage& message, std::chrono::milliseconds delay)
    {
        const auto due = SteadyClock::now() + delay;
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto waiting = std::find_if(m_entries.begin(), m_entries.end(),
                                          [&message](const Entry& entry) { return entry.message.equals(message); });
        if (waiting != m_entries.end()) {
            waiting->due = due;
            waiting->message.update(message);
            return;
        }
        m_entries.push_back({due, message});
    }

    mutable std::mutex m_mutex;
    std::deque<Entry> m_entries;
};

// One pass of the section connection: up to 20 due messages are taken and framed.
template <typename Queue>
qint64 sendPass(Queue& queue)
{
    qint64 bytes = 0;
    for (int i = 0; i < 20 && !queue.empty(); ++i)
        bytes += queue.pop().serialize().size();
    return bytes;
}

// A busy section between two passes: every fader of the section moves (a new position for
// each, then a second one that replaces the first), its meters change, and its LEDs are
// set; then the passes send it all. Argument: the devices of each kind.
template <typename Queue>
void busySection(benchmark::State& state)
{
    const auto devices = int(state.range(0));
    Queue queue;
    quint16 position = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        ++position;
        for (int round = 0; round < 2; ++round) {
            for (int device = 0; device < devices; ++device) {
                queue.sendFaderPosition(quint8(device), quint16(position + round));
                queue.sendMeterLevel(quint8(device), quint8(position));
                queue.sendLedBrightness(quint8(device), quint8(position), false, 0);
            }
        }
        while (!queue.empty())
            bytes += sendPass(queue);
    }
    state.SetItemsProcessed(state.iterations() * devices * 6);
    benchmark::DoNotOptimize(bytes);
}

// Many messages waiting (a pass sends only 20 of them) while one fader keeps moving: each
// of its positions replaces the waiting one. Argument: the messages waiting.
template <typename Queue>
void oneFaderMovingBehindMany(benchmark::State& state)
{
    const auto waiting = int(state.range(0));
    Queue queue;
    for (int i = 0; i < waiting; ++i)
        queue.sendMeterLevel(quint8(i % 256), quint8(i));
    for (int i = 256; i < waiting; ++i)
        queue.sendLedBrightness(quint8(i % 256), quint8(i), false, 0);
    quint16 position = 0;
    for (auto _ : state)
        queue.sendFaderPosition(7, ++position);
    state.SetItemsProcessed(state.iterations());
}

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

static void BM_SerialMessageQueueBusySection(benchmark::State& state)
{
    busySection<SerialMessageQueue>(state);
}
static void BM_LinearSearchQueueBusySection(benchmark::State& state)
{
    busySection<LinearSearchQueue>(state);
}
// Five runs of each, reported as min and median beside the mean.
BENCHMARK(BM_LinearSearchQueueBusySection)
    ->ArgName("devices")->Arg(8)->Arg(32)->Arg(96)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(BM_SerialMessageQueueBusySection)
    ->ArgName("devices")->Arg(8)->Arg(32)->Arg(96)->Repetitions(5)->ComputeStatistics("min", minimum);

static void BM_SerialMessageQueueOneFaderMoving(benchmark::State& state)
{
    oneFaderMovingBehindMany<SerialMessageQueue>(state);
}
static void BM_LinearSearchQueueOneFaderMoving(benchmark::State& state)
{
    oneFaderMovingBehindMany<LinearSearchQueue>(state);
}
BENCHMARK(BM_LinearSearchQueueOneFaderMoving)
    ->ArgName("waiting")->Arg(20)->Arg(200)->Arg(500)->Repetitions(5)->ComputeStatistics("min", minimum);
BENCHMARK(BM_SerialMessageQueueOneFaderMoving)
    ->ArgName("waiting")->Arg(20)->Arg(200)->Arg(500)->Repetitions(5)->ComputeStatistics("min", minimum);
