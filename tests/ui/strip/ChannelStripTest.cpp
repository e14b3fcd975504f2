/*
 * Drives strip facades over core channels and checks both directions: a setter on the strip must
 * show up in the core, and a change in the core must show up in the strip's getters and signals.
 * Most tests take real core inputs, buses and groups from the gang fixture and wrap them with the
 * strip helpers; two small fakes stand in where a test needs to record touches or dictate the
 * total gain. The gang tests also cover who owns a gang handle and in which thread gang signals
 * are emitted.
 */
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IInputChannel.h"
#include "core/processing/IInput.h"
#include "tests/support/FakeChannel.h"
#include "tests/ui/strip/StripGangFixture.h"
#include "ui/strip/BusChannel.h"
#include "ui/strip/Channel.h"
#include "ui/strip/Gang.h"
#include "ui/strip/Input.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>

using Kestrune::Core::ChannelMode;
using Kestrune::Core::EqDynamicsOrder;
using KestruneCore::BusMode;
using KestruneCore::ChannelType;
using KestruneCore::SoloBusType;
using UserInterface::BusChannel;
using UserInterface::Channel;

namespace {

// A channel that notes what the strip tells it about its fader being held.
class TouchNotingChannel : public FakeChannel
{
public:
    TouchNotingChannel()
        : FakeChannel(0, 1, ChannelType::Input, QStringLiteral("In 1"))
    {
    }
    // Notes the call before passing it to the base, so the list keeps repeats and order, which a
    // plain touched flag could not show.
    void setFaderTouched(bool touched) override
    {
        touches.push_back(touched);
        FakeChannel::setFaderTouched(touched);
    }
    std::vector<bool> touches;
};

// A channel whose total gain the test sets.
class TotalGainChannel : public FakeChannel
{
public:
    TotalGainChannel()
        : FakeChannel(0, 1, ChannelType::Input, QStringLiteral("In 1"))
    {
    }
    // Replaces the computed gain with the field, so a test can feed in values such as NaN
    // directly. No signal accompanies a change of the field; the strip has to ask again on each
    // read.
    float totalGain() const override { return total; }
    float total = 0.0f;
};

class ChannelStripTest : public StripGangFixture
{
protected:
    // Builds a strip with null for the collaborators a test does not need. Pass an input facade
    // when the test depends on the strip and its input working together, as the stereo test does.
    Channel* strip(KestruneCore::IChannel* core, UserInterface::Input* input = nullptr)
    {
        return new Channel(core, nullptr, input, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, owner);
    }
    BusChannel* busStrip(KestruneCore::IBusChannel* core)
    {
        return new BusChannel(core, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr, nullptr, owner);
    }
};

TEST_F(ChannelStripTest, BusStripKindFollowsTheBusModeWhereAPlainStripCannotTell)
{
    const std::pair<BusMode, KestruneTypes::StripType> modes[] = {
        {BusMode::Group, KestruneTypes::StripTypeGroup},
        {BusMode::Master, KestruneTypes::StripTypeMaster},
        {BusMode::Aux, KestruneTypes::StripTypeAux},
        {BusMode::Matrix, KestruneTypes::StripTypeAux},
    };
    KestruneCore::IBusChannel* core = bus(0);
    BusChannel* busFacade = busStrip(core);
    Channel* plain = strip(core);
    for (const auto& [mode, kind] : modes) {
        // The mode changes under strips that already exist, so the bus strip must derive its type
        // from the current mode rather than keep the one it was built with. The plain strip sees
        // just a bus channel and stays empty throughout.
        core->busModeProperty.setValue(mode, false, Kestrune::Common::ValueChangeReason::Direct);
        EXPECT_EQ(busFacade->type(), kind) << static_cast<int>(mode);
        EXPECT_EQ(plain->type(), KestruneTypes::StripTypeEmpty);
    }
    // The master channel is the master strip whatever it reports as its mode.
    EXPECT_EQ(busStrip(busList().masterChannel)->type(), KestruneTypes::StripTypeMaster);
    EXPECT_EQ(busFacade->busId(), core->busId());
}

// A bus can be switched between group and aux only. Asking for the master kind leaves the mode
// alone, so it stays Group after the second step and Aux after the fourth, yet the send gain is
// reset in those steps too.
TEST_F(ChannelStripTest, SettingTheBusKindSwitchesAuxAndGroupAndAlwaysResetsTheMembers)
{
    KestruneCore::IBusChannel* core = bus(0);
    BusChannel* busFacade = busStrip(core);
    KestruneCore::IChannelBusSend* send = input(0)->busSends()->at(core->busId());
    const float defaultGain = send->gainInAuxMode();

    const std::pair<KestruneTypes::StripType, BusMode> steps[] = {
        {KestruneTypes::StripTypeGroup, BusMode::Group},
        {KestruneTypes::StripTypeMaster, BusMode::Group},
        {KestruneTypes::StripTypeAux, BusMode::Aux},
        {KestruneTypes::StripTypeMaster, BusMode::Aux},
    };
    for (const auto& [kind, mode] : steps) {
        // Moves the gain 10 dB off its default before each step. Without this the reset could not
        // be told from a gain that was never touched.
        send->setGainInAuxMode(defaultGain - 10.0f);
        busFacade->setType(kind);
        EXPECT_EQ(core->busModeProperty.value(), mode) << kind;
        EXPECT_FLOAT_EQ(send->gainInAuxMode(), defaultGain) << kind;
    }

    busFacade->setAllSendPositions(KestruneTypes::Bus_PreMute);
    EXPECT_EQ(send->positionProperty.value(), KestruneCore::ChannelBusSendPosition::PreMute);
    // A second input is checked because the call has to reach the sends of other channels to this
    // bus, not just the send held above.
    EXPECT_EQ(input(5)->busSends()->at(core->busId())->positionProperty.value(),
              KestruneCore::ChannelBusSendPosition::PreMute);

    // A plain strip keeps its kind.
    Channel* plain = strip(core);
    plain->setType(KestruneTypes::StripTypeGroup);
    EXPECT_EQ(core->busModeProperty.value(), BusMode::Aux);
}

TEST_F(ChannelStripTest, TotalGainSnapsToUnityAndCrossfadeTimeIsKeptInWholeMilliseconds)
{
    KestruneCore::IGangableChannel* core = input(0);
    Channel* facade = strip(core);
    // The snap to unity applies strictly inside a tenth of a decibel: 0.09 and -0.09 read 0, while
    // 0.1 is already shown as it is.
    const std::pair<float, float> gains[] = {{0.09f, 0.0f}, {-0.09f, 0.0f}, {0.1f, 0.1f}, {-6.0f, -6.0f}};
    for (const auto& [fader, total] : gains) {
        facade->setFaderGain(fader);
        EXPECT_FLOAT_EQ(facade->totalGain(), total) << fader;
    }

    // Seconds become milliseconds cut toward zero, so 2.5009 s is 2500.9 ms and stored as 2500,
    // and 0.0014 s becomes 1. Negative times and NaN give 0, and 1.0e30 is held at 60000. The
    // limits have to apply before the conversion to an integer, since converting an out-of-range
    // float is undefined in C++.
    const std::pair<float, long long> times[] = {
        {-3.0f, 0}, {2.5009f, 2500}, {std::nanf(""), 0}, {1.0e30f, 60000}, {0.0014f, 1}};
    for (const auto& [seconds, stored] : times) {
        facade->setCrossfadeTime(seconds);
        EXPECT_EQ(core->crossfadeTimeProperty.value().count(), stored) << seconds;
    }
    facade->setCrossfadeTime(2.5009f);
    // The getter reads the stored 2500 ms back, so the fraction lost on writing does not return.
    EXPECT_FLOAT_EQ(facade->crossfadeTime(), 2.5f);
}

TEST_F(ChannelStripTest, SoloBusesAreNumberedFromZeroAndATogglesNeverLeavesTheStripWithoutABus)
{
    KestruneCore::IGangableChannel* core = input(0);
    Channel* facade = strip(core);
    const struct
    {
        SoloBusType core;
        Channel::SoloBus bus;
        const char* name;
        bool onBus1;
        bool onBus2;
    } buses[] = {
        {SoloBusType::SoloBus1, Channel::Solo1, "Solo 1", true, false},
        {SoloBusType::SoloBus2, Channel::Solo2, "Solo 2", false, true},
        {SoloBusType::BothSoloBuses, Channel::Solo1AndSolo2, "Solo 1+2", true, true},
    };
    // Each row is checked in both directions: first core to strip, then strip to core.
    for (const auto& row : buses) {
        core->setSoloTargetBus(row.core);
        EXPECT_EQ(facade->soloTargetBus(), row.bus);
        EXPECT_EQ(static_cast<int>(facade->soloBusNumber()), static_cast<int>(row.bus));
        EXPECT_EQ(facade->soloBusName(), QLatin1String(row.name));
        EXPECT_EQ(facade->onSoloBus1(), row.onBus1);
        EXPECT_EQ(facade->onSoloBus2(), row.onBus2);
        // Puts the core back on bus 1 so that the write from the strip has to change something in
        // the rows for bus 2 and for both buses.
        core->setSoloTargetBus(SoloBusType::SoloBus1);
        facade->setSoloTargetBus(row.bus);
        EXPECT_EQ(core->soloTargetBus(), row.core);
    }

    // Each toggle flips one bus in the current set. If that would leave the set empty, the other
    // bus takes over: toggling bus 1 from Solo1 gives Solo2, while from Solo1AndSolo2 it merely
    // removes bus 1, which also gives Solo2.
    const std::tuple<Channel::SoloBus, void (Channel::*)(), Channel::SoloBus> toggles[] = {
        {Channel::Solo1, &Channel::toggleSoloBus1, Channel::Solo2},
        {Channel::Solo2, &Channel::toggleSoloBus1, Channel::Solo1AndSolo2},
        {Channel::Solo1AndSolo2, &Channel::toggleSoloBus1, Channel::Solo2},
        {Channel::Solo2, &Channel::toggleSoloBus2, Channel::Solo1},
        {Channel::Solo1, &Channel::toggleSoloBus2, Channel::Solo1AndSolo2},
        {Channel::Solo1AndSolo2, &Channel::toggleSoloBus2, Channel::Solo1},
    };
    for (const auto& [from, toggle, to] : toggles) {
        facade->setSoloTargetBus(from);
        (facade->*toggle)();
        EXPECT_EQ(facade->soloTargetBus(), to) << from;
    }

    // A number that names no bus is still announced, and reaches no core.
    core->setSoloTargetBus(SoloBusType::SoloBus2);
    // Created after the core was moved to bus 2, so the single signal counted below comes from the
    // setter. Starting on bus 2 also shows that the unknown number does not fall back to the first
    // bus.
    QSignalSpy changed(facade, &Channel::soloBusChanged);
    facade->setSoloTargetBus(static_cast<Channel::SoloBus>(7));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(core->soloTargetBus(), SoloBusType::SoloBus2);
    EXPECT_EQ(facade->soloBusName(), QStringLiteral("Solo 2"));
}

TEST(ChannelTotalGainTest, GainsWithinATenthOfADecibelOfUnityAndNonNumbersReadUnity)
{
    TotalGainChannel core;
    Channel facade(&core);
    // Both bounds are exclusive, so 0.1 and -0.1 pass through unchanged. NaN compares false with
    // everything and needs its own way to 0; a very low gain such as -150 is not clamped.
    const std::pair<float, float> gains[] = {{0.09f, 0.0f},   {-0.09f, 0.0f}, {0.1f, 0.1f},
                                             {-0.1f, -0.1f},  {std::nanf(""), 0.0f}, {-150.0f, -150.0f}};
    for (const auto& [total, shown] : gains) {
        core.total = total;
        EXPECT_FLOAT_EQ(facade.totalGain(), shown) << total;
    }
}

// Touches are counted, since two sources can hold the same fader. The count runs 1, 2, 1 in the
// first block, so the core hears one touch and the strip still reads as held; the next release
// brings it to 0 and sends the one release.
TEST(ChannelTouchTest, TheCoreHearsOfTheFirstTouchAndTheLastReleaseOnly)
{
    TouchNotingChannel core;
    Channel facade(&core);
    QSignalSpy fader(&facade, &Channel::faderTouchedChanged);
    QSignalSpy rotary(&facade, &Channel::rotaryTouchedChanged);

    facade.onFaderTouched(true);
    facade.onFaderTouched(true);
    facade.onFaderTouched(false);
    EXPECT_TRUE(facade.faderTouched());
    EXPECT_EQ(core.touches, std::vector<bool>{true});
    EXPECT_EQ(fader.count(), 1);

    facade.onFaderTouched(false);
    EXPECT_FALSE(facade.faderTouched());
    EXPECT_EQ(core.touches, (std::vector<bool>{true, false}));
    EXPECT_EQ(fader.count(), 2);

    // A release nobody held is still passed on.
    facade.onFaderTouched(false);
    // The surplus release must not drive the count below zero, or the next touch would go
    // unnoticed. It is forwarded and signalled like a real last release.
    EXPECT_EQ(core.touches, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(fader.count(), 3);

    // The rotary is counted in the same way but signals on every call, hence five signals for five
    // calls, and the core is told nothing: its list still has the three fader entries.
    facade.onRotaryTouched(true);
    facade.onRotaryTouched(true);
    facade.onRotaryTouched(false);
    EXPECT_TRUE(facade.rotaryTouched());
    facade.onRotaryTouched(false);
    facade.onRotaryTouched(false);
    EXPECT_FALSE(facade.rotaryTouched());
    EXPECT_EQ(rotary.count(), 5);
    EXPECT_EQ(core.touches.size(), 3u);
}

TEST_F(ChannelStripTest, StereoModeAndOrderAreWrittenToTheCoreAndAMonoInputLosesAOneSidedInversion)
{
    input(0);
    // The helper returns the gangable interface, while this test needs the input channel's own
    // input(), so the pointer is taken from the fixture's list after the call above.
    KestruneCore::IInputChannel* core = inputs.at(0);
    auto* inputFacade = new UserInterface::Input(core->input(), nullptr, owner);
    Channel* facade = strip(core, inputFacade);
    // As the channel factory wires it.
    QObject::connect(core, &KestruneCore::IChannel::stereoModeChanged, facade, &Channel::isStereoChanged);

    facade->setStereo(true);
    EXPECT_EQ(core->stereoModeProperty.value(), ChannelMode::Stereo);
    EXPECT_TRUE(facade->isStereo());
    inputFacade->setPolarity(UserInterface::Input::LeftReversed);
    // Asserted so that the check after the switch to mono cannot pass merely because the inversion
    // was never set.
    ASSERT_EQ(inputFacade->polarity(), UserInterface::Input::LeftReversed);

    // With one channel left there is no separate left side to invert, so a left-only reversal goes
    // back to NotReversed along with the mode change.
    facade->setStereo(false);
    EXPECT_EQ(core->stereoModeProperty.value(), ChannelMode::Mono);
    EXPECT_EQ(facade->stereoMode(), Channel::Mono);
    EXPECT_EQ(inputFacade->polarity(), UserInterface::Input::NotReversed);

    QSignalSpy order(core, &KestruneCore::IAudioChannel::eqDynamicsOrderChanged);
    facade->setEqDynOrder(Channel::DynamicsFirst);
    EXPECT_EQ(core->eqDynamicsOrderProperty.value(), EqDynamicsOrder::DynamicsFirst);
    EXPECT_EQ(facade->eqDynOrder(), Channel::DynamicsFirst);
    EXPECT_EQ(order.count(), 1);
}

TEST_F(ChannelStripTest, TheStripsOwnControlsReachTheCore)
{
    KestruneCore::IGangableChannel* core = input(0);
    Channel* facade = strip(core);
    facade->setName(QStringLiteral("A name far longer than eighteen"));
    // Names are cut to 18 characters, and the space that happens to be the eighteenth is kept
    // rather than trimmed.
    EXPECT_EQ(facade->name(), QStringLiteral("A name far longer "));
    facade->setMuteEnabled(true);
    EXPECT_TRUE(core->muted());
    EXPECT_TRUE(facade->muteEnabled());
    facade->setSoloEnabled(true);
    EXPECT_TRUE(core->soloed());
    EXPECT_TRUE(facade->soloEnabled());
    facade->setSafeEnabled(true);
    EXPECT_TRUE(core->safeEnabled());
    facade->setFaderGain(-12.0f);
    EXPECT_FLOAT_EQ(core->faderGainProperty.value(), -12.0f);
    EXPECT_FLOAT_EQ(facade->faderGain(), -12.0f);
    EXPECT_EQ(facade->channelNumber(), core->channelNumber());

    EXPECT_FALSE(facade->inControlGroup());
    // The group's mute is reported apart from the strip's own: once the channel is a member,
    // muting the group shows in controlGroupMuted, while the group's solo stays off.
    core->addToControlGroup(group(0));
    group(0)->setMuted(true);
    EXPECT_TRUE(facade->inControlGroup());
    EXPECT_TRUE(facade->controlGroupMuted());
    EXPECT_FALSE(facade->controlGroupSoloed());
}

TEST_F(ChannelStripTest, StripsOutsideGangsReadNoGangAndCannotJoinOne)
{
    Channel* groupStrip = strip(group(0));
    auto gang = channelGang({input(0), input(1)});
    // A valid handle, so the group strip's refusal below comes from its channel not being
    // gangable. The lone input is gangable and is refused because it is given a null handle.
    UserInterface::ChannelGang handle(gang);

    Channel* loneInput = strip(input(2));
    for (Channel* facade : {groupStrip, loneInput}) {
        EXPECT_FALSE(facade->belongsToGang());
        EXPECT_EQ(facade->gangColor(), QColor(Qt::transparent));
        EXPECT_EQ(facade->gangId(), 0u);
        EXPECT_EQ(facade->currentGang(), nullptr);
        EXPECT_FALSE(facade->gangLock());
    }
    EXPECT_FALSE(groupStrip->assignToGang(&handle));
    EXPECT_FALSE(groupStrip->removeFromGang());
    EXPECT_FALSE(loneInput->assignToGang(nullptr));
    EXPECT_FALSE(loneInput->belongsToGang());
}

TEST_F(ChannelStripTest, AGangableStripHandsOutANewHandleOnItsGangEachTime)
{
    auto gang = channelGang({input(0), input(1)});
    Channel* facade = strip(input(0));
    EXPECT_TRUE(facade->belongsToGang());
    EXPECT_EQ(facade->gangId(), gang->id);
    EXPECT_EQ(facade->gangColor(), QColor(QStringLiteral("#ff8a8a")));

    // Each call allocates a new handle without a QObject parent, so the caller must delete it. Two
    // handles are equal when they stand for the same gang, whatever their addresses.
    std::unique_ptr<UserInterface::IGang> first(facade->currentGang());
    std::unique_ptr<UserInterface::IGang> second(facade->currentGang());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_TRUE(*first == *second);
    EXPECT_EQ(first->parent(), nullptr);

    // Joining another gang leaves this one and tells the scene.
    Channel* other = strip(input(2));
    QSignalSpy belongs(other, &Channel::belongsToGangChanged);
    QSignalSpy colour(other, &Channel::gangColorChanged);
    QSignalSpy id(other, &Channel::gangIdChanged);
    EXPECT_TRUE(other->assignToGang(first.get()));
    EXPECT_EQ(other->gangId(), gang->id);
    // The result is false although the strip does leave, so the id of 0 on the next line is what
    // proves the removal. Joining and leaving each emit the three signals once, which makes two of
    // each.
    EXPECT_FALSE(other->removeFromGang());
    EXPECT_EQ(other->gangId(), 0u);
    EXPECT_EQ(belongs.count(), 2);
    EXPECT_EQ(colour.count(), 2);
    EXPECT_EQ(id.count(), 2);
}

TEST_F(ChannelStripTest, GangSignalsGoOutInTheThreadThatChangedTheGang)
{
    KestruneCore::IGangableChannel* core = input(0);
    Channel* facade = strip(core);
    std::vector<QThread*> threads;
    // The direct connection runs the lambda in the emitting thread. The default type would queue
    // it for the strip's own thread, and the recorded thread would say nothing about where the
    // signal went out.
    for (auto signal : {&Channel::belongsToGangChanged, &Channel::gangColorChanged, &Channel::gangIdChanged})
        QObject::connect(facade, signal, facade, [&threads] { threads.push_back(QThread::currentThread()); },
                         Qt::DirectConnection);
    QThread* worker = nullptr;
    std::thread recall([&] {
        worker = QThread::currentThread();
        core->notifyCurrentGangChanged();
    });
    // Joining first makes the worker's writes to the vector and the pointer visible here, so no
    // lock is needed. The thread pointers are just compared, not dereferenced, once the thread has
    // ended.
    recall.join();
    EXPECT_EQ(threads, (std::vector<QThread*>{worker, worker, worker}));
}

} // namespace
