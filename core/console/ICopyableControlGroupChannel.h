#pragma once

#include "core/console/ControlGroupControlMode.h"

namespace Kestrune::Core {

class IControlGroupMember;

// The mode and the members of a control group as a copy or a preset reads them.
class ICopyableControlGroupChannel
{
public:
    virtual ~ICopyableControlGroupChannel() = default;

    virtual KestruneCore::ControlGroupControlMode controlMode() const = 0;
    virtual unsigned long memberCount() const = 0;
    // Null when the index is not below the count.
    virtual IControlGroupMember* member(unsigned long index) const = 0;
    // 0 to 9, or 255 when the member is not in the spill selection or the index is not below the count.
    virtual unsigned char memberSpillIndex(unsigned long index) const = 0;
};

} // namespace Kestrune::Core
