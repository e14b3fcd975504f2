/*
 * Passes the phaser's parameters between the scene and the core effect without keeping a copy. A
 * write goes to the core through a setter, and the core's change signal then comes back through
 * the connections made in the constructor. Handlers of that signal read the value from the core
 * again.
 */
#include "ui/strip/PhaserFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/IPhaserFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

// The getters, setters and reset use fx without a check, so it must be non-null and stay alive as
// long as this object.
PhaserFx::PhaserFx(KestruneCore::IPhaserFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::IPhaserFx;
    // The setters emit nothing themselves, so these connections are what tells the scene of a
    // change. A new parameter needs one here too, or its bindings keep the old value.
    BatchedConnection::connect(m_fx, &Core::dryWetMixChanged, this, &PhaserFx::dryWetMixChanged);
    BatchedConnection::connect(m_fx, &Core::modulationRateChanged, this, &PhaserFx::modulationRateChanged);
    BatchedConnection::connect(m_fx, &Core::modulationDepthChanged, this, &PhaserFx::modulationDepthChanged);
    BatchedConnection::connect(m_fx, &Core::offsetChanged, this, &PhaserFx::offsetChanged);
    BatchedConnection::connect(m_fx, &Core::feedbackChanged, this, &PhaserFx::feedbackChanged);
    BatchedConnection::connect(m_fx, &Core::stagesChanged, this, &PhaserFx::stagesChanged);
}

float PhaserFx::dryWetMix() const
{
    return m_fx->dryWetMix();
}

void PhaserFx::setDryWetMix(float dryWetMix)
{
    m_fx->setDryWetMix(dryWetMix);
}

float PhaserFx::modulationRate() const
{
    return m_fx->modulationRate();
}

void PhaserFx::setModulationRate(float modulationRate)
{
    m_fx->setModulationRate(modulationRate);
}

float PhaserFx::modulationDepth() const
{
    return m_fx->modulationDepth();
}

void PhaserFx::setModulationDepth(float modulationDepth)
{
    m_fx->setModulationDepth(modulationDepth);
}

float PhaserFx::offset() const
{
    return m_fx->offset();
}

void PhaserFx::setOffset(float offset)
{
    m_fx->setOffset(offset);
}

float PhaserFx::feedback() const
{
    return m_fx->feedback();
}

void PhaserFx::setFeedback(float feedback)
{
    m_fx->setFeedback(feedback);
}

float PhaserFx::stages() const
{
    return m_fx->stages();
}

void PhaserFx::setStages(float stages)
{
    m_fx->setStages(stages);
}

// Restoring values is left to the core; the properties follow through the same change signals as
// after a setter call.
void PhaserFx::reset()
{
    m_fx->reset();
}

} // namespace UserInterface
