/*
 * Turns the switch messages of one device id into press and release signals on the single handle
 * it lends out. A message that repeats the known state is consumed silently, and a state change
 * with no handle lent is still remembered.
 */
#include "worksurface/components/Button.h"

#include "worksurface/components/ButtonHandle.h"
#include "worksurface/components/LentHandle.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

Button::Button(quint8 id, quint8 sectionIndex, ButtonType type)
    : m_id(id)
    , m_sectionIndex(sectionIndex)
    , m_type(type)
{
}

Button::~Button()
{
    // Detached rather than released, as release() would call back into this dying button.
    if (m_handle)
        m_handle->detach();
}

bool Button::handle(const SerialMessage& message)
{
    if (message.type() != SerialMessageType::SwitchState || message.deviceId() != m_id)
        return false;
    const bool pressed = message.payload().get_or_default<bool>(0, m_state);
    if (pressed == m_state)
        return true;
    m_state = pressed;
    if (const auto handle = m_handle) {
        if (pressed)
            emit handle->buttonPressed();
        else
            emit handle->buttonReleased();
    }
    return true;
}

void Button::onEvent(SectionEvent)
{
}

std::weak_ptr<ButtonHandle> Button::takeHandle()
{
    // Emptied before release(), so the call back into releaseHandle finds no match.
    if (const auto lent = std::exchange(m_handle, {}))
        lent->release();
    m_handle = makeLentHandle<ButtonHandle>(this);
    return m_handle;
}

void Button::releaseHandle(ButtonHandle* handle)
{
    if (m_handle.get() == handle)
        m_handle.reset();
}

} // namespace Kestrune::Worksurface
