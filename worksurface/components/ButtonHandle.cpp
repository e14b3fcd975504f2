/*
 * Stands for a lent button towards a binding and answers for it until released or detached.
 */
#include "worksurface/components/ButtonHandle.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/components/IButton.h"

#include <utility>

namespace Kestrune::Worksurface {

ButtonHandle::ButtonHandle(IButton* button)
    : m_button(button)
{
}

void ButtonHandle::release()
{
    // Cleared before the call, so a second release does nothing.
    if (IButton* button = std::exchange(m_button, nullptr))
        button->releaseHandle(this);
}

bool ButtonHandle::isFor(ButtonType type, quint8 sectionIndex, quint8 index) const
{
    return m_button && m_button->sectionIndex() == sectionIndex && m_button->id() == DeviceIdMap::deviceId(type, index);
}

} // namespace Kestrune::Worksurface
