/*
 * Offers one call that brings a session's recall scopes and safe settings in from the
 * repositories, which it shares; the session itself is not kept.
 */
#pragma once

#include "core/session/ISessionScopeDataLoader.h"

#include <memory>

namespace KestruneCore {

class IChannel;
class IChannelScopeRepository;
class IScopeRepository;

class SessionScopeDataLoader : public ISessionScopeDataLoader
{
public:
    SessionScopeDataLoader(std::shared_ptr<IChannelScopeRepository> channelScopeRepository,
                           std::shared_ptr<IScopeRepository> scopeRepository);

    void loadAllSessionScopes(ISession* session) const override;

private:
    // Uses the channel repository unchecked, so it may be called only after loadAllSessionScopes()
    // has tested it.
    void loadChannelSafe(IChannel* channel) const;

    std::shared_ptr<IChannelScopeRepository> m_channelScopeRepository;
    std::shared_ptr<IScopeRepository> m_scopeRepository;
};

} // namespace KestruneCore
