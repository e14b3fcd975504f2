/*
 * Answers value and peak from a single atomic level that only resetToNewDefaultValue changes; the
 * other setters are deliberately empty.
 */
#include "core/console/DesktopMeter.h"

namespace Kestrune::Core {

DesktopMeter::DesktopMeter(quint64 id)
    : m_id(id)
{
}

quint64 DesktopMeter::id() const
{
    return m_id;
}

quint16 DesktopMeter::peakAndValue() const
{
    const quint8 level = m_level;
    // Both bytes carry the level: 0x40 gives 0x4040.
    return static_cast<quint16>(level | (level << 8));
}

quint8 DesktopMeter::value() const
{
    return m_level;
}

void DesktopMeter::setValue(quint8)
{
}

quint8 DesktopMeter::peak() const
{
    return m_level;
}

void DesktopMeter::setPeak(quint8)
{
}

void DesktopMeter::setValueAndPeakFrom(int)
{
}

void DesktopMeter::setValueAndPeak(quint8, quint8)
{
}

void DesktopMeter::reset()
{
    // One read keeps both signal arguments equal even if the level changes meanwhile.
    const quint8 level = m_level;
    emit meterStateChanged(level, level);
}

void DesktopMeter::resetToNewDefaultValue(quint8 defaultValue)
{
    m_level = defaultValue;
    emit meterStateChanged(defaultValue, defaultValue);
}

} // namespace Kestrune::Core
