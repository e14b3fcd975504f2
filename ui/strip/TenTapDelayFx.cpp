/*
 * Connects the UI to a core ten tap delay without keeping a copy of any parameter. A write travels
 * from the QML property through the setter to the core; the core's change signal comes back
 * through the connections made in the constructor and tells QML to read the getter again. No range
 * check or rounding happens here, so the value read back is whatever the core reports. The
 * tap-tempo switch and tempo take the same route and are not combined with the delay time in this
 * class.
 */
#include "ui/strip/TenTapDelayFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/ITenTapDelayFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

// Each core signal is paired with the facade signal of the same name, one connection per
// Q_PROPERTY. A new property needs its own line here, or bindings to it would keep their old value
// after the core changes.
TenTapDelayFx::TenTapDelayFx(KestruneCore::ITenTapDelayFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::ITenTapDelayFx;
    BatchedConnection::connect(m_fx, &Core::dryWetMixChanged, this, &TenTapDelayFx::dryWetMixChanged);
    BatchedConnection::connect(m_fx, &Core::delayChanged, this, &TenTapDelayFx::delayChanged);
    BatchedConnection::connect(m_fx, &Core::echoesChanged, this, &TenTapDelayFx::echoesChanged);
    BatchedConnection::connect(m_fx, &Core::rampChanged, this, &TenTapDelayFx::rampChanged);
    BatchedConnection::connect(m_fx, &Core::spreadChanged, this, &TenTapDelayFx::spreadChanged);
    BatchedConnection::connect(m_fx, &Core::highPassFrequencyChanged, this, &TenTapDelayFx::highPassFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::lowPassFrequencyChanged, this, &TenTapDelayFx::lowPassFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::globalTapTempoEnabledChanged, this,
                               &TenTapDelayFx::globalTapTempoEnabledChanged);
    BatchedConnection::connect(m_fx, &Core::globalTapTempoChanged, this, &TenTapDelayFx::globalTapTempoChanged);
}

float TenTapDelayFx::dryWetMix() const
{
    return m_fx->dryWetMix();
}

void TenTapDelayFx::setDryWetMix(float dryWetMix)
{
    m_fx->setDryWetMix(dryWetMix);
}

float TenTapDelayFx::delay() const
{
    return m_fx->delay();
}

void TenTapDelayFx::setDelay(float delay)
{
    m_fx->setDelay(delay);
}

int TenTapDelayFx::echoes() const
{
    return m_fx->echoes();
}

void TenTapDelayFx::setEchoes(int echoes)
{
    m_fx->setEchoes(echoes);
}

float TenTapDelayFx::ramp() const
{
    return m_fx->ramp();
}

void TenTapDelayFx::setRamp(float ramp)
{
    m_fx->setRamp(ramp);
}

float TenTapDelayFx::spread() const
{
    return m_fx->spread();
}

void TenTapDelayFx::setSpread(float spread)
{
    m_fx->setSpread(spread);
}

int TenTapDelayFx::highPassFrequency() const
{
    return m_fx->highPassFrequency();
}

void TenTapDelayFx::setHighPassFrequency(int highPassFrequency)
{
    m_fx->setHighPassFrequency(highPassFrequency);
}

int TenTapDelayFx::lowPassFrequency() const
{
    return m_fx->lowPassFrequency();
}

void TenTapDelayFx::setLowPassFrequency(int lowPassFrequency)
{
    m_fx->setLowPassFrequency(lowPassFrequency);
}

bool TenTapDelayFx::globalTapTempoEnabled() const
{
    return m_fx->globalTapTempoEnabled();
}

void TenTapDelayFx::enableGlobalTapTempo(bool globalTapTempoEnabled)
{
    m_fx->enableGlobalTapTempo(globalTapTempoEnabled);
}

int TenTapDelayFx::globalTapTempo() const
{
    return m_fx->globalTapTempo();
}

void TenTapDelayFx::setGlobalTapTempo(int globalTapTempo)
{
    m_fx->setGlobalTapTempo(globalTapTempo);
}

// Emits nothing itself; parameters the core changes are announced through the connections made in
// the constructor.
void TenTapDelayFx::reset()
{
    m_fx->reset();
}

} // namespace UserInterface
