/*
 * Queues items under a mutex from the calling thread, then passes them to the sinks from a queued
 * call to deliver.
 */
#include "engine/protocol/ConsoleMessageRelay.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <utility>

namespace Kestrune {
namespace Engine {

ConsoleMessageRelay::ConsoleMessageRelay(ConsoleSink consoleSink, MeterSink meterSink, QObject* parent)
    : QObject(parent)
    , m_consoleSink(std::move(consoleSink))
    , m_meterSink(std::move(meterSink))
{
}

void ConsoleMessageRelay::relayConsoleMessage(const EMS::ConsoleMessage& message)
{
    append(Item(std::in_place_type<EMS::ConsoleMessage>, message));
}

void ConsoleMessageRelay::relayMeterMessage(EMS::MeterMessageType type, float value)
{
    append(Item(std::in_place_type<MeterSetting>, MeterSetting{type, value}));
}

template<typename Value>
void ConsoleMessageRelay::append(Value&& item)
{
    {
        QMutexLocker locker(&m_mutex);
        m_pending.push_back(std::forward<Value>(item));
        // A delivery that has not yet taken the batch will pick this item up too.
        if (m_deliveryQueued)
            return;
        m_deliveryQueued = true;
    }
    QMetaObject::invokeMethod(this, &ConsoleMessageRelay::deliver, Qt::QueuedConnection);
}

void ConsoleMessageRelay::deliver()
{
    std::vector<Item> batch;
    {
        QMutexLocker locker(&m_mutex);
        // Swapping lets the sinks run without the lock, so a sink may relay again without
        // deadlock; its item waits for the next delivery.
        batch.swap(m_pending);
        // Cleared under the same lock as the swap; otherwise an item added in between would find
        // no delivery coming.
        m_deliveryQueued = false;
    }
    for (const Item& item : batch) {
        if (const auto* message = std::get_if<EMS::ConsoleMessage>(&item)) {
            if (m_consoleSink)
                m_consoleSink(*message);
        } else if (const auto* setting = std::get_if<MeterSetting>(&item)) {
            if (m_meterSink)
                m_meterSink(setting->type, setting->value);
        }
    }
}

} // namespace Engine
} // namespace Kestrune
