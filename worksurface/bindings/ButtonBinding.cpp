/*
 * Ties a QML button binding to a button handle borrowed from the surface and passes its press and
 * release signals on. A resolution first keeps or releases the current handle, then binds a new
 * one if a surface is present and the binding is active, and finally connects the signals.
 */
#include "worksurface/bindings/ButtonBinding.h"

#include "worksurface/components/ButtonHandle.h"
#include "worksurface/surface/ISurface.h"

namespace Kestrune::Worksurface {

namespace {
using Model = ::Kestrune::Worksurface::ButtonType;
Model model(ButtonBinding::ButtonType type)
{
    return static_cast<Model>(type);
}
} // namespace

// model() converts by number alone, so the two enums must agree; a mismatch in a listed pair stops
// the build instead of binding another button type.
static_assert(int(ButtonBinding::None) == int(Model::None));
static_assert(int(ButtonBinding::Mute) == int(Model::Mute));
static_assert(int(ButtonBinding::Solo) == int(Model::Solo));
static_assert(int(ButtonBinding::MasterMute) == int(Model::MasterMute));
static_assert(int(ButtonBinding::MasterSolo) == int(Model::MasterSolo));
static_assert(int(ButtonBinding::NextSnapsthot) == int(Model::NextSnapsthot));
static_assert(int(ButtonBinding::PreviousSnapshot) == int(Model::PreviousSnapshot));
static_assert(int(ButtonBinding::LayerUp) == int(Model::LayerUp));
static_assert(int(ButtonBinding::LayerDown) == int(Model::LayerDown));
static_assert(int(ButtonBinding::Spillset) == int(Model::Spillset));
static_assert(int(ButtonBinding::Overview) == int(Model::Overview));
static_assert(int(ButtonBinding::UnderscreenRotary) == int(Model::UnderscreenRotary));
static_assert(int(ButtonBinding::SideRotary) == int(Model::SideRotary));

ButtonBinding::ButtonBinding(QObject* parent)
    : BindingBase(parent)
{
}

ButtonBinding::~ButtonBinding()
{
    // Has to happen in this destructor: once it has finished, the virtual updateBinding no longer
    // resolves to this class and could not release the handle.
    deactivate();
    m_handle.reset();
}

void ButtonBinding::setType(ButtonType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
}

void ButtonBinding::updateBinding()
{
    if (keepOrRelease(m_handle, [this](ButtonHandle& h) { return h.isFor(model(m_type), section(), elementIndex()); }))
        return;
    ISurface* current = surface();
    if (!current || !active())
        return;
    m_handle = current->bind(model(m_type), section(), elementIndex());
    // The binding keeps just a weak reference, so the handle may already be gone; then nothing is
    // connected and a later update tries again.
    if (const auto handle = m_handle.lock()) {
        // A handle that was kept has already returned above, so keeping it does not connect it a
        // second time.
        connect(handle.get(), &ButtonHandle::buttonPressed, this, &ButtonBinding::buttonPressed);
        connect(handle.get(), &ButtonHandle::buttonReleased, this, &ButtonBinding::buttonReleased);
    }
}

} // namespace Kestrune::Worksurface
