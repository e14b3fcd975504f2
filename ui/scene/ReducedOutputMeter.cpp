/*
 * Places a level on the meter after reduction and make-up gain. Both position methods scale the
 * result of reducedSteps() to pixels and clamp it to the item.
 */
#include "ui/scene/ReducedOutputMeter.h"

#include "ui/scene/MeterRange.h"

#include <algorithm>

namespace UserInterface {

namespace {
// Meter values are half-decibel steps.
constexpr float kStepsPerDecibel = 2.0f;
} // namespace

ReducedOutputMeter::ReducedOutputMeter(QQuickItem* parent)
    : QuickMeter(parent)
{
}

IMeter* ReducedOutputMeter::reductionModel() const
{
    return m_reductionModel;
}

void ReducedOutputMeter::setReductionModel(IMeter* model)
{
    if (m_reductionModel == model)
        return;
    m_reductionModel = model;
    requestValueUpdate();
    emit reductionModelChanged();
}

float ReducedOutputMeter::makeUpGain() const
{
    return m_makeUpGain;
}

void ReducedOutputMeter::setMakeUpGain(float gain)
{
    if (m_makeUpGain == gain)
        return;
    m_makeUpGain = gain;
    emit makeUpGainChanged();
}

// Callers check m_reductionModel first, as it is dereferenced here. The reduction meter counts
// down from MaxValue: a reading 6 steps below it with 2 dB of make-up gain gives 4 - 6, a net
// shift of 2 steps down.
float ReducedOutputMeter::reducedSteps(float value) const
{
    const float reduction = float(MeterRange::MaxValue - m_reductionModel->value());
    return value + kStepsPerDecibel * m_makeUpGain - MeterRange::MinValue - reduction;
}

float ReducedOutputMeter::xForMeterValue(float value) const
{
    if (!m_reductionModel)
        return 0.0f;
    const float x = reducedSteps(value) * meterRangeWidthMultiplier();
    return std::clamp(x, 0.0f, float(width()));
}

float ReducedOutputMeter::yForMeterValue(float value) const
{
    if (!m_reductionModel)
        return 0.0f;
    // y grows downwards, so a higher level gives a smaller y.
    const float y = float(height() - reducedSteps(value) * meterRangeHeightMultiplier());
    return std::clamp(y, 0.0f, float(height()));
}

} // namespace UserInterface
