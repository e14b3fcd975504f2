#pragma once

#include "ui/scene/IResponseCurve.h"

class QJSEngine;
class QQmlEngine;

namespace Common {

// Engine meter bytes against decibels: half a decibel a step, 255 being 0 dB and 135
// the bottom of the scale at -60 dB.
class MeterResponseCurve : public IResponseCurve
{
    Q_OBJECT

public:
    explicit MeterResponseCurve(QObject* parent = nullptr);

    static QObject* meter_responsecurve_singleton_provider(QQmlEngine* engine,
                                                            QJSEngine* scriptEngine);

    Q_INVOKABLE float conversion(float value) const override;
    Q_INVOKABLE float reverseConversion(float value) const override;
};

} // namespace Common
