#pragma once

#include "common/OscAddress.h"

namespace Common {

// A model object that has an engine address.
class IOscEntity
{
public:
    virtual ~IOscEntity() = default;
    virtual OscAddress address() const = 0;
};

} // namespace Common
