#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/MeterMessageType.h"

#include <QMutex>
#include <QObject>

#include <functional>
#include <variant>
#include <vector>

namespace Kestrune {
namespace Engine {

// Carries console messages and meter settings into the engine's thread in batches: what
// arrives while a batch waits for the engine thread joins it, so a recall of thousands of
// changes crosses with a handful of queued calls instead of one each. Messages are handed
// on in the order they arrived, meter settings in their place among them.
//
// Lives in the engine's thread; the relay operations may be called from any thread.
class ConsoleMessageRelay : public QObject
{
public:
    using ConsoleSink = std::function<void(const EMS::ConsoleMessage&)>;
    using MeterSink = std::function<void(EMS::MeterMessageType, float)>;

    ConsoleMessageRelay(ConsoleSink consoleSink, MeterSink meterSink, QObject* parent = nullptr);

    void relayConsoleMessage(const EMS::ConsoleMessage& message);
    void relayMeterMessage(EMS::MeterMessageType type, float value);

private:
    struct MeterSetting
    {
        EMS::MeterMessageType type;
        float value;
    };
    using Item = std::variant<EMS::ConsoleMessage, MeterSetting>;

    template<typename Value>
    void append(Value&& item);
    // Runs in the engine's thread: hands over everything gathered so far.
    void deliver();

    const ConsoleSink m_consoleSink;
    const MeterSink m_meterSink;
    QMutex m_mutex;
    std::vector<Item> m_pending;
    // Whether a delivery is queued for the engine thread and has not taken the batch yet.
    bool m_deliveryQueued = false;
};

} // namespace Engine
} // namespace Kestrune
