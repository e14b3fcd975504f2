/*
 * Reads level and peak from a weakly held core meter and passes its state signal on.
 */
#include "ui/strip/Meter.h"

#include "core/console/IMeter.h"

namespace UserInterface {

Meter::Meter(const std::weak_ptr<KestruneCore::IMeter>& target, QObject* parent)
    : IMeter(parent)
{
    setTarget(target);
}

int Meter::value() const
{
    const auto meter = m_target.lock();
    return meter ? meter->value() : 0;
}

int Meter::peak() const
{
    const auto meter = m_target.lock();
    return meter ? meter->peak() : 0;
}

void Meter::setTarget(std::weak_ptr<KestruneCore::IMeter> target)
{
    // Without this the old meter would go on triggering the facade, and setting the same meter
    // again would connect it twice.
    if (const auto old = m_target.lock())
        disconnect(old.get(), nullptr, this, nullptr);
    m_target = target;
    if (const auto meter = m_target.lock())
        connect(meter.get(), &KestruneCore::IMeter::meterStateChanged, this, &IMeter::meterStateChanged);
}

void Meter::refreshMeterInternal()
{
    // Makes listeners read the values again without a signal from the core.
    emit meterStateChanged();
}

} // namespace UserInterface
