/*
 * Mirrors on state, brightness and flash settings to one LED handle. Each setter keeps its value
 * and forwards it if a handle is held, while updateBinding() finds the handle for the current
 * type, section and element and sends the whole state. Flash settings live in a child object whose
 * change signals lead to the two send slots.
 */
#include "worksurface/bindings/LedBinding.h"

#include "worksurface/components/LedHandle.h"
#include "worksurface/surface/ISurface.h"

#include <algorithm>

namespace Kestrune::Worksurface {

namespace {
using Model = ::Kestrune::Worksurface::LedType;
Model model(LedBinding::LedType type)
{
    return static_cast<Model>(type);
}
} // namespace

// model() casts by number, so these checks keep the scene's enum and the surface's from drifting
// apart.
static_assert(int(LedBinding::None) == int(Model::None));
static_assert(int(LedBinding::MuteButton) == int(Model::MuteButton));
static_assert(int(LedBinding::SoloButton) == int(Model::SoloButton));
static_assert(int(LedBinding::MasterMuteButton) == int(Model::MasterMuteButton));
static_assert(int(LedBinding::MasterSoloButton) == int(Model::MasterSoloButton));
static_assert(int(LedBinding::NextSnapsthotButton) == int(Model::NextSnapsthotButton));
static_assert(int(LedBinding::PreviousSnapshotButton) == int(Model::PreviousSnapshotButton));
static_assert(int(LedBinding::LayerUpButton) == int(Model::LayerUpButton));
static_assert(int(LedBinding::LayerDownButton) == int(Model::LayerDownButton));
static_assert(int(LedBinding::SpillsetButton) == int(Model::SpillsetButton));
static_assert(int(LedBinding::OverviewButton) == int(Model::OverviewButton));

LedBinding::LedBinding(QObject* parent)
    : BindingBase(parent)
    , m_flash(new FlashInfo(this))
{
    connect(m_flash, &FlashInfo::enabledChanged, this, &LedBinding::sendLedFlashEnabled);
    connect(m_flash, &FlashInfo::intervalChanged, this, &LedBinding::sendLedFlashInterval);
}

LedBinding::~LedBinding()
{
    // Runs while the object is still an LedBinding, as virtual calls from the base destructor
    // wouldn't reach updateBinding() here.
    deactivate();
    m_handle.reset();
}

void LedBinding::setType(LedType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    updateBinding();
}

void LedBinding::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    emit onChanged();
    if (const auto handle = m_handle.lock())
        handle->sendLedOn(on);
}

void LedBinding::setBrightness(int brightness)
{
    // Clamped before the comparison, so 300 written over 255 is no change and emits nothing; the
    // result also fits the quint8 the handle takes.
    brightness = std::clamp(brightness, 0, 255);
    if (brightness == m_brightness)
        return;
    m_brightness = brightness;
    emit brightnessChanged();
    if (const auto handle = m_handle.lock())
        handle->setLedBrightness(static_cast<quint8>(brightness));
}

void LedBinding::updateBinding()
{
    ISurface* current = surface();
    if (!current)
        return;
    // True means the held handle still matches, so no new bind is needed and only the state is
    // sent again.
    if (keepOrRelease(m_handle, [this](LedHandle& h) { return h.isForLed(model(m_type), section(), elementIndex()); })) {
        sendState(*m_handle.lock());
        return;
    }
    if (!active())
        return;
    m_handle = current->bind(model(m_type), section(), elementIndex());
    // The bind may yield no handle; the values then stay stored for the next resolution.
    if (const auto handle = m_handle.lock())
        sendState(*handle);
}

void LedBinding::sendState(LedHandle& handle)
{
    handle.sendLedOn(m_on);
    handle.setLedBrightness(static_cast<quint8>(m_brightness));
    handle.setFlashEnabled(m_flash->enabled());
    // intervalMs() turns zero or negative periods into 0 before they reach the handle.
    handle.setFlashInterval(m_flash->intervalMs());
}

void LedBinding::sendLedFlashEnabled()
{
    if (const auto handle = m_handle.lock())
        handle->setFlashEnabled(m_flash->enabled());
}

void LedBinding::sendLedFlashInterval()
{
    if (const auto handle = m_handle.lock())
        handle->setFlashInterval(m_flash->intervalMs());
}

} // namespace Kestrune::Worksurface
