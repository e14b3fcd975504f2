/*
 * Declares a three-way meter that shares ownership of its center meter and leaves left and right
 * to StereoMeterBase.
 */
#pragma once

#include "core/console/ILcrMeter.h"
#include "core/console/StereoMeterBase.h"

namespace KestruneCore {

class LcrMeter : public StereoMeterBase<ILcrMeter>
{
public:
    LcrMeter(std::shared_ptr<IMeter> left, std::shared_ptr<IMeter> right, std::shared_ptr<IMeter> center);

    std::shared_ptr<IMeter> centerMeter() const override;

private:
    std::shared_ptr<IMeter> m_center;
};

} // namespace KestruneCore
