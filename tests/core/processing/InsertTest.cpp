/*
 * Checks insert points: trims, the type and sockets picked by the factory, the automatic
 * switch-off of recording inserts, copying and defaults. The factory is given the fixture's source
 * and receiver factories, which record every request, so a test can compare what was asked for
 * with what the insert then exposes. Routing tests set and clear the source of the return's
 * sockets and watch the enabled flag. Logs and spies are attached after the preparing writes, so
 * they hold just the changes under test.
 */
#include "core/processing/Insert.h"

#include "core/console/InsertCopyScope.h"
#include "core/console/InsertOscAddressBuilder.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IReceiverSocket.h"
#include "core/processing/InsertFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioReceiver.h"
#include "tests/support/RecordingAudioSource.h"
#include "tests/support/SignalLog.h"
#include "tests/support/TestSockets.h"

#include <QSignalSpy>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InsertCopyScope;
using Kestrune::Core::InternalSocketType;
using KestruneCore::ChannelType;
using KestruneCore::IInsert;
using KestruneCore::InsertFactory;
using KestruneCore::InsertOscAddressBuilder;
using KestruneCore::InsertType;

namespace {

// Adds an insert factory wired to the recording source and receiver factories of the base fixture,
// whose request lists the tests read back.
class InsertTest : public ProcessingFixture
{
protected:
    InsertFactory factory{&receiverFactory, sourceFactory, meterFactory};

    // The insert number picks the kind of insert: 0 is pre, 1 is post and 2 is recording. Other
    // numbers such as 3 give null, so a test that is unsure of its number must check the result
    // before using it.
    IInsert* create(quint8 insertNumber, ChannelType type = ChannelType::Input, quint16 engineChannelId = 3)
    {
        InsertOscAddressBuilder builder(engineChannelId, OscAddress(QStringLiteral("/channel/%1").arg(engineChannelId)),
                                        insertNumber, nullptr);
        return factory.createInsert(&state, &builder, engineChannelId, type, nullptr, &owner);
    }
};

TEST_F(InsertTest, TrimsAreClampedAndCarryTheirDelta)
{
    IInsert* insert = create(0);
    // Starting at 4 separates the delta from the value: 25 is clamped to 18, and 18 - 4 gives 14.
    insert->setSendTrim(4.0f);
    QSignalSpy sendChanged(insert, &IInsert::sendTrimChanged);
    QSignalSpy returnChanged(insert, &IInsert::returnTrimChanged);

    insert->setSendTrim(25.0f);
    insert->setReturnTrim(-30.0f);
    EXPECT_EQ(insert->sendTrim(), 18.0f);
    ASSERT_EQ(sendChanged.count(), 1);
    EXPECT_EQ(sendChanged.at(0).at(0).toFloat(), 18.0f);
    EXPECT_EQ(sendChanged.at(0).at(1).toFloat(), 14.0f);
    EXPECT_EQ(insert->returnTrim(), -18.0f);
    // The return trim started at 0, so clamping -30 to -18 gives a delta of -18 as well.
    EXPECT_EQ(returnChanged.at(0).at(1).toFloat(), -18.0f);

    QSignalSpy enabledChanged(insert, &IInsert::enabledChanged);
    insert->setEnabled(false);
    EXPECT_EQ(enabledChanged.count(), 0);
    // Off is already the current value, so the write is announced only once the console forces.
    state.force = true;
    insert->setEnabled(false);
    EXPECT_EQ(enabledChanged.count(), 1);
}

TEST_F(InsertTest, FactoryChoosesTypeSocketsAndScopeByInsertNumber)
{
    // The number sets the type and the matching socket type. The scope is SessionOnly for the
    // recording insert and for both solo rows, and Recalled for the pre and post inserts of the
    // other channels.
    const struct
    {
        quint8 number;
        ChannelType channel;
        InsertType type;
        InternalSocketType sockets;
        DataLoadScope scope;
    } cases[] = {
        {0, ChannelType::Input, InsertType::PreInsert, InternalSocketType::PreInsert, DataLoadScope::Recalled},
        {1, ChannelType::Bus, InsertType::PostInsert, InternalSocketType::PostInsert, DataLoadScope::Recalled},
        {2, ChannelType::Input, InsertType::RecordingInsert, InternalSocketType::RecordingInsert,
         DataLoadScope::SessionOnly},
        {0, ChannelType::Solo, InsertType::PreInsert, InternalSocketType::PreInsert, DataLoadScope::SessionOnly},
        {1, ChannelType::Solo, InsertType::PostInsert, InternalSocketType::PostInsert, DataLoadScope::SessionOnly},
    };
    // The meter lists below compare shared pointers, so the check holds only while the meter
    // factory hands out one and the same disabled meter on every call.
    const auto disabled = meterFactory->createDisabledMeter();
    QSignalSpy created(&factory, &InsertFactory::insertCreated);
    for (const auto& c : cases) {
        IInsert* insert = create(c.number, c.channel, 9);
        ASSERT_NE(insert, nullptr);
        const QString address = QStringLiteral("/channel/9/insert/%1").arg(c.number);
        EXPECT_EQ(insert->insertType(), c.type);
        EXPECT_EQ(insert->engineInsertNumber(), c.number);
        EXPECT_EQ(insert->loadScope(), c.scope);
        EXPECT_EQ(insert->address().address(), address);
        EXPECT_EQ(insert->engineChannelId(), 9);
        EXPECT_EQ(insert->channelType(), c.channel);
        EXPECT_EQ(created.last().at(0).value<IInsert*>(), insert);

        // The last request belongs to the insert just created, so it has to be read before the
        // next pass of the loop.
        const auto& send = sourceFactory->requests.last();
        EXPECT_FALSE(send.lcr);
        EXPECT_EQ(send.address.address(), address);
        EXPECT_EQ(send.type, c.sockets);
        EXPECT_EQ(send.scope, c.scope);
        EXPECT_EQ(send.meters, QList<std::shared_ptr<KestruneCore::IMeter>>({disabled, disabled}));
        // The insert must expose the very source made for this request, and the same goes for the
        // receiver below.
        EXPECT_EQ(insert->audioSource(), send.source);

        const auto& ret = receiverFactory.requests.last();
        EXPECT_FALSE(ret.lcr);
        EXPECT_EQ(ret.address.address(), address);
        EXPECT_EQ(ret.type, c.sockets);
        EXPECT_EQ(ret.scope, c.scope);
        EXPECT_EQ(ret.meters, QList<std::shared_ptr<KestruneCore::IMeter>>({disabled, disabled}));
        EXPECT_EQ(ret.parent, &owner);
        EXPECT_EQ(insert->audioReceiver(), ret.receiver);
    }
    // One signal for each of the five rows shows that no insert is announced twice.
    EXPECT_EQ(created.count(), 5);
}

TEST_F(InsertTest, MasterInsertPointsHaveThreeLegs)
{
    // The pre and post inserts above asked for two meters; the master asks for a third one for its
    // center leg, on both the send and the return.
    IInsert* insert = create(1, ChannelType::Master, 88);
    ASSERT_NE(insert, nullptr);
    EXPECT_TRUE(sourceFactory->requests.last().lcr);
    EXPECT_EQ(sourceFactory->requests.last().meters.size(), 3);
    EXPECT_NE(dynamic_cast<Kestrune::Core::ILcrAudioSource*>(insert->audioSource()), nullptr);
    EXPECT_TRUE(receiverFactory.requests.last().lcr);
    EXPECT_EQ(receiverFactory.requests.last().meters.size(), 3);
    EXPECT_EQ(receiverFactory.requests.last().address.address(), QStringLiteral("/channel/88/insert/1"));
}

TEST_F(InsertTest, AnUnknownInsertNumberMakesNothingAndIsLoggedAsCritical)
{
    QSignalSpy created(&factory, &InsertFactory::insertCreated);
    // The capture has to exist before the insert is requested, or the message would be missed.
    LogCapture log;
    EXPECT_EQ(create(3), nullptr);

    EXPECT_EQ(created.count(), 0);
    // Empty request lists show that the number is rejected before any sockets are made, so nothing
    // is left behind.
    EXPECT_TRUE(sourceFactory->requests.isEmpty());
    EXPECT_TRUE(receiverFactory.requests.isEmpty());
    const QStringList critical = log.messages(QtCriticalMsg);
    ASSERT_EQ(critical.size(), 1);
    // The beginning and the ending are compared separately, which leaves the parameter list
    // between them free to change.
    EXPECT_TRUE(critical.first().contains(QStringLiteral("InsertFactory::createInsert("))) << critical.first().toStdString();
    EXPECT_TRUE(critical.first().endsWith(QStringLiteral(") Unhandled insert ID"))) << critical.first().toStdString();
}

TEST_F(InsertTest, RecordingInsertSwitchesOffWhenItsReturnLosesItsSource)
{
    TestSockets sockets;
    const auto recorder = sockets.sender(QStringLiteral("recorder"), 1, 1);
    const auto spare = sockets.sender(QStringLiteral("spare"), 2, 2);
    IInsert* insert = create(2);
    // The receiver hands out a weak pointer; locking it keeps the socket usable for the whole
    // test.
    const auto left = insert->audioReceiver()->leftSocket().lock();
    ASSERT_NE(left, nullptr);
    // The return is routed before the insert is enabled and before the spy is attached, so neither
    // step counts as a change below.
    left->setAudioSource(recorder);
    insert->setEnabled(true);
    QSignalSpy enabledChanged(insert, &IInsert::enabledChanged);

    // Another source, or a change on the right leg, leaves it on.
    left->setAudioSource(spare);
    // The left leg still has its source here, and losing the one on the right does not switch the
    // insert off.
    insert->audioReceiver()->rightSocket().lock()->setAudioSource(recorder);
    insert->audioReceiver()->rightSocket().lock()->setAudioSource({});
    EXPECT_TRUE(insert->enabled());

    // Clearing the left leg is what switches a recording insert off, and it does so with a single
    // signal carrying false.
    left->setAudioSource({});
    EXPECT_FALSE(insert->enabled());
    ASSERT_EQ(enabledChanged.count(), 1);
    EXPECT_FALSE(enabledChanged.at(0).at(0).toBool());

    // Getting a source back does not enable the insert again; that takes an explicit call.
    left->setAudioSource(recorder);
    EXPECT_FALSE(insert->enabled());
    EXPECT_EQ(enabledChanged.count(), 1);

    // The source dropping its routes counts as well.
    insert->setEnabled(true);
    // The left leg was routed to this sender again above, so clearing from the sender's side
    // empties the return just as clearing the socket does.
    recorder->clearAllRoutings();
    EXPECT_FALSE(insert->enabled());
}

TEST_F(InsertTest, PreAndPostInsertsKeepTheirEnableWhenTheReturnIsUnrouted)
{
    TestSockets sockets;
    const auto outboard = sockets.sender(QStringLiteral("outboard"), 1, 1);
    // Both numbers go through the steps that switch a recording insert off, which ties that
    // behaviour to the recording type alone.
    for (quint8 number : {0, 1}) {
        IInsert* insert = create(number);
        const auto left = insert->audioReceiver()->leftSocket().lock();
        left->setAudioSource(outboard);
        insert->setEnabled(true);
        left->setAudioSource({});
        // The cast makes the failure message show a number, since a quint8 would be printed as a
        // character.
        EXPECT_TRUE(insert->enabled()) << int(number);
    }
}

TEST_F(InsertTest, AReturnThatOutlivesItsRecordingInsertChangesNothing)
{
    TestSockets sockets;
    const auto recorder = sockets.sender(QStringLiteral("recorder"), 1, 1);
    IInsert* insert = create(2);
    // This shared pointer keeps the socket alive after the insert is deleted, which is the
    // situation being tested.
    const auto left = insert->audioReceiver()->leftSocket().lock();
    left->setAudioSource(recorder);
    delete insert;
    // The change would switch off a living recording insert. With the insert gone it must reach
    // nobody, or the call would touch freed memory.
    left->setAudioSource({});
    EXPECT_TRUE(left->routedSocket().expired());
}

TEST_F(InsertTest, StereoModeReachesTheReturnAndTheSend)
{
    IInsert* insert = create(0);
    insert->setStereoMode(ChannelMode::Stereo);
    // The static casts rely on the fixture's factories making recording doubles; with other
    // factories they would be undefined behaviour. The 1 in the recorded call stands for Stereo.
    EXPECT_EQ(static_cast<RecordingAudioReceiver*>(insert->audioReceiver())->calls,
              QStringList({"setStereoMode(1)"}));
    EXPECT_EQ(static_cast<RecordingAudioSource*>(insert->audioSource())->calls, QStringList({"setStereoMode(1)"}));
}

TEST_F(InsertTest, CopyTakesEnableAndTrimsButNeverRoutes)
{
    IInsert* source = create(0);
    source->setEnabled(true);
    source->setSendTrim(-3.0f);
    source->setReturnTrim(6.0f);

    IInsert* target = create(1);
    ChangeLog<bool> enabledLog(target->enabledProperty);
    ChangeLog<float> returnLog(target->returnTrimProperty);
    target->copy(*source, InsertCopyScope(true));
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(target->sendTrim(), -3.0f);
    EXPECT_EQ(target->returnTrim(), 6.0f);
    EXPECT_EQ(enabledLog.last().reason, ValueChangeReason::Copy);
    EXPECT_EQ(returnLog.last().reason, ValueChangeReason::Copy);
    // The receiver saw no call at all, so the target keeps its own routing.
    EXPECT_TRUE(static_cast<RecordingAudioReceiver*>(target->audioReceiver())->calls.isEmpty());

    IInsert* untouched = create(0, ChannelType::Bus);
    QSignalSpy anything(untouched, &IInsert::enabledChanged);
    // Forcing makes even an unchanged write visible, so the silence below shows that a
    // switched-off scope and a copy onto itself both write nothing.
    state.force = true;
    untouched->copy(*source, InsertCopyScope(false));
    target->copy(*target, InsertCopyScope(true));
    EXPECT_EQ(anything.count(), 0);
    EXPECT_FALSE(untouched->enabled());
    // The single entry is still the one from the first copy.
    EXPECT_EQ(enabledLog.size(), 1u);
}

TEST_F(InsertTest, DefaultsResetWithReasonDirectAndTheForceFlag)
{
    IInsert* insert = create(1);
    insert->setEnabled(true);
    insert->setSendTrim(5.0f);
    insert->setReturnTrim(5.0f);
    SignalLog order(insert);
    ChangeLog<bool> enabledLog(insert->enabledProperty);

    insert->setDefaults();
    // The trims are reset before the enable flag, and the forced run at the end repeats the same
    // order.
    const QStringList all{"sendTrimChanged", "returnTrimChanged", "enabledChanged"};
    EXPECT_EQ(order.names, all);
    EXPECT_EQ(enabledLog.last().reason, ValueChangeReason::Direct);
    EXPECT_FALSE(insert->enabled());

    order.names.clear();
    insert->setDefaults();
    EXPECT_TRUE(order.names.isEmpty());
    // The values are already at their defaults, so these signals come from the force flag alone.
    // Outputs behave differently and stay silent in this case.
    state.force = true;
    insert->setDefaults();
    EXPECT_EQ(order.names, all);
}

} // namespace
