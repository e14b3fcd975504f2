#pragma once

#include <QString>

namespace Kestrune::Core {

// The console identity as the application shell keeps it.
class IConsoleInfo
{
public:
    virtual ~IConsoleInfo() = default;
    // 1 for the larger model (M60), 0 for the smaller one (M40).
    virtual int consoleType() const = 0;
    virtual QString consoleName() const = 0;
    virtual bool inDeveloperMode() const = 0;
};

} // namespace Kestrune::Core
