#pragma once

#include "ui/scene/IResponseCurve.h"

namespace Common {

// The rotary variant of the fader law: the same up to 0 dB at position 400, then
// steeper to +11 dB at 500, where it stays.
class PotResponseCurve : public IResponseCurve
{
    Q_OBJECT

public:
    explicit PotResponseCurve(QObject* parent = nullptr);

    float conversion(float value) const override;
    // The inverse of the pot law; decibels above +11 give the position 500 where the
    // law reaches its top.
    float reverseConversion(float value) const override;
};

} // namespace Common
