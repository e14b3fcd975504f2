/*
 * Decides, value by value, whether a recall may overwrite what an object holds now. Questions
 * about a channel and its blocks end in channelRule, which reads one flag from the global record
 * and then from the channel's safe; a true flag means load. Graphic equalisers, matrix bus sends,
 * effects and the automixer end in objectRule, where an enabled scope means the opposite: the
 * object is left alone. Some predicates have a fixed answer. The register methods supply the
 * shared state: the bus list that tells group buses from aux buses, and the connections that write
 * an object's safe back to its record.
 */
#include "core/session/ScopeManager.h"

#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixBusSend.h"
#include "core/console/IMatrixInput.h"
#include "core/console/ISoloChannel.h"
#include "core/effects/IEffect.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/IAutomixer.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"
#include "core/session/IChannelLoadScopeData.h"
#include "core/session/IChannelScopeRepository.h"
#include "core/session/ILoadScope.h"
#include "core/session/IScopeRepository.h"
#include "core/session/ScopeFactory.h"
#include "core/session/ScopeRecordCache.h"

#include <algorithm>

namespace KestruneCore {

using Data = IChannelLoadScopeData;

namespace {

// The automixer is the one object of its kind.
constexpr quint64 AutomixerIdentifier = 0;

} // namespace

// Either repository may be null. The rules test for that and then nothing stored blocks a recall,
// though an object's own safe state still does.
ScopeManager::ScopeManager(std::shared_ptr<IChannelScopeRepository> channelScopeRepository,
                           std::shared_ptr<IScopeRepository> scopeRepository, QObject* parent)
    : IScopeManager(parent)
    , m_channelScopeRepository(std::move(channelScopeRepository))
    , m_scopeRepository(std::move(scopeRepository))
{
}

// A bus has no fixed kind: its mode at the moment of the question decides, so a bus switched from
// aux to group follows the other global record from then on. This mapping serves only the global
// look-up; safes are found through ScopeFactory::scopeKindFor.
ScopeChannelType ScopeManager::globalKindOf(ChannelType channelType, quint16 channelNumber) const
{
    switch (channelType) {
    case ChannelType::Input:
        return ScopeChannelType::Input;
    case ChannelType::ControlGroup:
        return ScopeChannelType::ControlGroup;
    case ChannelType::Matrix:
        return ScopeChannelType::Matrix;
    case ChannelType::Master:
        return ScopeChannelType::GroupBusesAndMaster;
    case ChannelType::Bus: {
        auto found = std::find_if(m_busChannels.begin(), m_busChannels.end(), [channelNumber](IBusChannel* bus) {
            return bus->channelNumber() == channelNumber;
        });
        // A bus never registered counts as an aux bus.
        if (found != m_busChannels.end() && (*found)->busMode() == BusMode::Group)
            return ScopeChannelType::GroupBusesAndMaster;
        return ScopeChannelType::AuxBuses;
    }
    // Solo channels end up here as well, so the global record that counts for them is the one of
    // kind Other.
    default:
        return ScopeChannelType::Other;
    }
}

// Take input 5 and the mute flag. A global Input record that answers false ends the matter, and
// the safe is not even looked up. If that record answers true or does not exist, the safe of input
// 5 decides; with no such safe the mute is recalled.
bool ScopeManager::channelRule(ChannelType channelType, quint16 channelNumber, Flag flag) const
{
    if (!m_channelScopeRepository)
        return true;
    // The address of the repository is also part of what the cache compares, which keeps the
    // records of different repositories apart on one thread.
    IChannelScopeRepository* const repository = m_channelScopeRepository.get();
    const ScopeChannelType globalKind = globalKindOf(channelType, channelNumber);
    // Owns a freshly loaded record while its flag is read. When the cache already has the record,
    // the holder stays empty and the cache keeps the record alive, so the raw pointer must not be
    // used beyond this call.
    ScopeRecordCache::Record globalHolder;
    // The channel number is 0 because a kind has a single global record. With the real number,
    // each channel would look up the same record again under a key of its own.
    const IChannelLoadScopeData* global =
        ScopeRecordCache::find(repository, true, globalKind, 0, globalHolder,
                               [repository, globalKind] { return repository->loadChannelGlobalScope(globalKind).lock(); });
    if (global && !(global->*flag)())
        return false;
    // The safe has its own mapping: a group bus takes its global record from GroupBusesAndMaster,
    // but its safe stays under the kind scopeKindFor gives for Bus, whatever the mode. Changing
    // the mode therefore does not lose the safe.
    const ScopeChannelType safeKind = ScopeFactory::scopeKindFor(channelType);
    ScopeRecordCache::Record safeHolder;
    const IChannelLoadScopeData* safe =
        ScopeRecordCache::find(repository, false, safeKind, channelNumber, safeHolder, [repository, safeKind, channelNumber] {
            return repository->loadChannelSafeScope(safeKind, channelNumber).lock();
        });
    return safe ? (safe->*flag)() : true;
}

// A template because it needs only channelType() and channelNumber() from a block, so the block
// interfaces do not have to share a base class for it.
template <typename Block>
bool ScopeManager::channelRuleFor(Block* block, Flag flag) const
{
    if (!block)
        return false;
    return channelRule(block->channelType(), block->channelNumber(), flag);
}

// Asking changes the object: the stored safe is pushed into it first, and the answer is then read
// back from the object. With no repository or no record, the object keeps the safe state it
// already has, and that state decides.
bool ScopeManager::safeAllows(CoreObject* object, ScopeObjectType kind, quint64 identifier) const
{
    if (m_scopeRepository) {
        if (auto safe = m_scopeRepository->loadSafeScope(kind, identifier).lock())
            object->enableSafe(safe->scopeEnabled());
    }
    return !object->safeEnabled();
}

// A missing repository and a missing record both give false, which the callers take to mean that
// nothing is held back for the whole kind.
bool ScopeManager::globalObjectEnabled(ScopeObjectType kind) const
{
    if (!m_scopeRepository)
        return false;
    auto global = m_scopeRepository->loadGlobalScope(kind).lock();
    return global && global->scopeEnabled();
}

bool ScopeManager::objectRule(CoreObject* object, ScopeObjectType kind, quint64 identifier) const
{
    if (!object)
        return false;
    // Worked out before the global record is asked, not inside the return expression: there the
    // short circuit would skip it whenever the global record blocks, and the object would miss its
    // stored safe.
    const bool allowedBySafe = safeAllows(object, kind, identifier);
    return !globalObjectEnabled(kind) && allowedBySafe;
}

// The identifier is fixed at registration, so the record written is the one that number named
// then. The repository is asked at each change, so a record made after registration is found too;
// while there is none, the change is not stored.
void ScopeManager::writeBackSafe(CoreObject* object, ScopeObjectType kind, quint64 identifier)
{
    if (!object)
        return;
    // Direct: the record follows the object on the object's own thread. The manager is the
    // context, so the connection goes with whichever of the two ends first.
    connect(
        object, &CoreObject::safeEnabledChanged, this,
        [this, object, kind, identifier] {
            if (!m_scopeRepository)
                return;
            if (auto safe = m_scopeRepository->loadSafeScope(kind, identifier).lock())
                safe->setScopeEnabled(object->safeEnabled());
        },
        Qt::DirectConnection);
}

// The snapshot identifier goes unused here and in the other channel questions, as the scope rules
// are the same for each snapshot.
bool ScopeManager::dataLoadingIsEnabledForChannelInputRoute(ChannelType channelType, quint16 channelNumber, quint64)
{
    return channelRule(channelType, channelNumber, &Data::loadChannelInputRouteData);
}

bool ScopeManager::dataLoadingIsEnabledForPreProcessingInsert(ChannelType channelType, quint16 channelNumber, quint64)
{
    return channelRule(channelType, channelNumber, &Data::loadPreInsertData);
}

bool ScopeManager::dataLoadingIsEnabledForPostProcessingInsert(ChannelType channelType, quint16 channelNumber,
                                                               quint64)
{
    return channelRule(channelType, channelNumber, &Data::loadPostInsertData);
}

bool ScopeManager::dataLoadingIsEnabledForKeyedDynamics(ChannelType channelType, quint16 channelNumber, quint64)
{
    return channelRule(channelType, channelNumber, &Data::loadKeyedDynamicsData);
}

bool ScopeManager::dataLoadingIsEnabledForDirectOuts(ChannelType channelType, quint16 channelNumber, quint64)
{
    return channelRule(channelType, channelNumber, &Data::loadChannelOutputRouteData);
}

// There is no object here whose safe state could be used, so the stored records decide alone. An
// enabled scope on either level blocks the load; no repository or no record allows it.
bool ScopeManager::dataLoadingIsEnabledForMatrixInput(quint16 matrixInputNumber, quint64)
{
    if (globalObjectEnabled(ScopeObjectType::MatrixInputs))
        return false;
    if (!m_scopeRepository)
        return true;
    auto safe = m_scopeRepository->loadSafeScope(ScopeObjectType::MatrixInputs, matrixInputNumber).lock();
    return safe ? !safe->scopeEnabled() : true;
}

bool ScopeManager::dataLoadingIsEnabledFor(IEqualiser* equaliser, quint64)
{
    return channelRuleFor(equaliser, &Data::loadEqualiserData);
}

// A band has no flag of its own and follows the one of the equaliser.
bool ScopeManager::dataLoadingIsEnabledFor(IEqualiserBand* band, quint64)
{
    return channelRuleFor(band, &Data::loadEqualiserData);
}

bool ScopeManager::dataLoadingIsEnabledFor(IPassband* passband, quint64)
{
    if (!passband)
        return false;
    // A passband can belong to different blocks, so the number of its type picks the flag: 1 gives
    // the multiband flag, 2 the keyed one, and any other number the filter flag.
    switch (static_cast<int>(passband->type())) {
    case 1:
        return channelRuleFor(passband, &Data::loadMultibandDynamicsData);
    case 2:
        return channelRuleFor(passband, &Data::loadKeyedDynamicsData);
    default:
        return channelRuleFor(passband, &Data::loadFilterData);
    }
}

bool ScopeManager::dataLoadingIsEnabledFor(Kestrune::Core::IPanner* panner, quint64)
{
    if (!panner)
        return false;
    // The panner of a bus send goes with the aux sends.
    return channelRuleFor(panner, panner->panType() == Kestrune::Core::PanType::Channel ? &Data::loadPanData
                                                                                        : &Data::loadBusAuxSendData);
}

bool ScopeManager::dataLoadingIsEnabledFor(IDynamicsProcessor* processor, quint64)
{
    if (!processor)
        return false;
    // The numbers differ from those of the passband: here 0 picks the multiband flag, where the
    // passband uses 1, and any other number picks the keyed one.
    return channelRuleFor(processor, static_cast<int>(processor->dynamicsType()) == 0 ? &Data::loadMultibandDynamicsData
                                                                                       : &Data::loadKeyedDynamicsData);
}

bool ScopeManager::dataLoadingIsEnabledFor(IMultiBandDynamics* dynamics, quint64)
{
    return channelRuleFor(dynamics, &Data::loadMultibandDynamicsData);
}

bool ScopeManager::dataLoadingIsEnabledFor(IKeyedDynamics* dynamics, quint64)
{
    return channelRuleFor(dynamics, &Data::loadKeyedDynamicsData);
}

bool ScopeManager::dataLoadingIsEnabledFor(IValvora* valvora, quint64)
{
    return channelRuleFor(valvora, &Data::loadValvoraData);
}

bool ScopeManager::dataLoadingIsEnabledFor(IInsert* insert, quint64)
{
    if (!insert)
        return false;
    // An insert that is neither pre nor post has no flag, so no scope can hold it back.
    switch (insert->insertType()) {
    case InsertType::PreInsert:
        return channelRuleFor(insert, &Data::loadPreInsertData);
    case InsertType::PostInsert:
        return channelRuleFor(insert, &Data::loadPostInsertData);
    default:
        return true;
    }
}

bool ScopeManager::dataLoadingIsEnabledFor(IOutput* output, quint64)
{
    return channelRuleFor(output, &Data::loadChannelOutputRouteData);
}

// The input as a whole is let through, null included; trim, delay, and balance and width are each
// decided by a question of their own below.
bool ScopeManager::dataLoadingIsEnabledFor(IInput*, quint64)
{
    return true;
}

bool ScopeManager::dataLoadingIsEnabledForInputTrim(IInput* input, quint64)
{
    return channelRuleFor(input, &Data::loadInputTrimData);
}

bool ScopeManager::dataLoadingIsEnabledForInputDelay(IInput* input, quint64)
{
    return channelRuleFor(input, &Data::loadInputDelayData);
}

bool ScopeManager::dataLoadingIsEnabledForInputBalanceAndWidth(IInput* input, quint64)
{
    return channelRuleFor(input, &Data::loadInputBalanceAndWitdthData);
}

// Reads no record, like the other predicates with a fixed answer, so no scope setting can change
// it.
bool ScopeManager::dataLoadingIsEnabledForInputGainTracking(IInput*, quint64)
{
    return false;
}

bool ScopeManager::dataLoadingIsEnabledFor(IInputChannel*, quint64)
{
    return true;
}

// As with the input channel, a yes here covers the channel only as a whole: its name, gain, mute
// and bus mode are still asked about one by one.
bool ScopeManager::dataLoadingIsEnabledFor(IBusChannel*, quint64)
{
    return true;
}

bool ScopeManager::dataLoadingIsEnabledForChannelName(IChannel* channel, quint64)
{
    return channelRuleFor(channel, &Data::loadChannelNameData);
}

bool ScopeManager::dataLoadingIsEnabledForChannelStereo(IChannel* channel, quint64)
{
    return channelRuleFor(channel, &Data::loadChannelStereoData);
}

bool ScopeManager::dataLoadingIsEnabledForChannelAmm(IChannel* channel, quint64)
{
    return channelRuleFor(channel, &Data::loadChannelStereoData);
}

bool ScopeManager::dataLoadingIsEnabledForChannelGain(IChannel* channel, quint64)
{
    return channelRuleFor(channel, &Data::loadChannelGainData);
}

bool ScopeManager::dataLoadingIsEnabledForChannelMute(IChannel* channel, quint64)
{
    return channelRuleFor(channel, &Data::loadChannelMuteData);
}

bool ScopeManager::dataLoadingIsEnabledForChannelSoloBus(IChannel*, quint64)
{
    return false;
}

bool ScopeManager::dataLoadingIsEnabledForGangs(IChannel*, quint64)
{
    return false;
}

bool ScopeManager::dataLoadingIsEnabledForEqDynamicsOrder(IAudioChannel*, quint64)
{
    return false;
}

bool ScopeManager::dataLoadingIsEnabledForBusMode(IBusChannel* channel, quint64)
{
    return channelRuleFor(channel, &Data::loadBusModeData);
}

// The channel plays no part: the global Crossfades record switches crossfades off for all channels
// alike, and there is no safe to ask.
bool ScopeManager::crossfadeEnabled(IChannel*, quint64)
{
    return !globalObjectEnabled(ScopeObjectType::Crossfades);
}

bool ScopeManager::dataLoadingIsEnabledFor(IChannelBusSend* send, quint64)
{
    if (!send)
        return false;
    // The flag follows the send's destination at the moment of asking, so one send can move from
    // the aux flag to the group flag.
    return channelRuleFor(send,
                          send->isSendingToGroupBus() ? &Data::loadBusGroupSendData : &Data::loadBusAuxSendData);
}

bool ScopeManager::dataLoadingIsEnabledFor(IGraphicEqualiser* equaliser, quint64)
{
    return equaliser && objectRule(equaliser, ScopeObjectType::GraphicEqualisers, equaliser->equaliserNumber());
}

// The record is found by the number of the equaliser, so the bands of equaliser 3 all read safe 3,
// and each band asked about has that safe set on itself.
bool ScopeManager::dataLoadingIsEnabledFor(Kestrune::Core::IGraphicEqualiserBand* band, quint64)
{
    return band && objectRule(band, ScopeObjectType::GraphicEqualisers, band->equaliserNumber());
}

// Sends that give the same matrix input number share one safe record.
bool ScopeManager::dataLoadingIsEnabledFor(IMatrixBusSend* send, quint64)
{
    return send && objectRule(send, ScopeObjectType::MatrixInputs, send->matrixInputNumber());
}

bool ScopeManager::dataLoadingIsEnabledFor(IEffect* effect, quint64)
{
    return effect && objectRule(effect, ScopeObjectType::Effects, effect->effectNumber());
}

bool ScopeManager::dataLoadingIsEnabledFor(Kestrune::Core::IAutomixer* automixer, quint64)
{
    return automixer && objectRule(automixer, ScopeObjectType::Automixer, AutomixerIdentifier);
}

bool ScopeManager::dataLoadingIsEnabledFor(IControlGroupChannel*, quint64)
{
    return true;
}

bool ScopeManager::dataLoadingIsEnabledFor(ISoloChannel*, quint64)
{
    return false;
}

bool ScopeManager::dataLoadingIsEnabledFor(IReceiverSocket* socket, quint64 snapshotId)
{
    if (!socket)
        return false;
    // A routed sender can refuse for this snapshot before the receiver's own state counts. With
    // nothing routed, or with a sender that no longer exists, this step is skipped.
    if (auto sender = socket->routedSocket().lock()) {
        if (!sender->routingIsAllowedOnSnapshotLoad(snapshotId))
            return false;
    }
    // The safe check goes in as a callable, so the socket decides whether to run it. If it does
    // not, the stored safe is not taken into the socket either.
    return socket->dataLoadingIsEnabled(
        snapshotId, [this, socket] { return safeAllows(socket, ScopeObjectType::ReceiverSockets, socket->socketId()); });
}

// The global record is asked last and only once the socket has agreed, so it can turn a yes into a
// no but not the reverse.
bool ScopeManager::dataLoadingIsEnabledFor(ISenderSocket* socket, quint64 snapshotId)
{
    if (!socket)
        return false;
    const bool allowed = socket->dataLoadingIsEnabled(
        snapshotId, [this, socket] { return safeAllows(socket, ScopeObjectType::SenderSockets, socket->socketId()); });
    if (!allowed)
        return false;
    return !globalObjectEnabled(ScopeObjectType::SenderSockets);
}

// Two records with opposite senses meet here: the ControlGroupNames scope blocks the name when it
// is enabled, while the safe's name flag loads it when it is true.
bool ScopeManager::dataLoadingIsEnabledForChannelName(IControlGroupChannel* channel, quint64)
{
    if (!channel)
        return false;
    if (globalObjectEnabled(ScopeObjectType::ControlGroupNames))
        return false;
    if (!m_channelScopeRepository)
        return true;
    // The control-group kind's global record has no say over names.
    auto safe = m_channelScopeRepository
                    ->loadChannelSafeScope(ScopeFactory::scopeKindFor(channel->channelType()), channel->channelNumber())
                    .lock();
    return safe ? safe->loadChannelNameData() : true;
}

bool ScopeManager::dataLoadingIsEnabledForControlGroupMembers(IControlGroupChannel* channel, quint64)
{
    return channelRuleFor(channel, &Data::loadControlGroupMemberData);
}

bool ScopeManager::dataLoadingIsEnabledForControlGroupMode(IControlGroupChannel*, quint64)
{
    return false;
}

bool ScopeManager::dataLoadingIsEnabledForGraphicEqualiserGang(IGraphicEqualiser*, quint64)
{
    return false;
}

bool ScopeManager::dataLoadingIsEnabledForDelayTapTempoEnabled(IEffect*, quint64)
{
    return false;
}

// Registering only sets up the write-back. The stored safe reaches the effect later, when a recall
// first asks about it.
void ScopeManager::registerEffect(IEffect* effect)
{
    if (effect)
        writeBackSafe(effect, ScopeObjectType::Effects, effect->effectNumber());
}

void ScopeManager::registerReceiverSocket(IReceiverSocket* socket)
{
    if (socket)
        writeBackSafe(socket, ScopeObjectType::ReceiverSockets, socket->socketId());
}

void ScopeManager::registerSenderSocket(ISenderSocket* socket)
{
    if (socket)
        writeBackSafe(socket, ScopeObjectType::SenderSockets, socket->socketId());
}

// Input and control-group channels need no entry: their type and number are enough to find both
// records.
void ScopeManager::registerInputChannel(IInputChannel*) {}

void ScopeManager::registerBusChannel(IBusChannel* channel)
{
    // Null must stay out of the list because globalKindOf dereferences each entry it passes.
    if (!channel || std::find(m_busChannels.begin(), m_busChannels.end(), channel) != m_busChannels.end())
        return;
    m_busChannels.push_back(channel);
}

void ScopeManager::registerControlGroupChannel(IControlGroupChannel*) {}

void ScopeManager::registerGraphicEqualiser(IGraphicEqualiser* equaliser)
{
    if (equaliser)
        writeBackSafe(equaliser, ScopeObjectType::GraphicEqualisers, equaliser->equaliserNumber());
}

// The safe is written under the same kind, MatrixInputs, that the question by matrix input number
// and the matrix bus sends read.
void ScopeManager::registerMatrixInput(IMatrixInput* input)
{
    if (input)
        writeBackSafe(input, ScopeObjectType::MatrixInputs, input->inputNumber());
}

} // namespace KestruneCore
