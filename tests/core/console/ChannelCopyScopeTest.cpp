/*
 * Checks which parts of a channel each copy scope selects. A scope is flattened into a string of T
 * and F in fixed groups, so one comparison covers every flag and a failure shows which place
 * differs. The same string serves the table of presets and the test of the full constructor, while
 * the remaining tests look at how the smaller scopes convert to bool.
 */
#include "core/console/ChannelCopyScope.h"

#include <gtest/gtest.h>

#include <string>

using Kestrune::Core::ChannelBusSendCopyScope;
using Kestrune::Core::ChannelCopyScope;
using Kestrune::Core::ControlGroupMemberCopyScope;
using Kestrune::Core::EqualiserCopyScope;
using Kestrune::Core::InputCopyScope;
using Kestrune::Core::InsertCopyScope;
using Kestrune::Core::KeyedDynamicsCopyScope;
using Kestrune::Core::MultibandDynamicsCopyScope;
using Kestrune::Core::PanCopyScope;
using Kestrune::Core::PassbandCopyScope;
using Kestrune::Core::SocketCopyScope;
using Kestrune::Core::ValvoraCopyScope;
using KestruneCore::BusMode;
using KestruneCore::ControlGroupControlMode;

namespace {

char flag(bool value)
{
    return value ? 'T' : 'F';
}

// Every flag of a scope in groups: channel flags | input | valvora | inserts A, B, record |
// eq, passband, multiband, keyed | pan | bus sends | control-group members | input sockets.
std::string flags(const ChannelCopyScope& s)
{
    // The result has 34 flags in nine groups parted by eight spaces, 42 characters in all. The
    // expected strings rely on this order, so a new flag means changing each of them.
    std::string out;
    for (bool b : {s.name(), s.stereo(), s.gain(), s.mute(), s.eqDynOrder(), s.busMode(), s.amm()})
        out += flag(b);
    out += ' ';
    const auto& in = s.input();
    for (bool b : {in.trim(), in.polarity(), in.delay(), in.delayEnabled(), in.inputTracking(), in.width(),
                   in.balance()})
        out += flag(b);
    out += ' ';
    for (bool b : {s.valvora().enabled(), s.valvora().bias(), s.valvora().drive()})
        out += flag(b);
    out += ' ';
    for (bool b : {bool(s.insertA()), bool(s.insertB()), bool(s.recordInsert())})
        out += flag(b);
    out += ' ';
    // These four are different types, and a braced list in a range-for needs one element type, so
    // each is converted to bool first.
    for (bool b : {bool(s.equaliser()), bool(s.passband()), bool(s.multibandDynamics()), bool(s.keyedDynamics())})
        out += flag(b);
    out += ' ';
    for (bool b : {s.pan().pan(), s.pan().lcr()})
        out += flag(b);
    out += ' ';
    const auto& sends = s.busSends();
    // The flags are read one by one because the scope's own bool conversion looks at the bus kinds
    // alone and would hide the other three.
    for (bool b : {sends.auxSends(), sends.groupSends(), sends.enabled(), sends.gain(), sends.position()})
        out += flag(b);
    out += ' ';
    out += flag(bool(s.controlGroupMembers()));
    out += ' ';
    for (bool b : {s.inputSockets().route(), s.inputSockets().properties()})
        out += flag(b);
    return out;
}

struct PresetCase
{
    // Also becomes the suffix of the test's name, so it must be unique and made of letters and
    // digits, or GoogleTest refuses it.
    const char* name;
    ChannelCopyScope scope;
    const char* expected;
};

class ChannelCopyScopePresets : public ::testing::TestWithParam<PresetCase>
{
};

TEST_P(ChannelCopyScopePresets, SelectExactlyThePartsOfTheChannelKind)
{
    EXPECT_EQ(flags(GetParam().scope), GetParam().expected);
}

// Read a row against the groups of flags(). MuteGroup, for example, starts with TFFTFFF, which is
// name and mute, and its lone T near the end is the group's members; ControlGroup adds gain. For a
// group bus the sends read FTTFF: group sends with their switch, but neither level nor position,
// which a group assignment doesn't use.
const PresetCase presetCases[] = {
    {"All", ChannelCopyScope::All(), "TTTTTTT TTTTTTT TTT TTT TTTT TT TTTTT T TT"},
    {"None", ChannelCopyScope::None(), "TTTTTTT FFFFFFF FFF FFF FFFF FF FFFFF F FF"},
    {"Solo", ChannelCopyScope::ForSoloChannel(), "TTTTTTT FFFFFFF FFF FFF FFFF FF FFFFF F FF"},
    {"Input", ChannelCopyScope::ForInputChannel(), "TTTTFFT TTTTFTT TTT FFF TTTT TT TTTTT F TT"},
    {"AuxBus", ChannelCopyScope::ForBusChannel(BusMode::Aux), "TTTTFTF TTTTFFF TTT FFF TTTT FF FFFFF F FF"},
    {"GroupBus", ChannelCopyScope::ForBusChannel(BusMode::Group), "TTTTFTF TTTTFFF TTT FFF TTTT FF FTTFF F FF"},
    {"MasterBus", ChannelCopyScope::ForBusChannel(BusMode::Master), "TTTTFFF TTTTFFF TTT FFF TTTT FF FFFFF F FF"},
    {"MatrixBus", ChannelCopyScope::ForBusChannel(BusMode::Matrix), "TFTTFFF TTTTFFF TTT FFF TTTT FF FFFFF F FF"},
    {"ControlGroup", ChannelCopyScope::ForControlGroupChannel(ControlGroupControlMode::ControlGroup),
     "TFTTFFF FFFFFFF FFF FFF FFFF FF FFFFF T FF"},
    {"MuteGroup", ChannelCopyScope::ForControlGroupChannel(ControlGroupControlMode::MuteGroup),
     "TFFTFFF FFFFFFF FFF FFF FFFF FF FFFFF T FF"},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ChannelCopyScopePresets, ::testing::ValuesIn(presetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChannelCopyScope, FullConstructorKeepsEveryFieldInItsPlace)
{
    // Neighbouring flags alternate within each group, so two adjacent arguments that changed
    // places would show. With name and stereo swapped, for instance, the string would begin with
    // FT instead of TF.
    const ChannelCopyScope scope(true, false, true, false, true, false, true,
                                 InputCopyScope(false, true, false, true, false, true, false),
                                 ValvoraCopyScope(true, false, true), InsertCopyScope(true), InsertCopyScope(false),
                                 InsertCopyScope(true), EqualiserCopyScope(false), PassbandCopyScope(true),
                                 MultibandDynamicsCopyScope(false), KeyedDynamicsCopyScope(true),
                                 PanCopyScope(false, true), ChannelBusSendCopyScope(true, false, true, false, true),
                                 ControlGroupMemberCopyScope(false), SocketCopyScope(true, false));
    EXPECT_EQ(flags(scope), "TFTFTFT FTFTFTF TFT TFT FTFT FT TFTFT F TF");
}

TEST(ChannelCopyScope, BlockScopesConvertToTrueWhenAnyPartIsSelected)
{
    EXPECT_FALSE(bool(InputCopyScope(false, false, false, false, false, false, false)));
    // Only the last of the seven flags is set, so a conversion that forgot the end of the list
    // would fail here.
    EXPECT_TRUE(bool(InputCopyScope(false, false, false, false, false, false, true)));
    EXPECT_FALSE(bool(ValvoraCopyScope(false, false, false)));
    EXPECT_TRUE(bool(ValvoraCopyScope(false, true, false)));
    EXPECT_FALSE(bool(PanCopyScope(false, false)));
    EXPECT_TRUE(bool(PanCopyScope(false, true)));
    EXPECT_FALSE(bool(SocketCopyScope(false, false)));
    EXPECT_TRUE(bool(SocketCopyScope(true, false)));
    EXPECT_FALSE(bool(InsertCopyScope(false)));
    EXPECT_TRUE(bool(KeyedDynamicsCopyScope(true)));
}

TEST(ChannelCopyScope, BusSendScopeNeedsABusKindToCopyAnything)
{
    // Unlike the other scopes, this one does not count just any part: switch, gain and position
    // have nothing to act on until aux or group sends are chosen. A kind alone is enough for true.
    EXPECT_FALSE(bool(ChannelBusSendCopyScope(false, false, true, true, true)));
    EXPECT_TRUE(bool(ChannelBusSendCopyScope(true, false, false, false, false)));
    EXPECT_TRUE(bool(ChannelBusSendCopyScope(false, true, false, false, false)));
}

} // namespace
