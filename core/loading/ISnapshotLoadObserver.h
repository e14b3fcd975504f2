#pragma once

namespace Kestrune::Core {

// Told by the snapshot manager when a recall starts, before any object is loaded.
class ISnapshotLoadObserver
{
public:
    virtual ~ISnapshotLoadObserver() = default;

    virtual void onSnapshotLoadStarted() = 0;
};

} // namespace Kestrune::Core
