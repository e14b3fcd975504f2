/*
 * Builds the objects that hold recall scopes, handing each the parent the caller passes. A
 * channel's scope gets its kind from scopeKindFor, the same mapping the scope manager uses to find
 * safes. The global scope is put together from five channel scopes, one for each kind it covers.
 */
#include "core/session/ScopeFactory.h"

#include "core/session/ChannelLoadScope.h"
#include "core/session/GlobalScope.h"

namespace KestruneCore {

ScopeChannelType ScopeFactory::scopeKindFor(ChannelType channelType)
{
    // The channel types below the solo channel share their numbers with the scope kinds.
    const auto type = static_cast<std::int32_t>(channelType);
    // The lower bound matters because the number is signed: -1 is below Solo too, and without the
    // first test it would be cast instead of becoming Other.
    return type >= 0 && type < static_cast<std::int32_t>(ChannelType::Solo) ? static_cast<ScopeChannelType>(type)
                                                                             : ScopeChannelType::Other;
}

IChannelLoadScope* ScopeFactory::createChannelSafeScope(ChannelType channelType, QObject* parent)
{
    return new ChannelLoadScope(scopeKindFor(channelType), parent);
}

IGlobalScope* ScopeFactory::createGlobalScope(QObject* parent)
{
    auto* input = new ChannelLoadScope(ScopeChannelType::Input, parent);
    auto* aux = new ChannelLoadScope(ScopeChannelType::AuxBuses, parent);
    auto* group = new ChannelLoadScope(ScopeChannelType::GroupBusesAndMaster, parent);
    auto* matrix = new ChannelLoadScope(ScopeChannelType::Matrix, parent);
    auto* controlGroup = new ChannelLoadScope(ScopeChannelType::ControlGroup, parent);
    return new GlobalScope(input, aux, group, matrix, controlGroup, parent);
}

} // namespace KestruneCore
