/*
 * Bundles the copy choices for one channel into a single value without setters: the constructor
 * takes all the parts and the accessors hand them out. The static methods build ready-made scopes,
 * two of them depending on a mode. Block accessors return references into the object, so the scope
 * must stay alive while they are used. A reference taken from a temporary, as in All().input(),
 * dangles once that full expression ends.
 */
#pragma once

#include "core/console/BusMode.h"
#include "core/console/ChannelBusSendCopyScope.h"
#include "core/console/ControlGroupControlMode.h"
#include "core/console/ControlGroupMemberCopyScope.h"
#include "core/console/EqualiserCopyScope.h"
#include "core/console/InputCopyScope.h"
#include "core/console/InsertCopyScope.h"
#include "core/console/KeyedDynamicsCopyScope.h"
#include "core/console/MultibandDynamicsCopyScope.h"
#include "core/console/PanCopyScope.h"
#include "core/console/PassbandCopyScope.h"
#include "core/console/SocketCopyScope.h"
#include "core/console/ValvoraCopyScope.h"

namespace Kestrune::Core {

// What a copy, a paste or a preset transfers between two channels: one scope per processing
// block and seven channel-level flags. Each channel kind has a fixed scope naming the parts it has.
class ChannelCopyScope
{
public:
    // There are no default arguments, so each caller has to decide on each flag and block. The
    // block scopes are copied into the object, and the caller's own may go away afterwards.
    ChannelCopyScope(bool name, bool stereo, bool gain, bool mute, bool eqDynOrder, bool busMode, bool amm,
                     const InputCopyScope& input, const ValvoraCopyScope& valvora, const InsertCopyScope& insertA,
                     const InsertCopyScope& insertB, const InsertCopyScope& recordInsert,
                     const EqualiserCopyScope& equaliser, const PassbandCopyScope& passband,
                     const MultibandDynamicsCopyScope& multibandDynamics,
                     const KeyedDynamicsCopyScope& keyedDynamics, const PanCopyScope& pan,
                     const ChannelBusSendCopyScope& busSends,
                     const ControlGroupMemberCopyScope& controlGroupMembers, const SocketCopyScope& inputSockets);

    static ChannelCopyScope All();
    // Every block scope cleared; the channel-level flags stay set.
    static ChannelCopyScope None();
    static ChannelCopyScope ForInputChannel();
    // Build the scope from the bus's current mode and again after a mode change: a scope made for
    // Group includes group sends, one made for Aux does not.
    static ChannelCopyScope ForBusChannel(KestruneCore::BusMode mode);
    // The mode affects only the gain flag.
    static ChannelCopyScope ForControlGroupChannel(KestruneCore::ControlGroupControlMode mode);
    static ChannelCopyScope ForSoloChannel();

    const InputCopyScope& input() const { return m_input; }
    const ValvoraCopyScope& valvora() const { return m_valvora; }
    const InsertCopyScope& insertA() const { return m_insertA; }
    const InsertCopyScope& insertB() const { return m_insertB; }
    const InsertCopyScope& recordInsert() const { return m_recordInsert; }
    const EqualiserCopyScope& equaliser() const { return m_equaliser; }
    const PassbandCopyScope& passband() const { return m_passband; }
    const MultibandDynamicsCopyScope& multibandDynamics() const { return m_multibandDynamics; }
    const KeyedDynamicsCopyScope& keyedDynamics() const { return m_keyedDynamics; }
    const PanCopyScope& pan() const { return m_pan; }
    // Test this scope as a bool before reading its enabled, gain or position flags, which have no
    // effect on their own.
    const ChannelBusSendCopyScope& busSends() const { return m_busSends; }
    const ControlGroupMemberCopyScope& controlGroupMembers() const { return m_controlGroupMembers; }
    const SocketCopyScope& inputSockets() const { return m_inputSockets; }
    bool name() const { return m_name; }
    bool stereo() const { return m_stereo; }
    bool gain() const { return m_gain; }
    bool mute() const { return m_mute; }
    bool eqDynOrder() const { return m_eqDynOrder; }
    bool busMode() const { return m_busMode; }
    bool amm() const { return m_amm; }

private:
    InputCopyScope m_input;
    ValvoraCopyScope m_valvora;
    InsertCopyScope m_insertA;
    InsertCopyScope m_insertB;
    InsertCopyScope m_recordInsert;
    EqualiserCopyScope m_equaliser;
    PassbandCopyScope m_passband;
    MultibandDynamicsCopyScope m_multibandDynamics;
    KeyedDynamicsCopyScope m_keyedDynamics;
    PanCopyScope m_pan;
    ChannelBusSendCopyScope m_busSends;
    ControlGroupMemberCopyScope m_controlGroupMembers;
    SocketCopyScope m_inputSockets;
    // The flags are declared after the block scopes although the constructor takes them first. C++
    // initialises members in declaration order, which the constructor's initialiser list follows;
    // keep both in step.
    bool m_name;
    bool m_stereo;
    bool m_gain;
    bool m_mute;
    bool m_eqDynOrder;
    bool m_busMode;
    bool m_amm;
};

} // namespace Kestrune::Core
