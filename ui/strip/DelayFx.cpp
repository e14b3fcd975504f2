/*
 * Passes the parameters of a core delay effect to property bindings and back. No value is stored
 * here: a setter hands its argument to the core, and the change is announced once the core's own
 * signal is forwarded. The effect pointer is used unchecked in all methods, so it must be valid
 * for the life of this object.
 */
#include "ui/strip/DelayFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/IDelayFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

DelayFx::DelayFx(KestruneCore::IDelayFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::IDelayFx;
    // These lines are the sole source of the change signals in this class; a parameter left out
    // would never update its bindings.
    BatchedConnection::connect(m_fx, &Core::dryWetMixChanged, this, &DelayFx::dryWetMixChanged);
    BatchedConnection::connect(m_fx, &Core::delayChanged, this, &DelayFx::delayChanged);
    BatchedConnection::connect(m_fx, &Core::feedbackChanged, this, &DelayFx::feedbackChanged);
    BatchedConnection::connect(m_fx, &Core::highPassFrequencyChanged, this, &DelayFx::highPassFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::lowPassFrequencyChanged, this, &DelayFx::lowPassFrequencyChanged);
    BatchedConnection::connect(m_fx, &Core::modulationRateChanged, this, &DelayFx::modulationRateChanged);
    BatchedConnection::connect(m_fx, &Core::modulationDepthChanged, this, &DelayFx::modulationDepthChanged);
    BatchedConnection::connect(m_fx, &Core::unitChanged, this, &DelayFx::unitChanged);
    BatchedConnection::connect(m_fx, &Core::globalTapTempoEnabledChanged, this, &DelayFx::globalTapTempoEnabledChanged);
    BatchedConnection::connect(m_fx, &Core::globalTapTempoChanged, this, &DelayFx::globalTapTempoChanged);
}

int DelayFx::highPassFrequency() const
{
    return m_fx->highPassFrequency();
}

void DelayFx::setHighPassFrequency(int frequency)
{
    // Not compared with the low-pass frequency, which is set on its own.
    m_fx->setHighPassFrequency(frequency);
}

int DelayFx::lowPassFrequency() const
{
    return m_fx->lowPassFrequency();
}

void DelayFx::setLowPassFrequency(int frequency)
{
    m_fx->setLowPassFrequency(frequency);
}

float DelayFx::dryWetMix() const
{
    return m_fx->dryWetMix();
}

void DelayFx::setDryWetMix(float dryWetMix)
{
    m_fx->setDryWetMix(dryWetMix);
}

float DelayFx::delay() const
{
    return m_fx->delay();
}

void DelayFx::setDelay(float delay)
{
    // The number goes on without regard to unit(); no conversion takes place at this level.
    m_fx->setDelay(delay);
}

float DelayFx::feedback() const
{
    return m_fx->feedback();
}

void DelayFx::setFeedback(float feedback)
{
    m_fx->setFeedback(feedback);
}

float DelayFx::modulationRate() const
{
    return m_fx->modulationRate();
}

void DelayFx::setModulationRate(float rate)
{
    m_fx->setModulationRate(rate);
}

float DelayFx::modulationDepth() const
{
    return m_fx->modulationDepth();
}

void DelayFx::setModulationDepth(float depth)
{
    m_fx->setModulationDepth(depth);
}

DelayFx::DelayUnit DelayFx::unit() const
{
    // Both DelayUnit enums must keep the same numbering, as the cast translates by number alone.
    return static_cast<DelayUnit>(m_fx->unit());
}

void DelayFx::setUnit(DelayUnit unit)
{
    // The reverse cast depends on the same match.
    m_fx->setUnit(static_cast<KestruneCore::DelayUnit>(unit));
}

bool DelayFx::globalTapTempoEnabled() const
{
    return m_fx->globalTapTempoEnabled();
}

void DelayFx::enableGlobalTapTempo(bool enabled)
{
    // Handles both directions: false switches the global tempo off.
    m_fx->enableGlobalTapTempo(enabled);
}

int DelayFx::globalTapTempo() const
{
    return m_fx->globalTapTempo();
}

void DelayFx::setGlobalTapTempo(int tempo)
{
    // Forwarded whether or not globalTapTempoEnabled() is true.
    m_fx->setGlobalTapTempo(tempo);
}

void DelayFx::reset()
{
    // No signal is emitted here; bindings follow what the core reports.
    m_fx->reset();
}

} // namespace UserInterface
