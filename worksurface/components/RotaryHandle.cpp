/*
 * Forwards a binding's calls to a rotary until release() or detach() clears the pointer; after
 * that the getters give false, black or 0 and the setters do nothing.
 */
#include "worksurface/components/RotaryHandle.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/IRotary.h"

#include <utility>

namespace Kestrune::Worksurface {

RotaryHandle::RotaryHandle(IRotary* rotary)
    : m_rotary(rotary)
{
}

void RotaryHandle::release()
{
    // The pointer is cleared before the call, so a repeated release() does not darken the ring or
    // call the global binding again.
    if (IRotary* rotary = std::exchange(m_rotary, nullptr))
        rotary->releaseHandle(this);
}

bool RotaryHandle::isFor(RotaryType type, quint8 sectionIndex, quint8 index) const
{
    // Both section and device ID must match, as the ID is worked out from type and index alone; a
    // cleared handle matches nothing.
    return m_rotary && m_rotary->sectionIndex() == sectionIndex && m_rotary->id() == DeviceIdMap::deviceId(type, index);
}

bool RotaryHandle::touched() const
{
    return m_rotary && m_rotary->touched();
}

bool RotaryHandle::pressed() const
{
    return m_rotary && m_rotary->pressed();
}

QColor RotaryHandle::color() const
{
    return m_rotary ? m_rotary->color() : QColor(Qt::black);
}

void RotaryHandle::sendColor(const QColor& color)
{
    if (m_rotary)
        m_rotary->sendColor(color);
}

bool RotaryHandle::flashEnabled() const
{
    return m_rotary && m_rotary->flashEnabled();
}

void RotaryHandle::setFlashEnabled(bool enabled)
{
    if (m_rotary)
        m_rotary->setFlashEnabled(enabled);
}

quint32 RotaryHandle::flashInterval() const
{
    return m_rotary ? m_rotary->flashInterval() : 0;
}

void RotaryHandle::setFlashInterval(quint32 intervalMs)
{
    if (m_rotary)
        m_rotary->setFlashInterval(intervalMs);
}

} // namespace Kestrune::Worksurface
