#pragma once

#include <memory>

namespace KestruneCore {
class IConsole;
}

namespace Kestrune::Core {

class SessionLoadContext;

// The entry point of a session load: rebuilds the live console from the open session file.
class IConsoleDataLoader
{
public:
    virtual ~IConsoleDataLoader() = default;

    virtual void loadSessionTo(KestruneCore::IConsole* console, const std::shared_ptr<SessionLoadContext>& context) = 0;
    // The port scanners let go of the session.
    virtual void unloadSessionFrom(KestruneCore::IConsole* console) = 0;
};

} // namespace Kestrune::Core
