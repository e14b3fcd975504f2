#pragma once

#include <memory>

namespace KestruneCore {
class ISession;
}

namespace Kestrune::Core {

class ISessionData;
class SessionLoadContext;

// Binds the session and everything session-wide to the session file just opened.
class ISessionDataLoader
{
public:
    virtual ~ISessionDataLoader() = default;

    // Readies the snapshot side and answers the session record, made when the file had none.
    virtual std::weak_ptr<ISessionData> prepareForSessionLoad() = 0;
    // Ends with the recall of the session's default snapshot.
    virtual void loadSessionDataTo(KestruneCore::ISession* session,
                                   const std::shared_ptr<SessionLoadContext>& context) = 0;
};

} // namespace Kestrune::Core
