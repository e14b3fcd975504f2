#pragma once

namespace Kestrune::Core {

// Told when the firmware upgrader of a slot has finished; `id` is the slot index the
// upgrader was made with. The listener may release the upgrader during the call.
class IExoCardUpgradeFinishedListener
{
public:
    virtual ~IExoCardUpgradeFinishedListener() = default;

    virtual void upgradeDone(unsigned long id) = 0;
};

} // namespace Kestrune::Core
