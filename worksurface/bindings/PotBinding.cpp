/*
 * Turns raw pot positions into whole-dB readings for the scene and sends the LED colour the other
 * way. Binding a handle connects its value signal and then runs the current position through the
 * same conversion as a turn, so the scene can learn the setting before anyone moves the pot.
 */
#include "worksurface/bindings/PotBinding.h"

#include "worksurface/components/PotHandle.h"
#include "worksurface/surface/ISurface.h"

#include <cmath>

namespace Kestrune::Worksurface {

namespace {
using Model = ::Kestrune::Worksurface::PotType;
// A plain cast by number, which holds only while the checks below pass.
Model model(PotBinding::PotType type)
{
    return static_cast<Model>(type);
}
} // namespace

static_assert(int(PotBinding::None) == int(Model::None));
static_assert(int(PotBinding::Headphone) == int(Model::Headphone));

PotBinding::PotBinding(QObject* parent)
    : BindingBase(parent)
{
}

PotBinding::~PotBinding()
{
    deactivate();
    m_handle.reset();
}

void PotBinding::setType(PotType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    updateBinding();
}

void PotBinding::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    if (const auto handle = m_handle.lock())
        handle->sendPotColor(color);
}

int PotBinding::displayValue(unsigned short position)
{
    const int p = position;
    if (p == 0)
        return -150;
    if (p <= 5) {
        // Positions 1 to 5 are looked up, as the steps are uneven: 3 gives -70.
        constexpr int Lowest[] = {-90, -80, -70, -65, -60};
        return Lowest[p - 1];
    }
    // From here each range is a straight line in integer arithmetic. The numerators aren't
    // negative, so fractions round down: position 100 gives 300 / 60 - 40 = -35, and so does 105.
    // Neighbouring ranges meet: 30 and 31 both give -50.
    if (p <= 30)
        return (10 * p - 50) / 25 - 60;
    if (p <= 70)
        return (10 * p - 300) / 40 - 50;
    if (p <= 190)
        return (10 * p - 700) / 60 - 40;
    if (p <= 260)
        return (10 * p - 1900) / 70 - 20;
    if (p <= 320)
        return (5 * p - 1300) / 60 - 10;
    if (p <= 400)
        return (5 * p - 1600) / 80 - 5;
    if (p <= 450)
        return (5 * p - 2000) / 50;
    if (p <= 500)
        return (6 * p - 2700) / 50 + 5;
    return 11;
}

void PotBinding::updateBinding()
{
    ISurface* current = surface();
    if (!current)
        return;
    if (keepOrRelease(m_handle, [this](PotHandle& h) { return h.isForPot(model(m_type), section(), elementIndex()); })) {
        sendState(*m_handle.lock());
        return;
    }
    if (!active())
        return;
    m_handle = current->bind(model(m_type), section(), elementIndex());
    const auto handle = m_handle.lock();
    if (!handle)
        return;
    // Connected only for a newly bound handle; the kept-handle path above returns earlier, so its
    // turns aren't reported twice.
    connect(handle.get(), &PotHandle::potValueChanged, this,
            &PotBinding::convertPotValueToUiScaleAndInformPotHasBeenTurned);
    sendState(*handle);
}

void PotBinding::sendState(PotHandle& handle)
{
    convertPotValueToUiScaleAndInformPotHasBeenTurned(handle.potPosition());
    handle.sendPotColor(m_color);
}

void PotBinding::convertPotValueToUiScaleAndInformPotHasBeenTurned(unsigned short new_position)
{
    const float value = static_cast<float>(displayValue(new_position));
    // Readings are whole dB, so this drops just the equal ones. Going from position 100 to 105
    // emits nothing, while 106 gives -34 and is reported.
    if (std::fabs(value - m_lastValue) <= DeadBand)
        return;
    m_lastValue = value;
    // The proportion comes from the raw position, with 511 as 1.0, but is sent only when the dB
    // reading changes.
    emit potTurned(value, static_cast<float>(new_position / 511.0));
}

} // namespace Kestrune::Worksurface
