#pragma once

#include <memory>

namespace KestruneCore {

class IMeter;

// The two meters of a stereo signal; listeners connect to the parts.
class IStereoMeter
{
public:
    virtual ~IStereoMeter() = default;

    virtual std::shared_ptr<IMeter> leftMeter() const = 0;
    virtual std::shared_ptr<IMeter> rightMeter() const = 0;
};

} // namespace KestruneCore
