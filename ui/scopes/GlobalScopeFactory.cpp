/*
 * Assembles a GlobalScope around a core scope. The load scope of each of the five channel kinds is
 * wrapped as a ChannelScope of its own, and the five also go together into one adapter, which is
 * wrapped the same way to serve all kinds at once. Once the parts are joined, the core's change
 * signals are forwarded to the GlobalScope's own signals.
 */
#include "ui/scopes/GlobalScopeFactory.h"

#include "core/session/IGlobalScope.h"
#include "ui/scopes/ChannelGlobalScopeAdapter.h"
#include "ui/scopes/GlobalScope.h"
#include "ui/scopes/GlobalSocketPropertiesScope.h"
#include "ui/scopes/IChannelScopeFactory.h"

#include <utility>

namespace UserInterface {

GlobalScopeFactory::GlobalScopeFactory(std::shared_ptr<IChannelScopeFactory> channelScopeFactory)
    : m_channelScopeFactory(std::move(channelScopeFactory))
{
}

// The core scope is dereferenced at once, so it must not be null; the same holds for the channel
// scope factory given to the constructor.
GlobalScope* GlobalScopeFactory::createGlobalScope(KestruneCore::IGlobalScope* scope, QObject* parent) const
{
    using KestruneCore::IGlobalScope;
    // Has to exist before the channel scopes are made, because the last of them takes it where the
    // others take a single kind's load scope.
    auto* allKinds = new ChannelGlobalScopeAdapter({scope->inputChannelLoadScope(), scope->groupChannelLoadScope(),
                                                    scope->auxChannelLoadScope(), scope->matrixChannelLoadScope(),
                                                    scope->controlGroupChannelLoadScope()},
                                                   parent);
    auto* socketProperties = new GlobalSocketPropertiesScope(scope, parent);
    IChannelScopeFactory& channels = *m_channelScopeFactory;
    ChannelScope* input = channels.createChannelScopeFor(scope->inputChannelLoadScope(), parent);
    ChannelScope* group = channels.createChannelScopeFor(scope->groupChannelLoadScope(), parent);
    ChannelScope* aux = channels.createChannelScopeFor(scope->auxChannelLoadScope(), parent);
    ChannelScope* matrix = channels.createChannelScopeFor(scope->matrixChannelLoadScope(), parent);
    ChannelScope* controlGroup = channels.createChannelScopeFor(scope->controlGroupChannelLoadScope(), parent);
    ChannelScope* global = channels.createChannelScopeFor(allKinds, parent);

    auto* globalScope =
        new GlobalScope(input, group, aux, matrix, controlGroup, global, socketProperties, scope, parent);
    // The socket-properties switch is announced by its own scope.
    QObject::connect(scope, &IGlobalScope::loadEffectDataChanged, globalScope,
                     &GlobalScope::effectsScopeEnabledChanged);
    // These connections run from signal to signal, with no slot between. Listeners fetch the new
    // value through the getter, so a switch shown inverted needs no special handling here. Qt
    // drops a connection when either end is destroyed.
    QObject::connect(scope, &IGlobalScope::loadGraphicEqualiserDataChanged, globalScope,
                     &GlobalScope::graphicEqScopeEnabledChanged);
    QObject::connect(scope, &IGlobalScope::loadMatrixDataChanged, globalScope,
                     &GlobalScope::matrixScopeEnabledChanged);
    QObject::connect(scope, &IGlobalScope::crossfadeEnabledDataChanged, globalScope,
                     &GlobalScope::crossfadesEnabledChanged);
    QObject::connect(scope, &IGlobalScope::automixerEnabledDataChanged, globalScope,
                     &GlobalScope::automixerScopeEnabledChanged);
    QObject::connect(scope, &IGlobalScope::controlGroupNameEnabledDataChanged, globalScope,
                     &GlobalScope::controlGroupNameEnabledChanged);
    return globalScope;
}

} // namespace UserInterface
