/*
 * Builds a channel list over a full fake session and checks its row order, the blocks each kind of
 * strip carries, the forwarding of core signals, solo counting and facade lookup. Rows run inputs,
 * buses, master, matrices, control groups, solo channels, and the tests address strips by fixed
 * row numbers based on that order. Facades are children of their core channels, so deleting a core
 * channel also deletes its facade; the last test relies on this.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ChannelListFixture.h"
#include "ui/scopes/DisabledSocketPropertiesScope.h"
#include "ui/strip/BusChannel.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/SoloChannel.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

using namespace UserInterface;

namespace {

// Creates the list on first use and returns the same one afterwards, so a test can look at the
// session before any facade exists.
class ChannelListAssemblyTest : public ChannelListFixture
{
protected:
    // The assignment belongs to the last branch of the conditional, so the factory runs once and
    // its result is kept for later calls.
    ChannelList* list() { return m_list ? m_list : m_list = channelLists.createChannelListFor(&session, &listOwner); }

    // Parent of the list, which is deleted with it. As a member of the derived class it is
    // destroyed before the base fixture's members.
    QObject listOwner;

private:
    // Not an owning pointer; listOwner deletes the list.
    ChannelList* m_list = nullptr;
};

TEST_F(ChannelListAssemblyTest, RowsFollowTheSessionOrderWithTheMasterAndSoloChannelsNamed)
{
    // The sizes give the row numbers used below: inputs 0 to 59, buses 60 to 83, master 84,
    // matrices 85 to 92, control groups 93 to 102, solo channels 103 and 104. That makes 105 rows,
    // and a change to one size shifts each block after it.
    ASSERT_EQ(session.inputs.size(), 60u);
    ASSERT_EQ(session.buses.size(), 24u);
    ASSERT_EQ(session.matrices.size(), 8u);
    ASSERT_EQ(session.groups.size(), 10u);
    ASSERT_EQ(session.solos.size(), 2u);
    ChannelList* channels = list();
    // In this mode a broken model rule aborts the run at once instead of being reported as a test
    // failure.
    QAbstractItemModelTester tester(channels, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(channels->parent(), &listOwner);
    ASSERT_EQ(channels->count(), 105);
    EXPECT_EQ(channels->rowCount(), 105);

    std::vector<KestruneCore::IChannel*> expected(session.inputs.begin(), session.inputs.end());
    expected.insert(expected.end(), session.buses.begin(), session.buses.end());
    expected.push_back(session.master);
    expected.insert(expected.end(), session.matrices.begin(), session.matrices.end());
    expected.insert(expected.end(), session.groups.begin(), session.groups.end());
    expected.insert(expected.end(), session.solos.begin(), session.solos.end());
    for (int row = 0; row < 105; ++row) {
        ASSERT_NE(channels->at(row), nullptr) << row;
        EXPECT_EQ(channels->at(row)->target(), expected.at(row)) << row;
        // Target and parent are the same core channel, so the facade's lifetime is tied to that
        // channel and not to the list.
        EXPECT_EQ(channels->at(row)->parent(), expected.at(row)) << row;
        EXPECT_EQ(channels->data(channels->index(row), ChannelList::ChannelRole).value<Channel*>(), channels->at(row));
    }
    EXPECT_NE(qobject_cast<BusChannel*>(channels->at(60)), nullptr);
    // The master and the matrices use the same facade class as the buses; no separate type exists
    // for them in these checks.
    EXPECT_NE(qobject_cast<BusChannel*>(channels->at(84)), nullptr);
    EXPECT_NE(qobject_cast<BusChannel*>(channels->at(85)), nullptr);
    EXPECT_NE(qobject_cast<ControlGroupChannel*>(channels->at(93)), nullptr);
    EXPECT_NE(qobject_cast<SoloChannel*>(channels->at(103)), nullptr);

    EXPECT_EQ(channels->roleNames().value(Qt::UserRole + 1), QByteArray("channel"));
    // The channel role is one above Qt::UserRole, so asking for Qt::UserRole itself must give
    // nothing, and so must an invalid index.
    EXPECT_FALSE(channels->data(channels->index(0), Qt::UserRole).isValid());
    EXPECT_FALSE(channels->data(QModelIndex(), ChannelList::ChannelRole).isValid());
    EXPECT_EQ(channels->at(-1), nullptr);
    EXPECT_EQ(channels->at(105), nullptr);
    EXPECT_EQ(channels->masterChannel(), channels->at(84));
    EXPECT_EQ(channels->masterChannel()->target(), session.master);
    auto* solo1 = qobject_cast<SoloChannel*>(channels->soloChannel1());
    auto* solo2 = qobject_cast<SoloChannel*>(channels->soloChannel2());
    ASSERT_TRUE(solo1 && solo2);
    EXPECT_EQ(static_cast<KestruneCore::ISoloChannel*>(solo1->target())->soloBus(),
              KestruneCore::SoloBusType::SoloBus1);
    EXPECT_EQ(solo2->soloBus(), ISoloable::Solo2);
    EXPECT_EQ(channels->firstInputChannel(), channels->at(0));

    // Reuses facades from the full list to make one without an input. The log capture must exist
    // before the lookup, which returns null and also writes a warning.
    ChannelList noInputs({channels->masterChannel(), channels->at(93), solo1}, nullptr, nullptr, nullptr);
    LogCapture log;
    EXPECT_EQ(noInputs.firstInputChannel(), nullptr);
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("Couldn't find first input channel")));
}

TEST_F(ChannelListAssemblyTest, EachKindOfStripGetsItsOwnBlocks)
{
    ChannelList* channels = list();
    Channel* input = channels->at(0);
    // The element type is spelled out because the blocks have different pointer types, from which
    // a plain braced list could not deduce one.
    for (QObject* block : std::initializer_list<QObject*>{
             input->input(), input->valvora(), input->output(), input->preProcessingInsert(),
             input->postProcessingInsert(), input->recordingInsert(), input->equaliser(), input->multiDynamics(),
             input->keyedDynamics(), input->sends(), input->groupMembers(), input->safes(),
             input->socketPropertiesScope(), input->channelAutomixer(), input->inputSockets()}) {
        ASSERT_NE(block, nullptr);
        // Blocks hang on the core channel and not on the strip facade, so they go when the core
        // channel goes.
        EXPECT_EQ(block->parent(), input->target());
    }
    EXPECT_EQ(input->groupMembers()->rowCount(), 0);
    // The scope was found non-null above, so a failed cast here means an input has a scope of
    // another type than the disabled one.
    EXPECT_EQ(qobject_cast<DisabledSocketPropertiesScope*>(input->socketPropertiesScope()), nullptr);
    EXPECT_NE(input->channelAutomixer()->shareMeter(), nullptr);

    // One bus, the master and one matrix must carry the same set. Missing blocks read as null, and
    // the socket scope is the exception: a disabled object stands in, so it can be used without a
    // null check.
    for (Channel* bus : {channels->at(60), channels->masterChannel(), channels->at(85)}) {
        EXPECT_NE(bus->valvora(), nullptr);
        EXPECT_NE(bus->sends(), nullptr);
        EXPECT_NE(bus->groupMembers(), nullptr);
        EXPECT_NE(bus->inputSockets(), nullptr);
        EXPECT_NE(bus->safes(), nullptr);
        EXPECT_EQ(bus->recordingInsert(), nullptr);
        EXPECT_EQ(bus->channelAutomixer(), nullptr);
        EXPECT_NE(qobject_cast<DisabledSocketPropertiesScope*>(bus->socketPropertiesScope()), nullptr);
    }

    // A control group keeps its safes but has no input, sends or members.
    Channel* group = channels->at(93);
    EXPECT_NE(group->safes(), nullptr);
    EXPECT_NE(qobject_cast<DisabledSocketPropertiesScope*>(group->socketPropertiesScope()), nullptr);
    EXPECT_EQ(group->input(), nullptr);
    EXPECT_EQ(group->sends(), nullptr);
    EXPECT_EQ(group->groupMembers(), nullptr);

    auto* solo = qobject_cast<SoloChannel*>(channels->soloChannel1());
    for (QObject* block : std::initializer_list<QObject*>{
             solo->input(), solo->output(), solo->preProcessingInsert(), solo->postProcessingInsert(),
             solo->equaliser(), solo->multiDynamics(), solo->keyedDynamics(), solo->safes(), solo->inputSockets(),
             solo->altSource()}) {
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->parent(), solo->target());
    }
    // Solo channels get the disabled scope too, and lack the blocks tied to sends, groups,
    // recording and automixing.
    EXPECT_NE(qobject_cast<DisabledSocketPropertiesScope*>(solo->socketPropertiesScope()), nullptr);
    EXPECT_EQ(solo->valvora(), nullptr);
    EXPECT_EQ(solo->recordingInsert(), nullptr);
    EXPECT_EQ(solo->sends(), nullptr);
    EXPECT_EQ(solo->groupMembers(), nullptr);
    EXPECT_EQ(solo->channelAutomixer(), nullptr);
}

// One row of the forwarding table: which strip to take, how to fire the core signal, and which
// facade signal must answer. The name only labels a failure.
struct Wire
{
    const char* name;
    int row;
    // Receives the facade's core target and emits its signal directly. No core value changes, so
    // the facade has to forward the signal without depending on a new value.
    std::function<void(KestruneCore::IChannel*)> change;
    // Kept as SIGNAL() text so that signals of different facade classes fit in one table. The spy
    // looks it up on the object's real class at run time.
    const char* facadeSignal;
};

TEST_F(ChannelListAssemblyTest, EveryConnectedCoreSignalReachesItsFacadeSignal)
{
    using namespace KestruneCore;
    using Kestrune::Core::ChannelMode;
    ChannelList* channels = list();
    // To add a connection, add a row whose number fits the signal's owner: 0 is an input, 60 a
    // bus, 93 a control group and 103 a solo channel. The stereo mode appears twice because one
    // core signal feeds two facade signals.
    const Wire wires[] = {
        {"name", 0, [](IChannel* c) { emit c->nameChanged(QStringLiteral("Kick")); }, SIGNAL(nameChanged())},
        {"stereo mode to isStereo", 0, [](IChannel* c) { emit c->stereoModeChanged(ChannelMode::Stereo); },
         SIGNAL(isStereoChanged())},
        {"stereo mode", 0, [](IChannel* c) { emit c->stereoModeChanged(ChannelMode::Stereo); },
         SIGNAL(stereoModeChanged())},
        {"soloed", 0, [](IChannel* c) { emit c->soloedChanged(true); }, SIGNAL(soloEnabledChanged())},
        {"total mute", 0, [](IChannel* c) { emit c->totalMuteEnabledChanged(); }, SIGNAL(muteEnabledChanged())},
        {"fader gain", 0, [](IChannel* c) { emit c->faderGainChanged(-3.f, -3.f); }, SIGNAL(faderGainChanged())},
        {"total gain", 0, [](IChannel* c) { emit c->totalGainChanged(-3.f); }, SIGNAL(totalGainChanged())},
        {"safe", 0, [](IChannel* c) { emit c->safeEnabledChanged(); }, SIGNAL(safeEnabledChanged())},
        {"solo target", 0, [](IChannel* c) { emit c->soloTargetBusChanged(SoloBusType::SoloBus2); },
         SIGNAL(soloTargetBusChanged())},
        {"crossfade", 0, [](IChannel* c) { emit c->crossfadeTimeChanged(std::chrono::milliseconds(20)); },
         SIGNAL(crossfadeTimeChanged())},
        {"in control group", 0, [](IChannel* c) { emit c->inControlGroupChanged(); },
         SIGNAL(inControlGroupChanged())},
        {"control-group mute", 0, [](IChannel* c) { emit c->controlGroupMuteChanged(); },
         SIGNAL(controlGroupMutedChanged())},
        {"control-group solo", 0, [](IChannel* c) { emit c->controlGroupSoloChanged(); },
         SIGNAL(controlGroupSoloedChanged())},
        {"eq/dynamics order", 0,
         [](IChannel* c) {
             // The cast depends on the row holding a channel of this kind; with a wrong row it
             // gives null and the emit would go through a null pointer.
             emit dynamic_cast<IAudioChannel*>(c)->eqDynamicsOrderChanged(Kestrune::Core::EqDynamicsOrder{});
         },
         SIGNAL(eqDynOrderChanged())},
        {"control group name", 93, [](IChannel* c) { emit c->nameChanged(QStringLiteral("Drums")); },
         SIGNAL(nameChanged())},
        {"solo channel name", 103, [](IChannel* c) { emit c->nameChanged(QStringLiteral("Solo")); },
         SIGNAL(nameChanged())},
        {"input gang", 0, [](IChannel* c) { emit dynamic_cast<IGangableChannel*>(c)->currentGangChanged(); },
         SIGNAL(belongsToGangChanged())},
        {"bus mode", 60, [](IChannel* c) { emit dynamic_cast<IBusChannel*>(c)->busModeChanged(BusMode{}); },
         SIGNAL(typeChanged())},
        {"control mode", 93,
         [](IChannel* c) {
             emit dynamic_cast<IControlGroupChannel*>(c)->controlModeChanged(KestruneCore::ControlGroupControlMode{});
         },
         SIGNAL(controlModeChanged())},
        {"pre-fader listen", 103,
         [](IChannel* c) { emit dynamic_cast<ISoloChannel*>(c)->preFaderListenEnabledChanged(true); },
         SIGNAL(preFaderListenEnabledChanged())},
        {"solo mode", 103,
         [](IChannel* c) {
             emit dynamic_cast<ISoloChannel*>(c)->soloModeChanged(SoloMode::SingleSolo, SoloMode::MultiSolo);
         },
         SIGNAL(soloModeChanged())},
    };
    for (const Wire& wire : wires) {
        Channel* facade = channels->at(wire.row);
        QSignalSpy spy(facade, wire.facadeSignal);
        // A text signal is not checked by the compiler, so a misspelt name or a row of the wrong
        // class shows up here as an invalid spy.
        ASSERT_TRUE(spy.isValid()) << wire.name;
        wire.change(facade->target());
        // Exactly one, so a connection made twice fails just as a missing one does.
        EXPECT_EQ(spy.count(), 1) << wire.name;
    }

    // The core's solo target reaches the soloable's signal only; the strip's own bus signal
    // belongs to its setter.
    QSignalSpy soloBus(channels->at(0), &Channel::soloBusChanged);
    emit channels->at(0)->target()->soloTargetBusChanged(SoloBusType::SoloBus2);
    EXPECT_EQ(soloBus.count(), 0);

    Kestrune::UI::ChannelAutoMixer* automixer = channels->at(0)->channelAutomixer();
    // The first session input is the core channel behind row 0, so its signals must reach the
    // automixer facade taken from that row.
    auto* core = session.inputs.front();
    QSignalSpy mode(automixer, &Kestrune::UI::ChannelAutoMixer::automixerModeChanged);
    QSignalSpy weight(automixer, &Kestrune::UI::ChannelAutoMixer::automixerWeightChanged);
    QSignalSpy active(automixer, &Kestrune::UI::ChannelAutoMixer::activeChanged);
    emit core->automixModeChanged(Kestrune::Core::AutomixerMode{});
    emit core->automixWeightChanged(0.5f);
    emit core->automixerActiveChanged();
    EXPECT_EQ(mode.count(), 1);
    EXPECT_EQ(weight.count(), 1);
    EXPECT_EQ(active.count(), 1);
}

TEST_F(ChannelListAssemblyTest, SoloChannelsCountEveryStripBeforeThemAndNotEachOther)
{
    ChannelList* channels = list();
    auto* solo1 = qobject_cast<SoloChannel*>(channels->soloChannel1());
    auto* solo2 = qobject_cast<SoloChannel*>(channels->soloChannel2());
    // One strip of each kind, in list order.
    for (int row : {0, 59, 60, 84, 85, 92, 93, 102})
        emit channels->at(row)->soloEnabledChanged();
    // Signals came from the first and last input, matrix and control group, and from a bus and the
    // master, but nothing was soloed. Staying at 0 shows that the count follows the strips' state
    // and does not simply add one per signal.
    EXPECT_EQ(solo1->soloEnabledCount(), 0);
    for (int row : {0, 60, 84, 85, 93}) {
        channels->at(row)->setSoloEnabled(true);
        ASSERT_TRUE(channels->at(row)->soloEnabled()) << row;
    }
    solo1->setSoloMode(SoloChannel::MultiSolo);
    // Both solo channels must agree on the number, which is held only to at least 1 and not to an
    // exact value.
    EXPECT_EQ(solo1->soloEnabledCount(), solo2->soloEnabledCount());
    EXPECT_GE(solo1->soloEnabledCount(), 1);

    QSignalSpy count(solo1, &SoloChannel::soloEnabledCountChanged);
    // Rows 103 and 104 are the solo channels themselves. Their signals must not trigger a recount,
    // neither from the other one nor from the counting channel itself.
    emit channels->at(103)->soloEnabledChanged();
    emit channels->at(104)->soloEnabledChanged();
    EXPECT_EQ(count.count(), 0);
    // Clearing through one solo channel also brings the other's count to 0, since both count the
    // same strips.
    solo1->clearSolos();
    EXPECT_EQ(solo1->soloEnabledCount(), 0);
    EXPECT_EQ(solo2->soloEnabledCount(), 0);
}

TEST_F(ChannelListAssemblyTest, ResolvingAfterTheLastSessionsChannelsWentFindsTheNewFacades)
{
    // A QPointer turns null when its object is destroyed, which lets the test prove later that the
    // facade went with its core input.
    QPointer<Channel> oldFacade = list()->at(4);
    KestruneCore::IInputChannel* oldInput = session.inputs.at(4);
    EXPECT_EQ(resolver->resolveChannelFor(oldInput), list()->at(4));

    // The next session's inputs: the old core inputs go with their facades.
    for (KestruneCore::IInputChannel* input : session.inputs)
        delete input;
    // From here on, only the new session's inputs may be used: oldInput and the first session's
    // vector still hold the addresses of deleted objects.
    FakeSession next;
    next.inputs = listFactory.createInputChannels(&state, nullptr, owner);
    ASSERT_TRUE(oldFacade.isNull());
    ChannelList* nextList = channelLists.createChannelListFor(&next, &listOwner);
    // A new input may get the address of a deleted one, so a leftover entry in the resolver could
    // answer with a dead facade. The second lookup goes by type and channel number and must reach
    // the same new facade.
    EXPECT_EQ(resolver->resolveChannelFor(next.inputs.at(4)), nextList->at(4));
    EXPECT_EQ(resolver->resolveChannelFor(KestruneCore::ChannelType::Input, next.inputs.at(4)->channelNumber()),
              nextList->at(4));
}

} // namespace
