/*
 * Connects a scene item to one rotary encoder through a handle lent by the surface. updateBinding
 * is the centre: it keeps a fitting handle, or releases it and takes a new one, wires its signals
 * to this object and sends colour and flash state. Later colour and flash changes go to the held
 * handle directly, or just stay stored for the next one. A Global binding also registers itself
 * with the surface, which lets the rotary call bind() later, so it has to be withdrawn before the
 * object dies.
 */
#include "worksurface/bindings/RotaryBinding.h"

#include "worksurface/components/IRotary.h"
#include "worksurface/components/RotaryHandle.h"
#include "worksurface/surface/ISurface.h"

namespace Kestrune::Worksurface {

namespace {
using Model = ::Kestrune::Worksurface::RotaryType;
Model model(RotaryBinding::RotaryType type)
{
    return static_cast<Model>(type);
}
} // namespace

// These keep the cast in model() valid.
static_assert(int(RotaryBinding::None) == int(Model::None));
static_assert(int(RotaryBinding::UnderScreen) == int(Model::UnderScreen));
static_assert(int(RotaryBinding::SideRotary) == int(Model::SideRotary));

RotaryBinding::RotaryBinding(QObject* parent)
    : BindingBase(parent)
    , m_flash(new FlashInfo(this))
{
    connect(m_flash, &FlashInfo::enabledChanged, this, &RotaryBinding::sendRotaryFlashEnabled);
    connect(m_flash, &FlashInfo::intervalChanged, this, &RotaryBinding::sendRotaryFlashInterval);
}

RotaryBinding::~RotaryBinding()
{
    deactivate();
    // The rotary must never call a binding that is gone.
    forgetGlobalTarget();
    m_handle.reset();
}

void RotaryBinding::setType(RotaryType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

bool RotaryBinding::touched() const
{
    const auto handle = m_handle.lock();
    return handle && handle->touched();
}

bool RotaryBinding::pressed() const
{
    const auto handle = m_handle.lock();
    return handle && handle->pressed();
}

void RotaryBinding::setColor(const QColor& color)
{
    if (color != m_color) {
        m_color = color;
        emit colorChanged();
    }
    if (const auto handle = m_handle.lock())
        sendColor(*handle);
}

void RotaryBinding::setScope(RotaryScope scope)
{
    if (scope == m_scope)
        return;
    m_scope = scope;
    emit scopeChanged();
    // Leaving Global withdraws the registration first, so the search that follows is purely local.
    if (scope != Global)
        forgetGlobalTarget();
    updateBinding();
}

void RotaryBinding::bind()
{
    updateBinding();
}

void RotaryBinding::updateBinding()
{
    if (const auto handle = m_handle.lock()) {
        if (active() && handle->isFor(model(m_type), section(), elementIndex())) {
            sendState(*handle);
            return;
        }
        handle->release();
    }
    m_handle.reset();

    ISurface* current = surface();
    if (!current)
        return;
    if (m_scope == Global) {
        // The registration is the first operand, so it happens for an inactive binding too. Only
        // an active one told AcceptedWithoutHandle goes on to take a handle; any other answer
        // leaves m_handle empty.
        if (current->bindRotaryGlobalTarget(model(m_type), section(), elementIndex(), this)
                != IRotary::AcceptedWithoutHandle
            || !active())
            return;
    } else if (!active()) {
        return;
    }
    m_handle = current->bind(model(m_type), section(), elementIndex());
    // Locked once, so the handle stays alive through the connections and the first state sent
    // below.
    const auto handle = m_handle.lock();
    if (!handle)
        return;
    connect(handle.get(), &RotaryHandle::rotaryPressed, this, &RotaryBinding::pressedChanged);
    connect(handle.get(), &RotaryHandle::rotaryTouched, this, &RotaryBinding::touchedChanged);
    connect(handle.get(), &RotaryHandle::rotaryRotated, this, [this](qint8 value) { emit rotaryRotated(value); });
    sendState(*handle);
}

void RotaryBinding::sendState(RotaryHandle& handle)
{
    sendColor(handle);
    handle.setFlashEnabled(m_flash->enabled());
    handle.setFlashInterval(m_flash->intervalMs());
}

void RotaryBinding::sendColor(RotaryHandle& handle)
{
    // Inactive shows transparent while m_color keeps the scene's colour for the next activation.
    handle.sendColor(active() ? m_color : QColor(Qt::transparent));
}

void RotaryBinding::sendRotaryFlashEnabled()
{
    if (const auto handle = m_handle.lock())
        handle->setFlashEnabled(m_flash->enabled());
}

void RotaryBinding::sendRotaryFlashInterval()
{
    if (const auto handle = m_handle.lock())
        handle->setFlashInterval(m_flash->intervalMs());
}

void RotaryBinding::forgetGlobalTarget()
{
    if (ISurface* current = surface())
        current->clearRotaryGlobalTarget(this);
}

} // namespace Kestrune::Worksurface
