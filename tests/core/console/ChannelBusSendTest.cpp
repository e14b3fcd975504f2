/*
 * Checks how a channel's bus sends turn stored values into the gain and switch that callers read.
 * A send keeps separate settings for aux and group mode, and the target bus's mode, together with
 * the channel that sends, decides which of them counts. The tests change modes and values through
 * a small console, then compare the effective values, the stored ones and the notices that
 * observers got. Logs and signal spies have to be set up before the step they measure, since they
 * hold only what happens afterwards.
 */
#include "tests/core/console/BusConsole.h"

#include "core/console/ChannelBusSend.h"
#include "core/console/ChannelBusSendCopyScope.h"
#include "core/console/ChannelBusSends.h"
#include "core/processing/IPanner.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/ConcurrentReads.h"
#include "tests/support/LogCapture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelBusSendCopyScope;
using KestruneCore::BusMode;
using KestruneCore::ChannelBusSendPosition;
using KestruneCore::ChannelType;
using KestruneCore::IChannelBusSend;

namespace {

// What the observers of a send's gain and enabled properties are told.
struct PropertyLog
{
    explicit PropertyLog(IChannelBusSend* send)
        : gains(send->gainProperty)
        , enables(send->enabledProperty)
    {
    }

    ChangeLog<float> gains;
    ChangeLog<bool> enables;
};

class ChannelBusSendTest : public ::testing::Test
{
protected:
    IChannelBusSend* inputSend(quint16 busId) const { return input->busSends()->at(busId); }

    // Members are initialised in declaration order, so the console has to stand above the input,
    // whose initialiser calls addInput() on it.
    BusConsole console;
    KestruneCore::InputChannel* input = console.addInput(1);
};

} // namespace

TEST_F(ChannelBusSendTest, DefaultsAssignInputsToTheMasterOnly)
{
    auto* sends = input->busSends();
    ASSERT_EQ(sends->count(), 25);
    for (quint16 id = 0; id < 25; ++id) {
        SCOPED_TRACE(id);
        IChannelBusSend* send = sends->at(id);
        EXPECT_EQ(send->busId(), id);
        EXPECT_EQ(send->enabled(), id == 24);
        EXPECT_FLOAT_EQ(send->gainInAuxMode(), -150.0f);
        EXPECT_EQ(send->busSendPosition(), ChannelBusSendPosition::PostFade);
        EXPECT_EQ(send->panner()->panType(), Kestrune::Core::PanType::BusSend);
        // The panner counts its parent from one while the send counts buses from zero: the send to
        // bus 0 has parent 1, the master send (bus 24) has parent 25.
        EXPECT_EQ(send->panner()->parentId(), id + 1);
        EXPECT_EQ(send->address().address(), QStringLiteral("/channel/0/bussend/%1").arg(id));
        EXPECT_EQ(send->engineChannelId(), 0);
        EXPECT_EQ(send->loadScope(), Kestrune::Core::DataLoadScope::Recalled);
    }
    // at() takes the zero-based bus id and sendWithBusNumber() the one-based number. The value 25
    // is therefore past the end for the first and the master for the second; both answer null when
    // out of range.
    EXPECT_EQ(sends->at(25), nullptr);
    EXPECT_EQ(sends->sendWithBusNumber(25), sends->at(24));
    EXPECT_TRUE(sends->sendWithBusNumber(25)->isSendingToMasterBus());
    EXPECT_EQ(sends->sendWithBusNumber(26), nullptr);
    // Bus channels assign nothing by default.
    for (IChannelBusSend* send : console.busChannel(12)->busSends()->sends())
        EXPECT_FALSE(send->enabled());
}

TEST_F(ChannelBusSendTest, AuxGainIsClampedAndCrossingTheClosedLevelAnnouncesTheSwitch)
{
    IChannelBusSend* send = inputSend(0);
    PropertyLog log(send);
    QSignalSpy enables(send, &IChannelBusSend::enabledChanged);

    send->setGain(20.0f);
    EXPECT_FLOAT_EQ(send->gain(), 10.0f);
    ASSERT_EQ(log.gains.size(), 1u);
    // The delta is taken from the clamped value: the send starts at -150, the requested 20 becomes
    // 10, and 10 - (-150) = 160.
    EXPECT_FLOAT_EQ(log.gains.changes()[0].delta, 160.0f);
    EXPECT_EQ(enables.count(), 1); // left -150

    // Both -150 to 10 and -20 to -150 touch the closed level, but this step from 10 to -20 stays
    // above it, so the switch signal keeps its count.
    send->setGain(-20.0f);
    EXPECT_EQ(enables.count(), 1);
    send->setGain(-150.0f);
    EXPECT_EQ(enables.count(), 2); // wrote -150
    send->setGain(-150.0f);
    // Four writes leave three entries (10, -20, -150), because repeating -150 changes nothing and
    // is not logged.
    EXPECT_EQ(log.gains.size(), 3u);
}

TEST_F(ChannelBusSendTest, ModeSwitchReannouncesEffectiveValuesAndKeepsTheStoredOnes)
{
    IChannelBusSend* send = inputSend(3);
    send->setGain(-10.0f);
    send->setEnabled(true);
    PropertyLog log(send);
    QSignalSpy groupChanges(send, &IChannelBusSend::isSendingToGroupBusChanged);

    console.bus(3)->setMode(BusMode::Group);
    // The aux values -10 and on are still stored, yet in group mode the gain reads 0 and the
    // switch comes from the group setting, which is still off. Observers get one entry each,
    // marked Refresh because the effective value moved without anyone writing it.
    ASSERT_EQ(log.gains.size(), 1u);
    EXPECT_FLOAT_EQ(log.gains.changes()[0].value, 0.0f);
    EXPECT_EQ(log.gains.changes()[0].reason, ValueChangeReason::Refresh);
    ASSERT_EQ(log.enables.size(), 1u);
    EXPECT_FALSE(log.enables.changes()[0].value);
    EXPECT_EQ(log.enables.changes()[0].reason, ValueChangeReason::Refresh);
    EXPECT_EQ(groupChanges.count(), 1);
    EXPECT_TRUE(send->isSendingToGroupBus());

    // Level writes mean nothing to a group assignment.
    EXPECT_FLOAT_EQ(send->gainPropertySetter(5.0f), 0.0f);
    send->setGain(5.0f);
    EXPECT_FLOAT_EQ(send->gain(), 0.0f);
    // In group mode setEnabled() writes the group switch; the aux switch keeps its own value.
    send->setEnabled(true);
    EXPECT_TRUE(send->enabledInGroupMode());

    console.bus(3)->setMode(BusMode::Aux);
    // Getting -10 back, and not 5, shows that the level written during group mode never reached
    // the stored aux gain.
    EXPECT_FLOAT_EQ(send->gain(), -10.0f);
    EXPECT_TRUE(send->enabled());
    EXPECT_TRUE(send->enabledInAuxMode());
}

TEST_F(ChannelBusSendTest, MasterAndOwnBusSendsNeverReadEnabled)
{
    for (BusMode mode : {BusMode::Aux, BusMode::Group}) {
        // Bus 11 takes both modes in turn, so the result for the master's sends cannot depend on
        // the mode of the target bus.
        console.bus(11)->setMode(mode);
        for (IChannelBusSend* send : console.master()->busSends()->sends()) {
            send->setEnabled(true);
            EXPECT_FALSE(send->enabled());
        }
    }
    KestruneCore::BusChannel* group = console.busChannel(11);
    group->setBusMode(BusMode::Group);
    IChannelBusSend* toSelf = group->busSends()->at(11);
    // The group switch is written directly, past the effective setter, and the send still reads
    // off: a bus that fed itself would form a loop.
    toSelf->setEnabledInGroupMode(true);
    EXPECT_FALSE(toSelf->enabled());
    // A group bus feeds the master.
    IChannelBusSend* toMaster = group->busSends()->at(24);
    toMaster->setEnabled(true);
    EXPECT_TRUE(toMaster->enabled());
    // An aux bus sends nowhere.
    IChannelBusSend* fromAux = console.busChannel(0)->busSends()->at(24);
    fromAux->setEnabled(true);
    EXPECT_FALSE(fromAux->enabled());
}

TEST_F(ChannelBusSendTest, GangDeltaBelowTheClosedLevelIsStoredAndReturnsExactly)
{
    IChannelBusSend* send = inputSend(0);
    send->setGain(-145.0f);
    send->gainProperty.accessor().setByGangDelta(-20.0f);
    // A gang delta is added to the stored level without the lower clamp: -145 - 20 = -165, which
    // gain() shows as -150. Adding 20 gives -145 again. Had the store been clamped to -150, the
    // way back would end at -130 and the ganged channels would lose their offset.
    EXPECT_FLOAT_EQ(send->gainInAuxMode(), -165.0f);
    EXPECT_FLOAT_EQ(send->gain(), -150.0f);
    send->gainProperty.accessor().setByGangDelta(20.0f);
    EXPECT_FLOAT_EQ(send->gain(), -145.0f);
}

TEST_F(ChannelBusSendTest, AuxLevelWrittenDirectlyIsAnnouncedWithoutDelta)
{
    IChannelBusSend* send = inputSend(0);
    PropertyLog log(send);
    QSignalSpy gains(send, &IChannelBusSend::gainChanged);
    send->setGainInAuxMode(-30.0f);
    ASSERT_EQ(gains.count(), 1);
    // The signal carries the new value and then the delta. The delta is 0 although the level rose
    // from -150 to -30, and the log on gainProperty gets no entry for such a write.
    EXPECT_FLOAT_EQ(gains.at(0).at(0).toFloat(), -30.0f);
    EXPECT_FLOAT_EQ(gains.at(0).at(1).toFloat(), 0.0f);
    EXPECT_TRUE((log.gains.size() == 0u));
    send->setGainInAuxMode(-30.0f);
    EXPECT_EQ(gains.count(), 1);
}

TEST_F(ChannelBusSendTest, SendingBusModeSwitchClearsTheOtherSwitch)
{
    KestruneCore::BusChannel* group = console.busChannel(12);
    IChannelBusSend* toMaster = group->busSends()->at(24);
    toMaster->setEnabled(true);
    // Proves that the send was on before the mode change; otherwise the later check for off would
    // pass without testing anything.
    ASSERT_TRUE(toMaster->enabled());
    QSignalSpy enables(toMaster, &IChannelBusSend::enabledChanged);
    group->setBusMode(BusMode::Aux);
    EXPECT_FALSE(toMaster->enabled());
    // The switch may be announced more than once during the change, so only the last announced
    // value is fixed.
    EXPECT_GE(enables.count(), 1);
    EXPECT_FALSE(enables.last().at(0).toBool());
}

// A recall writes a bus's mode and the sends' stored values in its worker while the scene and
// the plug-in bridge, told of the changes through queued notices, read the sends in their own
// threads. Without a race detector the reads only show that they stay whole; under one they
// show any race.
TEST_F(ChannelBusSendTest, SendsReadWholeInAnotherThreadWhileARecallWritesThem)
{
    IChannelBusSend* send = inputSend(3);
    KestruneCore::BusChannel* bus = console.busChannel(3);
    // The first lambda reads and returns true when the values are plausible; the second writes one
    // step. The result counts the reads that returned false.
    const int failures = readsFailingDuringWrites(
        20000,
        [&] {
            const BusMode mode = send->busMode();
            const float gain = send->gain();
            const float auxGain = send->gainInAuxMode();
            const ChannelBusSendPosition position = send->busSendPosition();
            // A switch has no wrong value: it is read for the detector only.
            static_cast<void>(send->enabled());
            static_cast<void>(send->enabledInAuxMode());
            static_cast<void>(send->enabledInGroupMode());
            // The writes keep to 0 down to -99 and to two modes and two positions, so a value
            // outside these bounds can only come from a torn read.
            return (mode == BusMode::Aux || mode == BusMode::Group) && gain >= -150.0f && gain <= 10.0f
                   && auxGain >= -150.0f && auxGain <= 10.0f
                   && (position == ChannelBusSendPosition::PostFade || position == ChannelBusSendPosition::PreFade);
        },
        [&](int step) {
            const auto load = ValueChangeReason::DataLoad;
            bus->busModeProperty.setValue(step % 2 ? BusMode::Group : BusMode::Aux, false, load);
            send->gainProperty.setValue(float(-(step % 100)), false, load);
            // The periods 2, 3 and 5 of the mode and the two switches bring up every combination
            // of them within 30 steps.
            send->setEnabledInAuxMode(step % 3 == 0);
            send->setEnabledInGroupMode(step % 5 == 0);
            send->positionProperty.setValue(step % 2 ? ChannelBusSendPosition::PreFade : ChannelBusSendPosition::PostFade,
                                            false, load);
        });
    EXPECT_EQ(failures, 0);
}

TEST_F(ChannelBusSendTest, CopyGoesOnlyBetweenSendsToBusesOfOneMode)
{
    KestruneCore::InputChannel* other = console.addInput(2);
    IChannelBusSend* source = inputSend(0);
    source->setGain(-12.0f);
    source->setEnabled(true);
    source->setBusSendPosition(ChannelBusSendPosition::PreFade);
    // The arguments are aux sends, group sends, enabled, gain and position. The first two choose
    // the kind of send, the other three what is copied from it.
    const ChannelBusSendCopyScope all(true, true, true, true, true);

    IChannelBusSend* target = other->busSends()->at(0);
    PropertyLog log(target);
    target->copy(*source, ChannelBusSendCopyScope(false, false, true, true, true));
    EXPECT_TRUE((log.gains.size() == 0u));
    target->copy(*source, ChannelBusSendCopyScope(false, true, true, true, true)); // group sends only
    EXPECT_TRUE((log.gains.size() == 0u));
    target->copy(*source, all);
    EXPECT_FLOAT_EQ(target->gain(), -12.0f);
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(target->busSendPosition(), ChannelBusSendPosition::PreFade);
    // The log has been open since before all three copies, so a single entry also confirms that
    // the first two wrote nothing.
    ASSERT_EQ(log.gains.size(), 1u);
    EXPECT_EQ(log.gains.changes()[0].reason, ValueChangeReason::Copy);
    ASSERT_EQ(log.enables.size(), 1u);
    EXPECT_EQ(log.enables.changes()[0].reason, ValueChangeReason::Copy);

    // A send to a bus now in group mode takes nothing from an aux send.
    IChannelBusSend* toGroup = other->busSends()->at(1);
    IChannelBusSend* auxSource = inputSend(0);
    // The source is an enabled aux send, so if the mode check were dropped, the target would read
    // on after the copy.
    console.busChannel(1)->setBusMode(BusMode::Group);
    toGroup->copy(*auxSource, all);
    EXPECT_FALSE(toGroup->enabled());
}

TEST(ChannelBusSends, PassesTheSendingChannelToLaterSendsAndRefusesEmptyInitialisers)
{
    BusConsole console;
    KestruneCore::ChannelBusSends list;
    list.addBusSend(nullptr);
    EXPECT_EQ(list.count(), 0);

    // The sending channel is set before the send is added, so the list has to hand it on to a send
    // that arrives later.
    list.setSendingBusChannel(console.busChannel(12));
    IChannelBusSend* later = console.busChannel(12)->busSends()->at(24);
    // An aux bus sends nowhere, so the bus must be in group mode for the send to the master to
    // read as enabled.
    console.busChannel(12)->setBusMode(BusMode::Group);
    later->setEnabled(true);
    list.addBusSend(later);
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(later->enabled());

    LogCapture log;
    // Calling an empty std::function would throw std::bad_function_call; the list logs a warning
    // and returns instead.
    list.initializeMembers(std::function<void(KestruneCore::IUninitializedBusMember*)>());
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("ChannelBusSends: empty member initialiser ignored")));
}
