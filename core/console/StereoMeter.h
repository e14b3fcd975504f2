/*
 * Binds the left and right meter storage of the base template to IStereoMeter, inheriting its
 * constructor and adding no state.
 */
#pragma once

#include "core/console/IStereoMeter.h"
#include "core/console/StereoMeterBase.h"

namespace KestruneCore {

class StereoMeter : public StereoMeterBase<IStereoMeter>
{
public:
    using StereoMeterBase<IStereoMeter>::StereoMeterBase;
};

} // namespace KestruneCore
