/*
 * Tests the solo facades by soloing fake strips and reading the result back through the public
 * models, counters and signals. Each solo test starts from two facades that the channel factory
 * built over the same four strips, so one strip change can be watched on both buses at once. The
 * strips announce their own changes, and the facades are expected to follow those signals. The
 * resolver, solo controller and combined meter tests build their own small objects and share no
 * state with the strips.
 */
#include "core/console/ISoloController.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/FakeMeter.h"
#include "tests/support/ui/ChannelListFixture.h"
#include "ui/strip/CombinedMeter.h"
#include "ui/strip/SoloChannel.h"
#include "ui/strip/SoloController.h"
#include "ui/strip/SoloMembersModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace UserInterface;

namespace {

// A strip the test solos and sends to a solo bus by hand.
class FakeSoloable : public ISoloable
{
public:
    bool soloEnabled() const override { return m_soloed; }
    void setSoloEnabled(bool enabled) override
    {
        // Setting the current value again emits nothing, so signal counts in the tests reflect
        // real transitions only.
        if (enabled == m_soloed)
            return;
        m_soloed = enabled;
        emit soloEnabledChanged();
    }
    SoloBus soloTargetBus() const override { return m_bus; }
    void setSoloTargetBus(SoloBus bus) override
    {
        // Unlike the solo setter this one has no equality check: it emits even when the bus stays
        // the same.
        m_bus = bus;
        emit soloTargetBusChanged();
    }

private:
    bool m_soloed = false;
    // A strip that is soloed without choosing a bus lands on Solo1, which several tests rely on.
    SoloBus m_bus = Solo1;
};

// The two real solo channels' facades, made by the channel factory over four fake strips.
class SoloFacadeTest : public ChannelListFixture
{
protected:
    SoloFacadeTest()
    {
        for (auto& strip : strips)
            soloables << &strip;
        // The cast gives null if the factory returns another kind of channel. Both facades get the
        // same strip list and differ only in their core solo channel.
        solo1 = qobject_cast<SoloChannel*>(stripFactory.createChannelFor(session.solos.at(0), soloables));
        solo2 = qobject_cast<SoloChannel*>(stripFactory.createChannelFor(session.solos.at(1), soloables));
    }

    // Reads the members row by row through the model's data role, so a comparison checks both the
    // pointers and their order.
    static QList<ISoloable*> shown(SoloMembersModel* model)
    {
        QList<ISoloable*> members;
        for (int row = 0; row < model->rowCount(); ++row)
            members << model->data(model->index(row), SoloMembersModel::ModelDataRole).value<ISoloable*>();
        return members;
    }

    // The array never moves, so the addresses in soloables stay valid for the whole test.
    FakeSoloable strips[4];
    QList<ISoloable*> soloables;
    SoloChannel* solo1 = nullptr;
    SoloChannel* solo2 = nullptr;
};

TEST_F(SoloFacadeTest, MembersModelsShowTheStripsSoloedOnTheirBusInSoloOrder)
{
    ASSERT_TRUE(solo1 && solo2);
    SoloMembersModel* one = solo1->soloMembers();
    SoloMembersModel* two = solo2->soloMembers();
    // The testers are attached before the first change, so later insertions and removals are
    // checked for consistent model signals. Fatal mode aborts the run at the first violation.
    QAbstractItemModelTester testOne(one, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester testTwo(two, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(one->soloBus(), ISoloable::Solo1);
    EXPECT_EQ(two->soloBus(), ISoloable::Solo2);
    EXPECT_EQ(one->roleNames().value(Qt::UserRole + 1), QByteArray("modeldata"));

    strips[0].setSoloTargetBus(ISoloable::Solo1AndSolo2);
    strips[0].setSoloEnabled(true);
    EXPECT_EQ(shown(one), QList<ISoloable*>({&strips[0]}));
    EXPECT_EQ(shown(two), QList<ISoloable*>({&strips[0]}));
    // The role just below the named one must give an invalid variant, not a member.
    EXPECT_FALSE(one->data(one->index(0), Qt::UserRole).isValid());

    // Strip 2 is soloed before strip 1, so the expected 0, 2, 1 can only come from solo order, not
    // from list order. Strip 0 then drops from both buses to Solo1: it leaves the second model but
    // keeps its first place in the first.
    strips[2].setSoloEnabled(true);
    strips[1].setSoloEnabled(true);
    strips[0].setSoloTargetBus(ISoloable::Solo1);
    EXPECT_EQ(shown(one), QList<ISoloable*>({&strips[0], &strips[2], &strips[1]}));
    EXPECT_TRUE(shown(two).isEmpty());

    strips[2].setSoloEnabled(false);
    EXPECT_EQ(shown(one), QList<ISoloable*>({&strips[0], &strips[1]}));

    // A strip that is shown nowhere changes nothing when it is unsoloed.
    strips[3].setSoloTargetBus(ISoloable::Solo2);
    QSignalSpy removedOne(one, &QAbstractItemModel::rowsRemoved);
    QSignalSpy removedTwo(two, &QAbstractItemModel::rowsRemoved);
    // Strip 3 was never soloed, so the setter returns early and stays silent. The signal is
    // therefore emitted by hand, to make the models handle an unsolo for a strip they do not hold.
    strips[3].setSoloEnabled(false);
    emit strips[3].soloEnabledChanged();
    EXPECT_EQ(removedOne.count() + removedTwo.count(), 0);
}

TEST_F(SoloFacadeTest, TheBusWithASoloedStripAnnouncesItselfActive)
{
    QSignalSpy activeOne(solo1, &SoloChannel::soloActivated);
    QSignalSpy activeTwo(solo2, &SoloChannel::soloActivated);
    strips[0].setSoloEnabled(true);
    EXPECT_EQ(activeOne.count(), 1);
    EXPECT_EQ(activeTwo.count(), 0);

    activeOne.clear();
    // The bus is chosen before the solo, so strip 1 is never soloed while it is on Solo1.
    strips[1].setSoloTargetBus(ISoloable::Solo2);
    strips[1].setSoloEnabled(true);
    EXPECT_EQ(activeOne.count(), 0);
    EXPECT_EQ(activeTwo.count(), 1);
}

TEST_F(SoloFacadeTest, ClearingSolosCountsDownOnceForEachStrip)
{
    // All three strips stay on the default Solo1, yet both facades report 3: the count covers
    // every soloed strip, whatever its bus.
    for (int i : {0, 1, 3})
        strips[i].setSoloEnabled(true);
    EXPECT_EQ(solo1->soloEnabledCount(), 3);
    EXPECT_EQ(solo2->soloEnabledCount(), 3);

    // The spy starts after the strips are soloed, so it sees only the way down: 3 to 2 to 1 to 0
    // gives three signals.
    QSignalSpy count(solo1, &SoloChannel::soloEnabledCountChanged);
    solo1->clearSolos();
    EXPECT_EQ(solo1->soloEnabledCount(), 0);
    EXPECT_EQ(count.count(), 3);
    for (const auto& strip : strips)
        EXPECT_FALSE(strip.soloEnabled());
    // A recheck that finds the same count must not signal, so the total stays at 3.
    solo1->checkSoloEnabledCount();
    EXPECT_EQ(count.count(), 3);
}

TEST_F(SoloFacadeTest, SoloModeKeepsToTheTwoModesAndTheBusReadsAsTheScenesNumber)
{
    KestruneCore::ISoloChannel* core = session.solos.at(0);
    // Starting from a known mode makes the later switch to MultiSolo a real change, whatever the
    // core's default is.
    solo1->setSoloMode(SoloChannel::SingleSolo);
    EXPECT_EQ(core->soloMode(), KestruneCore::SoloMode::SingleSolo);
    QSignalSpy mode(solo1, &SoloChannel::soloModeChanged);
    solo1->setSoloMode(SoloChannel::MultiSolo);
    EXPECT_EQ(core->soloMode(), KestruneCore::SoloMode::MultiSolo);
    EXPECT_EQ(solo1->soloMode(), SoloChannel::MultiSolo);
    EXPECT_EQ(mode.count(), 1);
    // Both values lie outside the two facade modes, and the core must keep MultiSolo for each.
    for (int bad : {0, 3}) {
        solo1->setSoloMode(static_cast<SoloChannel::SoloMode>(bad));
        EXPECT_EQ(core->soloMode(), KestruneCore::SoloMode::MultiSolo) << bad;
    }
    // The opposite direction: a core value that is neither mode still reads as SingleSolo.
    core->setSoloMode(static_cast<KestruneCore::SoloMode>(0));
    EXPECT_EQ(solo1->soloMode(), SoloChannel::SingleSolo);

    QSignalSpy listen(solo1, &SoloChannel::preFaderListenEnabledChanged);
    // Negating the current core value guarantees a change without knowing the default.
    solo1->setPreFaderListenEnabled(!core->preFaderListenEnabled());
    EXPECT_EQ(solo1->preFaderListenEnabled(), core->preFaderListenEnabled());
    EXPECT_EQ(listen.count(), 1);

    EXPECT_EQ(solo1->soloBus(), ISoloable::Solo1);
    EXPECT_EQ(solo2->soloBus(), ISoloable::Solo2);
    EXPECT_NE(solo1->altSource(), nullptr);
}

TEST_F(SoloFacadeTest, ResolverFindsFacadesByTypeAndNumberAndLogsWhatItCannotFind)
{
    UiChannelResolver own;
    Channel* first = stripFactory.createChannelFor(session.inputs.at(0));
    // Neither a null nor a repeated entry may disturb the lookups below.
    own.addResolvableChannel(nullptr);
    own.addResolvableChannel(first);
    own.addResolvableChannel(first);

    LogCapture log;
    EXPECT_EQ(own.resolveChannelFor(nullptr), nullptr);
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Unable to find channel for null core channel")));

    // A second facade of the same channel is found by number: the first one added wins.
    Channel* second = stripFactory.createChannelFor(session.inputs.at(0));
    own.addResolvableChannel(second);
    EXPECT_EQ(own.resolveChannelFor(session.inputs.at(0)), first);
    EXPECT_EQ(own.resolveChannelFor(KestruneCore::ChannelType::Input, session.inputs.at(0)->channelNumber()), first);
    // Deleting a facade must also drop it from the resolver, even though it was added twice. The
    // same core channel then resolves to the second facade instead of a dangling pointer.
    delete first;
    EXPECT_EQ(own.resolveChannelFor(session.inputs.at(0)), second);

    // Clearing here leaves only the message of the next failed lookup, so exactly one is expected.
    // The text for the type in the middle is not checked.
    log.clear();
    EXPECT_EQ(own.resolveChannelFor(session.inputs.at(1)), nullptr);
    const QStringList debug = log.messages(QtDebugMsg);
    ASSERT_EQ(debug.size(), 1);
    EXPECT_TRUE(debug.front().startsWith(QStringLiteral("Unable to find channel with type ")));
    EXPECT_TRUE(debug.front().endsWith(QStringLiteral("and number: %1").arg(session.inputs.at(1)->channelNumber())));
}

// Supplies only the alternate source's mode; the other overrides do nothing. Writing the public
// field emits no signal, so a test has to emit the change itself.
class FakeCoreSoloController : public KestruneCore::ISoloController
{
public:
    void registerSoloChannel(KestruneCore::ISoloChannel*) override {}
    void setDefaultAlternateSource(Kestrune::Core::IAudioSource*) override {}
    void loadAlternateSourceForSnapshot() override {}
    Kestrune::Core::ChannelMode altSourceStereoMode() const override { return mode; }

    Kestrune::Core::ChannelMode mode = Kestrune::Core::ChannelMode::Mono;
};

TEST(SoloControllerTest, OnlyAMonoAlternateSourceIsMono)
{
    using Kestrune::Core::ChannelMode;
    // Declared before the controller that points to it, so it is destroyed after it.
    FakeCoreSoloController core;
    SoloController controller(&core);
    QSignalSpy changed(&controller, &SoloController::altSourceIsNotMonoChanged);
    const std::pair<ChannelMode, bool> cases[] = {
        {ChannelMode::Mono, false}, {ChannelMode::Stereo, true}, {ChannelMode::LCR, true}, {ChannelMode::LRM, true}};
    for (const auto& [mode, notMono] : cases) {
        core.mode = mode;
        emit core.altSourceSocketModeChanged();
        EXPECT_EQ(controller.altSourceIsNotMono(), notMono) << static_cast<int>(mode);
    }
    // Four signals for four rounds, although the first sets the Mono the fake already had and the
    // last two keep the answer true. The controller passes each core signal on without comparing
    // values.
    EXPECT_EQ(changed.count(), 4);
}

TEST(CombinedMeterTest, ReadsTheLouderPairAndRefreshesBoth)
{
    FakeMeter left1, right1, left2, right2;
    StereoMeter first(&left1, &right1);
    StereoMeter second(&left2, &right2);
    CombinedMeter combined(&first, &second);
    // The four meters are regrouped by side: the left pair holds both left meters, the right pair
    // both right ones.
    EXPECT_EQ(combined.leftPair()->leftMeter(), &left1);
    EXPECT_EQ(combined.leftPair()->rightMeter(), &left2);
    EXPECT_EQ(combined.rightPair()->leftMeter(), &right1);
    EXPECT_EQ(combined.rightPair()->rightMeter(), &right2);

    // Value and peak are picked separately: 120 comes from left2, while the peak of 200 comes from
    // right1, whose value is only 100.
    left2.set(120, 130);
    right1.set(100, 200);
    EXPECT_EQ(combined.value(), 120);
    EXPECT_EQ(combined.peak(), 200);

    QSignalSpy state(&combined, &IMeter::meterStateChanged);
    QSignalSpy leftPair(combined.leftPair(), &IMeter::meterStateChanged);
    QSignalSpy rightPair(combined.rightPair(), &IMeter::meterStateChanged);
    combined.refreshMeter();
    EXPECT_GE(leftPair.count(), 1);
    EXPECT_GE(rightPair.count(), 1);
    // Lower bounds are used because a refresh may signal more than once; one signal from each pair
    // makes at least two here.
    EXPECT_GE(state.count(), 2);

    // An empty target must leave the four meters in place, so the reading stays at 120.
    combined.setTarget(std::weak_ptr<KestruneCore::IMeter>());
    EXPECT_EQ(combined.value(), 120);
}

} // namespace
