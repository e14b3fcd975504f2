/*
 * Declares the factory that builds a GlobalScope from a core scope, sharing ownership of the
 * channel scope factory so that it stays alive between calls.
 */
#pragma once

#include "ui/scopes/IGlobalScopeFactory.h"

#include <memory>

namespace UserInterface {

class IChannelScopeFactory;

class GlobalScopeFactory : public IGlobalScopeFactory
{
public:
    explicit GlobalScopeFactory(std::shared_ptr<IChannelScopeFactory> channelScopeFactory);

    // Every object made belongs to `parent`.
    GlobalScope* createGlobalScope(KestruneCore::IGlobalScope* scope, QObject* parent) const override;

private:
    std::shared_ptr<IChannelScopeFactory> m_channelScopeFactory;
};

} // namespace UserInterface
