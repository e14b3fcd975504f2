#pragma once

#include "ui/scene/QuickMeter.h"

namespace UserInterface {

// A gain-reduction meter: 0 to 18 dB of reduction (meter values 255 down to 219) over the
// item's length, lit from the 0 dB end.
class QuickGainReductionMeter : public QuickMeter
{
    Q_OBJECT

public:
    explicit QuickGainReductionMeter(QQuickItem* parent = nullptr);

    float xForMeterValue(float value) const override;
    float yForMeterValue(float value) const override;
    void updateRange() override;
    int minimumMeterValue() const override;
};

} // namespace UserInterface
