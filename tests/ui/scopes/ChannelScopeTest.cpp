/*
 * Checks that the safes shown to the user are the inverse of the load flags in the core: a safe
 * reads true while its load flag is false. Writes go from a view's property to a core setter, and
 * the core's own change signal comes back through the view, so several views of one core scope
 * stay in step. The adapter joins the scopes of five channel kinds into one, and GlobalScope puts
 * views over each kind and over all together. Recording fakes log the setter calls that the tests
 * compare.
 */
#include "tests/support/FakeChannelLoadScopeData.h"
#include "tests/support/RecordingChannelLoadScope.h"
#include "tests/support/RecordingGlobalScope.h"
#include "tests/support/ui/QtPrinters.h"
#include "ui/scopes/ChannelGlobalScopeAdapter.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/scopes/ChannelScopeFactory.h"
#include "ui/scopes/GlobalScope.h"
#include "ui/scopes/GlobalScopeFactory.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using KestruneCore::IChannelLoadScope;
using KestruneCore::ScopeChannelType;
using UserInterface::ChannelGlobalScopeAdapter;
using UserInterface::ChannelScope;
using Flag = FakeChannelLoadScopeData::Flag;

namespace {

struct SafeRow
{
    const char* property;
    // Indexes both record->flags and the setter table in writeCore, so one value picks the stored
    // flag and the setter that changes it.
    Flag flag;
    // Setter name as the fake logs it, without its argument. The test appends that, so
    // setLoadPanData is compared as "setLoadPanData(false)".
    const char* coreSetter;
    // A kind of channel that has the aspect.
    ScopeChannelType kind;
};

// Every safe with the core load flag it inverts, in the order of the properties.
const SafeRow SafeRows[] = {
    {"inputRouteSafeEnabled", Flag::ChannelInputRouteData, "setLoadChannelInputRouteData", ScopeChannelType::Input},
    {"busModeSafeEnabled", Flag::BusModeData, "setLoadBusModeData", ScopeChannelType::Bus},
    {"controlGroupMembersSafeEnabled", Flag::ControlGroupMemberData, "setLoadControlGroupMemberData",
     ScopeChannelType::ControlGroup},
    {"channelStereoSafeEnabled", Flag::ChannelStereoData, "setLoadChannelStereoData", ScopeChannelType::Input},
    {"channelNameSafeEnabled", Flag::ChannelNameData, "setLoadChannelNameData", ScopeChannelType::Input},
    {"filtersSafeEnabled", Flag::FilterData, "setLoadFilterData", ScopeChannelType::Input},
    {"trimSafeEnabled", Flag::InputTrimData, "setLoadInputTrimData", ScopeChannelType::Input},
    {"delaySafeEnabled", Flag::InputDelayData, "setLoadInputDelayData", ScopeChannelType::Input},
    {"balanceAndWidthSafeEnabled", Flag::InputBalanceAndWitdthData, "setLoadInputBalanceAndWitdthData",
     ScopeChannelType::Input},
    {"valvoraSafeEnabled", Flag::ValvoraData, "setLoadValvoraData", ScopeChannelType::Input},
    {"preInsertSafeEnabled", Flag::PreInsertData, "setLoadPreInsertData", ScopeChannelType::Input},
    {"equaliserSafeEnabled", Flag::EqualiserData, "setLoadEqualiserData", ScopeChannelType::Input},
    {"multiDynamicsSafeEnabled", Flag::MultibandDynamicsData, "setLoadMultibandDynamicsData",
     ScopeChannelType::Input},
    {"keyedDynamicsSafeEnabled", Flag::KeyedDynamicsData, "setLoadKeyedDynamicsData", ScopeChannelType::Input},
    {"postInsertSafeEnabled", Flag::PostInsertData, "setLoadPostInsertData", ScopeChannelType::Input},
    {"auxSendsSafeEnabled", Flag::BusAuxSendData, "setLoadBusAuxSendData", ScopeChannelType::Input},
    {"groupAssignsSafeEnabled", Flag::BusGroupSendData, "setLoadBusGroupSendData", ScopeChannelType::Input},
    {"directOutsSafeEnabled", Flag::ChannelOutputRouteData, "setLoadChannelOutputRouteData",
     ScopeChannelType::Input},
    {"muteSafeEnabled", Flag::ChannelMuteData, "setLoadChannelMuteData", ScopeChannelType::Input},
    {"faderSafeEnabled", Flag::ChannelGainData, "setLoadChannelGainData", ScopeChannelType::Input},
    {"panSafeEnabled", Flag::PanData, "setLoadPanData", ScopeChannelType::Input},
};

// Builds the string form of a signal for QSignalSpy. The leading "2" is the code that Qt's
// SIGNAL() macro puts before a signature, so "panSafeEnabled" becomes "2panSafeEnabledChanged()".
// It relies on each notify signal being named after its property and taking no argument.
QByteArray notifySignalOf(const char* property)
{
    return QByteArray("2") + property + "Changed()";
}

} // namespace

// The setters are not slots; the table writes the core through a helper that knows them.
class ChannelScopeTest : public ::testing::Test
{
protected:
    // Changes a flag through its core setter instead of storing into record->flags, because a
    // direct store would emit no signal and the views would not hear of it.
    static void writeCore(RecordingChannelLoadScope& scope, Flag flag, bool load)
    {
        using Setter = void (IChannelLoadScope::*)(bool);
        // Indexed by the numeric value of Flag, so the entries must stand in the order of that
        // enum, which is not the order of SafeRows. A flag added to the enum needs its setter at
        // the matching position; there is no range check on the lookup.
        static const Setter setters[] = {
            &IChannelLoadScope::setLoadChannelStereoData, &IChannelLoadScope::setLoadChannelInputRouteData,
            &IChannelLoadScope::setLoadChannelNameData, &IChannelLoadScope::setLoadChannelMuteData,
            &IChannelLoadScope::setLoadChannelGainData, &IChannelLoadScope::setLoadChannelOutputRouteData,
            &IChannelLoadScope::setLoadBusModeData, &IChannelLoadScope::setLoadControlGroupMemberData,
            &IChannelLoadScope::setLoadInputTrimData, &IChannelLoadScope::setLoadInputDelayData,
            &IChannelLoadScope::setLoadInputBalanceAndWitdthData, &IChannelLoadScope::setLoadValvoraData,
            &IChannelLoadScope::setLoadPreInsertData, &IChannelLoadScope::setLoadPostInsertData,
            &IChannelLoadScope::setLoadBusGroupSendData, &IChannelLoadScope::setLoadBusAuxSendData,
            &IChannelLoadScope::setLoadPanData, &IChannelLoadScope::setLoadFilterData,
            &IChannelLoadScope::setLoadEqualiserData, &IChannelLoadScope::setLoadMultibandDynamicsData,
            &IChannelLoadScope::setLoadKeyedDynamicsData,
        };
        (scope.*setters[flag])(load);
    }
};

TEST_F(ChannelScopeTest, EverySafeInvertsItsCoreLoadFlag)
{
    for (const SafeRow& row : SafeRows) {
        SCOPED_TRACE(row.property);
        // A new core for each row keeps the call log down to the one write under test. The kind
        // comes from the row because a kind without the aspect refuses the write, as control
        // groups do with filters.
        RecordingChannelLoadScope core(row.kind);
        ChannelScope safes(&core);
        // A second view that is never written to. If it announces too, the signal came from the
        // shared core and not from the setter of the first view.
        ChannelScope otherView(&core);
        QSignalSpy notified(&safes, notifySignalOf(row.property).constData());
        QSignalSpy otherNotified(&otherView, notifySignalOf(row.property).constData());
        // A spy on a signal name that does not exist would just count nothing, so a wrong name in
        // the table has to stop the test here.
        ASSERT_TRUE(notified.isValid());

        EXPECT_FALSE(safes.property(row.property).toBool());
        // setProperty returns true only for a declared, writable property; an unknown name would
        // create a dynamic property and return false.
        ASSERT_TRUE(safes.setProperty(row.property, true));
        EXPECT_FALSE(core.record->flags[row.flag]);
        // Safe on means load off: writing true to muteSafeEnabled must arrive as the single call
        // "setLoadChannelMuteData(false)".
        EXPECT_EQ(core.calls, QStringList({QStringLiteral("%1(false)").arg(QLatin1String(row.coreSetter))}));
        EXPECT_TRUE(safes.property(row.property).toBool());
        // Announced once, through the core's signal, to every view of that scope.
        EXPECT_EQ(notified.count(), 1);
        EXPECT_EQ(otherNotified.count(), 1);

        // The same value again changes nothing in the core, so nothing is announced.
        safes.setProperty(row.property, true);
        EXPECT_EQ(notified.count(), 1);

        // A change made elsewhere (a scope load, the all-kinds safes) reaches the view.
        writeCore(core, row.flag, true);
        // The flag goes from false back to true, a real change, so the count rises from 1 to 2 and
        // the safe reads off again.
        EXPECT_EQ(notified.count(), 2);
        EXPECT_FALSE(safes.property(row.property).toBool());
        EXPECT_TRUE(core.record->flags[row.flag]);
    }
}

TEST_F(ChannelScopeTest, AdapterReadsAllKindsTogetherAndWritesEach)
{
    RecordingGlobalScope global;
    ChannelGlobalScopeAdapter adapter(
        {global.input, global.group, global.aux, global.matrix, global.controlGroup});
    QSignalSpy filterChanged(&adapter, &IChannelLoadScope::loadFilterDataChanged);

    // One member that does not load is enough to make the adapter read false, because it reports
    // true only when all its members do. The equaliser flag, still true everywhere, shows that the
    // flags are combined one by one.
    global.input->setLoadFilterData(false);
    EXPECT_EQ(filterChanged.count(), 1);
    EXPECT_FALSE(adapter.loadFilterData());
    EXPECT_TRUE(adapter.loadEqualiserData());

    adapter.setLoadFilterData(true);
    EXPECT_TRUE(adapter.loadFilterData());
    for (RecordingChannelLoadScope* member :
         {global.input, global.group, global.aux, global.matrix, global.controlGroup}) {
        EXPECT_TRUE(member->loadFilterData());
        // The call is logged for each member, also for those whose flag was already true and for
        // the control group, which has no filters. The log therefore shows that the adapter
        // forwards a write without first looking at the members' values.
        EXPECT_EQ(member->calls.last(), QStringLiteral("setLoadFilterData(true)"));
    }
    // Only the input scope changed: one announcement.
    EXPECT_EQ(filterChanged.count(), 2);

    // Every member that changes announces it; control groups have no filters and refuse.
    adapter.setLoadFilterData(false);
    // Two announcements came before; now input, group, aux and matrix each go from true to false
    // and add one, giving 6. The adapter passes on each member's signal and does not merge them
    // into one.
    EXPECT_EQ(filterChanged.count(), 2 + 4);
    EXPECT_TRUE(global.controlGroup->loadFilterData());
    EXPECT_FALSE(adapter.loadFilterData());
}

TEST_F(ChannelScopeTest, AdapterShowsAMemberThatRefusedTheWrite)
{
    RecordingGlobalScope global;
    ChannelGlobalScopeAdapter adapter(
        {global.input, global.group, global.aux, global.matrix, global.controlGroup});
    // A matrix output has no input route: its stored flag stays as it is.
    global.matrix->record->flags[Flag::ChannelInputRouteData] = false;

    // The matrix flag was stored directly in its record because its setter would refuse it. After
    // this write input holds true and matrix still false, so the adapter reads false although true
    // was just written: it reports the members' state, not the last value given to it.
    adapter.setLoadChannelInputRouteData(true);
    EXPECT_TRUE(global.input->loadChannelInputRouteData());
    EXPECT_FALSE(global.matrix->loadChannelInputRouteData());
    EXPECT_FALSE(adapter.loadChannelInputRouteData());

    // Through the safes built over it, the all-kinds safe is on while any kind is safe.
    ChannelScope allKinds(&adapter);
    // The adapter reads false for the input route, and ChannelScope inverts that to true.
    EXPECT_TRUE(allKinds.inputRouteSafeEnabled());
}

TEST_F(ChannelScopeTest, EmptyAdapterReadsLoadedAndIgnoresWrites)
{
    ChannelGlobalScopeAdapter adapter({});
    ChannelScope safes(&adapter);
    auto record = std::make_shared<FakeChannelLoadScopeData>();
    // With all flags false, a view reading this record would show its safes on. Handing it to the
    // adapter shows that an adapter without members takes no values from a record either.
    record->flags.fill(false);
    adapter.setData(record);
    for (const SafeRow& row : SafeRows) {
        SCOPED_TRACE(row.property);
        safes.setProperty(row.property, true);
        // With no members nothing is held back, so the adapter reads loaded and the safe stays
        // off, even right after it was set.
        EXPECT_FALSE(safes.property(row.property).toBool());
    }
}

TEST_F(ChannelScopeTest, GlobalScopeSwitchesReadAsSafesOrPassThrough)
{
    RecordingGlobalScope core;
    UserInterface::GlobalScopeFactory factory(std::make_shared<UserInterface::ChannelScopeFactory>());
    QObject owner;
    UserInterface::GlobalScope* scope = factory.createGlobalScope(&core, &owner);
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->parent(), &owner);

    const struct
    {
        const char* property;
        bool inverted;
        const char* coreSetter;
        // Member pointer to the value held by the fake, so the loop can read and flip it without
        // going through the setter.
        bool RecordingGlobalScope::*coreValue;
        void (KestruneCore::IGlobalScope::*coreSignal)();
    } rows[] = {
        {"effectsScopeEnabled", true, "setLoadEffectData", &RecordingGlobalScope::effect,
         &KestruneCore::IGlobalScope::loadEffectDataChanged},
        {"graphicEqScopeEnabled", true, "setLoadGraphicEqualiserData", &RecordingGlobalScope::graphicEqualiser,
         &KestruneCore::IGlobalScope::loadGraphicEqualiserDataChanged},
        {"matrixScopeEnabled", true, "setLoadMatrixData", &RecordingGlobalScope::matrixSwitch,
         &KestruneCore::IGlobalScope::loadMatrixDataChanged},
        {"crossfadesEnabled", false, "setCrossfadesEnabled", &RecordingGlobalScope::crossfades,
         &KestruneCore::IGlobalScope::crossfadeEnabledDataChanged},
        {"automixerScopeEnabled", false, "setAutomixerEnabled", &RecordingGlobalScope::automixer,
         &KestruneCore::IGlobalScope::automixerEnabledDataChanged},
        {"controlGroupNameEnabled", false, "setControlGroupNameEnabled", &RecordingGlobalScope::controlGroupName,
         &KestruneCore::IGlobalScope::controlGroupNameEnabledDataChanged},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.property);
        QSignalSpy notified(scope, notifySignalOf(row.property).constData());
        ASSERT_TRUE(notified.isValid());
        // All the core switches start as true, so an inverted property reads false at first and a
        // pass-through one reads true.
        EXPECT_EQ(scope->property(row.property).toBool(), row.inverted ? false : true);

        // One core serves all the rows, so the log is cleared to leave exactly one expected call.
        core.calls.clear();
        scope->setProperty(row.property, false);
        const bool written = row.inverted ? true : false;
        EXPECT_EQ(core.calls,
                  QStringList({QStringLiteral("%1(%2)").arg(QLatin1String(row.coreSetter),
                                                            written ? QStringLiteral("true")
                                                                    : QStringLiteral("false"))}));
        EXPECT_EQ((core.*row.coreValue), written);
        EXPECT_EQ(scope->property(row.property).toBool(), false);
        // Writing false to an inverted property sends true, which the core already holds, so
        // nothing is announced. A pass-through property takes its core switch from true to false
        // and announces once.
        EXPECT_EQ(notified.count(), row.inverted ? 0 : 1);

        // Whatever changes the core switch, the scene hears of it.
        (core.*row.coreValue) = !(core.*row.coreValue);
        // Flipping the value directly emits nothing, so the core signal is emitted by hand. It
        // adds one to the count of either sort of row: 0 becomes 1, and 1 becomes 2.
        emit(core.*row.coreSignal)();
        EXPECT_EQ(notified.count(), row.inverted ? 1 : 2);
    }
}

TEST_F(ChannelScopeTest, GlobalScopeShowsEachKindAndAllKindsAtOnce)
{
    RecordingGlobalScope core;
    UserInterface::GlobalScopeFactory factory(std::make_shared<UserInterface::ChannelScopeFactory>());
    QObject owner;
    UserInterface::GlobalScope* scope = factory.createGlobalScope(&core, &owner);

    const struct
    {
        ChannelScope* safes;
        RecordingChannelLoadScope* core;
    } kinds[] = {
        {scope->inputChannelScope(), core.input},
        {scope->groupChannelScope(), core.group},
        {scope->auxChannelScope(), core.aux},
        {scope->matrixChannelScope(), core.matrix},
        {scope->controlGroupChannelScope(), core.controlGroup},
    };
    for (const auto& kind : kinds) {
        ASSERT_NE(kind.safes, nullptr);
        EXPECT_EQ(kind.safes->parent(), &owner);
        kind.safes->enableMuteSafe(true);
        EXPECT_FALSE(kind.core->loadChannelMuteData());
        EXPECT_TRUE(scope->globalChannelScope()->muteSafeEnabled());
        // Switched off again before the next kind, so that the all-kinds safe is on in each round
        // because of that round's kind alone.
        kind.safes->enableMuteSafe(false);
        EXPECT_FALSE(scope->globalChannelScope()->muteSafeEnabled());
    }

    // The all-kinds safes write every kind, in the order input, group, aux, matrix,
    // control group, and each change is announced on the all-kinds view.
    QStringList order;
    // The lambda captures a reference to the element of kinds, not to a copy in the loop, so it
    // stays valid for as long as the array does.
    for (const auto& kind : kinds)
        QObject::connect(kind.core, &IChannelLoadScope::loadChannelGainDataChanged, &owner,
                         [&order, &kind] { order << kind.core->objectName(); });
    // The lambdas read objectName when the signal fires, so the names may be set after connecting
    // but must be in place before the fader safe is written.
    core.input->setObjectName("input");
    core.group->setObjectName("group");
    core.aux->setObjectName("aux");
    core.matrix->setObjectName("matrix");
    core.controlGroup->setObjectName("controlGroup");
    QSignalSpy allKindsNotified(scope->globalChannelScope(), &ChannelScope::faderSafeEnabledChanged);
    scope->globalChannelScope()->enableFaderSafe(true);
    EXPECT_EQ(order, QStringList({"input", "group", "aux", "matrix", "controlGroup"}));
    // A single write to the all-kinds view changes five scopes, and each change is passed on: five
    // announcements, not one.
    EXPECT_EQ(allKindsNotified.count(), 5);
    for (const auto& kind : kinds)
        EXPECT_TRUE(kind.safes->faderSafeEnabled());

    // The socket-properties switch has its own scope.
    UserInterface::ISocketProperitesScope* sockets = scope->socketPropertiesScope();
    ASSERT_NE(sockets, nullptr);
    EXPECT_EQ(sockets->parent(), &owner);
    EXPECT_TRUE(sockets->editable());
    EXPECT_EQ(sockets->scopeText(), QStringLiteral("Input Socket Properties"));
    QSignalSpy socketsNotified(sockets, &UserInterface::ISocketProperitesScope::enabledChanged);
    // The core starts with socket data loaded, so the switch reads off; it is inverted like the
    // channel safes.
    EXPECT_FALSE(sockets->enabled());
    sockets->setProperty("enabled", true);
    EXPECT_FALSE(core.socketProperty);
    EXPECT_TRUE(sockets->enabled());
    EXPECT_EQ(socketsNotified.count(), 1);
    // A write on the core side, past the scope, must be announced as well and turn the switch off.
    core.setLoadSocketPropertyData(true);
    EXPECT_EQ(socketsNotified.count(), 2);
    EXPECT_FALSE(sockets->enabled());
}
