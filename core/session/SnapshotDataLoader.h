/*
 * Declares the loader that recalls a snapshot into a session and passes multi-edit calls on. It is
 * built from 23 entity loaders: nine are called directly by the recall, and 22 follow a
 * multi-edit, all but the matrix input loader. What it holds is set in the constructor and not
 * replaced later; there is no state for a running recall or edit, so callers must keep the order
 * of the edit calls themselves.
 */
#pragma once

#include "core/loading/IDataLoader.h"
#include "core/session/ISnapshotDataLoader.h"

#include <QtGlobal>

#include <functional>
#include <memory>

namespace Kestrune::Core {
// Forward declarations are enough here, as these types appear only as template arguments and
// behind pointers; the source file includes the full types it calls.
class IAutomixer;
class IGraphicEqualiserBand;
class IMatrixInputDataLoader;
class IPanner;
class ISocketRegistry;
} // namespace Kestrune::Core

namespace KestruneCore {

class IBusChannel;
class IChannelBusSend;
class IControlGroupChannel;
class IDynamicsProcessor;
class IEffect;
class IEqualiser;
class IEqualiserBand;
class IGraphicEqualiser;
class IInput;
class IInputChannel;
class IInsert;
class IKeyedDynamics;
class IMatrixBusSend;
class IMultiBandDynamics;
class IOutput;
class IPassband;
class IReceiverSocket;
class ISenderSocket;
class ISoloController;
class IValvora;

// The recall walk over the whole console and the fan-out of a multi-snapshot edit to every
// entity loader. The loaders of blocks inside a channel are reached by their owners'
// loaders during a recall; they are held here for the multi-edit only.
class SnapshotDataLoader : public ISnapshotDataLoader
{
public:
    // Loaders are shared, so an owner's loader can hold the same object for the blocks inside it.
    template <typename Entity>
    using Loader = std::shared_ptr<Kestrune::Core::IDataLoader<Entity>>;
    // Milliseconds of a steady clock; a seam for tests of the timing breakdown.
    using Clock = std::function<qint64()>;

    // A recall slower than this writes where its time went.
    static constexpr qint64 BreakdownThresholdMs = 2000;

    // Each Loader parameter has its own entity type, so two loaders given in the wrong order do
    // not convert to each other. The clock may be left out.
    SnapshotDataLoader(Loader<IInputChannel> inputChannelLoader,
                       Loader<IBusChannel> busChannelLoader,
                       Loader<IControlGroupChannel> controlGroupChannelLoader,
                       Loader<IInput> inputLoader,
                       Loader<IValvora> valvoraLoader,
                       Loader<IInsert> insertLoader,
                       Loader<IOutput> outputLoader,
                       Loader<IEqualiser> equaliserLoader,
                       Loader<IEqualiserBand> equaliserBandLoader,
                       Loader<IPassband> passbandLoader,
                       Loader<Kestrune::Core::IPanner> pannerLoader,
                       Loader<IChannelBusSend> channelBusSendLoader,
                       Loader<IMultiBandDynamics> multiBandDynamicsLoader,
                       Loader<IKeyedDynamics> keyedDynamicsLoader,
                       Loader<IDynamicsProcessor> dynamicsProcessorLoader,
                       Loader<IGraphicEqualiser> graphicEqualiserLoader,
                       Loader<Kestrune::Core::IGraphicEqualiserBand> graphicEqualiserBandLoader,
                       std::shared_ptr<Kestrune::Core::IMatrixInputDataLoader> matrixInputLoader,
                       Loader<IMatrixBusSend> matrixBusSendLoader,
                       Loader<IEffect> effectLoader,
                       Loader<IReceiverSocket> receiverSocketLoader,
                       Loader<ISenderSocket> senderSocketLoader,
                       Loader<Kestrune::Core::IAutomixer> automixerLoader,
                       ISoloController* soloController,
                       std::shared_ptr<Kestrune::Core::ISocketRegistry> socketRegistry,
                       Clock clock = {});
    ~SnapshotDataLoader() override;

    // With a null session or snapshot it logs a warning and loads nothing.
    void loadSnapshotDataTo(ISession* session, ISnapshotContext* snapshot,
                            const Kestrune::Core::SnapshotLoadContext& context) override;
    void startMultiSnapshotEdit() override;
    void includeForMultiEdit(unsigned long long snapshotId) override;
    // Read-only: the number is handed out and not stored here, so the caller must keep it for as
    // long as it needs it.
    unsigned long long multiEditMark() const override;
    void includeLateForMultiEdit(unsigned long long snapshotId, unsigned long long since) override;
    void removeFromMultiEdit(unsigned long long snapshotId) override;
    void endMultiSnapshotEdit(unsigned long long currentSnapshotId, bool save) override;
    void writeMultiEditIntoStored(const std::vector<unsigned long long>& snapshotIds, unsigned long long since,
                                  bool saved) override;

private:
    // Calls the operation on the 22 entity loaders that follow a multi-edit, automixer first.
    template <typename Operation>
    void forEachMultiEditLoader(Operation&& operation);
    // It is const because it changes the session's channels and nothing in this object.
    void forceMatrixChannelsToMono(ISession* session) const;

    Loader<IInputChannel> m_inputChannelLoader;
    // Serves the master channel, the buses and the matrix channels in a recall, but gets each
    // multi-edit call only once.
    Loader<IBusChannel> m_busChannelLoader;
    Loader<IControlGroupChannel> m_controlGroupChannelLoader;
    Loader<IInput> m_inputLoader;
    Loader<IValvora> m_valvoraLoader;
    Loader<IInsert> m_insertLoader;
    Loader<IOutput> m_outputLoader;
    Loader<IEqualiser> m_equaliserLoader;
    Loader<IEqualiserBand> m_equaliserBandLoader;
    Loader<IPassband> m_passbandLoader;
    Loader<Kestrune::Core::IPanner> m_pannerLoader;
    Loader<IChannelBusSend> m_channelBusSendLoader;
    Loader<IMultiBandDynamics> m_multiBandDynamicsLoader;
    Loader<IKeyedDynamics> m_keyedDynamicsLoader;
    Loader<IDynamicsProcessor> m_dynamicsProcessorLoader;
    Loader<IGraphicEqualiser> m_graphicEqualiserLoader;
    Loader<Kestrune::Core::IGraphicEqualiserBand> m_graphicEqualiserBandLoader;
    // Has its own interface and not the Loader alias, and is left out of forEachMultiEditLoader.
    std::shared_ptr<Kestrune::Core::IMatrixInputDataLoader> m_matrixInputLoader;
    Loader<IMatrixBusSend> m_matrixBusSendLoader;
    Loader<IEffect> m_effectLoader;
    Loader<IReceiverSocket> m_receiverSocketLoader;
    Loader<ISenderSocket> m_senderSocketLoader;
    Loader<Kestrune::Core::IAutomixer> m_automixerLoader;
    // Not owned, and may be null; then no alternate source is loaded after a recall.
    ISoloController* m_soloController;
    // May be null; then both socket steps do nothing but still record their time.
    std::shared_ptr<Kestrune::Core::ISocketRegistry> m_socketRegistry;
    // Not empty once constructed, since the constructor puts the steady clock in place of an empty
    // one.
    Clock m_clock;
};

} // namespace KestruneCore
