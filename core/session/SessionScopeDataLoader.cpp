/*
 * Fills a session's recall scopes from two repositories in two passes. The first covers the global
 * scope: one record per channel kind, then seven for the session-wide objects. The second covers
 * the safe settings of single channels and matrix inputs, looked up by number. Channel scopes are
 * handed the record itself, while a matrix input takes over just its enabled flag.
 */
#include "core/session/SessionScopeDataLoader.h"

#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixInput.h"
#include "core/session/IChannelLoadScope.h"
#include "core/session/IChannelScopeRepository.h"
#include "core/session/IGlobalScope.h"
#include "core/session/ILoadScope.h"
#include "core/session/IScopeRepository.h"
#include "core/session/ISession.h"
#include "core/session/ScopeFactory.h"

namespace KestruneCore {

SessionScopeDataLoader::SessionScopeDataLoader(std::shared_ptr<IChannelScopeRepository> channelScopeRepository,
                                               std::shared_ptr<IScopeRepository> scopeRepository)
    : m_channelScopeRepository(std::move(channelScopeRepository))
    , m_scopeRepository(std::move(scopeRepository))
{
}

void SessionScopeDataLoader::loadAllSessionScopes(ISession* session) const
{
    // Without either repository nothing is loaded; the later code, loadChannelSafe() included,
    // relies on this check.
    if (!session || !m_channelScopeRepository || !m_scopeRepository)
        return;

    // A session without a global scope still gets its safe settings below.
    if (IGlobalScope* global = session->globalScope()) {
        const std::pair<IChannelLoadScope*, ScopeChannelType> channelScopes[] = {
            {global->inputChannelLoadScope(), ScopeChannelType::Input},
            {global->auxChannelLoadScope(), ScopeChannelType::AuxBuses},
            {global->groupChannelLoadScope(), ScopeChannelType::GroupBusesAndMaster},
            {global->matrixChannelLoadScope(), ScopeChannelType::Matrix},
            {global->controlGroupChannelLoadScope(), ScopeChannelType::ControlGroup},
        };
        for (const auto& [scope, kind] : channelScopes) {
            // Read even when the global scope has no part for this kind; the record is then
            // dropped.
            auto record = m_channelScopeRepository->loadChannelGlobalScope(kind);
            if (scope)
                scope->setData(record);
        }
        auto graphicEqualiser = m_scopeRepository->loadGlobalScope(ScopeObjectType::GraphicEqualisers);
        auto effect = m_scopeRepository->loadGlobalScope(ScopeObjectType::Effects);
        auto matrix = m_scopeRepository->loadGlobalScope(ScopeObjectType::MatrixInputs);
        auto socketProperty = m_scopeRepository->loadGlobalScope(ScopeObjectType::SenderSockets);
        auto crossfade = m_scopeRepository->loadGlobalScope(ScopeObjectType::Crossfades);
        auto automixer = m_scopeRepository->loadGlobalScope(ScopeObjectType::Automixer);
        auto controlGroupName = m_scopeRepository->loadGlobalScope(ScopeObjectType::ControlGroupNames);
        // The seven records have one type, so the compiler would not notice two swapped arguments;
        // keep them in the order of the parameters.
        global->setGlobalScopeData(graphicEqualiser, effect, matrix, socketProperty, crossfade, automixer,
                                   controlGroupName);
    }

    loadChannelSafe(session->masterChannel());
    for (IChannel* channel : session->inputChannels())
        loadChannelSafe(channel);
    for (IChannel* channel : session->busChannels())
        loadChannelSafe(channel);
    for (IChannel* channel : session->matrixChannels())
        loadChannelSafe(channel);
    for (IChannel* channel : session->controlGroupChannels())
        loadChannelSafe(channel);

    for (IMatrixInput* input : session->matrixInputs()) {
        if (!input)
            continue;
        // The lookup gives a weak pointer; locking it keeps the record alive while its flag is
        // read. An input without a record keeps the safe setting it had.
        auto record = m_scopeRepository->loadSafeScope(ScopeObjectType::MatrixInputs, input->inputNumber()).lock();
        if (record)
            input->enableSafe(record->scopeEnabled());
    }
}

void SessionScopeDataLoader::loadChannelSafe(IChannel* channel) const
{
    if (!channel)
        return;
    // Scope kind and channel number together pick the record; the number alone would not tell an
    // input from a matrix channel of the same number.
    auto record = m_channelScopeRepository->loadChannelSafeScope(ScopeFactory::scopeKindFor(channel->channelType()),
                                                                 channel->channelNumber());
    if (IChannelLoadScope* scope = channel->channelLoadScope())
        scope->setData(record);
}

} // namespace KestruneCore
