#pragma once

namespace Kestrune::Core {

// Saves the open session on request; lives in the GUI thread.
class ISessionManager
{
public:
    virtual ~ISessionManager() = default;

    virtual void saveCurrentSession() = 0;
};

} // namespace Kestrune::Core
