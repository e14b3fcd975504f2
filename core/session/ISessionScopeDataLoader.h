#pragma once

namespace KestruneCore {

class ISession;

// Attaches the stored recall-scope records of a newly opened session file to every scope
// object of the session.
class ISessionScopeDataLoader
{
public:
    virtual ~ISessionScopeDataLoader() = default;

    virtual void loadAllSessionScopes(ISession* session) const = 0;
};

} // namespace KestruneCore
