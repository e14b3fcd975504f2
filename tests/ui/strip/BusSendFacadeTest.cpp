/*
 * Checks the send facades, the per-input send list and the console bus factory against real core
 * channels and sends. A test usually changes one side, core or facade, then reads the other and
 * compares the signals seen in between. The list tests also follow two filtered views, aux sends
 * and bus assigns, whose membership depends on each bus's mode. Recall tests steer flags on the
 * fixture's shared state, and held-back counts appear only once the flag is cleared and the
 * load-end signal is emitted, in that order.
 */
#include "core/processing/IPanner.h"
#include "tests/support/SignalLog.h"
#include "tests/support/ui/FakeConsoleSettings.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/ui/strip/BusStripFixture.h"
#include "ui/strip/BusFactory.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/ConsoleBus.h"
#include "ui/strip/FilteredChannelBusSends.h"
#include "ui/strip/Pan.h"
#include "ui/strip/StripModule.h"

#include <QQmlContext>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <mutex>

using KestruneCore::ChannelBusSendPosition;
using UserInterface::ChannelBusSend;
using UserInterface::ChannelBusSends;
using UserInterface::FilteredChannelBusSends;

namespace {

// The names of the count signals in a log, in order.
QStringList countSignals(const SignalLog& log)
{
    // Filters by prefix and keeps the emission order, so a test can compare an exact sequence
    // without listing unrelated signals such as the safe ones. A repeated signal stays in the
    // result twice and makes the comparison fail.
    QStringList names;
    for (const QString& name : log.names) {
        if (name.startsWith(QLatin1String("numberOf")) || name.startsWith(QLatin1String("has")))
            names << name;
    }
    return names;
}

// Pairs one core send, input 0 to bus id 0, with its facade, so a test can write through either
// pointer and read the effect through the other.
class ChannelBusSendTest : public BusStripFixture
{
protected:
    // Member order matters here: the base fixture has already built the inputs and factories, and
    // this pointer must be set before the next initialiser passes it on.
    KestruneCore::IChannelBusSend* core = inputSend(0, 0);
    ChannelBusSend* send = sendFacades.createChannelBusSendFor(core, owner);
};

// Buses 1 to 10 start as aux buses, 11 to 24 as group buses; inputs start assigned to the
// master bus only.
class ChannelBusSendsTest : public BusStripFixture
{
protected:
    // Ids count from 0, so aux buses hold ids 0 to 9, group buses 10 to 23, and the master is 24.
    static constexpr int AuxBusCount = 10;
    static constexpr quint16 FirstGroupBusId = 10;

    // Takes a zero-based input index. Changes made to the core before this call test what the list
    // reads while it is built; changes made after it test the signal path.
    ChannelBusSends* listOf(int inputIndex) { return sendLists.createChannelBusSendsFor(input(inputIndex)->busSends(), owner); }
};

} // namespace

TEST_F(ChannelBusSendTest, RaisingAClosedSendSwitchesItOn)
{
    // Starting from -100, a rise to -20 switches the send on but a fall to -110 does not. Starting
    // from -50 the send was not closed, so the same rise to -20 leaves the switch off.
    struct Case
    {
        float from;
        float to;
        bool switchedOn;
    };
    const Case cases[] = {{-100.0f, -20.0f, true}, {-100.0f, -110.0f, false}, {-50.0f, -20.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Cases share one send, so each must first undo the switch state left by the one before.
        // The spy is made after the starting gain is set and therefore counts the level write
        // alone.
        core->setEnabled(false);
        core->setGain(c.from);
        QSignalSpy gains(send, &ChannelBusSend::gainChanged);
        send->setProperty("level", c.to);
        EXPECT_EQ(send->enabled(), c.switchedOn);
        EXPECT_FLOAT_EQ(send->level(), c.to);
        ASSERT_EQ(gains.count(), 1);
        EXPECT_FLOAT_EQ(gains.at(0).at(0).toFloat(), c.to);
    }
}

TEST_F(ChannelBusSendTest, AStepUpFromAClosedLevelSwitchesTheSendOnWithoutMovingIt)
{
    core->setGain(-95.0f);
    // With a first argument of 0 nothing happens, even at a closed level; only the step of 1
    // switches the send on. The gain must still read -95 afterwards, because this call changes the
    // switch and not the level.
    send->checkGainLevelToEnableSend(0.0f, 0.0f);
    EXPECT_FALSE(core->enabled());
    send->checkGainLevelToEnableSend(1.0f, 0.0f);
    EXPECT_TRUE(core->enabled());
    EXPECT_FLOAT_EQ(core->gain(), -95.0f);

    // Above the closed level the switch is the user's.
    core->setEnabled(false);
    // -95 counts as closed and -89 does not, so these two values bracket the limit. A change to
    // that limit has to stay between them or this test must move with it.
    core->setGain(-89.0f);
    send->checkGainLevelToEnableSend(1.0f, 0.0f);
    EXPECT_FALSE(core->enabled());
}

TEST_F(ChannelBusSendTest, PropertiesReachTheCoreSendAndItsBus)
{
    EXPECT_EQ(send->busId(), 0);
    EXPECT_EQ(send->name(), core->name());
    ASSERT_NE(send->pan(), nullptr);

    QSignalSpy positions(send, &ChannelBusSend::busSendPositionChanged);
    QSignalSpy enables(send, &ChannelBusSend::enabledChanged);
    send->setProperty("type", KestruneTypes::Bus_PreMute);
    send->setProperty("enabled", true);
    EXPECT_EQ(core->busSendPosition(), ChannelBusSendPosition::PreMute);
    EXPECT_EQ(send->type(), KestruneTypes::Bus_PreMute);
    EXPECT_TRUE(core->enabled());
    EXPECT_EQ(positions.count(), 1);
    EXPECT_EQ(enables.count(), 1);

    // Whether a send goes to a group bus is a property of the bus, not of the send. Changing the
    // bus mode in the core must therefore reach the facade and signal once.
    QSignalSpy routing(send, &ChannelBusSend::isSendingToGroupBusChanged);
    makeGroup(0);
    EXPECT_TRUE(send->isSendingToGroupBus());
    EXPECT_EQ(routing.count(), 1);

    send->soloBusMaster(true);
    EXPECT_TRUE(busChannel(0)->soloed());
    send->soloBusMaster(false);
    EXPECT_FALSE(busChannel(0)->soloed());
}

TEST_F(ChannelBusSendTest, SafeCoversTheSendAndItsPanner)
{
    // Two core objects change, the send and its panner, yet the facade must report a single
    // change.
    QSignalSpy safes(send, &ChannelBusSend::safeEnabledChanged);
    send->setProperty("safeEnabled", true);
    EXPECT_TRUE(core->safeEnabled());
    EXPECT_TRUE(core->panner()->safeEnabled());
    EXPECT_TRUE(send->pan()->safeEnabled());
    EXPECT_EQ(safes.count(), 1);

    send->enableSafe(false);
    EXPECT_FALSE(core->safeEnabled());
    EXPECT_FALSE(core->panner()->safeEnabled());
}

TEST_F(ChannelBusSendTest, StereoStateSignalsOnlyAChangeOfStereo)
{
    auto* bus = busChannel(0);
    const bool startsStereo = bus->stereoMode() == Kestrune::Core::ChannelMode::Stereo;
    EXPECT_EQ(send->isStereo(), startsStereo);
    QSignalSpy stereo(send, &ChannelBusSend::stereoStateChanged);

    // Emitting the core signal with no real change must stay silent, which means the facade
    // compares the stereo state with the one it last knew instead of passing the signal on.
    emit core->stereoModeChanged();
    EXPECT_EQ(stereo.count(), 0);

    const auto other = startsStereo ? Kestrune::Core::ChannelMode::Mono : Kestrune::Core::ChannelMode::Stereo;
    bus->stereoModeProperty.setValue(other, false, Kestrune::Common::ValueChangeReason::Direct);
    // Stops here if the bus did not take the new mode, since the signal count below would then say
    // nothing about the facade.
    ASSERT_EQ(bus->stereoMode(), other);
    EXPECT_EQ(stereo.count(), 1);
    EXPECT_EQ(send->isStereo(), !startsStereo);
}

TEST_F(ChannelBusSendTest, ATouchedLevelIsLeftAloneByRecalls)
{
    using Kestrune::Common::ValueChangeReason;
    core->setGain(-30.0f);
    // Marks a crossfade as running so that the touch has something to stop; without this the check
    // after the touch would pass trivially.
    core->gainProperty.crossfadeRunning().store(true);
    SignalLog log(send);

    send->onFaderTouched(true);
    EXPECT_FALSE(core->gainProperty.crossfadeRunning().load());
    EXPECT_FALSE(core->gainProperty.loadEnabled());
    // The load arrives while the fader is held and is dropped, not queued: the gain stays at -30,
    // and after release it takes a second load to reach -10.
    core->gainProperty.setValue(-10.0f, false, ValueChangeReason::DataLoad);
    EXPECT_FLOAT_EQ(core->gain(), -30.0f);

    send->onFaderTouched(false);
    EXPECT_TRUE(core->gainProperty.loadEnabled());
    core->gainProperty.setValue(-10.0f, false, ValueChangeReason::DataLoad);
    EXPECT_FLOAT_EQ(core->gain(), -10.0f);
    // Only the recalled level was announced.
    EXPECT_EQ(log.names, QStringList{"gainChanged"});
}

TEST_F(ChannelBusSendsTest, RowsRolesAndViewsSplitAuxSendsFromBusAssigns)
{
    ChannelBusSends* sends = listOf(0);
    ModelChecker listCheck(sends, ModelChecker::RoleTypes::Free);
    ModelChecker auxCheck(sends->auxSends(), ModelChecker::RoleTypes::Free);
    ModelChecker groupCheck(sends->groupAssigns(), ModelChecker::RoleTypes::Free);

    // 24 buses plus the master make 25 rows, and the row number equals the bus id.
    ASSERT_EQ(sends->rowCount(), 25);
    EXPECT_EQ(sends->roleNames().value(257), QByteArray("modeldata"));
    EXPECT_EQ(sends->roleNames().value(258), QByteArray("isGroup"));
    EXPECT_EQ(sends->data(sends->index(3), 257).value<ChannelBusSend*>(), sends->itemAt(3));
    EXPECT_FALSE(sends->data(sends->index(3), 258).toBool());
    // 257 and 258 are the two roles the list serves. An unknown role, or a row one past the end,
    // must give an invalid variant and not a default value.
    EXPECT_FALSE(sends->data(sends->index(3), 259).isValid());
    EXPECT_FALSE(sends->data(sends->index(25), 257).isValid());

    // The master bus takes bus assigns, not aux sends.
    ChannelBusSend* toMaster = sends->itemAt(MasterBusId);
    EXPECT_TRUE(sends->data(sends->index(MasterBusId), 258).toBool());
    EXPECT_EQ(sends->auxSends()->count(), AuxBusCount);
    // Group buses 10 to 23 give 14 rows and the master adds one. Views keep the order of the
    // source list, so row 0 is id 10 and row 14 is the master.
    EXPECT_EQ(sends->groupAssigns()->count(), 15);
    EXPECT_EQ(sends->groupAssigns()->sendAt(0), sends->itemAt(FirstGroupBusId));
    EXPECT_EQ(sends->groupAssigns()->sendAt(14), toMaster);
    for (int row = 0; row < sends->auxSends()->count(); ++row)
        EXPECT_NE(sends->auxSends()->sendAt(row), toMaster);

    EXPECT_EQ(sends->itemAt(-1), nullptr);
    EXPECT_EQ(sends->itemAt(25), nullptr);
    EXPECT_EQ(sends->groupAssigns()->sendAt(15), nullptr);
    EXPECT_EQ(sends->auxSends()->sendAt(-1), nullptr);

    // Filter values 0 and 3 are forced in by a cast and must select nothing, so a view with an
    // unexpected filter is empty instead of showing the whole list.
    for (int role : {0, 3}) {
        FilteredChannelBusSends none(sends, static_cast<FilteredChannelBusSends::GroupFilterRole>(role));
        EXPECT_EQ(none.count(), 0);
        EXPECT_EQ(none.sendAt(0), nullptr);
    }
}

TEST_F(ChannelBusSendsTest, NoCoreSendsGiveAnEmptyList)
{
    // A null set of core sends still yields a list with usable, empty views, so callers need no
    // null check on the views.
    ChannelBusSends* sends = sendLists.createChannelBusSendsFor(nullptr, owner);
    EXPECT_EQ(sends->rowCount(), 0);
    EXPECT_EQ(sends->numberOfAuxSends(), 0);
    EXPECT_FALSE(sends->hasBusAssigns());
    EXPECT_EQ(sends->auxSends()->count(), 0);
    EXPECT_EQ(sends->itemAt(0), nullptr);
}

// A loaded session shows its counts before anything changes.
TEST_F(ChannelBusSendsTest, CountsAreRightAsSoonAsTheListIsBuilt)
{
    // Everything is set before the list exists, so no change signal can help it: the constructor
    // path has to count by itself. Turning bus 3 into a group moves its send from the aux counts
    // to the assigns.
    makeGroup(3);
    inputSend(0, 3)->setEnabled(true);
    inputSend(0, 1)->setGain(-10.0f);
    inputSend(0, 1)->setEnabled(true);
    inputSend(0, 2)->setBusSendPosition(ChannelBusSendPosition::PreMute);
    inputSend(0, 4)->setBusSendPosition(ChannelBusSendPosition::PreFade);

    ChannelBusSends* sends = listOf(0);
    EXPECT_EQ(sends->numberOfBusAssigns(), 2);
    EXPECT_TRUE(sends->hasBusAssigns());
    EXPECT_EQ(sends->numberOfAuxSends(), AuxBusCount - 1);
    EXPECT_EQ(sends->numberOfEnabledAuxSends(), 1);
    EXPECT_EQ(sends->numberOfPreMuteAuxSends(), 1);
    EXPECT_EQ(sends->numberOfPreFaderAuxSends(), 1);
    // Nine aux sends remain once bus 3 has left. Send 2 is pre-mute and send 4 pre-fade, which
    // leaves 7 post-fader, or 10 - 3.
    EXPECT_EQ(sends->numberOfPostFaderAuxSends(), AuxBusCount - 3);
    EXPECT_EQ(sends->groupAssigns()->count(), 16);
}

TEST_F(ChannelBusSendsTest, DuringARecallPositionsCountAtOnceAndAssignsAtItsEnd)
{
    ChannelBusSends* sends = listOf(0);
    QSignalSpy auxViewCount(sends->auxSends(), &FilteredChannelBusSends::countChanged);
    QSignalSpy groupViewCount(sends->groupAssigns(), &FilteredChannelBusSends::countChanged);
    ASSERT_EQ(sends->groupAssigns()->count(), 15);
    state.snapshot = true;

    SignalLog positions(sends);
    // A position change is counted even during a recall: send 0 leaves the post-fader count, 10 to
    // 9, and enters the pre-mute count, 0 to 1.
    inputSend(0, 0)->setBusSendPosition(ChannelBusSendPosition::PreMute);
    EXPECT_EQ(countSignals(positions),
              (QStringList{"numberOfPreMuteAuxSendsChanged", "numberOfPostFaderAuxSendsChanged"}));
    EXPECT_EQ(sends->numberOfPreMuteAuxSends(), 1);
    EXPECT_EQ(sends->numberOfPostFaderAuxSends(), AuxBusCount - 1);

    SignalLog recall(sends);
    makeGroup(5);
    inputSend(0, 5)->setEnabled(true);
    // Mode and switch changes are held back: the core already has bus 5 as an assigned group,
    // while the list still reports one assign and 15 rows.
    EXPECT_TRUE(countSignals(recall).isEmpty());
    EXPECT_EQ(sends->numberOfBusAssigns(), 1);
    EXPECT_EQ(sends->groupAssigns()->count(), 15);

    // The load-end notice is a no-op while the recall still runs.
    emit state.snapshotLoadEnds();
    EXPECT_EQ(sends->numberOfBusAssigns(), 1);

    endRecall();
    EXPECT_EQ(sends->numberOfBusAssigns(), 2);
    EXPECT_EQ(sends->numberOfAuxSends(), AuxBusCount - 1);
    // Of ten aux sends, send 0 is now pre-mute and send 5 has become an assign, leaving 8. Both
    // held-back changes land in one update, so each view reports its count once.
    EXPECT_EQ(sends->numberOfPostFaderAuxSends(), AuxBusCount - 2);
    EXPECT_EQ(sends->groupAssigns()->count(), 16);
    EXPECT_EQ(auxViewCount.count(), 1);
    EXPECT_EQ(groupViewCount.count(), 1);
    // The master assign was on throughout, so the assigns go from 1 to 2 and hasBusAssigns does
    // not signal. The order of the names is part of the check.
    EXPECT_EQ(countSignals(recall), (QStringList{"numberOfBusAssignsChanged", "numberOfAuxSendsChanged",
                                                 "numberOfPostFaderAuxSendsChanged"}));
}

TEST_F(ChannelBusSendsTest, ASessionLoadHoldsSwitchChangesBackToo)
{
    ChannelBusSends* sends = listOf(0);
    state.loading = true;
    inputSend(0, 2)->setGain(-10.0f);
    inputSend(0, 2)->setEnabled(true);
    EXPECT_EQ(sends->numberOfEnabledAuxSends(), 0);
    // The flag has to drop before the load-end signal goes out; the signal is ignored while a load
    // is still marked as running.
    state.loading = false;
    endRecall();
    EXPECT_EQ(sends->numberOfEnabledAuxSends(), 1);
}

TEST_F(ChannelBusSendsTest, OnlyTheFirstAndLastBusAssignChangeHasBusAssigns)
{
    ChannelBusSends* sends = listOf(0);
    makeGroup(2);
    SignalLog log(sends);

    // Only the master was assigned, so the count goes 1 to 0 and the flag flips with it. Assigning
    // bus 2 flips it back, while the master's return, 1 to 2, leaves it alone.
    inputSend(0, MasterBusId)->setEnabled(false);
    EXPECT_EQ(countSignals(log), (QStringList{"numberOfBusAssignsChanged", "hasBusAssignsChanged"}));
    EXPECT_FALSE(sends->hasBusAssigns());

    log.names.clear();
    inputSend(0, 2)->setEnabled(true);
    EXPECT_EQ(countSignals(log), (QStringList{"numberOfBusAssignsChanged", "hasBusAssignsChanged"}));

    log.names.clear();
    inputSend(0, MasterBusId)->setEnabled(true);
    EXPECT_EQ(countSignals(log), QStringList{"numberOfBusAssignsChanged"});
    EXPECT_EQ(sends->numberOfBusAssigns(), 2);

    log.names.clear();
    inputSend(0, 7)->setGain(-10.0f);
    inputSend(0, 7)->setEnabled(true);
    EXPECT_EQ(countSignals(log), QStringList{"numberOfEnabledAuxSendsChanged"});
}

TEST_F(ChannelBusSendsTest, ARoutingChangeRefiltersBothViewsAtOnce)
{
    ChannelBusSends* sends = listOf(0);
    ModelChecker auxCheck(sends->auxSends(), ModelChecker::RoleTypes::Free);
    ModelChecker groupCheck(sends->groupAssigns(), ModelChecker::RoleTypes::Free);
    QSignalSpy auxViewCount(sends->auxSends(), &FilteredChannelBusSends::countChanged);
    QSignalSpy groupViewCount(sends->groupAssigns(), &FilteredChannelBusSends::countChanged);

    makeGroup(4);
    EXPECT_EQ(auxViewCount.count(), 1);
    EXPECT_EQ(groupViewCount.count(), 1);
    EXPECT_EQ(sends->auxSends()->count(), AuxBusCount - 1);
    EXPECT_EQ(sends->groupAssigns()->count(), 16);
    // Views follow bus order and not the order of joining, so bus 4 comes ahead of id 10, the
    // former first row.
    EXPECT_EQ(sends->groupAssigns()->sendAt(0), sends->itemAt(4));
    EXPECT_EQ(sends->numberOfAuxSends(), AuxBusCount - 1);
}

TEST_F(ChannelBusSendsTest, SafeSwitchesCoverTheirViewAndSignalAChangeOfTheirState)
{
    ChannelBusSends* sends = listOf(0);
    sends->itemAt(2)->enableSafe(true);
    // One safe send is enough for its view, and for the whole list, to read as safe.
    EXPECT_TRUE(sends->safeEnabled());
    EXPECT_TRUE(sends->safeEnabledForAuxSends());
    EXPECT_FALSE(sends->safeEnabledForGroupAssigns());

    SignalLog log(sends);
    // The aux state is already true because of send 2, so no signal may follow, but the write must
    // still reach the other nine aux sends. A setter that returned early on an equal value would
    // fail the loop below.
    sends->setProperty("safeEnabledForAuxSends", true);
    EXPECT_TRUE(log.names.isEmpty());
    for (int busId = 0; busId <= MasterBusId; ++busId)
        EXPECT_EQ(inputSend(0, busId)->safeEnabled(), busId < AuxBusCount) << busId;

    sends->setProperty("safeEnabledForGroupAssigns", true);
    EXPECT_TRUE(inputSend(0, MasterBusId)->safeEnabled());
    EXPECT_TRUE(inputSend(0, MasterBusId)->panner()->safeEnabled());
    // The whole-list state was already true through the aux sends, so only the group state is
    // announced.
    EXPECT_EQ(log.names, QStringList{"safeEnabledForGroupAssignsChanged"});

    log.names.clear();
    sends->setProperty("safeEnabled", false);
    EXPECT_EQ(log.names, QStringList{"safeEnabledChanged"});
    EXPECT_FALSE(sends->safeEnabledForAuxSends());
    EXPECT_FALSE(sends->safeEnabledForGroupAssigns());
    sends->enableSafe(false);
    EXPECT_EQ(log.names, QStringList{"safeEnabledChanged"});

    sends->enableSafe(true);
    for (int busId = 0; busId <= MasterBusId; ++busId)
        EXPECT_TRUE(inputSend(0, busId)->safeEnabled()) << busId;
}

TEST(BusFactoryTest, MakesTheConsoleBusesOnTheFirstRequest)
{
    FakeConsoleSettings settings;
    BusFactory factory(&settings);
    ConsoleBus* last = factory.getConsoleBusFor(24);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->id(), 24u);
    EXPECT_EQ(last->parent(), &factory);
    // These ids count from 1, unlike the send list's zero-based ones: 1 and 24 exist, 0 and 25
    // give null.
    EXPECT_EQ(factory.getConsoleBusFor(1)->id(), 1u);
    EXPECT_EQ(factory.getConsoleBusFor(0), nullptr);
    EXPECT_EQ(factory.getConsoleBusFor(25), nullptr);
    // A second request must return the same object, which the factory owns as its QObject parent.
    EXPECT_EQ(factory.getConsoleBusFor(24), last);

    FakeConsoleSettings none;
    none.busChannels = 0;
    BusFactory empty(&none);
    EXPECT_EQ(empty.getConsoleBusFor(1), nullptr);
}

// The scene reaches the views through the list's properties and writes the sends.
TEST_F(ChannelBusSendsTest, TheSceneReadsTheListAndRefusesToCreateItsTypes)
{
    // QML type registration is global to the process, so it runs once even if the test is repeated
    // in the same run.
    static std::once_flag once;
    std::call_once(once, [] {
        QmlTestEngine::registerSceneTypes();
        Kestrune::UI::StripModule::registerUncreatables();
    });
    ChannelBusSends* sends = listOf(0);
    QmlTestEngine engine;
    // The bindings look up this name while the root object is created, so it must be set before
    // the load. The engine is also declared after the list pointer and ends with the test body,
    // before the fixture goes.
    engine.rootContext()->setContextProperty(QStringLiteral("sends"), sends);
    QObject* root = engine.load(R"(
import QtQml 2.0
import kestrune 1.0
QtObject {
    property int auxCount: sends.auxSends.count
    property int assignCount: sends.groupAssigns.count
    property bool assigned: sends.hasBusAssigns
    property string firstAux: sends.auxSends.sendAt(0).name
    function moveFirstToPreMute() { sends.itemAt(0).type = Kestrune.Bus_PreMute }
}
)");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("auxCount").toInt(), AuxBusCount);
    EXPECT_EQ(root->property("assignCount").toInt(), 15);
    EXPECT_TRUE(root->property("assigned").toBool());
    EXPECT_EQ(root->property("firstAux").toString(), inputSend(0, 0)->name());
    // Goes from the script through itemAt and the type property down to the core send, which is
    // where the result is read.
    QMetaObject::invokeMethod(root, "moveFirstToPreMute");
    EXPECT_EQ(inputSend(0, 0)->busSendPosition(), ChannelBusSendPosition::PreMute);

    const struct
    {
        const char* type;
        const char* message;
    } refusals[] = {
        {"GroupMembersModel", "Cannot create GroupMembersModel from QML"},
        {"ChannelBusSends", "Cannot create ChannelBusSends from QML"},
        {"FilteredChannelBusSends", "Cannot create FilteredChannelBusSends from QML"},
        {"ChannelBusSend", "Cannot create ChannelBusSend from QML"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.type);
        const QStringList errors =
            engine.errorsOf(QByteArray("import QtQml 2.0\nimport kestrune 1.0\n") + refusal.type + " {}\n");
        // Looks for the message among the errors instead of requiring it to be the only one.
        EXPECT_TRUE(errors.contains(QString::fromLatin1(refusal.message))) << errors.join('\n').toStdString();
    }
}
