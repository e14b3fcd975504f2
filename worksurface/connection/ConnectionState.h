#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// Where the link to a section stands.
enum class ConnectionState : quint8
{
    Connected = 0,
    Disconnected = 1,
    // Link open, the firmware updater checking the section.
    Connecting = 2,
    // Firmware being written.
    Updating = 3,
    Calibrating = 4,
    // After the section reported an error.
    Resetting = 5,
    NoResponse = 6,
};

} // namespace Kestrune::Worksurface
