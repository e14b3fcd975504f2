/*
 * Keeps the gain of one equaliser band and announces changes to it. Setting, flattening, toggling,
 * copying and resetting all end in storeGain, which writes the value and emits it with its delta
 * and a ganging mode. What differs between them is the mode, whether an unchanged gain is still
 * announced, and what becomes of the gain remembered for the toggle.
 */
#include "core/processing/GraphicEqualiserBand.h"

#include "common/ClampToRange.h"
#include "common/Limits.h"

namespace Kestrune::Core {

using KestruneCore::GangingMode;

namespace {

using BandGain = Limits::GraphigEq::Band::Gain;

float clampGain(float gain)
{
    return Kestrune::Common::clampToRange(gain, BandGain::Min, BandGain::Max);
}

} // namespace

GraphicEqualiserBand::GraphicEqualiserBand(KestruneCore::IConsoleState* consoleState, quint16 equaliserNumber,
                                           quint16 bandNumber, float frequency, QObject* parent)
    : IGraphicEqualiserBand(consoleState, DataLoadScope::Recalled, parent)
    , m_equaliserNumber(equaliserNumber)
    , m_number(bandNumber)
    , m_frequency(frequency)
{
}

quint16 GraphicEqualiserBand::equaliserNumber() const
{
    return m_equaliserNumber;
}

quint16 GraphicEqualiserBand::number() const
{
    return m_number;
}

float GraphicEqualiserBand::frequency() const
{
    return m_frequency;
}

float GraphicEqualiserBand::gain() const
{
    return m_gain;
}

GangingMode GraphicEqualiserBand::resolveGangingMode() const
{
    return m_excludedFromGang ? GangingMode::NoFollow : GangingMode::FollowDelta;
}

void GraphicEqualiserBand::storeGain(float gain, GangingMode mode)
{
    // Read before the assignment, because the signal also carries the change: going from -3 to 2
    // emits gain 2 and delta 5.
    const float old = m_gain;
    m_gain = gain;
    emit gainChanged(gain, gain - old, mode);
}

void GraphicEqualiserBand::setGain(float gain)
{
    // Cleared even if the gain turns out unchanged, so the next toggle starts from the current
    // gain and not from an older one.
    m_rememberedGain = 0.0f;
    const float clamped = clampGain(gain);
    // Compared after clamping: a request above the maximum, with the band already at the maximum,
    // emits nothing unless an update is forced.
    if (!forceUpdate() && clamped == m_gain)
        return;
    storeGain(clamped, resolveGangingMode());
}

// Announced even at 0 dB: a gang flattens its other members with it.
void GraphicEqualiserBand::flatten()
{
    m_rememberedGain = 0.0f;
    // By value, not by delta: with this band at 3 and another at 5, a delta of -3 would leave the
    // other at 2.
    storeGain(0.0f, GangingMode::FollowValue);
}

// Both ways announce, also when the gain stays as it was.
void GraphicEqualiserBand::toggleToDefaultGain()
{
    if (m_rememberedGain == 0.0f) {
        // A gain of 4.5 is remembered here and the band goes to 0; the next call takes the path
        // below and brings 4.5 back.
        m_rememberedGain = m_gain;
        storeGain(0.0f, resolveGangingMode());
        return;
    }
    const float restored = clampGain(m_rememberedGain);
    // Cleared before the signal goes out, so a directly connected slot finds the toggle complete.
    m_rememberedGain = 0.0f;
    storeGain(restored, resolveGangingMode());
}

void GraphicEqualiserBand::setExludedFromGang(bool excluded)
{
    m_excludedFromGang = excluded;
}

bool GraphicEqualiserBand::copyFrom(IGraphicEqualiserBand* source)
{
    if (!source || source == this)
        return false;
    m_rememberedGain = 0.0f;
    // Copied without moving the gang, whether or not the band is excluded from it. An equal gain
    // is not announced, yet the copy still counts as done.
    const float copied = clampGain(source->gain());
    if (copied != m_gain)
        storeGain(copied, GangingMode::NoFollow);
    return true;
}

bool GraphicEqualiserBand::stopDataLoad() const
{
    return m_stopDataLoad;
}

void GraphicEqualiserBand::setStopDataLoad(bool stop)
{
    m_stopDataLoad = stop;
}

void GraphicEqualiserBand::setDefaults()
{
    IGraphicEqualiserBand::setDefaults();
    m_rememberedGain = 0.0f;
    if (!forceUpdate() && m_gain == 0.0f)
        return;
    storeGain(0.0f, resolveGangingMode());
}

} // namespace Kestrune::Core
