/*
 * Puts a channel back into its gang and passes its parts, one by one, to the loaders held here.
 * joinGang works from the gang id the channel holds at that moment, so a recalled id must already
 * be in the channel when it is called. loadBlocks gives every loader the same context, so all
 * parts are loaded for one snapshot. Both methods are const and leave the set of loaders as the
 * constructor took it.
 */
#include "core/loading/ChannelBlockLoaders.h"

#include "core/console/IChannelBusSends.h"
#include "core/console/IGangableChannel.h"
#include "core/gangs/IGangManager.h"
#include "core/loading/RejoinGang.h"

namespace Kestrune::Core {

ChannelBlockLoaders::ChannelBlockLoaders(
    const std::shared_ptr<IDataLoader<KestruneCore::IInput>>& inputLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IValvora>>& valvoraLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IOutput>>& outputLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>>& equaliserLoader,
    const std::shared_ptr<IDataLoader<IPanner>>& pannerLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IChannelBusSend>>& busSendLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>>& multiBandDynamicsLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>>& keyedDynamicsLoader,
    const std::shared_ptr<IDataLoader<KestruneCore::IInsert>>& insertLoader,
    const std::shared_ptr<KestruneCore::IGangManager>& gangManager)
    : m_inputLoader(inputLoader)
    , m_valvoraLoader(valvoraLoader)
    , m_outputLoader(outputLoader)
    , m_equaliserLoader(equaliserLoader)
    , m_pannerLoader(pannerLoader)
    , m_busSendLoader(busSendLoader)
    , m_multiBandDynamicsLoader(multiBandDynamicsLoader)
    , m_keyedDynamicsLoader(keyedDynamicsLoader)
    , m_insertLoader(insertLoader)
    , m_gangManager(gangManager)
{
}

ChannelBlockLoaders::~ChannelBlockLoaders() = default;

void ChannelBlockLoaders::joinGang(KestruneCore::IGangableChannel* channel) const
{
    // With no gang manager there is nothing to look the id up in, so the channel keeps both its id
    // and its present membership.
    if (!m_gangManager)
        return;
    // The lookup goes in as a callable that captures this, so it may only be called while this
    // object lives.
    rejoinGang(channel->gangId(), channel->gangController(),
               [this](quint64 id) { return m_gangManager->getChannelGangWithId(id); });
}

void ChannelBlockLoaders::loadBlocks(KestruneCore::IGangableChannel* channel, KestruneCore::IInsert* recordingInsert,
                                     const SnapshotLoadContext& context) const
{
    // The loaders are called without a null check, unlike the gang manager, so each one must be
    // set at construction.
    m_inputLoader->loadDataTo(channel->input(), context);
    m_valvoraLoader->loadDataTo(channel->valvora(), context);
    m_outputLoader->loadDataTo(channel->output(), context);
    m_equaliserLoader->loadDataTo(channel->equaliser(), context);
    m_pannerLoader->loadDataTo(channel->panner(), context);
    m_insertLoader->loadDataTo(channel->insertA(), context);
    m_insertLoader->loadDataTo(channel->insertB(), context);
    // The recording insert comes from the caller, not from the channel like insert A and B; null
    // skips just this one load.
    if (recordingInsert)
        m_insertLoader->loadDataTo(recordingInsert, context);
    m_multiBandDynamicsLoader->loadDataTo(channel->multiBandDynamics(), context);
    m_keyedDynamicsLoader->loadDataTo(channel->keyedDynamics(), context);
    KestruneCore::IChannelBusSends* sends = channel->busSends();
    // This return ends the whole method, which is why the sends come last: a block loaded below it
    // would be skipped for a channel without sends.
    if (!sends)
        return;
    // A count of 3 loads indexes 0, 1 and 2, and a count of 0 loads none.
    for (quint16 index = 0; index < sends->count(); ++index)
        m_busSendLoader->loadDataTo(sends->at(index), context);
}

} // namespace Kestrune::Core
