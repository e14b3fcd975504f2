/*
 * Passes the reverb's parameters between the scene and the core effect. Getters read the core on
 * each call and setters write straight to it, so there is no second copy that could drift from the
 * core. The constructor relays each core change signal to the facade signal of the same name,
 * which is how the scene learns of edits, including those made elsewhere.
 */
#include "ui/strip/ReverbFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/IReverbFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

// A valid fx is required: it is used without a null check here and in every accessor, and it must
// outlive this object.
ReverbFx::ReverbFx(KestruneCore::IReverbFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::IReverbFx;
    // Nothing else in this class emits these signals. A parameter left out of the list could still
    // be written, but bindings to it would not refresh.
    BatchedConnection::connect(m_fx, &Core::dryWetMixChanged, this, &ReverbFx::dryWetMixChanged);
    BatchedConnection::connect(m_fx, &Core::decayChanged, this, &ReverbFx::decayChanged);
    BatchedConnection::connect(m_fx, &Core::preDelayChanged, this, &ReverbFx::preDelayChanged);
    BatchedConnection::connect(m_fx, &Core::highPassFrequencyChanged, this, &ReverbFx::highPassFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::lowPassFrequencyChanged, this, &ReverbFx::lowPassFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::modulationRateChanged, this, &ReverbFx::modulationRateChanged);
    BatchedConnection::connect(m_fx, &Core::modulationDepthChanged, this, &ReverbFx::modulationDepthChanged);
    BatchedConnection::connect(m_fx, &Core::earlyReflectionsChanged, this, &ReverbFx::earlyReflectionsChanged);
    BatchedConnection::connect(m_fx, &Core::dampingChanged, this, &ReverbFx::dampingChanged);
}

float ReverbFx::dryWetMix() const
{
    return m_fx->dryWetMix();
}

void ReverbFx::setDryWetMix(float dryWetMix)
{
    m_fx->setDryWetMix(dryWetMix);
}

float ReverbFx::decay() const
{
    return m_fx->decay();
}

void ReverbFx::setDecay(float decay)
{
    m_fx->setDecay(decay);
}

float ReverbFx::preDelay() const
{
    return m_fx->preDelay();
}

void ReverbFx::setPreDelay(float preDelay)
{
    m_fx->setPreDelay(preDelay);
}

int ReverbFx::highPassFrequency() const
{
    return m_fx->highPassFrequency();
}

// The frequency is a whole number, so a C++ caller that passes 99.9f sets 99: the fraction is
// dropped before the core sees it.
void ReverbFx::setHighPassFrequency(int highPassFrequency)
{
    m_fx->setHighPassFrequency(highPassFrequency);
}

int ReverbFx::lowPassFrequency() const
{
    return m_fx->lowPassFrequency();
}

void ReverbFx::setLowPassFrequency(int lowPassFrequency)
{
    m_fx->setLowPassFrequency(lowPassFrequency);
}

float ReverbFx::modulationRate() const
{
    return m_fx->modulationRate();
}

void ReverbFx::setModulationRate(float modulationRate)
{
    m_fx->setModulationRate(modulationRate);
}

float ReverbFx::modulationDepth() const
{
    return m_fx->modulationDepth();
}

void ReverbFx::setModulationDepth(float modulationDepth)
{
    m_fx->setModulationDepth(modulationDepth);
}

float ReverbFx::earlyReflections() const
{
    return m_fx->earlyReflections();
}

void ReverbFx::setEarlyReflections(float earlyReflections)
{
    m_fx->setEarlyReflections(earlyReflections);
}

float ReverbFx::damping() const
{
    return m_fx->damping();
}

void ReverbFx::setDamping(float damping)
{
    m_fx->setDamping(damping);
}

// No signal is emitted here; the scene sees the restored values once the core reports them through
// the constructor's connections.
void ReverbFx::reset()
{
    m_fx->reset();
}

} // namespace UserInterface
