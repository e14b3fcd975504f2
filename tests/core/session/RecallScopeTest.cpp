/*
 * Tests the scopes that decide which data a recall may load, with fake records behind them. A
 * channel load scope reads its flags straight from its record, while the switches of the global
 * scope read the opposite of theirs. A scope does not own its record: without one, or once it is
 * gone, it answers true to everything and its setters do nothing. Two tables, flags() and
 * switches(), list the members with their signal names, and the tests loop over them. The order of
 * both tables is part of what is tested, because attaching records announces the signals in a set
 * order.
 */
#include "core/session/ChannelLoadScope.h"
#include "core/session/GlobalScope.h"
#include "core/session/ScopeFactory.h"
#include "tests/support/FakeChannelLoadScopeData.h"
#include "tests/support/FakeLoadScope.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <set>

using KestruneCore::ChannelLoadScope;
using KestruneCore::ChannelType;
using KestruneCore::IChannelLoadScope;
using KestruneCore::IGlobalScope;
using KestruneCore::ScopeChannelType;
using KestruneCore::ScopeObjectType;

namespace {

// One flag of a channel load scope: how to read and write it through the scope.
struct Flag
{
    // Also gives the signal name, as "load" + name + "Changed"; PanData becomes
    // loadPanDataChanged.
    const char* name;
    // Index of this flag in the record's array, so a test can look past the scope at what was
    // really stored.
    FakeChannelLoadScopeData::Flag stored;
    bool (IChannelLoadScope::*get)() const;
    void (IChannelLoadScope::*set)(bool);
    // Scope kinds, as numbers, for which the setter acts. For other kinds it leaves the record
    // alone.
    std::set<int> kinds;
};

// Builds one table row from a single word. PanData gives the text, the record index, loadPanData
// and setLoadPanData, so the word must be spelled exactly as the members are. The kinds are taken
// as variable arguments because the preprocessor splits a braced list such as {0, 5, 6} at its
// commas; __VA_ARGS__ puts it together again.
#define FLAG(N, ...)                                                                                  \
    Flag                                                                                                   \
    {                                                                                                      \
        #N, FakeChannelLoadScopeData::N, &IChannelLoadScope::load##N, &IChannelLoadScope::setLoad##N, __VA_ARGS__ \
    }

// Kind 2 is the one left out, the same number that stands alone in the row for
// ControlGroupMemberData.
const std::set<int> AllButControlGroup{0, 1, 3, 4, 5, 6};

// Built at the first call rather than at namespace scope, so AllButControlGroup is certain to be
// ready.
const std::vector<Flag>& flags()
{
    // Keep the rows in this order when adding a flag. The test for attaching a record derives its
    // expected signals from it, and it also expects 21 rows.
    static const std::vector<Flag> table{
        FLAG(ChannelStereoData, {0, 1, 3, 5, 6}),
        FLAG(ChannelInputRouteData, {0, 5, 6}),
        FLAG(ChannelNameData, {0, 1, 2, 3, 4, 5, 6}),
        FLAG(ChannelMuteData, {0, 1, 2, 3, 4, 5, 6}),
        FLAG(ChannelGainData, {0, 1, 2, 3, 4, 5, 6}),
        FLAG(ChannelOutputRouteData, AllButControlGroup),
        FLAG(BusModeData, {1, 5, 6}),
        FLAG(ControlGroupMemberData, {2}),
        FLAG(InputTrimData, AllButControlGroup),
        FLAG(InputDelayData, AllButControlGroup),
        FLAG(InputBalanceAndWitdthData, AllButControlGroup),
        FLAG(ValvoraData, AllButControlGroup),
        FLAG(PreInsertData, AllButControlGroup),
        FLAG(PostInsertData, AllButControlGroup),
        FLAG(BusGroupSendData, {0, 1, 3, 6}),
        FLAG(BusAuxSendData, {0, 3}),
        FLAG(PanData, {0, 3}),
        FLAG(FilterData, AllButControlGroup),
        FLAG(EqualiserData, AllButControlGroup),
        FLAG(MultibandDynamicsData, AllButControlGroup),
        FLAG(KeyedDynamicsData, AllButControlGroup),
    };
    return table;
}

#undef FLAG

} // namespace

TEST(ChannelLoadScopeTest, WithoutARecordEveryFlagReadsTrueAndNoSetterActs)
{
    ChannelLoadScope scope(ScopeChannelType::Input);
    SignalLog log(&scope);
    for (const Flag& flag : flags()) {
        SCOPED_TRACE(flag.name);
        EXPECT_TRUE((scope.*flag.get)());
        (scope.*flag.set)(false);
        // Read again after the setter, since a scope that remembered the value itself would now
        // answer false.
        EXPECT_TRUE((scope.*flag.get)());
    }
    EXPECT_TRUE(log.names.isEmpty());

    // A record that is gone counts as missing.
    auto record = std::make_shared<FakeChannelLoadScopeData>();
    // With each flag false, a true answer further down can only mean that the record was no longer
    // consulted.
    record->flags.fill(false);
    scope.setData(record);
    // Drops the last owner. Had the scope kept the record alive, loadPanData would read false
    // below.
    record.reset();
    // Attaching the record announced the flags, and those names must not count against the setter.
    log.names.clear();
    scope.setLoadPanData(false);
    EXPECT_TRUE(scope.loadPanData());
    EXPECT_TRUE(log.names.isEmpty());
}

// Walks the table for eight kinds, which makes 8 * 21 = 168 combinations. Kind 80 is in none of
// the sets, so it shows that an unknown kind is refused by each setter. The flag starts as true
// and is set to false: where the setter acts, record, getter and signal must all show it, and
// where it does not, all three must stay as they were.
TEST(ChannelLoadScopeTest, EachSetterActsOnlyForTheKindsWithThatAspect)
{
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 80}) {
        for (const Flag& flag : flags()) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " " << flag.name);
            // A fresh scope and record for each pair keep an earlier write from hiding a wrong
            // one.
            ChannelLoadScope scope(static_cast<ScopeChannelType>(kind));
            auto record = std::make_shared<FakeChannelLoadScopeData>();
            scope.setData(record);
            // Connected after the record is attached, as attaching raises a signal for each flag.
            SignalLog log(&scope);

            (scope.*flag.set)(false);

            const bool acts = flag.kinds.count(kind) != 0;
            EXPECT_EQ(record->flags[flag.stored], !acts);
            EXPECT_EQ((scope.*flag.get)(), !acts);
            EXPECT_EQ(log.names, acts ? QStringList{QStringLiteral("load%1Changed").arg(flag.name)} : QStringList{});
            EXPECT_EQ(record->writes, acts ? 1 : 0) << "no other flag is written";

            // Setting the value it already has writes and announces nothing.
            log.names.clear();
            (scope.*flag.set)(!acts ? true : false);
            // The value set just above equals the one in place: false where the first call acted,
            // true where it did not.
            EXPECT_TRUE(log.names.isEmpty());
            EXPECT_EQ(record->writes, acts ? 1 : 0);
        }
    }
}

// The getters do not look at the kind. No number appears in all the sets of the table, so whatever
// kind is used here, at least one flag is read whose setter would refuse it.
TEST(ChannelLoadScopeTest, GettersReadTheRecord)
{
    ChannelLoadScope scope(ScopeChannelType::Other);
    auto record = std::make_shared<FakeChannelLoadScopeData>();
    scope.setData(record);
    for (const Flag& flag : flags()) {
        SCOPED_TRACE(flag.name);
        // Setting the others back to true leaves one false flag at a time, so a getter tied to the
        // wrong flag reads true and fails.
        record->flags.fill(true);
        record->flags[flag.stored] = false;
        EXPECT_FALSE((scope.*flag.get)());
    }
}

// Whoever shows these flags has to refresh them when the record is exchanged, so attaching
// announces all of them, whether or not their values differ.
TEST(ChannelLoadScopeTest, AttachingARecordAnnouncesAllFlagsKeyedBeforeMultiband)
{
    ChannelLoadScope scope(ScopeChannelType::Input);
    SignalLog log(&scope);
    // The record has no other owner and is gone after this statement, which does not matter here
    // because the signals are raised during the call.
    scope.setData(std::make_shared<FakeChannelLoadScopeData>());

    QStringList expected;
    for (const Flag& flag : flags())
        expected << QStringLiteral("load%1Changed").arg(flag.name);
    // Signals follow the table except for its last two rows, where keyed dynamics comes before
    // multiband.
    expected.swapItemsAt(expected.indexOf("loadMultibandDynamicsDataChanged"),
                         expected.indexOf("loadKeyedDynamicsDataChanged"));
    EXPECT_EQ(log.names, expected);
    EXPECT_EQ(log.names.size(), 21);
}

namespace {

// One switch of the global scope.
struct Switch
{
    // Written out in full, since the signal names do not follow the accessors: crossfadesEnabled
    // goes with crossfadeEnabledDataChanged.
    const char* signal;
    bool (IGlobalScope::*get)() const;
    void (IGlobalScope::*set)(bool);
};

// Row i belongs to records[i] in the fixture, so this order has to match both the kinds listed
// there and the arguments of setGlobalScopeData.
const std::vector<Switch>& switches()
{
    static const std::vector<Switch> table{
        {"loadGraphicEqualiserDataChanged", &IGlobalScope::loadGraphicEqualiserData,
         &IGlobalScope::setLoadGraphicEqualiserData},
        {"loadEffectDataChanged", &IGlobalScope::loadEffectData, &IGlobalScope::setLoadEffectData},
        {"loadMatrixDataChanged", &IGlobalScope::loadMatrixData, &IGlobalScope::setLoadMatrixData},
        {"loadSocketPropertyDataChanged", &IGlobalScope::loadSocketPropertyData,
         &IGlobalScope::setLoadSocketPropertyData},
        {"crossfadeEnabledDataChanged", &IGlobalScope::crossfadesEnabled, &IGlobalScope::setCrossfadesEnabled},
        {"automixerEnabledDataChanged", &IGlobalScope::automixerEnabled, &IGlobalScope::setAutomixerEnabled},
        {"controlGroupNameEnabledDataChanged", &IGlobalScope::controlGroupNameEnabled,
         &IGlobalScope::setControlGroupNameEnabled},
    };
    return table;
}

// Holds a global scope and seven records that are not attached at first, so a test can look at the
// scope without records and call attach() when it needs them. The records vector keeps them alive,
// as the scopes do not.
class GlobalScopeTest : public ::testing::Test
{
protected:
    GlobalScopeTest()
    {
        const ScopeObjectType kinds[] = {ScopeObjectType::GraphicEqualisers, ScopeObjectType::Effects,
                                         ScopeObjectType::MatrixInputs,     ScopeObjectType::SenderSockets,
                                         ScopeObjectType::Crossfades,       ScopeObjectType::Automixer,
                                         ScopeObjectType::ControlGroupNames};
        // The records start with enabled false, which the switches report as true.
        for (ScopeObjectType kind : kinds)
            records.push_back(std::make_shared<FakeLoadScope>(KestruneCore::ScopeType::Global, kind, false));
    }

    void attach()
    {
        scope->setGlobalScopeData(records[0], records[1], records[2], records[3], records[4], records[5],
                                  records[6]);
    }

    // Declared before scope, whose initialiser passes its address. As the Qt parent it also
    // deletes the scopes when the fixture ends.
    QObject parent;
    IGlobalScope* scope = KestruneCore::ScopeFactory().createGlobalScope(&parent);
    std::vector<std::shared_ptr<FakeLoadScope>> records;
};

} // namespace

TEST_F(GlobalScopeTest, FactoryMakesFiveChannelScopesAsSiblings)
{
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->parent(), &parent);
    const std::vector<std::pair<IChannelLoadScope*, ScopeChannelType>> expected{
        {scope->inputChannelLoadScope(), ScopeChannelType::Input},
        {scope->auxChannelLoadScope(), ScopeChannelType::AuxBuses},
        {scope->groupChannelLoadScope(), ScopeChannelType::GroupBusesAndMaster},
        {scope->matrixChannelLoadScope(), ScopeChannelType::Matrix},
        {scope->controlGroupChannelLoadScope(), ScopeChannelType::ControlGroup},
    };
    // QObject keeps its children in the order they were added, so the list shows the order of
    // creation. The cast passes over the global scope, which is a child of the same parent.
    std::vector<ScopeChannelType> createdOrder;
    for (QObject* child : parent.children()) {
        if (auto* channelScope = qobject_cast<ChannelLoadScope*>(child))
            createdOrder.push_back(channelScope->kind());
    }
    EXPECT_EQ(createdOrder,
              (std::vector<ScopeChannelType>{ScopeChannelType::Input, ScopeChannelType::AuxBuses,
                                             ScopeChannelType::GroupBusesAndMaster, ScopeChannelType::Matrix,
                                             ScopeChannelType::ControlGroup}));
    for (const auto& [channelScope, kind] : expected) {
        auto* made = dynamic_cast<ChannelLoadScope*>(channelScope);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->kind(), kind);
        // The parent is the one given to the factory, not the global scope, so the five live as
        // long as that parent does.
        EXPECT_EQ(made->parent(), &parent);
    }
}

TEST_F(GlobalScopeTest, AuxAndGroupScopesTakeOnlyTheirSends)
{
    // Held here for the whole test, because the scopes would otherwise find their records gone.
    auto aux = std::make_shared<FakeChannelLoadScopeData>();
    auto group = std::make_shared<FakeChannelLoadScopeData>();
    scope->auxChannelLoadScope()->setData(aux);
    scope->groupChannelLoadScope()->setData(group);
    for (IChannelLoadScope* channelScope : {scope->auxChannelLoadScope(), scope->groupChannelLoadScope()}) {
        channelScope->setLoadPanData(false);
        channelScope->setLoadBusAuxSendData(false);
        channelScope->setLoadBusGroupSendData(false);
    }
    // None of the three setters acts for the aux kind, not even the one for aux sends.
    EXPECT_EQ(aux->writes, 0);
    EXPECT_FALSE(group->flags[FakeChannelLoadScopeData::BusGroupSendData]);
    // Three setters were called but one write arrived, the one for the group sends.
    EXPECT_EQ(group->writes, 1);
}

// The record says that something is protected, the switch that it is loaded, hence the negation. A
// missing record counts as nothing being protected, so the switch reads true.
TEST_F(GlobalScopeTest, SwitchesReadTheNegatedRecordAndTrueWithoutOne)
{
    for (const Switch& s : switches())
        EXPECT_TRUE((scope->*s.get)()) << s.signal;

    SignalLog log(scope);
    attach();
    QStringList expected;
    for (const Switch& s : switches())
        expected << s.signal;
    EXPECT_EQ(log.names, expected);

    for (size_t i = 0; i < switches().size(); ++i) {
        const Switch& s = switches()[i];
        SCOPED_TRACE(s.signal);
        // Changed behind the scope's back, to show that the switch is read from the record each
        // time.
        records[i]->enabled = true;
        EXPECT_FALSE((scope->*s.get)());
        records[i]->enabled = false;
        EXPECT_TRUE((scope->*s.get)());
    }
}

TEST_F(GlobalScopeTest, SwitchSetterStoresTheNegationAndAnnouncesOnlyAChange)
{
    attach();
    for (size_t i = 0; i < switches().size(); ++i) {
        const Switch& s = switches()[i];
        SCOPED_TRACE(s.signal);
        SignalLog log(scope);

        (scope->*s.set)(true);
        EXPECT_TRUE(log.names.isEmpty()) << "already let through";
        // With enabled false the switch is already true, so setting true must not reach the record
        // at all.
        EXPECT_EQ(records[i]->writes, 0);

        (scope->*s.set)(false);
        // Setting the switch to false stores true, the negation.
        EXPECT_TRUE(records[i]->enabled);
        EXPECT_FALSE((scope->*s.get)());
        EXPECT_EQ(log.names, QStringList{s.signal});

        log.names.clear();
        (scope->*s.set)(true);
        EXPECT_FALSE(records[i]->enabled);
        EXPECT_EQ(log.names, QStringList{s.signal});
    }
}

TEST_F(GlobalScopeTest, SwitchSetterWithoutARecordDoesNothing)
{
    SignalLog log(scope);
    for (const Switch& s : switches()) {
        (scope->*s.set)(false);
        EXPECT_TRUE((scope->*s.get)()) << s.signal;
    }
    EXPECT_TRUE(log.names.isEmpty());
}

// Channel types without a scope kind of their own fall back to Other, here the solo type and a
// value outside the listed types. The factory still returns a scope for them, so a caller need not
// expect null for such types.
TEST(ScopeFactoryTest, ChannelSafeScopeKindFollowsTheChannelType)
{
    const std::vector<std::pair<ChannelType, ScopeChannelType>> cases{
        {ChannelType::Input, ScopeChannelType::Input},
        {ChannelType::Bus, ScopeChannelType::Bus},
        {ChannelType::ControlGroup, ScopeChannelType::ControlGroup},
        {ChannelType::Master, ScopeChannelType::Master},
        {ChannelType::Matrix, ScopeChannelType::Matrix},
        {ChannelType::Solo, ScopeChannelType::Other},
        {static_cast<ChannelType>(-1), ScopeChannelType::Other},
    };
    KestruneCore::ScopeFactory factory;
    QObject parent;
    for (const auto& [type, kind] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        // The new scope belongs to parent, so the scopes of all rounds are kept until the test
        // ends.
        auto* scope = dynamic_cast<ChannelLoadScope*>(factory.createChannelSafeScope(type, &parent));
        ASSERT_NE(scope, nullptr);
        EXPECT_EQ(scope->kind(), kind);
        EXPECT_EQ(scope->parent(), &parent);
    }
}
