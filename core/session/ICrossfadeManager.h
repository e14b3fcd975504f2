#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Core {

class ICrossfade;

// Steps the gain ramps of a recall on the core thread until each reaches its target.
// Loaders hand their ramps over from the recall's worker thread.
class ICrossfadeManager : public QObject
{
public:
    using QObject::QObject;
    ~ICrossfadeManager() override = default;

    // Drops every ramp still running and restarts the ramp clock.
    virtual void start() = 0;
    virtual void shutdown() = 0;
    // Takes the ramp over; it is stepped from the next tick on.
    virtual void add(std::unique_ptr<ICrossfade>&& crossfade) = 0;
    virtual void snapshotLoadStarted() = 0;
    virtual void snapshotLoadEnded() = 0;
};

} // namespace Kestrune::Core
