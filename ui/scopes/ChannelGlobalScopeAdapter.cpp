/*
 * Presents a fixed list of recall scopes through the interface of a single one. The flag accessors
 * hold no state of their own: each passes a pointer to the matching interface method to getValue
 * or setValue, which apply it to the members. Change signals travel the opposite way, from a
 * member through the connections made in the constructor and out of the adapter as the same
 * signal. A new flag therefore needs an entry in the signal table as well as its pair of
 * accessors, or its changes stay unannounced here.
 */
#include "ui/scopes/ChannelGlobalScopeAdapter.h"

#include <algorithm>

namespace UserInterface {

using KestruneCore::IChannelLoadScope;

namespace {
using Signal = void (IChannelLoadScope::*)();

// One entry per flag, 21 in all, matching the 21 getter and setter pairs below. The order has no
// meaning, because the constructor only walks the table to make connections.
const Signal ChangeSignals[] = {
    &IChannelLoadScope::loadChannelStereoDataChanged,
    &IChannelLoadScope::loadChannelInputRouteDataChanged,
    &IChannelLoadScope::loadChannelNameDataChanged,
    &IChannelLoadScope::loadChannelMuteDataChanged,
    &IChannelLoadScope::loadChannelGainDataChanged,
    &IChannelLoadScope::loadChannelOutputRouteDataChanged,
    &IChannelLoadScope::loadBusModeDataChanged,
    &IChannelLoadScope::loadControlGroupMemberDataChanged,
    &IChannelLoadScope::loadInputTrimDataChanged,
    &IChannelLoadScope::loadInputDelayDataChanged,
    &IChannelLoadScope::loadInputBalanceAndWitdthDataChanged,
    &IChannelLoadScope::loadValvoraDataChanged,
    &IChannelLoadScope::loadPreInsertDataChanged,
    &IChannelLoadScope::loadPostInsertDataChanged,
    &IChannelLoadScope::loadBusGroupSendDataChanged,
    &IChannelLoadScope::loadBusAuxSendDataChanged,
    &IChannelLoadScope::loadPanDataChanged,
    &IChannelLoadScope::loadFilterDataChanged,
    &IChannelLoadScope::loadEqualiserDataChanged,
    &IChannelLoadScope::loadMultibandDynamicsDataChanged,
    &IChannelLoadScope::loadKeyedDynamicsDataChanged,
};
} // namespace

// Keeps the raw pointers without taking ownership, so the members must be non-null and must stay
// alive as long as flags are read or written through the adapter.
ChannelGlobalScopeAdapter::ChannelGlobalScopeAdapter(std::initializer_list<IChannelLoadScope*> scopes,
                                                     QObject* parent)
    : IChannelLoadScope(parent)
    , m_scopes(scopes)
{
    for (IChannelLoadScope* scope : m_scopes) {
        // The same signal pointer serves as source and target, since the adapter and its members
        // share the interface that declares it. With three members this makes 3 x 21 = 63
        // connections, and Qt drops each one when either end is destroyed.
        for (Signal changed : ChangeSignals)
            connect(scope, changed, this, changed);
    }
}

bool ChannelGlobalScopeAdapter::getValue(Getter getter) const
{
    // A logical AND that stops at the first member returning false. Members answering true, false,
    // true give false; an empty list gives true, as all_of does for an empty range.
    return std::all_of(m_scopes.begin(), m_scopes.end(),
                       [getter](const IChannelLoadScope* scope) { return (scope->*getter)(); });
}

void ChannelGlobalScopeAdapter::setValue(Setter setter, bool value)
{
    // Members are written one after another in list order, so a listener that runs during the loop
    // can see a mixed state. Turning on a flag that is off in three members still reads false
    // after the first two writes and true only after the third. If one member keeps the flag off,
    // the combined value stays false even after the loop.
    for (IChannelLoadScope* scope : m_scopes)
        (scope->*setter)(value);
}

bool ChannelGlobalScopeAdapter::loadChannelStereoData() const
{
    // The pointer names a virtual method of the interface, so calling it on a member reaches that
    // member's own override and not this one.
    return getValue(&IChannelLoadScope::loadChannelStereoData);
}

void ChannelGlobalScopeAdapter::setLoadChannelStereoData(bool load)
{
    setValue(&IChannelLoadScope::setLoadChannelStereoData, load);
}

bool ChannelGlobalScopeAdapter::loadChannelInputRouteData() const
{
    return getValue(&IChannelLoadScope::loadChannelInputRouteData);
}

void ChannelGlobalScopeAdapter::setLoadChannelInputRouteData(bool load)
{
    setValue(&IChannelLoadScope::setLoadChannelInputRouteData, load);
}

bool ChannelGlobalScopeAdapter::loadChannelNameData() const
{
    return getValue(&IChannelLoadScope::loadChannelNameData);
}

void ChannelGlobalScopeAdapter::setLoadChannelNameData(bool load)
{
    setValue(&IChannelLoadScope::setLoadChannelNameData, load);
}

bool ChannelGlobalScopeAdapter::loadChannelMuteData() const
{
    return getValue(&IChannelLoadScope::loadChannelMuteData);
}

void ChannelGlobalScopeAdapter::setLoadChannelMuteData(bool load)
{
    setValue(&IChannelLoadScope::setLoadChannelMuteData, load);
}

bool ChannelGlobalScopeAdapter::loadChannelGainData() const
{
    return getValue(&IChannelLoadScope::loadChannelGainData);
}

void ChannelGlobalScopeAdapter::setLoadChannelGainData(bool load)
{
    setValue(&IChannelLoadScope::setLoadChannelGainData, load);
}

bool ChannelGlobalScopeAdapter::loadChannelOutputRouteData() const
{
    return getValue(&IChannelLoadScope::loadChannelOutputRouteData);
}

void ChannelGlobalScopeAdapter::setLoadChannelOutputRouteData(bool load)
{
    setValue(&IChannelLoadScope::setLoadChannelOutputRouteData, load);
}

bool ChannelGlobalScopeAdapter::loadBusModeData() const
{
    return getValue(&IChannelLoadScope::loadBusModeData);
}

void ChannelGlobalScopeAdapter::setLoadBusModeData(bool load)
{
    setValue(&IChannelLoadScope::setLoadBusModeData, load);
}

bool ChannelGlobalScopeAdapter::loadControlGroupMemberData() const
{
    return getValue(&IChannelLoadScope::loadControlGroupMemberData);
}

void ChannelGlobalScopeAdapter::setLoadControlGroupMemberData(bool load)
{
    setValue(&IChannelLoadScope::setLoadControlGroupMemberData, load);
}

bool ChannelGlobalScopeAdapter::loadInputTrimData() const
{
    return getValue(&IChannelLoadScope::loadInputTrimData);
}

void ChannelGlobalScopeAdapter::setLoadInputTrimData(bool load)
{
    setValue(&IChannelLoadScope::setLoadInputTrimData, load);
}

bool ChannelGlobalScopeAdapter::loadInputDelayData() const
{
    return getValue(&IChannelLoadScope::loadInputDelayData);
}

void ChannelGlobalScopeAdapter::setLoadInputDelayData(bool load)
{
    setValue(&IChannelLoadScope::setLoadInputDelayData, load);
}

// The spelling has to match the interface letter for letter, or the override does not compile.
bool ChannelGlobalScopeAdapter::loadInputBalanceAndWitdthData() const
{
    return getValue(&IChannelLoadScope::loadInputBalanceAndWitdthData);
}

void ChannelGlobalScopeAdapter::setLoadInputBalanceAndWitdthData(bool load)
{
    setValue(&IChannelLoadScope::setLoadInputBalanceAndWitdthData, load);
}

bool ChannelGlobalScopeAdapter::loadValvoraData() const
{
    return getValue(&IChannelLoadScope::loadValvoraData);
}

void ChannelGlobalScopeAdapter::setLoadValvoraData(bool load)
{
    setValue(&IChannelLoadScope::setLoadValvoraData, load);
}

bool ChannelGlobalScopeAdapter::loadPreInsertData() const
{
    return getValue(&IChannelLoadScope::loadPreInsertData);
}

void ChannelGlobalScopeAdapter::setLoadPreInsertData(bool load)
{
    setValue(&IChannelLoadScope::setLoadPreInsertData, load);
}

bool ChannelGlobalScopeAdapter::loadPostInsertData() const
{
    return getValue(&IChannelLoadScope::loadPostInsertData);
}

void ChannelGlobalScopeAdapter::setLoadPostInsertData(bool load)
{
    setValue(&IChannelLoadScope::setLoadPostInsertData, load);
}

// Group sends and aux sends have separate flags, so this result says nothing about
// loadBusAuxSendData().
bool ChannelGlobalScopeAdapter::loadBusGroupSendData() const
{
    return getValue(&IChannelLoadScope::loadBusGroupSendData);
}

void ChannelGlobalScopeAdapter::setLoadBusGroupSendData(bool load)
{
    setValue(&IChannelLoadScope::setLoadBusGroupSendData, load);
}

bool ChannelGlobalScopeAdapter::loadBusAuxSendData() const
{
    return getValue(&IChannelLoadScope::loadBusAuxSendData);
}

void ChannelGlobalScopeAdapter::setLoadBusAuxSendData(bool load)
{
    setValue(&IChannelLoadScope::setLoadBusAuxSendData, load);
}

bool ChannelGlobalScopeAdapter::loadPanData() const
{
    return getValue(&IChannelLoadScope::loadPanData);
}

void ChannelGlobalScopeAdapter::setLoadPanData(bool load)
{
    setValue(&IChannelLoadScope::setLoadPanData, load);
}

bool ChannelGlobalScopeAdapter::loadFilterData() const
{
    return getValue(&IChannelLoadScope::loadFilterData);
}

void ChannelGlobalScopeAdapter::setLoadFilterData(bool load)
{
    setValue(&IChannelLoadScope::setLoadFilterData, load);
}

bool ChannelGlobalScopeAdapter::loadEqualiserData() const
{
    return getValue(&IChannelLoadScope::loadEqualiserData);
}

void ChannelGlobalScopeAdapter::setLoadEqualiserData(bool load)
{
    setValue(&IChannelLoadScope::setLoadEqualiserData, load);
}

bool ChannelGlobalScopeAdapter::loadMultibandDynamicsData() const
{
    return getValue(&IChannelLoadScope::loadMultibandDynamicsData);
}

void ChannelGlobalScopeAdapter::setLoadMultibandDynamicsData(bool load)
{
    setValue(&IChannelLoadScope::setLoadMultibandDynamicsData, load);
}

bool ChannelGlobalScopeAdapter::loadKeyedDynamicsData() const
{
    return getValue(&IChannelLoadScope::loadKeyedDynamicsData);
}

void ChannelGlobalScopeAdapter::setLoadKeyedDynamicsData(bool load)
{
    setValue(&IChannelLoadScope::setLoadKeyedDynamicsData, load);
}

// The record is ignored, so a call changes no flag and emits no signal; values still come from the
// members.
void ChannelGlobalScopeAdapter::setData(const std::weak_ptr<KestruneCore::IChannelLoadScopeData>&)
{
}

} // namespace UserInterface
