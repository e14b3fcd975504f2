#pragma once

#include <QtGlobal>

#include <chrono>
#include <map>
#include <memory>

namespace KestruneCore {
class IMeter;
}

namespace Kestrune::Core {

// The meters one plug-in owner polls, by the owner's own key; each entry keeps its meter
// alive and remembers what was last reported and when.
struct MeterObserver
{
    struct Entry
    {
        std::shared_ptr<KestruneCore::IMeter> meter;
        quint16 lastReading = 0;
        // The clock's epoch until the first report, so a new meter is reported at once.
        std::chrono::steady_clock::time_point lastReport{};
    };

    quint16 ownerId = 0;
    std::map<quint16, Entry> meters;
};

} // namespace Kestrune::Core
