#pragma once

#include "core/loading/IDataLoader.h"

#include <memory>

namespace KestruneCore {
class IAudioChannel;
class IChannelBusSend;
class IEqualiser;
class IGangManager;
class IGangableChannel;
class IInput;
class IInsert;
class IKeyedDynamics;
class IMultiBandDynamics;
class IOutput;
class IValvora;
} // namespace KestruneCore

namespace Kestrune::Core {

class IPanner;

// The loaders of a channel's blocks and the gang manager, as the input and bus channel
// loaders hold them, and the after-load step they share: join the gang of the channel's
// gang id, then load every block of the channel in a fixed order.
class ChannelBlockLoaders
{
public:
    ChannelBlockLoaders(const std::shared_ptr<IDataLoader<KestruneCore::IInput>>& inputLoader,
                        const std::shared_ptr<IDataLoader<KestruneCore::IValvora>>& valvoraLoader,
                        const std::shared_ptr<IDataLoader<KestruneCore::IOutput>>& outputLoader,
                        const std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>>& equaliserLoader,
                        const std::shared_ptr<IDataLoader<IPanner>>& pannerLoader,
                        const std::shared_ptr<IDataLoader<KestruneCore::IChannelBusSend>>& busSendLoader,
                        const std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>>& multiBandDynamicsLoader,
                        const std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>>& keyedDynamicsLoader,
                        const std::shared_ptr<IDataLoader<KestruneCore::IInsert>>& insertLoader,
                        const std::shared_ptr<KestruneCore::IGangManager>& gangManager);
    ~ChannelBlockLoaders();

    // Joins the gang whose id the channel holds. A stale id is kept and joins nothing; a
    // channel already in that gang is left alone, since leaving could empty and so delete
    // the gang it is about to join.
    void joinGang(KestruneCore::IGangableChannel* channel) const;

    // Input stage, tube, output, equaliser, panner, insert A, insert B, the recording
    // insert when there is one, multiband and keyed dynamics, then every bus send (the
    // count read again after each).
    void loadBlocks(KestruneCore::IGangableChannel* channel, KestruneCore::IInsert* recordingInsert,
                    const SnapshotLoadContext& context) const;

private:
    std::shared_ptr<IDataLoader<KestruneCore::IInput>> m_inputLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IValvora>> m_valvoraLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IOutput>> m_outputLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IEqualiser>> m_equaliserLoader;
    std::shared_ptr<IDataLoader<IPanner>> m_pannerLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IChannelBusSend>> m_busSendLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IMultiBandDynamics>> m_multiBandDynamicsLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IKeyedDynamics>> m_keyedDynamicsLoader;
    std::shared_ptr<IDataLoader<KestruneCore::IInsert>> m_insertLoader;
    std::shared_ptr<KestruneCore::IGangManager> m_gangManager;
};

} // namespace Kestrune::Core
