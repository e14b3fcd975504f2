#pragma once

#include "ui/scene/QuickMeter.h"

#include <QPointer>

namespace UserInterface {

// The level after a compressor: the input meter (the model) less the band's gain
// reduction, plus its make-up gain. It is redrawn when the input meter changes.
class ReducedOutputMeter : public QuickMeter
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::IMeter* reductionModel READ reductionModel WRITE setReductionModel
                   NOTIFY reductionModelChanged)
    Q_PROPERTY(float makeUpGain READ makeUpGain WRITE setMakeUpGain NOTIFY makeUpGainChanged)

public:
    explicit ReducedOutputMeter(QQuickItem* parent = nullptr);

    IMeter* reductionModel() const;
    // The reduction meter is not owned; one deleted while set reads as none.
    void setReductionModel(IMeter* model);
    // In dB.
    float makeUpGain() const;
    void setMakeUpGain(float gain);

    float xForMeterValue(float value) const override;
    float yForMeterValue(float value) const override;

signals:
    void reductionModelChanged();
    void makeUpGainChanged();

private:
    // Meter steps above the bottom of the range, after reduction and make-up gain.
    float reducedSteps(float value) const;

    QPointer<IMeter> m_reductionModel;
    float m_makeUpGain = 0.0f;
};

} // namespace UserInterface
