/*
 * Defines which settings take part in a copy for each kind of channel, as tables of true and
 * false. Each static method fills the same long constructor call, so a new flag or block has to be
 * given a value in each table. The three insert scopes are set in All() and in no other table, so
 * a scope for a channel kind does not carry inserts. Bus and control group scopes depend on the
 * mode passed in; the others are constant.
 */
#include "core/console/ChannelCopyScope.h"

namespace Kestrune::Core {

// The first seven arguments are all bool and the three insert scopes share one type, so a call
// with two of them exchanged still compiles. Check the order against the parameter names when
// editing a table.
ChannelCopyScope::ChannelCopyScope(bool name, bool stereo, bool gain, bool mute, bool eqDynOrder, bool busMode,
                                   bool amm, const InputCopyScope& input, const ValvoraCopyScope& valvora,
                                   const InsertCopyScope& insertA, const InsertCopyScope& insertB,
                                   const InsertCopyScope& recordInsert, const EqualiserCopyScope& equaliser,
                                   const PassbandCopyScope& passband,
                                   const MultibandDynamicsCopyScope& multibandDynamics,
                                   const KeyedDynamicsCopyScope& keyedDynamics, const PanCopyScope& pan,
                                   const ChannelBusSendCopyScope& busSends,
                                   const ControlGroupMemberCopyScope& controlGroupMembers,
                                   const SocketCopyScope& inputSockets)
    : m_input(input)
    , m_valvora(valvora)
    , m_insertA(insertA)
    , m_insertB(insertB)
    , m_recordInsert(recordInsert)
    , m_equaliser(equaliser)
    , m_passband(passband)
    , m_multibandDynamics(multibandDynamics)
    , m_keyedDynamics(keyedDynamics)
    , m_pan(pan)
    , m_busSends(busSends)
    , m_controlGroupMembers(controlGroupMembers)
    , m_inputSockets(inputSockets)
    , m_name(name)
    , m_stereo(stereo)
    , m_gain(gain)
    , m_mute(mute)
    , m_eqDynOrder(eqDynOrder)
    , m_busMode(busMode)
    , m_amm(amm)
{
}

ChannelCopyScope ChannelCopyScope::All()
{
    return ChannelCopyScope(true, true, true, true, true, true, true,
                            InputCopyScope(true, true, true, true, true, true, true),
                            ValvoraCopyScope(true, true, true), InsertCopyScope(true), InsertCopyScope(true),
                            InsertCopyScope(true), EqualiserCopyScope(true), PassbandCopyScope(true),
                            MultibandDynamicsCopyScope(true), KeyedDynamicsCopyScope(true),
                            PanCopyScope(true, true), ChannelBusSendCopyScope(true, true, true, true, true),
                            ControlGroupMemberCopyScope(true), SocketCopyScope(true, true));
}

// Not an empty scope: name(), stereo(), gain() and the other four channel-level flags return true
// here. Code that wants to know whether a block is copied must ask that block's scope.
ChannelCopyScope ChannelCopyScope::None()
{
    return ChannelCopyScope(true, true, true, true, true, true, true,
                            InputCopyScope(false, false, false, false, false, false, false),
                            ValvoraCopyScope(false, false, false), InsertCopyScope(false), InsertCopyScope(false),
                            InsertCopyScope(false), EqualiserCopyScope(false), PassbandCopyScope(false),
                            MultibandDynamicsCopyScope(false), KeyedDynamicsCopyScope(false),
                            PanCopyScope(false, false), ChannelBusSendCopyScope(false, false, false, false, false),
                            ControlGroupMemberCopyScope(false), SocketCopyScope(false, false));
}

// Compared with All(), this leaves out the order flag, the bus mode, the fifth input flag, the
// three inserts and the control group members. Bus sends are taken in full, both kinds with all
// their settings.
ChannelCopyScope ChannelCopyScope::ForInputChannel()
{
    return ChannelCopyScope(true, true, true, true, false, false, true,
                            InputCopyScope(true, true, true, true, false, true, true),
                            ValvoraCopyScope(true, true, true), InsertCopyScope(false), InsertCopyScope(false),
                            InsertCopyScope(false), EqualiserCopyScope(true), PassbandCopyScope(true),
                            MultibandDynamicsCopyScope(true), KeyedDynamicsCopyScope(true),
                            PanCopyScope(true, true), ChannelBusSendCopyScope(true, true, true, true, true),
                            ControlGroupMemberCopyScope(false), SocketCopyScope(true, true));
}

// The mode decides four things: stereo, bus mode, group sends and their enabled state. Group sets
// all four. Aux sets stereo and bus mode but no sends. Matrix sets none of them. Any further mode
// gets stereo alone. For Group the send scope is (false, true, true, false, false), so it converts
// to true, but gain and position stay behind; for the other modes it converts to false.
ChannelCopyScope ChannelCopyScope::ForBusChannel(KestruneCore::BusMode mode)
{
    const bool notMatrix = mode != KestruneCore::BusMode::Matrix;
    const bool auxOrGroup = mode == KestruneCore::BusMode::Aux || mode == KestruneCore::BusMode::Group;
    const bool group = mode == KestruneCore::BusMode::Group;
    return ChannelCopyScope(true, notMatrix, true, true, false, auxOrGroup, false,
                            InputCopyScope(true, true, true, true, false, false, false),
                            ValvoraCopyScope(true, true, true), InsertCopyScope(false), InsertCopyScope(false),
                            InsertCopyScope(false), EqualiserCopyScope(true), PassbandCopyScope(true),
                            MultibandDynamicsCopyScope(true), KeyedDynamicsCopyScope(true),
                            PanCopyScope(false, false), ChannelBusSendCopyScope(false, group, group, false, false),
                            ControlGroupMemberCopyScope(false), SocketCopyScope(false, false));
}

// Name, mute and the control group members are taken in each mode; the channel gain is added only
// in ControlGroup mode. The audio blocks are all cleared.
ChannelCopyScope ChannelCopyScope::ForControlGroupChannel(KestruneCore::ControlGroupControlMode mode)
{
    const bool controlGroup = mode == KestruneCore::ControlGroupControlMode::ControlGroup;
    return ChannelCopyScope(true, false, controlGroup, true, false, false, false,
                            InputCopyScope(false, false, false, false, false, false, false),
                            ValvoraCopyScope(false, false, false), InsertCopyScope(false), InsertCopyScope(false),
                            InsertCopyScope(false), EqualiserCopyScope(false), PassbandCopyScope(false),
                            MultibandDynamicsCopyScope(false), KeyedDynamicsCopyScope(false),
                            PanCopyScope(false, false), ChannelBusSendCopyScope(false, false, false, false, false),
                            ControlGroupMemberCopyScope(true), SocketCopyScope(false, false));
}

// Same value as None(), so the block scopes are cleared while the seven channel-level flags are
// still set.
ChannelCopyScope ChannelCopyScope::ForSoloChannel()
{
    return None();
}

} // namespace Kestrune::Core
