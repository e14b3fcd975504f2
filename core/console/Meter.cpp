/*
 * Holds a level and its peak, and signals when they change. Paired readings pass through the
 * virtual setValueAndPeak(), so a subclass can remap them, and storeReading() then filters out
 * repeats.
 */
#include "core/console/Meter.h"

namespace KestruneCore {

Meter::Meter(quint64 id)
    : m_id(id)
{
}

quint64 Meter::id() const
{
    return m_id;
}

quint16 Meter::peakAndValue() const
{
    // The peak takes the high byte: value 0x12 and peak 0x34 give 0x3412. setValueAndPeakFrom()
    // unpacks the same layout.
    return static_cast<quint16>(m_value.load() | (m_peak.load() << 8));
}

quint8 Meter::value() const
{
    return m_value;
}

void Meter::setValue(quint8 value)
{
    // Storing and comparing are one atomic step.
    if (m_value.exchange(value) == value)
        return;
    emit meterStateChanged(value, m_peak);
}

quint8 Meter::peak() const
{
    return m_peak;
}

void Meter::setPeak(quint8 peak)
{
    if (m_peak.exchange(peak) == peak)
        return;
    emit meterStateChanged(m_value, peak);
}

void Meter::setValueAndPeakFrom(int valueAndPeak)
{
    setValueAndPeak(static_cast<quint8>(valueAndPeak & 0xFF), static_cast<quint8>((valueAndPeak >> 8) & 0xFF));
}

void Meter::setValueAndPeak(quint8 value, quint8 peak)
{
    storeReading(value, peak);
}

void Meter::reset()
{
    const quint8 level = m_default;
    setValueAndPeak(level, level);
}

void Meter::resetToNewDefaultValue(quint8 defaultValue)
{
    m_default = defaultValue;
    setValueAndPeak(defaultValue, defaultValue);
}

void Meter::storeReading(quint8 value, quint8 peak)
{
    // Equal readings are swallowed until MaxRepeatCount is reached; the next one is signalled
    // again and restarts the count.
    if (value == m_value && peak == m_peak && m_repeatCount < MaxRepeatCount) {
        ++m_repeatCount;
        return;
    }
    m_repeatCount = 0;
    m_value = value;
    m_peak = peak;
    emit meterStateChanged(value, peak);
}

} // namespace KestruneCore
