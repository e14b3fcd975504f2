/*
 * Passes the flanger's parameters between the scene and the core effect. Getters read the core
 * each time and setters write straight to it, so no value is kept here that could go stale. Change
 * signals come from the core alone and are relayed by the constructor's connections.
 */
#include "ui/strip/FlangerFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/IFlangerFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

FlangerFx::FlangerFx(KestruneCore::IFlangerFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::IFlangerFx;
    // Each core signal pairs with the property signal of the same name; a pair left out would
    // leave bindings to that property showing an old value.
    BatchedConnection::connect(m_fx, &Core::delayChanged, this, &FlangerFx::delayChanged);
    BatchedConnection::connect(m_fx, &Core::feedbackChanged, this, &FlangerFx::feedbackChanged);
    BatchedConnection::connect(m_fx, &Core::modulationRateChanged, this, &FlangerFx::modulationRateChanged);
    BatchedConnection::connect(m_fx, &Core::modulationDepthChanged, this, &FlangerFx::modulationDepthChanged);
    BatchedConnection::connect(m_fx, &Core::dryWetMixChanged, this, &FlangerFx::dryWetMixChanged);
}

float FlangerFx::delay() const
{
    return m_fx->delay();
}

// Emits nothing itself: delayChanged follows only if the core reports a change.
void FlangerFx::setDelay(float delay)
{
    m_fx->setDelay(delay);
}

float FlangerFx::feedback() const
{
    return m_fx->feedback();
}

void FlangerFx::setFeedback(float feedback)
{
    m_fx->setFeedback(feedback);
}

float FlangerFx::modulationRate() const
{
    return m_fx->modulationRate();
}

void FlangerFx::setModulationRate(float modulationRate)
{
    m_fx->setModulationRate(modulationRate);
}

float FlangerFx::modulationDepth() const
{
    return m_fx->modulationDepth();
}

void FlangerFx::setModulationDepth(float modulationDepth)
{
    m_fx->setModulationDepth(modulationDepth);
}

float FlangerFx::dryWetMix() const
{
    return m_fx->dryWetMix();
}

void FlangerFx::setDryWetMix(float dryWetMix)
{
    m_fx->setDryWetMix(dryWetMix);
}

// Restored values also reach the scene through the relayed signals.
void FlangerFx::reset()
{
    m_fx->reset();
}

} // namespace UserInterface
