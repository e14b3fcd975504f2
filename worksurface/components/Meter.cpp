/*
 * Turns levels and peaks into counts of lit segments and sends a count when it differs from the
 * last one sent. One handle is lent at a time, and taking a new one releases the old.
 */
#include "worksurface/components/Meter.h"

#include "worksurface/components/LentHandle.h"
#include "worksurface/components/MeterHandle.h"
#include "worksurface/serial/ISerialMessageSender.h"

namespace Kestrune::Worksurface {

Meter::Meter(quint8 id, quint8 sectionIndex, MeterType type, std::shared_ptr<ISerialMessageSender> sender)
    : m_id(id)
    , m_sectionIndex(sectionIndex)
    , m_type(type)
    , m_sender(std::move(sender))
{
}

Meter::~Meter()
{
    if (m_handle)
        m_handle->detach();
}

quint8 Meter::segments(quint8 level)
{
    // The cast drops the fraction: level 152 gives 17 * 0.2 = 3.4, so 3 segments, and 255 gives
    // 24.
    return static_cast<quint8>(static_cast<int>((static_cast<float>(level) - FirstLitLevel) * 0.2f));
}

void Meter::setLevel(quint8 level)
{
    const quint8 lit = segments(level);
    // Compared as segments, so moving from 150 to 152 sends nothing: both light 3.
    if (lit == m_lastLevel)
        return;
    m_lastLevel = lit;
    m_sender->sendMeterLevel(m_id, lit);
}

void Meter::setPeak(quint8 peak)
{
    const quint8 lit = segments(peak);
    if (lit == m_lastPeak)
        return;
    m_lastPeak = lit;
    m_sender->sendMeterPeak(m_id, lit);
}

std::weak_ptr<MeterHandle> Meter::takeHandle()
{
    if (const auto lent = std::exchange(m_handle, {}))
        lent->release();
    m_handle = makeLentHandle<MeterHandle>(this);
    return m_handle;
}

void Meter::releaseHandle(MeterHandle* handle)
{
    if (m_handle.get() == handle)
        m_handle.reset();
}

} // namespace Kestrune::Worksurface
