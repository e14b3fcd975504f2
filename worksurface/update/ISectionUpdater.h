#pragma once

#include <QByteArray>

namespace Kestrune::Worksurface {

class ISectionUpdaterListener;

// Checks, on every (re)connection, whether a section sits in its boot loader, and writes
// the firmware image if it does.
class ISectionUpdater
{
public:
    virtual ~ISectionUpdater() = default;

    // While running, every byte from the section belongs to the updater.
    virtual bool running() const = 0;
    // Firmware is being written.
    virtual bool updating() const = 0;
    virtual void startAutoUpdate(ISectionUpdaterListener* listener) = 0;
    virtual void processData(const QByteArray& data) = 0;
};

} // namespace Kestrune::Worksurface
