/*
 * Forwards level and peak codes to a meter handle. Both setters normalise the code, drop repeats
 * and send it if a handle is held; updateBinding() gives a newly bound meter both stored codes, so
 * it doesn't wait for the next change.
 */
#include "worksurface/bindings/MeterBinding.h"

#include "worksurface/components/MeterHandle.h"
#include "worksurface/surface/ISurface.h"

#include <algorithm>

namespace Kestrune::Worksurface {

namespace {
using Model = ::Kestrune::Worksurface::MeterType;
Model model(MeterBinding::MeterType type)
{
    return static_cast<Model>(type);
}
int meterCode(int value)
{
    // The cast keeps the value modulo 256 and the floor is applied afterwards: 200 stays 200, 100
    // becomes 135, and 456 wraps to 200.
    return std::max<int>(static_cast<quint8>(value), MeterBinding::Floor);
}
} // namespace

static_assert(int(MeterBinding::None) == int(Model::None));
static_assert(int(MeterBinding::MasterLeft) == int(Model::MasterLeft));
static_assert(int(MeterBinding::MasterRight) == int(Model::MasterRight));

MeterBinding::MeterBinding(QObject* parent)
    : BindingBase(parent)
{
}

MeterBinding::~MeterBinding()
{
    // Called before this class's part is destroyed, while updateBinding() still resolves to the
    // override here.
    deactivate();
    m_handle.reset();
}

void MeterBinding::setType(MeterType type)
{
    if (type == m_type)
        return;
    m_type = type;
    emit typeChanged();
    updateBinding();
}

void MeterBinding::setLevel(int level)
{
    level = meterCode(level);
    // Compared after normalising, so a move from 50 to 100 is no change: both are 135.
    if (level == m_level)
        return;
    m_level = level;
    emit levelChanged();
    if (const auto handle = m_handle.lock())
        handle->sendLevel(static_cast<quint8>(level));
}

void MeterBinding::setPeak(int peak)
{
    peak = meterCode(peak);
    if (peak == m_peak)
        return;
    m_peak = peak;
    emit peakChanged();
    if (const auto handle = m_handle.lock())
        handle->sendPeak(static_cast<quint8>(peak));
}

void MeterBinding::updateBinding()
{
    ISurface* current = surface();
    if (!current)
        return;
    // A kept handle needs nothing: the meter shows the last values already.
    if (keepOrRelease(m_handle,
                      [this](MeterHandle& h) { return h.isForMeter(model(m_type), section(), elementIndex()); }))
        return;
    if (!active())
        return;
    m_handle = current->bind(model(m_type), section(), elementIndex());
    if (const auto handle = m_handle.lock()) {
        handle->sendLevel(static_cast<quint8>(m_level));
        handle->sendPeak(static_cast<quint8>(m_peak));
    }
}

} // namespace Kestrune::Worksurface
