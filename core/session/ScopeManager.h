/*
 * Gives recalls one place to ask whether a value may be loaded, and gives the console's objects
 * one place to be announced. Some questions name a channel by type and number, others pass the
 * object itself; both lead to the private rules, which share the two repositories and the bus
 * list. Objects should be registered before a recall asks about them. An unregistered one still
 * gets an answer, but a group bus then counts as an aux bus, and a changed safe is not written
 * back from here.
 */
#pragma once

#include "core/session/IScopeManager.h"
#include "core/session/ScopeChannelType.h"
#include "core/session/ScopeObjectType.h"

#include <memory>
#include <vector>

namespace KestruneCore {

// Forward declarations are enough because the header uses these types only through pointers. That
// holds for Flag below as well: C++ allows a pointer to member of a class that is still
// incomplete.
class CoreObject;
class IChannelLoadScopeData;
class IChannelScopeRepository;
class IScopeRepository;

// Answers every recall predicate from the stored scope records at the moment of the
// question, so a scope changed in the interface applies to the next object a running
// recall reaches. An aspect is recalled only when both the global record of the channel's
// kind and the channel's own safe allow it; a missing record allows the recall.
class ScopeManager : public IScopeManager
{
    Q_OBJECT

public:
    // Shares ownership of both repositories, so they live at least as long as the manager.
    ScopeManager(std::shared_ptr<IChannelScopeRepository> channelScopeRepository,
                 std::shared_ptr<IScopeRepository> scopeRepository, QObject* parent = nullptr);

    // From here to the direct outs, the channel is given by type and number, so the answer does
    // not need a block object to exist.
    bool dataLoadingIsEnabledForChannelInputRoute(ChannelType channelType, quint16 channelNumber,
                                                  quint64 snapshotId) override;
    bool dataLoadingIsEnabledForPreProcessingInsert(ChannelType channelType, quint16 channelNumber,
                                                    quint64 snapshotId) override;
    bool dataLoadingIsEnabledForPostProcessingInsert(ChannelType channelType, quint16 channelNumber,
                                                     quint64 snapshotId) override;
    bool dataLoadingIsEnabledForKeyedDynamics(ChannelType channelType, quint16 channelNumber,
                                              quint64 snapshotId) override;
    bool dataLoadingIsEnabledForDirectOuts(ChannelType channelType, quint16 channelNumber, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForMatrixInput(quint16 matrixInputNumber, quint64 snapshotId) override;

    // From here to the output, a null object gets false, so a caller may pass on the result of a
    // failed search.
    bool dataLoadingIsEnabledFor(IEqualiser* equaliser, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IEqualiserBand* band, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IPassband* passband, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(Kestrune::Core::IPanner* panner, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IDynamicsProcessor* processor, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IMultiBandDynamics* dynamics, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IKeyedDynamics* dynamics, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IValvora* valvora, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IInsert* insert, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IOutput* output, quint64 snapshotId) override;

    bool dataLoadingIsEnabledFor(IInput* input, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForInputTrim(IInput* input, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForInputDelay(IInput* input, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForInputBalanceAndWidth(IInput* input, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForInputGainTracking(IInput* input, quint64 snapshotId) override;

    bool dataLoadingIsEnabledFor(IInputChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IBusChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForChannelName(IChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForChannelStereo(IChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForChannelAmm(IChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForChannelGain(IChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForChannelMute(IChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForChannelSoloBus(IChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForGangs(IChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForEqDynamicsOrder(IAudioChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForBusMode(IBusChannel* channel, quint64 snapshotId) override;
    // Answers for a null channel just as for a real one, since the channel is not read.
    bool crossfadeEnabled(IChannel* channel, quint64 snapshotId) override;

    bool dataLoadingIsEnabledFor(IChannelBusSend* send, quint64 snapshotId) override;
    // From here to the automixer, asking is not free of effects: the stored safe is set on the
    // object before the answer is given.
    bool dataLoadingIsEnabledFor(IGraphicEqualiser* equaliser, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(Kestrune::Core::IGraphicEqualiserBand* band, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IMatrixBusSend* send, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IEffect* effect, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(Kestrune::Core::IAutomixer* automixer, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(IControlGroupChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(ISoloChannel* channel, quint64 snapshotId) override;
    // The two socket questions are the only ones that use snapshotId; they hand it on to the
    // sockets.
    bool dataLoadingIsEnabledFor(IReceiverSocket* socket, quint64 snapshotId) override;
    bool dataLoadingIsEnabledFor(ISenderSocket* socket, quint64 snapshotId) override;
    // The static type of the pointer picks the overload. A control group passed as IChannel gets
    // the general channel rule instead, in which the global record of its kind does count.
    bool dataLoadingIsEnabledForChannelName(IControlGroupChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForControlGroupMembers(IControlGroupChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForControlGroupMode(IControlGroupChannel* channel, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForGraphicEqualiserGang(IGraphicEqualiser* equaliser, quint64 snapshotId) override;
    bool dataLoadingIsEnabledForDelayTapTempoEnabled(IEffect* effect, quint64 snapshotId) override;

public slots:
    // The namespace is spelled out in the slot parameters because Qt's string-based connections
    // compare signatures as text.
    void registerEffect(KestruneCore::IEffect* effect) override;
    void registerReceiverSocket(KestruneCore::IReceiverSocket* socket) override;
    void registerSenderSocket(KestruneCore::ISenderSocket* socket) override;
    void registerInputChannel(KestruneCore::IInputChannel* channel) override;
    // The bus is kept as a plain pointer and is not taken out again, so it must outlive any later
    // question about a bus.
    void registerBusChannel(KestruneCore::IBusChannel* channel) override;
    void registerControlGroupChannel(KestruneCore::IControlGroupChannel* channel) override;
    void registerGraphicEqualiser(KestruneCore::IGraphicEqualiser* equaliser) override;
    void registerMatrixInput(KestruneCore::IMatrixInput* input) override;

private:
    using Flag = bool (IChannelLoadScopeData::*)() const;

    // Depends on the registered buses and their present mode, so the answer for one bus number can
    // change over time.
    ScopeChannelType globalKindOf(ChannelType channelType, quint16 channelNumber) const;
    // The flag is the getter to read on both records, so one rule serves each aspect: passing
    // loadChannelMuteData asks about the mute.
    bool channelRule(ChannelType channelType, quint16 channelNumber, Flag flag) const;
    // Defined in the source file, which is enough as long as its callers stand there too.
    template <typename Block>
    bool channelRuleFor(Block* block, Flag flag) const;
    // Takes the stored safe into the object; false when the object is protected.
    bool safeAllows(CoreObject* object, ScopeObjectType kind, quint64 identifier) const;
    // Calls safeAllows and so also sets the stored safe on the object, even when the answer is
    // false.
    bool objectRule(CoreObject* object, ScopeObjectType kind, quint64 identifier) const;
    // True means blocked, the reverse of a channel flag.
    bool globalObjectEnabled(ScopeObjectType kind) const;
    // Each call adds a connection of its own, so one registration per object is enough.
    void writeBackSafe(CoreObject* object, ScopeObjectType kind, quint64 identifier);

    // Channel records, each with a separate flag per aspect.
    std::shared_ptr<IChannelScopeRepository> m_channelScopeRepository;
    // Records of the other object kinds, each with a single enabled state.
    std::shared_ptr<IScopeRepository> m_scopeRepository;
    // Not owned; free of nulls and duplicates.
    std::vector<IBusChannel*> m_busChannels;
};

} // namespace KestruneCore
