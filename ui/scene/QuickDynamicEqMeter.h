#pragma once

#include "ui/scene/QuickMeter.h"

namespace UserInterface {

// The meter of a dynamic EQ band: the top 18 dB of the band's gain-reduction meter
// (meter values 255 down to 219); lower values draw no bar.
class QuickDynamicEqMeter : public QuickMeter
{
    Q_OBJECT

public:
    explicit QuickDynamicEqMeter(QQuickItem* parent = nullptr);

    float xForMeterValue(float value) const override;
    float yForMeterValue(float value) const override;
    void updateRange() override;
    int minimumMeterValue() const override;
};

} // namespace UserInterface
