/*
 * Forwards a binding's level and peak to the meter until the handle is released or detached; from
 * then on calls are ignored and isForMeter() is false.
 */
#include "worksurface/components/MeterHandle.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/IMeter.h"

#include <utility>

namespace Kestrune::Worksurface {

MeterHandle::MeterHandle(IMeter* meter)
    : m_meter(meter)
{
}

void MeterHandle::release()
{
    // Cleared first, so the handle is already inert while the meter drops it.
    if (IMeter* meter = std::exchange(m_meter, nullptr))
        meter->releaseHandle(this);
}

bool MeterHandle::isForMeter(MeterType type, quint8 sectionIndex, quint8 index) const
{
    return m_meter && m_meter->sectionIndex() == sectionIndex && m_meter->id() == DeviceIdMap::deviceId(type, index);
}

void MeterHandle::sendLevel(quint8 level)
{
    if (m_meter)
        m_meter->setLevel(level);
}

void MeterHandle::sendPeak(quint8 peak)
{
    if (m_meter)
        m_meter->setPeak(peak);
}

} // namespace Kestrune::Worksurface
