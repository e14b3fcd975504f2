/*
 * Exposes a core stereo-thicken effect to the UI as a thin facade that stores no parameter values
 * of its own. Reads, writes and reset go straight to the core object. The setters emit nothing
 * themselves: a change reaches the UI when the core raises its signal, which the constructor has
 * connected to the matching one here.
 */
#include "ui/strip/StereoThickenFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/IStereoThickenFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

StereoThickenFx::StereoThickenFx(KestruneCore::IStereoThickenFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::IStereoThickenFx;
    BatchedConnection::connect(m_fx, &Core::dryWetMixChanged, this, &StereoThickenFx::dryWetMixChanged);
    BatchedConnection::connect(m_fx, &Core::highPassFrequencyChanged, this, &StereoThickenFx::highPassFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::lowPassFrequencyChanged, this, &StereoThickenFx::lowPassFrequencyChanged);
}

int StereoThickenFx::highPassFrequency() const
{
    return m_fx->highPassFrequency();
}

void StereoThickenFx::setHighPassFrequency(int highPassFrequency)
{
    m_fx->setHighPassFrequency(highPassFrequency);
}

int StereoThickenFx::lowPassFrequency() const
{
    return m_fx->lowPassFrequency();
}

void StereoThickenFx::setLowPassFrequency(int lowPassFrequency)
{
    m_fx->setLowPassFrequency(lowPassFrequency);
}

float StereoThickenFx::dryWetMix() const
{
    return m_fx->dryWetMix();
}

void StereoThickenFx::setDryWetMix(float dryWetMix)
{
    m_fx->setDryWetMix(dryWetMix);
}

void StereoThickenFx::reset()
{
    m_fx->reset();
}

} // namespace UserInterface
