/*
 * Passes the meter settings between Qt properties and the core object. No value is cached, so a
 * read after a write returns what the core kept, which can differ from the number passed in.
 */
#include "ui/session/MeterPreferences.h"

#include "core/console/IMeterPreferences.h"

namespace Kestrune::UI {

// The core object is borrowed: it is not deleted here and has to outlive the calls made on this
// facade.
MeterPreferences::MeterPreferences(Kestrune::Core::IMeterPreferences* core, QObject* parent)
    : QObject(parent)
    , m_core(core)
{
}

float MeterPreferences::updateInterval() const
{
    return m_core->updateInterval();
}

void MeterPreferences::setUpdateInterval(float interval)
{
    m_core->setUpdateInterval(interval);
}

float MeterPreferences::attack() const
{
    return m_core->attack();
}

void MeterPreferences::setAttack(float attack)
{
    m_core->setAttack(attack);
}

float MeterPreferences::release() const
{
    return m_core->release();
}

void MeterPreferences::setRelease(float release)
{
    m_core->setRelease(release);
}

float MeterPreferences::peakHold() const
{
    return m_core->peakHold();
}

void MeterPreferences::setPeakHold(float peakHold)
{
    m_core->setPeakHold(peakHold);
}

float MeterPreferences::oversTimeout() const
{
    return m_core->oversTimeout();
}

void MeterPreferences::setOversTimeout(float timeout)
{
    m_core->setOversTimeout(timeout);
}

// Emits nothing itself; the properties refresh when the core's signals are relayed.
void MeterPreferences::setDefaults()
{
    m_core->setDefaults();
}

} // namespace Kestrune::UI
