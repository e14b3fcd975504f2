#pragma once

#include "components/items/QuickMeter.h"

namespace Quorvel {

// The level meter turned into a gain-reduction display: the bar grows as the value falls
// below the top of the range and is full at the full-reduction value, 36 steps below it.
class QuickGainReductionMeter : public QuickMeter
{
    Q_OBJECT

public:
    explicit QuickGainReductionMeter(QQuickItem* parent = nullptr);

    // Lit from the left up to the reduction, limited to the item.
    float xForMeterValue(float value) const override;
    // Lit from the bottom up by the reduction, limited to the item.
    float yForMeterValue(float value) const override;
    // Only refits; the base's background update follows the size change anyway.
    void updateRange() override;
    // Every value of 0 or more draws its bar.
    int minimumMeterValue() const override;

private:
    // The meter value at which the bar is full.
    int fullReductionValue = 219;
};

} // namespace Quorvel
