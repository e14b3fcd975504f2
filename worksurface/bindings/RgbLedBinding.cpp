/*
 * Ties a scene's LED type and colour to one LED of the current surface. A type change, or a call
 * of updateBinding, decides whether the held handle still fits, and an active binding otherwise
 * asks the surface for another; the stored colour then goes to whichever handle results. A colour
 * change alone skips that search and goes straight to the handle, if there is one.
 */
#include "worksurface/bindings/RgbLedBinding.h"

#include "worksurface/components/RgbLedHandle.h"
#include "worksurface/surface/ISurface.h"

namespace Kestrune::Worksurface {

namespace {
using Model = ::Kestrune::Worksurface::RgbLedType;
Model model(RgbLedBinding::RgbLedType type)
{
    return static_cast<Model>(type);
}
} // namespace

// model() casts by number, so both enums must agree value for value; a changed number stops the
// build here.
static_assert(int(RgbLedBinding::None) == int(Model::None));
static_assert(int(RgbLedBinding::UnderscreenRotaryButton) == int(Model::UnderscreenRotaryButton));
static_assert(int(RgbLedBinding::SideRotaryButton) == int(Model::SideRotaryButton));
static_assert(int(RgbLedBinding::NameLogo) == int(Model::NameLogo));
static_assert(int(RgbLedBinding::MainLogo) == int(Model::MainLogo));
static_assert(int(RgbLedBinding::HeadphoneLogo) == int(Model::HeadphoneLogo));
static_assert(int(RgbLedBinding::SnapshotLogo) == int(Model::SnapshotLogo));
static_assert(int(RgbLedBinding::DashboardLogo) == int(Model::DashboardLogo));
static_assert(int(RgbLedBinding::OverviewLogo) == int(Model::OverviewLogo));

RgbLedBinding::RgbLedBinding(QObject* parent)
    : BindingBase(parent)
{
}

RgbLedBinding::~RgbLedBinding()
{
    // Done here because m_handle and this class's updateBinding are out of reach once the base
    // destructor runs.
    deactivate();
    m_handle.reset();
}

void RgbLedBinding::setType(RgbLedType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    updateBinding();
}

void RgbLedBinding::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    if (const auto handle = m_handle.lock())
        handle->sendColor(color);
}

void RgbLedBinding::updateBinding()
{
    ISurface* current = surface();
    if (!current)
        return;
    if (keepOrRelease(m_handle,
                      [this](RgbLedHandle& h) { return h.isForLed(model(m_type), section(), elementIndex()); })) {
        m_handle.lock()->sendColor(m_color);
        return;
    }
    if (!active())
        return;
    m_handle = current->bind(model(m_type), section(), elementIndex());
    if (const auto handle = m_handle.lock())
        handle->sendColor(m_color);
}

} // namespace Kestrune::Worksurface
