/*
 * Translates between recall safes and the load flags of a core scope, negating the value in both
 * directions. A write goes through an enable method to the core flag; the core's change signal
 * comes back through the constructor's connections and leaves as this object's notify signal. No
 * enable method emits by itself, so changes made here and changes made elsewhere in the core are
 * announced by the same route. Some aspects carry different names on the two sides, so the pairing
 * in the constructor has to agree with the one in the accessors.
 */
#include "ui/scopes/ChannelScope.h"

#include "core/session/IChannelLoadScope.h"

namespace UserInterface {

using KestruneCore::IChannelLoadScope;

// The scope is stored without ownership and used without a null check, so it must be valid at
// construction and outlive every call to the accessors.
ChannelScope::ChannelScope(IChannelLoadScope* scope, QObject* parent)
    : QObject(parent)
    , m_scope(scope)
{
    // Default connections: the core scopes change in this thread.
    connect(m_scope, &IChannelLoadScope::loadChannelInputRouteDataChanged,
            this, &ChannelScope::inputRouteSafeEnabledChanged);
    // Each connection goes from signal to signal with no slot between, so nothing is filtered or
    // cached: one core signal gives exactly one notify signal.
    connect(m_scope, &IChannelLoadScope::loadBusModeDataChanged,
            this, &ChannelScope::busModeSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadControlGroupMemberDataChanged,
            this, &ChannelScope::controlGroupMembersSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadChannelStereoDataChanged,
            this, &ChannelScope::channelStereoSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadChannelNameDataChanged,
            this, &ChannelScope::channelNameSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadFilterDataChanged,
            this, &ChannelScope::filtersSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadInputTrimDataChanged,
            this, &ChannelScope::trimSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadInputDelayDataChanged,
            this, &ChannelScope::delaySafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadInputBalanceAndWitdthDataChanged,
            this, &ChannelScope::balanceAndWidthSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadValvoraDataChanged,
            this, &ChannelScope::valvoraSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadPreInsertDataChanged,
            this, &ChannelScope::preInsertSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadEqualiserDataChanged,
            this, &ChannelScope::equaliserSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadMultibandDynamicsDataChanged,
            this, &ChannelScope::multiDynamicsSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadKeyedDynamicsDataChanged,
            this, &ChannelScope::keyedDynamicsSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadPostInsertDataChanged,
            this, &ChannelScope::postInsertSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadBusAuxSendDataChanged,
            this, &ChannelScope::auxSendsSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadBusGroupSendDataChanged,
            this, &ChannelScope::groupAssignsSafeEnabledChanged);
    // Direct outs are the core's output route flag. directOutsSafeEnabled() reads that same flag;
    // pairing the signal with another one would leave bindings with an old value.
    connect(m_scope, &IChannelLoadScope::loadChannelOutputRouteDataChanged,
            this, &ChannelScope::directOutsSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadChannelMuteDataChanged,
            this, &ChannelScope::muteSafeEnabledChanged);
    // The fader safe follows the channel gain flag, while the input trim flag has a safe of its
    // own.
    connect(m_scope, &IChannelLoadScope::loadChannelGainDataChanged,
            this, &ChannelScope::faderSafeEnabledChanged);
    connect(m_scope, &IChannelLoadScope::loadPanDataChanged,
            this, &ChannelScope::panSafeEnabledChanged);
}

bool ChannelScope::inputRouteSafeEnabled() const
{
    // With the load flag true, a recall may change the input route and the safe reads false. After
    // enableInputRouteSafe(true) the flag is written as false and, if the core scope accepts it,
    // the safe reads true.
    return !m_scope->loadChannelInputRouteData();
}

void ChannelScope::enableInputRouteSafe(bool safe)
{
    // There is no comparison with the current value, so a repeated write reaches the core scope
    // too.
    m_scope->setLoadChannelInputRouteData(!safe);
}

bool ChannelScope::busModeSafeEnabled() const
{
    return !m_scope->loadBusModeData();
}

void ChannelScope::enableBusModeSafe(bool safe)
{
    m_scope->setLoadBusModeData(!safe);
}

bool ChannelScope::controlGroupMembersSafeEnabled() const
{
    return !m_scope->loadControlGroupMemberData();
}

void ChannelScope::enableControlGroupMembersSafe(bool safe)
{
    // When the scope is a ChannelGlobalScopeAdapter, this one call writes the negated value to
    // each of its members.
    m_scope->setLoadControlGroupMemberData(!safe);
}

bool ChannelScope::channelStereoSafeEnabled() const
{
    return !m_scope->loadChannelStereoData();
}

void ChannelScope::enableChannelStereoSafe(bool safe)
{
    m_scope->setLoadChannelStereoData(!safe);
}

bool ChannelScope::channelNameSafeEnabled() const
{
    return !m_scope->loadChannelNameData();
}

void ChannelScope::enableChannelNameSafe(bool safe)
{
    m_scope->setLoadChannelNameData(!safe);
}

bool ChannelScope::filtersSafeEnabled() const
{
    return !m_scope->loadFilterData();
}

void ChannelScope::enableFiltersSafe(bool safe)
{
    m_scope->setLoadFilterData(!safe);
}

bool ChannelScope::trimSafeEnabled() const
{
    return !m_scope->loadInputTrimData();
}

void ChannelScope::enableTrimSafe(bool safe)
{
    m_scope->setLoadInputTrimData(!safe);
}

bool ChannelScope::delaySafeEnabled() const
{
    return !m_scope->loadInputDelayData();
}

void ChannelScope::enableDelaySafe(bool safe)
{
    m_scope->setLoadInputDelayData(!safe);
}

bool ChannelScope::balanceAndWidthSafeEnabled() const
{
    // Balance and width share a single load flag, so they are kept out of recalls together or not
    // at all.
    return !m_scope->loadInputBalanceAndWitdthData();
}

void ChannelScope::enableBalanceAndWidthSafe(bool safe)
{
    m_scope->setLoadInputBalanceAndWitdthData(!safe);
}

bool ChannelScope::valvoraSafeEnabled() const
{
    return !m_scope->loadValvoraData();
}

void ChannelScope::enableValvoraSafe(bool safe)
{
    m_scope->setLoadValvoraData(!safe);
}

bool ChannelScope::preInsertSafeEnabled() const
{
    return !m_scope->loadPreInsertData();
}

void ChannelScope::enablePreInsertSafe(bool safe)
{
    m_scope->setLoadPreInsertData(!safe);
}

bool ChannelScope::equaliserSafeEnabled() const
{
    return !m_scope->loadEqualiserData();
}

void ChannelScope::enableEqualiserSafe(bool safe)
{
    m_scope->setLoadEqualiserData(!safe);
}

bool ChannelScope::multiDynamicsSafeEnabled() const
{
    // Covers the multiband dynamics only; the keyed dynamics have their own flag and can be
    // recalled while these are safe.
    return !m_scope->loadMultibandDynamicsData();
}

void ChannelScope::enableMultiDynamicsSafe(bool safe)
{
    m_scope->setLoadMultibandDynamicsData(!safe);
}

bool ChannelScope::keyedDynamicsSafeEnabled() const
{
    return !m_scope->loadKeyedDynamicsData();
}

void ChannelScope::enableKeyedDynamicsSafe(bool safe)
{
    m_scope->setLoadKeyedDynamicsData(!safe);
}

bool ChannelScope::postInsertSafeEnabled() const
{
    return !m_scope->loadPostInsertData();
}

void ChannelScope::enablePostInsertSafe(bool safe)
{
    m_scope->setLoadPostInsertData(!safe);
}

bool ChannelScope::auxSendsSafeEnabled() const
{
    return !m_scope->loadBusAuxSendData();
}

void ChannelScope::enableAuxSendsSafe(bool safe)
{
    m_scope->setLoadBusAuxSendData(!safe);
}

bool ChannelScope::groupAssignsSafeEnabled() const
{
    // Group assigns are the core's bus group sends, a different flag from the bus aux sends behind
    // auxSendsSafeEnabled().
    return !m_scope->loadBusGroupSendData();
}

void ChannelScope::enableGroupAssignsSafe(bool safe)
{
    m_scope->setLoadBusGroupSendData(!safe);
}

bool ChannelScope::directOutsSafeEnabled() const
{
    return !m_scope->loadChannelOutputRouteData();
}

void ChannelScope::enableDirectOutsSafe(bool safe)
{
    m_scope->setLoadChannelOutputRouteData(!safe);
}

bool ChannelScope::muteSafeEnabled() const
{
    return !m_scope->loadChannelMuteData();
}

void ChannelScope::enableMuteSafe(bool safe)
{
    m_scope->setLoadChannelMuteData(!safe);
}

bool ChannelScope::faderSafeEnabled() const
{
    // Reads the channel gain flag, the same one whose change signal is tied to
    // faderSafeEnabledChanged.
    return !m_scope->loadChannelGainData();
}

void ChannelScope::enableFaderSafe(bool safe)
{
    m_scope->setLoadChannelGainData(!safe);
}

bool ChannelScope::panSafeEnabled() const
{
    return !m_scope->loadPanData();
}

void ChannelScope::enablePanSafe(bool safe)
{
    // The negation has to match the one in panSafeEnabled(); without it, a value written here
    // would read back reversed.
    m_scope->setLoadPanData(!safe);
}

} // namespace UserInterface
