#pragma once

#include "core/console/IStereoMeter.h"

namespace KestruneCore {

// The meters of a left-centre-right signal.
class ILcrMeter : public IStereoMeter
{
public:
    virtual std::shared_ptr<IMeter> centerMeter() const = 0;
};

} // namespace KestruneCore
