/*
 * Passes a binding's calls on to the LED for as long as the handle is lent. After release() or
 * detach() the pointer is null: setters do nothing, and getters answer false or 0.
 */
#include "worksurface/components/LedHandle.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/ILed.h"

#include <utility>

namespace Kestrune::Worksurface {

LedHandle::LedHandle(ILed* led)
    : m_led(led)
{
}

void LedHandle::release()
{
    // The pointer is cleared before the call back, so a second release() does nothing.
    if (ILed* led = std::exchange(m_led, nullptr))
        led->releaseHandle(this);
}

bool LedHandle::isForLed(LedType type, quint8 sectionIndex, quint8 index) const
{
    // The type is checked through the device id it maps to with the index.
    return m_led && m_led->sectionIndex() == sectionIndex && m_led->id() == DeviceIdMap::deviceId(type, index);
}

void LedHandle::sendLedOn(bool on)
{
    if (m_led)
        m_led->sendOn(on);
}

void LedHandle::setLedBrightness(quint8 brightness)
{
    if (m_led)
        m_led->setLedBrightness(brightness);
}

bool LedHandle::flashEnabled() const
{
    return m_led && m_led->flashEnabled();
}

void LedHandle::setFlashEnabled(bool enabled)
{
    if (m_led)
        m_led->setFlashEnabled(enabled);
}

quint32 LedHandle::flashInterval() const
{
    return m_led ? m_led->flashInterval() : 0;
}

void LedHandle::setFlashInterval(quint32 intervalMs)
{
    if (m_led)
        m_led->setFlashInterval(intervalMs);
}

} // namespace Kestrune::Worksurface
