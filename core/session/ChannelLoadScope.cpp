/*
 * Offers the load flags of one kind of channel as properties with change signals, while the values
 * themselves live in a data object held only by weak reference. Reads go through flag() and writes
 * through setFlag(), each handed pointers to the matching members, so the public methods differ
 * only in those pointers and in the mask of kinds that may write. The kind restricts writing but
 * not reading. Until setData() supplies an object, and again once that object is gone, each flag
 * reads as true and writes do nothing.
 */
#include "core/session/ChannelLoadScope.h"

#include "core/session/IChannelLoadScopeData.h"

namespace KestruneCore {

namespace {

// Maps a kind to its own bit, so a set of kinds fits in one unsigned: a kind numbered 2 gives 1u
// << 2 = 4. The kinds named in the masks must therefore stay below the width of unsigned.
constexpr unsigned bit(ScopeChannelType kind)
{
    return 1u << static_cast<unsigned>(kind);
}

// Lists the kinds one by one, so a new kind gets no setter until it is added here and the upper
// bound in kindIn() covers it.
constexpr unsigned EveryKind = bit(ScopeChannelType::Input) | bit(ScopeChannelType::Bus)
                               | bit(ScopeChannelType::ControlGroup) | bit(ScopeChannelType::Master)
                               | bit(ScopeChannelType::Matrix) | bit(ScopeChannelType::AuxBuses)
                               | bit(ScopeChannelType::GroupBusesAndMaster);
// Shared by the eleven setters for routing, input, insert and processing data; changing it changes
// which kinds all of them accept.
constexpr unsigned EveryKindButControlGroup = EveryKind & ~bit(ScopeChannelType::ControlGroup);
// Leaves out Matrix and ControlGroup.
constexpr unsigned StereoKinds = bit(ScopeChannelType::Input) | bit(ScopeChannelType::Bus)
                                 | bit(ScopeChannelType::Master) | bit(ScopeChannelType::AuxBuses)
                                 | bit(ScopeChannelType::GroupBusesAndMaster);
// Of the bus kinds only the two combined ones are here: Bus, Master and Matrix on their own are
// refused.
constexpr unsigned InputRouteKinds = bit(ScopeChannelType::Input) | bit(ScopeChannelType::AuxBuses)
                                     | bit(ScopeChannelType::GroupBusesAndMaster);
// Master and Matrix on their own are left out, though GroupBusesAndMaster is in.
constexpr unsigned BusModeKinds = bit(ScopeChannelType::Bus) | bit(ScopeChannelType::AuxBuses)
                                  | bit(ScopeChannelType::GroupBusesAndMaster);
constexpr unsigned ControlGroupKinds = bit(ScopeChannelType::ControlGroup);
// Leaves out AuxBuses, Matrix and ControlGroup.
constexpr unsigned GroupSendKinds = bit(ScopeChannelType::Input) | bit(ScopeChannelType::Bus)
                                    | bit(ScopeChannelType::Master) | bit(ScopeChannelType::GroupBusesAndMaster);
// Serves both the aux-send and the pan setter, so an edit meant for one also changes the other.
constexpr unsigned AuxSendAndPanKinds = bit(ScopeChannelType::Input) | bit(ScopeChannelType::Master);

// Kinds beyond the seven with flags (80: any other channel) take no setter.
bool kindIn(ScopeChannelType kind, unsigned kinds)
{
    // The range test must come before the shift: for the value 80, shifting a 32-bit unsigned that
    // far is undefined behaviour, and the && stops before reaching it.
    const auto value = static_cast<unsigned>(kind);
    return value <= static_cast<unsigned>(ScopeChannelType::GroupBusesAndMaster) && (kinds & (1u << value)) != 0;
}

} // namespace

ChannelLoadScope::ChannelLoadScope(ScopeChannelType kind, QObject* parent)
    : IChannelLoadScope(parent)
    , m_kind(kind)
{
}

// Reads a flag without looking at the kind, so a flag this kind cannot set still reports what the
// data hold.
bool ChannelLoadScope::flag(Getter getter) const
{
    // Locking yields a shared pointer that keeps the data alive for the duration of the call, even
    // if its last other owner lets go meanwhile.
    auto data = m_data.lock();
    // The pointer is dereferenced first because shared_ptr has no ->* operator. Without data the
    // answer is true, meaning load.
    return data ? ((*data).*getter)() : true;
}

// Common path of the setters. For example, on an Input scope setLoadBusModeData(false) ends at the
// kind test, since BusModeKinds lacks Input: nothing is stored or announced. On a Bus scope whose
// data hold true, the same call stores false and emits once, and repeating it does nothing.
void ChannelLoadScope::setFlag(bool load, unsigned kinds, Getter getter, Setter setter, Signal changed)
{
    // A refused kind returns silently, so a caller that needs to know whether the write took
    // effect has to read the flag back.
    if (!kindIn(m_kind, kinds))
        return;
    auto data = m_data.lock();
    // The null test guards the getter call beside it. Skipping equal values also ends the round
    // trip when a slot writes back the value it was just told about.
    if (!data || ((*data).*getter)() == load)
        return;
    ((*data).*setter)(load);
    // Emitted after the store, so a slot that calls the getter reads from data already updated.
    // The lock taken above is still held, so the data outlive the slots that run directly.
    emit(this->*changed)();
}

bool ChannelLoadScope::loadChannelStereoData() const
{
    return flag(&IChannelLoadScopeData::loadChannelStereoData);
}

// On a Matrix or ControlGroup scope this does nothing, and the getter goes on returning the stored
// value.
void ChannelLoadScope::setLoadChannelStereoData(bool load)
{
    setFlag(load, StereoKinds,
            &IChannelLoadScopeData::loadChannelStereoData, &IChannelLoadScopeData::setLoadChannelStereoData,
            &IChannelLoadScope::loadChannelStereoDataChanged);
}

bool ChannelLoadScope::loadChannelInputRouteData() const
{
    return flag(&IChannelLoadScopeData::loadChannelInputRouteData);
}

void ChannelLoadScope::setLoadChannelInputRouteData(bool load)
{
    setFlag(load, InputRouteKinds,
            &IChannelLoadScopeData::loadChannelInputRouteData, &IChannelLoadScopeData::setLoadChannelInputRouteData,
            &IChannelLoadScope::loadChannelInputRouteDataChanged);
}

bool ChannelLoadScope::loadChannelNameData() const
{
    return flag(&IChannelLoadScopeData::loadChannelNameData);
}

// Accepted for all seven kinds, control groups included; only a kind outside them is refused.
void ChannelLoadScope::setLoadChannelNameData(bool load)
{
    setFlag(load, EveryKind,
            &IChannelLoadScopeData::loadChannelNameData, &IChannelLoadScopeData::setLoadChannelNameData,
            &IChannelLoadScope::loadChannelNameDataChanged);
}

bool ChannelLoadScope::loadChannelMuteData() const
{
    return flag(&IChannelLoadScopeData::loadChannelMuteData);
}

void ChannelLoadScope::setLoadChannelMuteData(bool load)
{
    setFlag(load, EveryKind,
            &IChannelLoadScopeData::loadChannelMuteData, &IChannelLoadScopeData::setLoadChannelMuteData,
            &IChannelLoadScope::loadChannelMuteDataChanged);
}

bool ChannelLoadScope::loadChannelGainData() const
{
    return flag(&IChannelLoadScopeData::loadChannelGainData);
}

void ChannelLoadScope::setLoadChannelGainData(bool load)
{
    setFlag(load, EveryKind,
            &IChannelLoadScopeData::loadChannelGainData, &IChannelLoadScopeData::setLoadChannelGainData,
            &IChannelLoadScope::loadChannelGainDataChanged);
}

bool ChannelLoadScope::loadChannelOutputRouteData() const
{
    return flag(&IChannelLoadScopeData::loadChannelOutputRouteData);
}

void ChannelLoadScope::setLoadChannelOutputRouteData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadChannelOutputRouteData, &IChannelLoadScopeData::setLoadChannelOutputRouteData,
            &IChannelLoadScope::loadChannelOutputRouteDataChanged);
}

bool ChannelLoadScope::loadBusModeData() const
{
    return flag(&IChannelLoadScopeData::loadBusModeData);
}

void ChannelLoadScope::setLoadBusModeData(bool load)
{
    setFlag(load, BusModeKinds,
            &IChannelLoadScopeData::loadBusModeData, &IChannelLoadScopeData::setLoadBusModeData,
            &IChannelLoadScope::loadBusModeDataChanged);
}

// Readable on scopes of other kinds too, though only a ControlGroup scope can change it.
bool ChannelLoadScope::loadControlGroupMemberData() const
{
    return flag(&IChannelLoadScopeData::loadControlGroupMemberData);
}

void ChannelLoadScope::setLoadControlGroupMemberData(bool load)
{
    setFlag(load, ControlGroupKinds,
            &IChannelLoadScopeData::loadControlGroupMemberData, &IChannelLoadScopeData::setLoadControlGroupMemberData,
            &IChannelLoadScope::loadControlGroupMemberDataChanged);
}

bool ChannelLoadScope::loadInputTrimData() const
{
    return flag(&IChannelLoadScopeData::loadInputTrimData);
}

void ChannelLoadScope::setLoadInputTrimData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadInputTrimData, &IChannelLoadScopeData::setLoadInputTrimData,
            &IChannelLoadScope::loadInputTrimDataChanged);
}

bool ChannelLoadScope::loadInputDelayData() const
{
    return flag(&IChannelLoadScopeData::loadInputDelayData);
}

void ChannelLoadScope::setLoadInputDelayData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadInputDelayData, &IChannelLoadScopeData::setLoadInputDelayData,
            &IChannelLoadScope::loadInputDelayDataChanged);
}

bool ChannelLoadScope::loadInputBalanceAndWitdthData() const
{
    return flag(&IChannelLoadScopeData::loadInputBalanceAndWitdthData);
}

void ChannelLoadScope::setLoadInputBalanceAndWitdthData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadInputBalanceAndWitdthData,
            &IChannelLoadScopeData::setLoadInputBalanceAndWitdthData,
            &IChannelLoadScope::loadInputBalanceAndWitdthDataChanged);
}

bool ChannelLoadScope::loadValvoraData() const
{
    return flag(&IChannelLoadScopeData::loadValvoraData);
}

void ChannelLoadScope::setLoadValvoraData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadValvoraData, &IChannelLoadScopeData::setLoadValvoraData,
            &IChannelLoadScope::loadValvoraDataChanged);
}

bool ChannelLoadScope::loadPreInsertData() const
{
    return flag(&IChannelLoadScopeData::loadPreInsertData);
}

void ChannelLoadScope::setLoadPreInsertData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadPreInsertData, &IChannelLoadScopeData::setLoadPreInsertData,
            &IChannelLoadScope::loadPreInsertDataChanged);
}

bool ChannelLoadScope::loadPostInsertData() const
{
    return flag(&IChannelLoadScopeData::loadPostInsertData);
}

void ChannelLoadScope::setLoadPostInsertData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadPostInsertData, &IChannelLoadScopeData::setLoadPostInsertData,
            &IChannelLoadScope::loadPostInsertDataChanged);
}

bool ChannelLoadScope::loadBusGroupSendData() const
{
    return flag(&IChannelLoadScopeData::loadBusGroupSendData);
}

// An AuxBuses scope is refused here, while a plain Bus scope is accepted.
void ChannelLoadScope::setLoadBusGroupSendData(bool load)
{
    setFlag(load, GroupSendKinds,
            &IChannelLoadScopeData::loadBusGroupSendData, &IChannelLoadScopeData::setLoadBusGroupSendData,
            &IChannelLoadScope::loadBusGroupSendDataChanged);
}

bool ChannelLoadScope::loadBusAuxSendData() const
{
    return flag(&IChannelLoadScopeData::loadBusAuxSendData);
}

// Of the bus kinds only Master is accepted; Bus and both combined kinds are refused.
void ChannelLoadScope::setLoadBusAuxSendData(bool load)
{
    setFlag(load, AuxSendAndPanKinds,
            &IChannelLoadScopeData::loadBusAuxSendData, &IChannelLoadScopeData::setLoadBusAuxSendData,
            &IChannelLoadScope::loadBusAuxSendDataChanged);
}

bool ChannelLoadScope::loadPanData() const
{
    return flag(&IChannelLoadScopeData::loadPanData);
}

void ChannelLoadScope::setLoadPanData(bool load)
{
    setFlag(load, AuxSendAndPanKinds,
            &IChannelLoadScopeData::loadPanData, &IChannelLoadScopeData::setLoadPanData,
            &IChannelLoadScope::loadPanDataChanged);
}

bool ChannelLoadScope::loadFilterData() const
{
    return flag(&IChannelLoadScopeData::loadFilterData);
}

void ChannelLoadScope::setLoadFilterData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadFilterData, &IChannelLoadScopeData::setLoadFilterData,
            &IChannelLoadScope::loadFilterDataChanged);
}

bool ChannelLoadScope::loadEqualiserData() const
{
    return flag(&IChannelLoadScopeData::loadEqualiserData);
}

void ChannelLoadScope::setLoadEqualiserData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadEqualiserData, &IChannelLoadScopeData::setLoadEqualiserData,
            &IChannelLoadScope::loadEqualiserDataChanged);
}

bool ChannelLoadScope::loadMultibandDynamicsData() const
{
    return flag(&IChannelLoadScopeData::loadMultibandDynamicsData);
}

void ChannelLoadScope::setLoadMultibandDynamicsData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadMultibandDynamicsData, &IChannelLoadScopeData::setLoadMultibandDynamicsData,
            &IChannelLoadScope::loadMultibandDynamicsDataChanged);
}

bool ChannelLoadScope::loadKeyedDynamicsData() const
{
    return flag(&IChannelLoadScopeData::loadKeyedDynamicsData);
}

void ChannelLoadScope::setLoadKeyedDynamicsData(bool load)
{
    setFlag(load, EveryKindButControlGroup,
            &IChannelLoadScopeData::loadKeyedDynamicsData, &IChannelLoadScopeData::setLoadKeyedDynamicsData,
            &IChannelLoadScope::loadKeyedDynamicsDataChanged);
}

// Switches the scope to another data object without taking ownership, so the caller must keep it
// alive. An empty or expired pointer is accepted and makes each flag read true.
void ChannelLoadScope::setData(const std::weak_ptr<IChannelLoadScopeData>& data)
{
    // Must precede the signals, because slots call the getters and would otherwise read the
    // previous object's values.
    m_data = data;
    // All 21 signals are sent without comparing old and new values, so listeners may be told of a
    // flag that reads the same as before. The kind is not consulted either, as the getters answer
    // for each kind. A flag added to the class needs its signal here too, or its listeners keep
    // the old object's value after a switch.
    emit loadChannelStereoDataChanged();
    emit loadChannelInputRouteDataChanged();
    emit loadChannelNameDataChanged();
    emit loadChannelMuteDataChanged();
    emit loadChannelGainDataChanged();
    emit loadChannelOutputRouteDataChanged();
    emit loadBusModeDataChanged();
    emit loadControlGroupMemberDataChanged();
    emit loadInputTrimDataChanged();
    emit loadInputDelayDataChanged();
    emit loadInputBalanceAndWitdthDataChanged();
    emit loadValvoraDataChanged();
    emit loadPreInsertDataChanged();
    emit loadPostInsertDataChanged();
    emit loadBusGroupSendDataChanged();
    emit loadBusAuxSendDataChanged();
    emit loadPanDataChanged();
    emit loadFilterDataChanged();
    emit loadEqualiserDataChanged();
    emit loadKeyedDynamicsDataChanged();
    emit loadMultibandDynamicsDataChanged();
}

} // namespace KestruneCore
