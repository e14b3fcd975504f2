/*
 * Passes colours on to one RGB LED until the handle is released or detached, after which sending
 * does nothing and it matches no LED.
 */
#include "worksurface/components/RgbLedHandle.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/IRgbLed.h"

#include <utility>

namespace Kestrune::Worksurface {

RgbLedHandle::RgbLedHandle(IRgbLed* led)
    : m_led(led)
{
}

void RgbLedHandle::release()
{
    // Cleared before the call, so a second release() finds null and does not call the LED again.
    if (IRgbLed* led = std::exchange(m_led, nullptr))
        led->releaseHandle(this);
}

bool RgbLedHandle::isForLed(RgbLedType type, quint8 sectionIndex, quint8 index) const
{
    return m_led && m_led->sectionIndex() == sectionIndex && m_led->id() == DeviceIdMap::deviceId(type, index);
}

void RgbLedHandle::sendColor(const QColor& color)
{
    if (m_led)
        m_led->setColor(color);
}

} // namespace Kestrune::Worksurface
