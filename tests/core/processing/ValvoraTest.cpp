#include "core/console/ConsoleLimitMonitor.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/IStereoMeter.h"
#include "core/console/OscAddressBuilder.h"
#include "core/console/ValvoraCopyScope.h"
#include "core/processing/Valvora.h"
#include "core/processing/ValvoraFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/RecordingCopyLimitReporter.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <vector>

using namespace KestruneCore;
using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ValvoraCopyScope;

namespace {

class ValvoraTest : public ProcessingFixture
{
protected:
    ValvoraTest() { state.limits = &limits; }

    // Uses one number as both engine channel id and channel number, and passes a null pointer in
    // the place before the parent. The block belongs to owner, though a test may delete it
    // earlier, as QObject then removes it from its parent.
    Valvora* makeValvora(quint16 channelNumber = 1, ChannelType type = ChannelType::Input)
    {
        return new Valvora(&state, channelNumber, channelNumber, type, nullptr, &owner);
    }

    RecordingConsoleLimits limits;
};

TEST_F(ValvoraTest, NewBlockIsOffWithMiddleBiasAndUnitDrive)
{
    Valvora* valvora = makeValvora();
    EXPECT_FALSE(valvora->enabled());
    EXPECT_EQ(valvora->bias(), 3);
    EXPECT_EQ(valvora->drive(), 1.0f);
    // Creating a block must not ask for a resource; the request waits for the switch.
    EXPECT_TRUE(limits.calls.isEmpty());
}

TEST_F(ValvoraTest, BiasAndDriveAreClampedAndAnnounced)
{
    Valvora* valvora = makeValvora();
    QSignalSpy bias(valvora, &IValvora::biasChanged);
    QSignalSpy drive(valvora, &IValvora::driveChanged);

    struct Case
    {
        int bias;
        int storedBias;
        float drive;
        float storedDrive;
    };
    // Bias is held to 0 to 6 and drive to 0.1 to 50: 7 becomes 6, -1 becomes 0, a drive of 0
    // becomes 0.1 and 80 becomes 50. The last row lies in range and passes unchanged.
    const Case cases[] = {{7, 6, 0.0f, 0.1f}, {-1, 0, 80.0f, 50.0f}, {4, 4, 12.5f, 12.5f}};
    for (const Case& c : cases) {
        valvora->setBias(c.bias);
        valvora->setDrive(c.drive);
        EXPECT_EQ(valvora->bias(), c.storedBias);
        EXPECT_EQ(valvora->drive(), c.storedDrive);
        EXPECT_EQ(bias.last().at(0).toInt(), c.storedBias);
        EXPECT_EQ(drive.last().at(0).toFloat(), c.storedDrive);
    }
    // The stored bias went from 3 to 6, 0 and 4, a real change in each round, hence three signals.
    EXPECT_EQ(bias.count(), 3);

    // Unchanged: silent, unless the console forces updates.
    valvora->setBias(4);
    EXPECT_EQ(bias.count(), 3);
    state.force = true;
    valvora->setBias(4);
    EXPECT_EQ(bias.count(), 4);
}

TEST_F(ValvoraTest, SwitchAsksTheLimitsEveryTime)
{
    Valvora* valvora = makeValvora();
    QSignalSpy enabled(valvora, &IValvora::enabledChanged);

    valvora->setEnabled(true);
    // The block is already on, yet the limits are asked again. Whatever stands behind state.limits
    // therefore has to cope with repeated requests from one holder. Listeners hear nothing of it,
    // as the value does not change.
    valvora->setEnabled(true);
    valvora->setEnabled(false);

    EXPECT_EQ(limits.calls,
              (QStringList{"allocateLimit(valvora)", "allocateLimit(valvora)", "deallocateLimit(valvora)"}));
    ASSERT_EQ(enabled.count(), 2);
    EXPECT_TRUE(enabled.at(0).at(0).toBool());
    EXPECT_FALSE(enabled.at(1).at(0).toBool());
}

TEST_F(ValvoraTest, RefusedSwitchOnStaysOffAndIsSilentUnlessForced)
{
    Valvora* valvora = makeValvora();
    limits.grant = false;
    QSignalSpy enabled(valvora, &IValvora::enabledChanged);

    valvora->setEnabled(true);
    EXPECT_FALSE(valvora->enabled());
    EXPECT_EQ(enabled.count(), 0);

    // A forced refusal does emit, and the signal carries false, the state kept, not the true that
    // was asked for.
    state.force = true;
    valvora->setEnabled(true);
    EXPECT_FALSE(valvora->enabled());
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled.at(0).at(0).toBool());
}

TEST_F(ValvoraTest, RecallWhileLoadingIsOffTouchesNothing)
{
    Valvora* valvora = makeValvora();
    valvora->enabledProperty.setLoadEnabled(false);

    // With loading disabled a DataLoad write must be dropped before the limits are asked, or a
    // resource would be taken for a block that stays off.
    valvora->enabledProperty.setValue(true, false, ValueChangeReason::DataLoad);

    EXPECT_FALSE(valvora->enabled());
    EXPECT_TRUE(limits.calls.isEmpty());
}

TEST_F(ValvoraTest, DefaultsSwitchOffAndAnnounceOnlyChanges)
{
    Valvora* valvora = makeValvora();
    valvora->setEnabled(true);
    valvora->setDrive(20.0f);
    // Drops the request made by setEnabled, so that the list ends up holding just what setDefaults
    // causes.
    limits.calls.clear();
    SignalLog log(valvora);
    ChangeLog<bool> enabledLog(valvora->enabledProperty);

    valvora->setDefaults();

    // The bias was still at its default of 3 and is not announced. The switch comes before the
    // drive.
    EXPECT_EQ(log.names, (QStringList{"enabledChanged", "driveChanged"}));
    EXPECT_FALSE(valvora->enabled());
    EXPECT_EQ(valvora->bias(), 3);
    EXPECT_EQ(valvora->drive(), 1.0f);
    EXPECT_EQ(limits.calls, QStringList{"deallocateLimit(valvora)"});
    ASSERT_EQ(enabledLog.size(), 1u);
    EXPECT_EQ(enabledLog.last().reason, ValueChangeReason::Defaults);
}

TEST_F(ValvoraTest, CopyTakesWhatTheScopeSelects)
{
    Valvora* source = makeValvora(1);
    source->setEnabled(true);
    source->setBias(5);
    source->setDrive(30.0f);
    Valvora* target = makeValvora(2);
    ChangeLog<float> driveLog(target->driveProperty);
    RecordingCopyLimitReporter reporter;

    // The scope flags stand for switch, bias and drive, in that order; here the drive alone is
    // taken.
    target->copy(*source, ValvoraCopyScope(false, false, true), &reporter);
    EXPECT_FALSE(target->enabled());
    EXPECT_EQ(target->bias(), 3);
    EXPECT_EQ(target->drive(), 30.0f);
    ASSERT_EQ(driveLog.size(), 1u);
    EXPECT_EQ(driveLog.last().reason, ValueChangeReason::Copy);

    target->copy(*source, ValvoraCopyScope(true, true, true), &reporter);
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(target->bias(), 5);
    // The reporter is for refusals only, and this copy was granted.
    EXPECT_TRUE(reporter.calls.isEmpty());
}

TEST_F(ValvoraTest, RefusedCopyIsReportedOnceAndTheRestIsStillCopied)
{
    Valvora* source = makeValvora(1);
    source->setEnabled(true);
    source->setBias(0);
    source->setDrive(2.0f);
    Valvora* target = makeValvora(2);
    // Set after the source was switched on, so the source is on and just the target's request gets
    // refused.
    limits.grant = false;
    RecordingCopyLimitReporter reporter;

    target->copy(*source, ValvoraCopyScope(true, true, true), &reporter);

    // The refusal concerns the switch alone: bias 0 and drive 2 still arrive, and the reporter is
    // told once.
    EXPECT_FALSE(target->enabled());
    EXPECT_EQ(target->bias(), 0);
    EXPECT_EQ(target->drive(), 2.0f);
    EXPECT_EQ(reporter.calls, QStringList{"informValvoraCanNotBeEnabled"});

    // Without a reporter the refusal is silent.
    target->copy(*source, ValvoraCopyScope(true, false, false), nullptr);
    EXPECT_FALSE(target->enabled());
}

TEST_F(ValvoraTest, CopyOntoItselfChangesNothing)
{
    Valvora* valvora = makeValvora();
    SignalLog log(valvora);
    RecordingCopyLimitReporter reporter;

    valvora->copy(*valvora, ValvoraCopyScope(true, true, true), &reporter);

    EXPECT_TRUE(log.names.isEmpty());
    // The block is off, so a copy that ran through the switch could show up here as a call to the
    // limits; an empty list means it stopped before that.
    EXPECT_TRUE(limits.calls.isEmpty());
    EXPECT_TRUE(reporter.calls.isEmpty());
}

TEST_F(ValvoraTest, DestroyedBlockReturnsItsResource)
{
    Valvora* valvora = makeValvora();
    valvora->setEnabled(true);
    limits.calls.clear();

    // Deletion alone has to return the resource, with no setEnabled(false) before it.
    delete valvora;

    EXPECT_EQ(limits.calls, QStringList{"deallocateLimit(valvora)"});
    // A block that never asked has nothing to return.
    delete makeValvora(2);
    // Still the one call from the first block: the second was never switched on, and its
    // destructor must not return a resource it does not hold.
    EXPECT_EQ(limits.calls.size(), 1);
}

TEST_F(ValvoraTest, FactoryBuildsTheBlockAtTheTubeAddressOfItsChannel)
{
    ValvoraFactory factory(meterFactory);
    QSignalSpy created(&factory, &IValvoraFactory::valvoraCreated);
    OscAddressBuilder busBuilder(65, OscAddress(QStringLiteral("/channel/65")), QStringLiteral("tube"), nullptr);
    OscAddressBuilder soloBuilder(100, OscAddress(QStringLiteral("/solo/0")), QStringLiteral("tube"), nullptr);

    IValvora* bus = factory.createValvora(&state, &busBuilder, 2, ChannelType::Bus, &owner);
    IValvora* solo = factory.createValvora(&state, &soloBuilder, 1, ChannelType::Solo, &owner);

    ASSERT_EQ(created.count(), 2);
    // The signal hands out the same object that createValvora returns.
    EXPECT_EQ(created.at(0).at(0).value<IValvora*>(), bus);
    EXPECT_EQ(bus->parent(), &owner);
    EXPECT_EQ(bus->engineChannelId(), 65);
    EXPECT_EQ(bus->channelNumber(), 2);
    EXPECT_EQ(bus->channelType(), ChannelType::Bus);
    EXPECT_EQ(bus->loadScope(), Kestrune::Core::DataLoadScope::Recalled);
    EXPECT_EQ(solo->loadScope(), Kestrune::Core::DataLoadScope::SessionOnly);
    ASSERT_NE(bus->meter(), nullptr);
    // The meter addresses are the channel address, the node name and the meter name joined:
    // /channel/65, tube and leftmeter. The lookup goes by the hash of the whole string, so a
    // change to any part would find no such meter.
    EXPECT_EQ(bus->meter()->leftMeter(), registeredMeter("/channel/65/tube/leftmeter"));
    EXPECT_EQ(bus->meter()->rightMeter(), registeredMeter("/channel/65/tube/rightmeter"));
}

TEST_F(ValvoraTest, BlockAnswersItsNamesByCast)
{
    // qt_metacast compares names as strings, so renaming a class or moving it to another namespace
    // changes these answers. A name the block does not declare gives null.
    Valvora* valvora = makeValvora();
    EXPECT_EQ(valvora->qt_metacast("KestruneCore::Valvora"), valvora);
    EXPECT_EQ(valvora->qt_metacast("KestruneCore::IValvora"), valvora);
    EXPECT_EQ(valvora->qt_metacast("KestruneCore::CoreObject"), valvora);
    // As a further base class, the interface may sit at another address inside the object, so the
    // expected pointer needs the static_cast.
    EXPECT_EQ(valvora->qt_metacast("Kestrune::Core::ICopyableValvora"),
              static_cast<Kestrune::Core::ICopyableValvora*>(valvora));
    EXPECT_EQ(valvora->qt_metacast("Common::IOscEntity"), nullptr);
}

} // namespace

namespace {

// Pins what the classes expose to the Qt meta-object system, so an added signal, slot, invokable
// method or property fails here.
TEST(ValvoraSurface, BlockAndFactoryDeclareTheirSignalsOnly)
{
    // Starting at methodOffset skips the inherited methods and leaves those the class declares
    // itself, in meta-object order.
    auto own = [](const QMetaObject& meta) {
        QStringList signatures;
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i)
            signatures << QString::fromLatin1(meta.method(i).methodSignature());
        return signatures;
    };
    EXPECT_EQ(IValvora::staticMetaObject.superClass(), &CoreObject::staticMetaObject);
    EXPECT_EQ(own(IValvora::staticMetaObject),
              (QStringList{"enabledChanged(bool)", "biasChanged(int)", "driveChanged(float)"}));
    EXPECT_TRUE(own(Valvora::staticMetaObject).isEmpty());
    EXPECT_EQ(own(IValvoraFactory::staticMetaObject), QStringList{"valvoraCreated(KestruneCore::IValvora*)"});
    EXPECT_TRUE(own(ValvoraFactory::staticMetaObject).isEmpty());
    // Equal count and offset mean that the interface declares no property of its own.
    EXPECT_EQ(IValvora::staticMetaObject.propertyCount(), IValvora::staticMetaObject.propertyOffset());
}

} // namespace

namespace {

using Kestrune::Core::ConsoleLimitType;

// Blocks on the console's real limit monitor: 21 tube resources.
class ValvoraLimitTest : public ProcessingFixture
{
protected:
    ValvoraLimitTest() { state.limits = &monitor; }

    // Switches on count blocks with channel numbers from 0. A refusal is silent, so with more than
    // 21 the later blocks would be returned switched off.
    std::vector<Valvora*> switchedOn(int count)
    {
        std::vector<Valvora*> blocks;
        for (int i = 0; i < count; ++i) {
            blocks.push_back(new Valvora(&state, i, i, ChannelType::Input, nullptr, &owner));
            blocks.back()->setEnabled(true);
        }
        return blocks;
    }
    quint32 freeTubes() const { return monitor.freeLimitCount(ConsoleLimitType::Valvora); }

    Kestrune::Core::ConsoleLimitMonitor monitor{std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr)};
};

TEST_F(ValvoraLimitTest, TwentySecondSwitchOnWaitsForAFreeResource)
{
    // Takes every resource there is, so the next request has to be refused.
    std::vector<Valvora*> blocks = switchedOn(21);
    EXPECT_EQ(freeTubes(), 0u);
    auto* extra = new Valvora(&state, 30, 30, ChannelType::Bus, nullptr, &owner);
    QSignalSpy enabled(extra, &IValvora::enabledChanged);

    extra->setEnabled(true);
    EXPECT_FALSE(extra->enabled());
    EXPECT_EQ(enabled.count(), 0);

    // A block already on takes no second resource.
    blocks[3]->setEnabled(true);
    EXPECT_EQ(freeTubes(), 0u);

    // Giving one back makes room, and asking again succeeds. The single signal below is the one
    // for the granted request.
    blocks[0]->setEnabled(false);
    extra->setEnabled(true);
    EXPECT_TRUE(extra->enabled());
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_TRUE(enabled.at(0).at(0).toBool());
}

TEST_F(ValvoraLimitTest, DefaultsAndDestructionGiveTheResourceBack)
{
    std::vector<Valvora*> blocks = switchedOn(2);
    // 21 resources less the two in use; resetting one block makes it 20, deleting the other 21.
    EXPECT_EQ(freeTubes(), 19u);

    blocks[0]->setDefaults();
    EXPECT_EQ(freeTubes(), 20u);
    delete blocks[1];
    EXPECT_EQ(freeTubes(), 21u);
}

TEST_F(ValvoraLimitTest, DestroyedWaitingBlockIsNotSwitchedOnLater)
{
    switchedOn(21);
    auto* waiting = new Valvora(&state, 40, 40, ChannelType::Input, nullptr, &owner);
    // With the wait list open, a request that finds no free resource can be kept for later instead
    // of being dropped.
    monitor.enableLimitWaitList();
    waiting->setEnabled(true);

    // The order matters: the block must be gone before the list is closed, so that anything still
    // queued for it would be reached through a dead object.
    delete waiting;
    monitor.disableLimitWaitList();

    // The 21 blocks still hold everything. The waiting block had no resource, so its destructor
    // must not have returned one, which would show as 1.
    EXPECT_EQ(freeTubes(), 0u);
}

TEST_F(ValvoraLimitTest, RefusedCopyIsReportedOnce)
{
    std::vector<Valvora*> blocks = switchedOn(21);
    auto* target = new Valvora(&state, 50, 50, ChannelType::Input, nullptr, &owner);
    RecordingCopyLimitReporter reporter;

    // The source holds one of the 21 resources itself; copying its switch needs another for the
    // target, and none is left.
    target->copy(*blocks[0], ValvoraCopyScope(true, true, true), &reporter);

    EXPECT_FALSE(target->enabled());
    EXPECT_EQ(reporter.calls, QStringList{"informValvoraCanNotBeEnabled"});
}

} // namespace
