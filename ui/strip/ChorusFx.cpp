/*
 * Puts the parameters of a core chorus effect within reach of property bindings. The object keeps
 * no values of its own: getters read the core, setters write to it, and the core's change signals
 * come back as this object's signals. The effect is used without a null check throughout, so it
 * must exist for as long as this object is in use.
 */
#include "ui/strip/ChorusFx.h"

#include "common/BatchedConnection.h"
#include "core/effects/IChorusFx.h"

namespace UserInterface {

using Kestrune::Common::BatchedConnection;

ChorusFx::ChorusFx(KestruneCore::IChorusFx* fx, QObject* parent)
    : AbstractFx(parent)
    , m_fx(fx)
{
    using Core = KestruneCore::IChorusFx;
    // Each core signal feeds the signal of the same name. A new parameter needs its line here too,
    // or bindings to it would keep showing the old value.
    BatchedConnection::connect(m_fx, &Core::dryWetMixChanged, this, &ChorusFx::dryWetMixChanged);
    BatchedConnection::connect(m_fx, &Core::leftDelayChanged, this, &ChorusFx::leftDelayChanged);
    BatchedConnection::connect(m_fx, &Core::rightDelayChanged, this, &ChorusFx::rightDelayChanged);
    BatchedConnection::connect(m_fx, &Core::feedbackChanged, this, &ChorusFx::feedbackChanged);
    BatchedConnection::connect(m_fx, &Core::leftModulationRateChanged, this, &ChorusFx::leftModulationRateChanged);
    BatchedConnection::connect(m_fx, &Core::leftModulationDepthChanged, this, &ChorusFx::leftModulationDepthChanged);
    BatchedConnection::connect(m_fx, &Core::modulationShapeChanged, this, &ChorusFx::modulationShapeChanged);
    BatchedConnection::connect(m_fx, &Core::widthChanged, this, &ChorusFx::widthChanged);
}

float ChorusFx::dryWetMix() const
{
    return m_fx->dryWetMix();
}

void ChorusFx::setDryWetMix(float dryWetMix)
{
    // The value goes on as given, with no range check here. No signal is emitted either;
    // dryWetMixChanged follows from the core's own report.
    m_fx->setDryWetMix(dryWetMix);
}

float ChorusFx::leftDelay() const
{
    return m_fx->leftDelay();
}

void ChorusFx::setLeftDelay(float leftDelay)
{
    m_fx->setLeftDelay(leftDelay);
}

float ChorusFx::rightDelay() const
{
    return m_fx->rightDelay();
}

void ChorusFx::setRightDelay(float rightDelay)
{
    // The two delays are set independently; this call leaves the left one alone.
    m_fx->setRightDelay(rightDelay);
}

float ChorusFx::feedback() const
{
    return m_fx->feedback();
}

void ChorusFx::setFeedback(float feedback)
{
    m_fx->setFeedback(feedback);
}

float ChorusFx::leftModulationRate() const
{
    return m_fx->leftModulationRate();
}

void ChorusFx::setLeftModulationRate(float leftModulationRate)
{
    m_fx->setLeftModulationRate(leftModulationRate);
}

float ChorusFx::leftModulationDepth() const
{
    return m_fx->leftModulationDepth();
}

void ChorusFx::setLeftModulationDepth(float leftModulationDepth)
{
    m_fx->setLeftModulationDepth(leftModulationDepth);
}

float ChorusFx::modulationShape() const
{
    return m_fx->modulationShape();
}

void ChorusFx::setModulationShape(float modulationShape)
{
    m_fx->setModulationShape(modulationShape);
}

float ChorusFx::width() const
{
    return m_fx->width();
}

void ChorusFx::setWidth(float width)
{
    m_fx->setWidth(width);
}

void ChorusFx::reset()
{
    // The core decides the values to return to, and bindings learn of them through the forwarded
    // signals.
    m_fx->reset();
}

} // namespace UserInterface
