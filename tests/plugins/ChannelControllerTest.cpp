/*
 * Drives the channel controller by channel kind and number and checks the outcome on the console's
 * real channel objects, which the tests also hold directly. The fixture builds the console, places
 * its channel lists in the session and gives the controller that session, so a request and its
 * check meet at the same object. Calls made in the test's own thread take effect before they
 * return and can be checked on the next line. Setters called from the plug-in thread are queued
 * instead, so those tests must wait for a visible effect of the last request before they check the
 * rest. Numbers are taken from the objects themselves, because a position in a list need not match
 * a number.
 */
#include "plugins/ChannelController.h"

#include "common/IValueChangeObserver.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/IMeter.h"
#include "core/console/IStereoMeter.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/SenderSocket.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "tests/plugins/EndedObjectStorage.h"
#include "tests/plugins/PluginThread.h"
#include "tests/support/ConnectedConsoleFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

using Kestrune::InterfaceChannelType;
using Kestrune::Core::ChannelController;
using Kestrune::Core::ChannelMode;
using namespace KestruneCore;

namespace {

constexpr auto Input = InterfaceChannelType::Input;
constexpr auto Bus = InterfaceChannelType::Bus;
constexpr auto ControlGroup = InterfaceChannelType::ControlGroup;
constexpr auto Master = InterfaceChannelType::Master;
constexpr auto Matrix = InterfaceChannelType::Matrix;
constexpr auto Solo = InterfaceChannelType::Solo;
constexpr auto Aux = InterfaceChannelType::Aux;
constexpr auto Group = InterfaceChannelType::Group;

// Every call the stereo-mode property's observers receive.
class ModeObserver : public Kestrune::Common::IValueChangeObserver<ChannelMode>
{
public:
    // The vector is borrowed, while the observer itself is handed over to the property. The vector
    // therefore has to stay alive for as long as a mode change can still reach this observer.
    explicit ModeObserver(std::vector<std::pair<ChannelMode, int>>& calls) : m_calls(calls) {}
    // The reason is kept as a plain number so that a test can compare a whole entry in one step,
    // for example with the pair of Stereo and 0.
    void valueChanged(const ChannelMode& value, Kestrune::Common::ValueChangeReason reason) override
    {
        m_calls.emplace_back(value, static_cast<int>(reason));
    }
    // Forwards to the overload above and drops the second value, so a call through either overload
    // adds exactly one entry and the size of the list counts calls.
    void valueChanged(const ChannelMode& value, const ChannelMode&, Kestrune::Common::ValueChangeReason reason) override
    {
        valueChanged(value, reason);
    }

private:
    std::vector<std::pair<ChannelMode, int>>& m_calls;
};

// The console's real channels, held by the session the controller looks them up in.
class ChannelControllerTest : public ConnectedConsoleFixture
{
protected:
    // The session's lists are filled before the controller exists, so its lookups have channels to
    // find from the first request on. The controller gets a pointer to the session, not a copy, so
    // the session must outlive it.
    ChannelControllerTest()
    {
        buildConsole();
        session.inputs = inputs;
        session.buses = busChannels.busChannels;
        session.master = busChannels.masterChannel;
        session.matrices = matrices;
        session.groups = groups;
        session.solos = solos;
        controller = std::make_unique<ChannelController>(&session);
    }

    IBusChannel* master() const { return busChannels.masterChannel; }
    // Takes a position in the bus list, counted from 0. The controller expects a channel number
    // instead, so pass the result through number() before making a request.
    IBusChannel* bus(std::size_t index) const { return busChannels.busChannels.at(index); }
    quint16 number(const IChannel* channel) const { return channel->channelNumber(); }

    // As a member of the derived class it is destroyed before the members of the base fixture, so
    // it is gone before the channels and the session it points to.
    std::unique_ptr<ChannelController> controller;
};

TEST_F(ChannelControllerTest, KindsAndNumbersFindTheirChannels)
{
    // With no bus of the master's number, Bus and Group reach the master and Aux does not.
    const quint16 masterNumber = number(master());
    // If a bus shared the master's number, a read by Bus could be answered by that bus, and the
    // checks below would say nothing about reaching the master.
    for (IBusChannel* each : busChannels.busChannels)
        ASSERT_NE(each->channelNumber(), masterNumber);
    // A gain other than 0 is needed here, since 0 is also what a read returns when it finds no
    // channel. That is how the Aux read below shows that it missed the master.
    master()->setFaderGain(-7.0f);
    EXPECT_EQ(controller->getChannelGain(Bus, masterNumber), -7.0f);
    EXPECT_EQ(controller->getChannelGain(Group, masterNumber), -7.0f);
    EXPECT_EQ(controller->getChannelGain(Master, masterNumber), -7.0f);
    EXPECT_EQ(controller->getChannelGain(Aux, masterNumber), 0.0f);
    EXPECT_EQ(controller->getChannelName(Master, masterNumber + 1), QStringLiteral(""));

    // Aux and Group look at the bus mode.
    IBusChannel* groupBus = bus(1);
    groupBus->setBusMode(BusMode::Group);
    // Reading the mute of a channel that was not found gives false. With the bus muted, false for
    // Aux can therefore only mean that Aux passed the bus over, while Group and Bus both find it.
    groupBus->setMuted(true);
    EXPECT_FALSE(controller->getChannelMute(Aux, number(groupBus)));
    EXPECT_TRUE(controller->getChannelMute(Group, number(groupBus)));
    EXPECT_TRUE(controller->getChannelMute(Bus, number(groupBus)));

    // Every kind finds its own list's channel by number, not by position.
    inputs[3]->setName(QStringLiteral("Kick"));
    matrices[1]->setName(QStringLiteral("Fill"));
    groups[2]->setName(QStringLiteral("Drums"));
    solos[1]->setName(QStringLiteral("Cue"));
    EXPECT_EQ(controller->getChannelName(Input, number(inputs[3])), QStringLiteral("Kick"));
    EXPECT_EQ(controller->getChannelName(Matrix, number(matrices[1])), QStringLiteral("Fill"));
    EXPECT_EQ(controller->getChannelName(ControlGroup, number(groups[2])), QStringLiteral("Drums"));
    EXPECT_EQ(controller->getChannelName(Solo, number(solos[1])), QStringLiteral("Cue"));

    // Kind 9 addresses nothing.
    const auto nine = static_cast<InterfaceChannelType>(9);
    // The number belongs to a real input, so it is the kind alone that makes the lookup fail. The
    // write below is checked on the same input, whose gain has to stay as it was.
    EXPECT_EQ(controller->getChannelName(nine, number(inputs[0])), QStringLiteral(""));
    const float before = inputs[0]->faderGain();
    controller->setChannelGain(nine, number(inputs[0]), 5.0f);
    EXPECT_EQ(inputs[0]->faderGain(), before);
}

// A control group has a fader and a mute, and requests for these reach it. Requests for blocks it
// does not offer are dropped when writing and answered with a zero value when reading.
TEST_F(ChannelControllerTest, ControlGroupsAndSolosTakeOnlyTheChannelLevelOperations)
{
    IControlGroupChannel* group = groups[0];
    controller->setChannelGain(ControlGroup, number(group), -10.0f);
    EXPECT_EQ(group->faderGain(), -10.0f);
    controller->setChannelMute(ControlGroup, number(group), true);
    EXPECT_TRUE(group->muted());

    // The write asks for 0.5 so that the 0 read back shows the request was dropped, not merely
    // that the balance rests at 0.
    controller->setChannelPanBalance(ControlGroup, number(group), 0.5f);
    EXPECT_EQ(controller->getChannelPanBalance(ControlGroup, number(group)), 0.0f);
    // Empty braces give the enumeration value 0, the answer for a channel without an input stage.
    EXPECT_EQ(controller->getInputPolarity(ControlGroup, number(group)), Kestrune::InterfaceInputPolarity{});
    EXPECT_EQ(controller->getValvoraBias(Solo, number(solos[0])), 0);
    EXPECT_EQ(controller->getEqualiserBandGain(Solo, number(solos[0]), 0), 0.0f);
    EXPECT_EQ(controller->getKeyedDynamicsRatio(ControlGroup, number(group)), 0.0f);
    EXPECT_EQ(controller->getChannelInputMeterId(Solo, number(solos[0]), Kestrune::InterfaceMeterType::Left), 0u);
}

TEST_F(ChannelControllerTest, ChannelLevelReadsAndWrites)
{
    IInputChannel* input = inputs[0];
    const quint16 n = number(input);
    // The 25 letters from A to Y are cut to the first 18, ending at R. The check reads the channel
    // itself, so the cut is shown in the stored name and not just in the controller's answer.
    controller->setChannelName(Input, n, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
    EXPECT_EQ(input->name(), QStringLiteral("ABCDEFGHIJKLMNOPQR"));

    controller->setChannelSolo(Input, n, true);
    EXPECT_TRUE(controller->getChannelSolo(Input, n));
    // A balance of 3 is limited to 1. Both the panner and the controller are asked, so a limit
    // applied merely to the answer would not pass.
    controller->setChannelPanBalance(Input, n, 3.0f);
    EXPECT_EQ(input->panner()->balance(), 1.0f);
    EXPECT_EQ(controller->getChannelPanBalance(Input, n), 1.0f);

    // The control group's gain and mute reach the member's totals, not its own values.
    IControlGroupChannel* group = groups[0];
    // Gains add up in decibels: the group's -6 and the channel's own -4 give a total of -10. Mutes
    // combine in the same spirit, so the channel counts as muted in total while its own mute stays
    // off.
    input->addToControlGroup(group);
    group->setFaderGain(-6.0f);
    input->setFaderGain(-4.0f);
    group->setMuted(true);
    EXPECT_EQ(controller->getChannelControlGroupGain(Input, n), -6.0f);
    EXPECT_EQ(controller->getChannelTotalGain(Input, n), -10.0f);
    EXPECT_TRUE(controller->getChannelControlGroupMute(Input, n));
    EXPECT_FALSE(controller->getChannelMute(Input, n));
    const Kestrune::InterfaceChannelInfo info = controller->getChannelInfo(Input, n);
    EXPECT_EQ(info.name, QStringLiteral("ABCDEFGHIJKLMNOPQR"));
    EXPECT_FALSE(info.muted);
    EXPECT_TRUE(info.totalMuted);
    EXPECT_TRUE(info.soloed);
    EXPECT_EQ(info.faderGain, -4.0f);
    EXPECT_EQ(info.controlGroupGain, -6.0f);
    // The group still contributes -6, which would make the sum -156, yet the total stays at -150.
    // The total does not drop below that value here.
    input->setFaderGain(-150.0f);
    EXPECT_EQ(controller->getChannelTotalGain(Input, n), -150.0f);

    // No input carries the number 999. The answer is then a record at its defaults: a null name,
    // all flags off and both gains at 0, so a caller cannot tell from the gains alone that the
    // channel was missing.
    const Kestrune::InterfaceChannelInfo missing = controller->getChannelInfo(Input, 999);
    EXPECT_TRUE(missing.name.isNull());
    EXPECT_FALSE(missing.stereo || missing.muted || missing.soloed || missing.totalMuted);
    EXPECT_EQ(missing.faderGain, 0.0f);
    EXPECT_EQ(missing.controlGroupGain, 0.0f);
}

// The observers record what the property announces, so these checks cover both the mode a channel
// ends up in and how often listeners hear of it.
TEST_F(ChannelControllerTest, StereoRequestsAnnounceOnlyAModeTheChannelTook)
{
    std::vector<std::pair<ChannelMode, int>> calls;
    auto observe = [&calls](IChannel* channel) {
        channel->stereoModeProperty.addObserver(std::make_unique<ModeObserver>(calls));
    };

    // An LCR master asked for stereo becomes plain stereo, announced once.
    master()->stereoModeProperty.setValue(ChannelMode::LCR, false, Kestrune::Common::ValueChangeReason::Direct);
    ASSERT_EQ(master()->stereoMode(), ChannelMode::LCR);
    // The observer is added after the change to LCR, so that preparatory step leaves no entry and
    // the single entry expected below comes from the stereo request.
    observe(master());
    controller->setChannelStereo(Master, number(master()), true);
    EXPECT_EQ(master()->stereoMode(), ChannelMode::Stereo);
    // Stops the test if the list is empty, because the next line reads its first entry.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(ChannelMode::Stereo, 0));
    EXPECT_TRUE(controller->getChannelStereo(Master, number(master())));

    // Already stereo: nothing happens.
    controller->setChannelStereo(Master, number(master()), true);
    EXPECT_EQ(calls.size(), 1u);

    // A matrix refuses stereo.
    calls.clear();
    // The master's observer stays attached and writes to the same vector, so the list has to be
    // cleared first. From here on an entry from either channel would fail the last check.
    observe(matrices[0]);
    controller->setChannelStereo(Matrix, number(matrices[0]), true);
    // A refusal has to be silent: the matrix keeps Mono, and its listeners are not told of a
    // stereo mode that was never taken.
    EXPECT_EQ(matrices[0]->stereoMode(), ChannelMode::Mono);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ChannelControllerTest, ControlGroupModeByNumber)
{
    IControlGroupChannel* group = groups[1];
    controller->setControlGroupChannelMode(number(group), Kestrune::InterfaceControlGroupMode::MuteGroup);
    // The controller's mode type and the core's are separate enumerations, so the core side is
    // compared by its number, which is 1 for a mute group.
    EXPECT_EQ(static_cast<int>(group->controlMode()), 1);
    EXPECT_EQ(controller->getControlGroupChannelMode(number(group)), Kestrune::InterfaceControlGroupMode::MuteGroup);
    // A number that no control group has is ignored on writing and read as mode 0. The read cannot
    // be confused with the mode set above, which is 1.
    controller->setControlGroupChannelMode(999, Kestrune::InterfaceControlGroupMode::MuteGroup);
    EXPECT_EQ(static_cast<int>(controller->getControlGroupChannelMode(999)), 0);
}

TEST_F(ChannelControllerTest, InputStageTubeAndInsertsTakeTheirLimits)
{
    IInputChannel* input = inputs[1];
    const quint16 n = number(input);
    // The request of 55 is over the limit and is stored as 40, which the core stage and the
    // controller both report.
    controller->setInputTrim(Input, n, 55.0f);
    EXPECT_EQ(input->input()->trim(), 40.0f);
    EXPECT_EQ(controller->getInputTrim(Input, n), 40.0f);
    controller->setDelay(Input, n, 1.0f);
    // The delay is cut from 1 to 0.682, a value that binary floating point cannot hold exactly, so
    // the comparison allows a few units of rounding.
    EXPECT_FLOAT_EQ(controller->getDelay(Input, n), 0.682f);
    // One-leg polarities need a stereo channel.
    controller->setChannelStereo(Input, n, true);
    // Counting down makes the final 0 a change from 1. Had the loop begun with 0, that value could
    // have been a default left in place rather than one the request wrote.
    for (int polarity : {3, 2, 1, 0}) {
        controller->setInputPolarity(Input, n, static_cast<Kestrune::InterfaceInputPolarity>(polarity));
        EXPECT_EQ(static_cast<int>(input->input()->polarity()), polarity);
        EXPECT_EQ(static_cast<int>(controller->getInputPolarity(Input, n)), polarity);
    }

    // Type 1 and 2 are the pre- and post-processing inserts; 0 and 3 select none.
    controller->setInsertEnabled(Bus, number(bus(0)), Kestrune::InterfaceInsertType::PreProcessing, true);
    // Insert B is checked while just the first request has run. After the second request both
    // inserts are on, and a mix-up between the two could no longer be seen.
    EXPECT_TRUE(bus(0)->insertA()->enabled());
    EXPECT_FALSE(bus(0)->insertB()->enabled());
    controller->setInsertEnabled(Bus, number(bus(0)), Kestrune::InterfaceInsertType::PostProcessing, true);
    EXPECT_TRUE(bus(0)->insertB()->enabled());
    for (int other : {0, 3}) {
        const auto type = static_cast<Kestrune::InterfaceInsertType>(other);
        // The write goes to an input whose two inserts are off, and the read goes to a bus whose
        // two inserts are on. A type that wrongly selected an insert would show up on one side or
        // the other.
        controller->setInsertEnabled(Input, n, type, true);
        EXPECT_FALSE(controller->getInsertEnabled(Bus, number(bus(0)), type));
    }
    EXPECT_FALSE(input->insertA()->enabled() || input->insertB()->enabled());
}

TEST_F(ChannelControllerTest, SocketOperationsReachOnlyAnInputChannelsRoutedSockets)
{
    const quint16 busNumber = number(bus(0));
    // A bus has no input sockets to reach, so the gain of 20 is dropped and the read gives 0
    // instead of the requested value.
    controller->setInputSocketGain(Bus, busNumber, 20.0f);
    EXPECT_EQ(controller->getInputSocketGain(Bus, busNumber), 0.0f);
    EXPECT_FALSE(controller->hasSocketRouted(Bus, busNumber));

    // Nothing is routed to the console's fresh input channels.
    const quint16 n = number(inputs[0]);
    EXPECT_FALSE(controller->hasSocketRouted(Input, n));
    // Without a routed socket there is nowhere to store the request. It is not kept for a socket
    // that may be routed later, so the read straight after it still gives false.
    controller->setSocketPhantomPowerEnabled(Input, n, true);
    EXPECT_FALSE(controller->getSocketPhantomPowerEnabled(Input, n));
    EXPECT_FALSE(controller->getSocketPadEnabled(Input, n));

    // A mic socket routed to the channel's left side takes the values.
    auto mic = std::make_shared<SenderSocket>(&state, preamps, Common::OscAddress("/io/local/input/1"), 1,
                                              Kestrune::SocketType::MicLineInput, 1, nullptr,
                                              Kestrune::Core::SocketMode::Mono, Kestrune::Core::DataLoadScope::Recalled);
    // The channel hands out its left socket as a weak pointer, which is locked for this one call.
    // The test keeps its own shared pointer to the mic socket so that it can compare the values on
    // the socket itself.
    inputs[0]->inputSockets()->leftSocket().lock()->setAudioSource(mic);
    ASSERT_TRUE(controller->hasSocketRouted(Input, n));
    controller->setInputSocketGain(Input, n, 30.0f);
    controller->setSocketPhantomPowerEnabled(Input, n, true);
    controller->setSocketPadEnabled(Input, n, true);
    EXPECT_EQ(mic->gain(), 30.0f);
    EXPECT_TRUE(mic->phantomPower());
    EXPECT_EQ(controller->getInputSocketGain(Input, n), 30.0f);
    EXPECT_TRUE(controller->getSocketPhantomPowerEnabled(Input, n));
    // This socket has no pad: the read follows the socket.
    EXPECT_EQ(controller->getSocketPadEnabled(Input, n), mic->padEnabled());
}

TEST_F(ChannelControllerTest, EqualiserBandsFiltersAndFlatten)
{
    IInputChannel* input = inputs[2];
    const quint16 n = number(input);
    IEqualiser* equaliser = input->equaliser();
    IEqualiserBand* band = equaliser->band(1);
    // Bands are counted from 0, so with four bands the valid indexes are 0 to 3 and the index 4
    // used below is the first one past the end.
    ASSERT_EQ(equaliser->bandCount(), 4u);

    // The band holds whole hertz and the fraction is cut off, not rounded: 999.9 becomes 999. The
    // controller then returns that stored value as 999.0. A request below the range, such as 5, is
    // raised to 20.
    controller->setEqualiserBandFrequency(Input, n, 1, 999.9f);
    EXPECT_EQ(band->frequency(), 999);
    EXPECT_EQ(controller->getEqualiserBandFrequency(Input, n, 1), 999.0f);
    controller->setEqualiserBandFrequency(Input, n, 1, 5.0f);
    EXPECT_EQ(band->frequency(), 20);

    // Index 4 has no band, so the read gives 0. The loop then shows that the gain of 6 did not
    // land on a neighbouring band, such as the last one.
    controller->setEqualiserBandGain(Input, n, 4, 6.0f);
    EXPECT_EQ(controller->getEqualiserBandGain(Input, n, 4), 0.0f);
    for (quint16 i = 0; i < 4; ++i)
        EXPECT_EQ(equaliser->band(i)->gain(), 0.0f);

    // Mode 7 is outside the enumeration and ends up as mode 1 in the band. The requests that
    // follow are also out of range and settle at the nearest limit: ratio 20 at 10, threshold -90
    // at -60, attack 1 at 0.1 and release 0 at 0.01.
    controller->setEqualiserBandDynamicsMode(Input, n, 1, static_cast<Kestrune::InterfaceEqualiserBandDynamicsMode>(7));
    EXPECT_EQ(static_cast<int>(band->dynamicsMode()), 1);
    EXPECT_EQ(static_cast<int>(controller->getEqualiserBandDynamicsMode(Input, n, 1)), 1);
    controller->setEqualiserBandDynamicsRatio(Input, n, 1, 20.0f);
    EXPECT_EQ(band->dynamicsRatio(), 10.0f);
    controller->setEqualiserBandDynamicsThreshold(Input, n, 1, -90.0f);
    EXPECT_EQ(controller->getEqualiserBandDynamicsThreshold(Input, n, 1), -60.0f);
    controller->setEqualiserBandDynamicsAttack(Input, n, 1, 1.0f);
    EXPECT_FLOAT_EQ(band->dynamicsAttack(), 0.1f);
    controller->setEqualiserBandDynamicsRelease(Input, n, 1, 0.0f);
    EXPECT_FLOAT_EQ(band->dynamicsRelease(), 0.01f);

    // Flatten leaves the filters and the enable alone.
    controller->setEqualiserBandGain(Input, n, 0, 6.0f);
    controller->setEqualiserBandGain(Input, n, 3, -6.0f);
    controller->setHighPassFilterFrequency(Input, n, 120.0f);
    controller->setHighPassFilterEnabled(Input, n, true);
    controller->setEqualiserEnabled(Input, n, true);
    // The frequency is read back after the request and before the flatten, so the later comparison
    // does not depend on how the filter stores 120.
    const float highPass = equaliser->passband()->highPassFilterFrequency();
    controller->flatten(Input, n);
    for (quint16 i = 0; i < 4; ++i)
        EXPECT_EQ(equaliser->band(i)->gain(), 0.0f);
    EXPECT_EQ(controller->getHighPassFilterFrequency(Input, n), highPass);
    EXPECT_TRUE(controller->getHighPassFilterEnabled(Input, n));
    EXPECT_TRUE(controller->getEqualiserEnabled(Input, n));
}

TEST_F(ChannelControllerTest, SendsAreFoundByTheirBusNumber)
{
    IInputChannel* input = inputs[0];
    const quint16 n = number(input);
    IChannelBusSends* sends = input->busSends();
    ASSERT_NE(sends, nullptr);
    ASSERT_GE(sends->count(), 3u);
    // Position 2 is used to pick a send, and its bus number is then asked from the send. Requests
    // carry that number, which need not equal the position.
    IChannelBusSend* send = sends->at(2);
    const quint16 busNumber = send->busNumber();
    std::vector<bool> enabledBefore;
    // Remembers which sends were on, so the last loop can show that a request for an unknown bus
    // changed none of them.
    for (IChannelBusSend* each : sends->sends())
        enabledBefore.push_back(each->enabled());

    controller->setChannelBusSendGain(Input, n, busNumber, -12.0f);
    EXPECT_EQ(send->gain(), -12.0f);
    controller->setChannelBusSendEnabled(Input, n, busNumber, true);
    EXPECT_TRUE(controller->getChannelBusSendEnabled(Input, n, busNumber));
    controller->setChannelBusSendPanBalance(Input, n, busNumber, -4.0f);
    EXPECT_EQ(send->panner()->balance(), -1.0f);
    EXPECT_EQ(controller->getChannelBusSendPanBalance(Input, n, busNumber), -1.0f);

    EXPECT_EQ(controller->getChannelBusSendGain(Input, n, 999), 0.0f);
    controller->setChannelBusSendEnabled(Input, n, 999, true);
    for (std::size_t i = 0; i < sends->sends().size(); ++i) {
        IChannelBusSend* each = sends->sends()[i];
        // The send that was switched on above must still be on, and the others must match their
        // remembered state. The conversion to bool is needed because a vector of bool returns a
        // proxy object, which would not share a type with true.
        EXPECT_EQ(each->enabled(), each == send ? true : bool(enabledBefore[i]));
    }
}

TEST_F(ChannelControllerTest, DynamicsProcessorsByProcessorNumber)
{
    IInputChannel* input = inputs[0];
    const quint16 n = number(input);
    IMultiBandDynamics* multiBand = input->multiBandDynamics();
    IDynamicsProcessor* third = multiBand->thirdProcessor();
    // Processor numbers do not follow the order of the accessors: the third processor carries
    // number 1. A lookup by position would read another processor's threshold in the check below.
    ASSERT_EQ(third->processorNumber(), 1u);
    third->setThreshold(-20.0f);
    EXPECT_EQ(controller->getMultibandDynamicsThreshold(Input, n, 1), -20.0f);

    const float gains[] = {multiBand->firstProcessor()->gain(), multiBand->secondProcessor()->gain(), third->gain()};
    // None of the three processors has the number 3, so the gain must not move on any of them, and
    // reading by that number gives 0.
    controller->setMultibandDynamicsGain(Input, n, 3, 6.0f);
    EXPECT_EQ(multiBand->firstProcessor()->gain(), gains[0]);
    EXPECT_EQ(multiBand->secondProcessor()->gain(), gains[1]);
    EXPECT_EQ(third->gain(), gains[2]);
    EXPECT_EQ(controller->getMultibandDynamicsGain(Input, n, 3), 0.0f);

    IDynamicsProcessor* keyed = input->keyedDynamics()->processor();
    const auto keyedMeter = keyed->meter().lock();
    ASSERT_TRUE(keyedMeter);
    // For meters, a number that matches no multiband processor leads to the keyed dynamics' meter,
    // so 3 and 9 give the same id. Number 1 still finds the third processor. This differs from the
    // gain above, where an unmatched number reads 0.
    EXPECT_EQ(controller->getChannelDynamicsMeterId(Input, n, 3), keyedMeter->id());
    EXPECT_EQ(controller->getChannelDynamicsMeterId(Input, n, 9), keyedMeter->id());
    EXPECT_EQ(controller->getChannelDynamicsMeterId(Input, n, 1), third->meter().lock()->id());

    controller->setKeyedDynamicsKnee(Input, n, 2);
    EXPECT_EQ(keyed->knee(), 2);
    EXPECT_EQ(controller->getKeyedDynamicsKnee(Input, n), 2);
}

TEST_F(ChannelControllerTest, ARefusedMultibandModeKeepsTheOldMode)
{
    // Take every multiband resource on the channels after the first.
    std::vector<IAudioChannel*> channels(inputs.begin() + 1, inputs.end());
    for (IAudioChannel* channel : channels) {
        // The multiband resource is a shared pool with a limit. The loop switches channels over
        // until the pool is empty, leaving the first input without one to take.
        if (limits->freeLimitCount(Kestrune::Core::ConsoleLimitType::MultiBandDynamics) == 0)
            break;
        channel->multiBandDynamics()->setMode(MultiBandDynamicsMode::MultiBandCompressor);
    }
    // If the pool still had room or there were too few channels to drain it, the request below
    // would be granted and the test would prove nothing.
    ASSERT_EQ(limits->freeLimitCount(Kestrune::Core::ConsoleLimitType::MultiBandDynamics), 0u);

    const quint16 n = number(inputs[0]);
    const auto before = controller->getMultibandDynamicsMode(Input, n);
    controller->setMultibandDynamicsMode(Input, n, Kestrune::InterfaceMultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(controller->getMultibandDynamicsMode(Input, n), before);
    // Comparing with the earlier mode is not enough by itself: had the channel already been in
    // this mode, an accepted request would look the same as a refused one.
    EXPECT_NE(inputs[0]->multiBandDynamics()->mode(), MultiBandDynamicsMode::MultiBandCompressor);
}

TEST_F(ChannelControllerTest, MeterIdsOfTheInputAndOutputPairs)
{
    IInputChannel* input = inputs[0];
    const quint16 n = number(input);
    const auto in = input->input()->meter();
    ASSERT_TRUE(in);
    EXPECT_EQ(controller->getChannelInputMeterId(Input, n, Kestrune::InterfaceMeterType::Right), in->rightMeter()->id());
    // A meter type other than Right gives the left meter, both for 0 and for the undefined value
    // 7.
    for (int type : {0, 7})
        EXPECT_EQ(controller->getChannelInputMeterId(Input, n, static_cast<Kestrune::InterfaceMeterType>(type)),
                  in->leftMeter()->id());
    const auto out = input->output()->meter().lock();
    ASSERT_TRUE(out);
    EXPECT_EQ(controller->getChannelOutputMeterId(Input, n, Kestrune::InterfaceMeterType::Right),
              out->rightMeter()->id());
    EXPECT_EQ(controller->getChannelOutputMeterId(Input, n, Kestrune::InterfaceMeterType::Left),
              out->leftMeter()->id());
    // The earlier checks can tell left from right just because the two ids differ.
    EXPECT_NE(in->leftMeter()->id(), in->rightMeter()->id());
}

TEST_F(ChannelControllerTest, RequestsFromThePluginThreadRunLaterInTheSessionsThreadInOrder)
{
    IInputChannel* input = inputs[0];
    const quint16 n = number(input);
    const float before = input->input()->trim();
    PluginThread plugins;
    // Starts at a value the test does not expect, so a lambda that failed to store its reading
    // would be noticed.
    float readBack = 99.0f;
    QString nameBack;
    // The checks after this block rely on run() returning once the lambda has finished. The
    // requests inside are queued for the session's thread, so the two reads at the end of the
    // lambda still see the old trim and name.
    plugins.run([&] {
        controller->setInputTrim(Input, n, 10.0f);
        // Two requests for the same value reveal the order: the trim must end at -5, and it would
        // end at 10 if they ran the other way round.
        controller->setInputTrim(Input, n, -5.0f);
        controller->setChannelName(Input, n, QStringLiteral("Vox"));
        controller->setMultibandDynamicsMode(Input, n,
                                             Kestrune::InterfaceMultiBandDynamicsMode::MultiBandCompressor);
        controller->setControlGroupChannelMode(number(groups[0]), Kestrune::InterfaceControlGroupMode::MuteGroup);
        readBack = controller->getInputTrim(Input, n);
        nameBack = controller->getChannelName(Input, n);
    });
    EXPECT_EQ(readBack, before);
    EXPECT_NE(nameBack, QStringLiteral("Vox"));

    // The control group mode was requested last, and requests run in the order they were sent.
    // Once it has changed, the earlier ones have run too and can be checked without further
    // waiting.
    ASSERT_TRUE(waitUntil([&] { return static_cast<int>(groups[0]->controlMode()) == 1; }));
    EXPECT_EQ(input->input()->trim(), -5.0f);
    EXPECT_EQ(input->name(), QStringLiteral("Vox"));
    EXPECT_EQ(input->multiBandDynamics()->mode(), MultiBandDynamicsMode::MultiBandCompressor);
}

// The plug-ins may unload between a request and its turn in the session's thread: the request
// runs as meant and reaches nothing of the controller that sent it.
TEST_F(ChannelControllerTest, ARequestQueuedBeforeTheControllerEndsStillRunsWithoutIt)
{
    IInputChannel* input = inputs[1];
    const quint16 n = number(input);
    EndedObjectStorage<ChannelController> storage;
    // Uses a controller of its own instead of the fixture's, so that it can be ended in the middle
    // of the test while the session and the channels live on.
    ChannelController* gone = storage.make(&session);
    PluginThread plugins;
    plugins.run([&] {
        gone->setInputTrim(Input, n, 7.0f);
        gone->setChannelName(Input, n, QStringLiteral("Kick"));
        gone->setControlGroupChannelMode(number(groups[1]), Kestrune::InterfaceControlGroupMode::MuteGroup);
    });
    // The controller ends while its requests are still waiting, because the test's thread has not
    // yet processed them. They must carry their channel number and value themselves, as nothing of
    // the sender is left to ask.
    storage.end();

    ASSERT_TRUE(waitUntil([&] { return static_cast<int>(groups[1]->controlMode()) == 1; }));
    EXPECT_EQ(input->input()->trim(), 7.0f);
    EXPECT_EQ(input->name(), QStringLiteral("Kick"));
}

TEST_F(ChannelControllerTest, EveryRequestReachesItsCoreBlock)
{
    IInputChannel* input = inputs[4];
    const quint16 n = number(input);
    IInput* stage = input->input();
    IValvora* valvora = input->valvora();
    IEqualiser* equaliser = input->equaliser();
    IEqualiserBand* band = equaliser->band(2);
    IMultiBandDynamics* multiBand = input->multiBandDynamics();
    IKeyedDynamics* keyed = input->keyedDynamics();
    IDynamicsProcessor* keyedProcessor = keyed->processor();
    IDynamicsProcessor* second = multiBand->secondProcessor();
    // The number is asked from the processor, since it cannot be derived from its place among the
    // three.
    const quint16 secondNumber = second->processorNumber();
    IChannelBusSend* send = input->busSends()->at(0);
    const quint16 busNumber = send->busNumber();
    ChannelController* c = controller.get();

    // One request paired with a check on the core object it should reach. The check bypasses the
    // controller's getters, so a setter and a getter that share the same wrong target cannot hide
    // each other.
    struct Row
    {
        const char* request;
        std::function<void()> set;
        std::function<bool()> reached;
    };
    // The rows run from top to bottom on one channel and their effects add up, so the order
    // matters. The band gain of 24 is limited to 18, and the later flatten row has to bring that
    // same band back to 0. The lambdas capture by reference and so depend on the locals above.
    const Row rows[] = {
        {"gain", [&] { c->setChannelGain(Input, n, -3.0f); }, [&] { return input->faderGain() == -3.0f; }},
        {"mute", [&] { c->setChannelMute(Input, n, true); }, [&] { return input->muted(); }},
        {"solo", [&] { c->setChannelSolo(Input, n, true); }, [&] { return input->soloed(); }},
        {"pan", [&] { c->setChannelPanBalance(Input, n, -0.5f); }, [&] { return input->panner()->balance() == -0.5f; }},
        {"stereo", [&] { c->setChannelStereo(Input, n, true); },
         [&] { return input->stereoMode() == ChannelMode::Stereo; }},
        {"name", [&] { c->setChannelName(Input, n, QStringLiteral("Gtr")); },
         [&] { return input->name() == QStringLiteral("Gtr"); }},
        {"trim", [&] { c->setInputTrim(Input, n, 12.0f); }, [&] { return stage->trim() == 12.0f; }},
        {"polarity", [&] { c->setInputPolarity(Input, n, Kestrune::InterfaceInputPolarity::LeftAndRightReversed); },
         [&] { return static_cast<int>(stage->polarity()) == 1; }},
        {"balance", [&] { c->setInputBalance(Input, n, 0.25f); }, [&] { return stage->balance() == 0.25f; }},
        {"gain tracking", [&] { c->setGainTrackingEnabled(Input, n, true); },
         [&] { return stage->gainTrackingEnabled(); }},
        {"width", [&] { c->setInputWidth(Input, n, -0.5f); }, [&] { return stage->width() == -0.5f; }},
        {"bias", [&] { c->setValvoraBias(Input, n, 4); }, [&] { return valvora->bias() == 4; }},
        {"drive", [&] { c->setValvoraDrive(Input, n, 10.0f); }, [&] { return valvora->drive() == 10.0f; }},
        {"valvora", [&] { c->setValvoraEnabled(Input, n, true); }, [&] { return valvora->enabled(); }},
        {"delay", [&] { c->setDelay(Input, n, 0.25f); }, [&] { return stage->delay() == 0.25f; }},
        {"delay enabled", [&] { c->setDelayEnabled(Input, n, true); }, [&] { return stage->delayEnabled(); }},
        {"insert", [&] { c->setInsertEnabled(Input, n, Kestrune::InterfaceInsertType::PostProcessing, true); },
         [&] { return input->insertB()->enabled(); }},
        {"high-pass", [&] { c->setHighPassFilterFrequency(Input, n, 200.0f); },
         [&] { return equaliser->passband()->highPassFilterFrequency() == 200.0f; }},
        {"high-pass on", [&] { c->setHighPassFilterEnabled(Input, n, true); },
         [&] { return equaliser->passband()->highPassFilterEnabled(); }},
        {"low-pass", [&] { c->setLowPassFilterFrequency(Input, n, 8000.0f); },
         [&] { return equaliser->passband()->lowPassFilterFrequency() == 8000.0f; }},
        {"low-pass on", [&] { c->setLowPassFilterEnabled(Input, n, true); },
         [&] { return equaliser->passband()->lowPassFilterEnabled(); }},
        {"equaliser", [&] { c->setEqualiserEnabled(Input, n, true); }, [&] { return equaliser->enabled(); }},
        {"q", [&] { c->setEqualiserBandQValue(Input, n, 2, 3.0f); }, [&] { return band->getQValue() == 3.0f; }},
        {"band gain", [&] { c->setEqualiserBandGain(Input, n, 2, 24.0f); }, [&] { return band->gain() == 18.0f; }},
        {"band frequency", [&] { c->setEqualiserBandFrequency(Input, n, 2, 19999.9f); },
         [&] { return band->frequency() == 19999; }},
        // The lowest band is the one that may be a low shelf.
        {"band type", [&] { c->setEqualiserBandType(Input, n, 0, Kestrune::InterfaceEqualiserBandType::LowShelf); },
         [&] { return static_cast<int>(equaliser->band(0)->bandType()) == 1; }},
        {"band dynamics", [&] { c->setEqualiserBandDynamicsEnabled(Input, n, 2, true); },
         [&] { return band->dynamicsEnabled(); }},
        {"band dynamics mode",
         [&] { c->setEqualiserBandDynamicsMode(Input, n, 2, Kestrune::InterfaceEqualiserBandDynamicsMode::Under); },
         [&] { return static_cast<int>(band->dynamicsMode()) == 1; }},
        {"band threshold", [&] { c->setEqualiserBandDynamicsThreshold(Input, n, 2, -30.0f); },
         [&] { return band->dynamicsThreshold() == -30.0f; }},
        {"band ratio", [&] { c->setEqualiserBandDynamicsRatio(Input, n, 2, 4.0f); },
         [&] { return band->dynamicsRatio() == 4.0f; }},
        {"band attack", [&] { c->setEqualiserBandDynamicsAttack(Input, n, 2, 0.01f); },
         [&] { return band->dynamicsAttack() == 0.01f; }},
        {"band release", [&] { c->setEqualiserBandDynamicsRelease(Input, n, 2, 2.0f); },
         [&] { return band->dynamicsRelease() == 2.0f; }},
        {"flatten", [&] { c->flatten(Input, n); }, [&] { return band->gain() == 0.0f; }},
        {"send gain", [&] { c->setChannelBusSendGain(Input, n, busNumber, -20.0f); },
         [&] { return send->gain() == -20.0f; }},
        {"send balance", [&] { c->setChannelBusSendPanBalance(Input, n, busNumber, 0.5f); },
         [&] { return send->panner()->balance() == 0.5f; }},
        {"multiband mode",
         [&] { c->setMultibandDynamicsMode(Input, n, Kestrune::InterfaceMultiBandDynamicsMode::MultiBandCompressor); },
         [&] { return multiBand->mode() == MultiBandDynamicsMode::MultiBandCompressor; }},
        {"multiband", [&] { c->setMultibandDynamicsEnabled(Input, n, true); }, [&] { return multiBand->enabled(); }},
        {"multiband high-pass", [&] { c->setMultibandDynamicsHighPassFrequency(Input, n, 300.0f); },
         [&] { return multiBand->passband()->highPassFilterFrequency() == 300.0f; }},
        {"multiband low-pass", [&] { c->setMultibandDynamicsLowPassFrequency(Input, n, 5000.0f); },
         [&] { return multiBand->passband()->lowPassFilterFrequency() == 5000.0f; }},
        {"keyed mode", [&] { c->setKeyedDynamicsMode(Input, n, Kestrune::InterfaceKeyedDynamicsMode::Ducker); },
         [&] { return static_cast<int>(keyed->mode()) == 2; }},
        {"keyed", [&] { c->setKeyedDynamicsEnabled(Input, n, true); }, [&] { return keyed->enabled(); }},
        {"keyed high-pass", [&] { c->setKeyedDynamicsHighPassFrequency(Input, n, 150.0f); },
         [&] { return keyed->passband()->highPassFilterFrequency() == 150.0f; }},
        {"keyed low-pass", [&] { c->setKeyedDynamicsLowPassFrequency(Input, n, 6000.0f); },
         [&] { return keyed->passband()->lowPassFilterFrequency() == 6000.0f; }},
        {"keyed listen", [&] { c->setKeyedDynamicsListen(Input, n, true); }, [&] { return keyedProcessor->listen(); }},
        {"multiband listen", [&] { c->setMultibandDynamicsListen(Input, n, secondNumber, true); },
         [&] { return second->listen(); }},
        {"keyed threshold", [&] { c->setKeyedDynamicsThreshold(Input, n, -25.0f); },
         [&] { return keyedProcessor->threshold() == -25.0f; }},
        {"multiband threshold", [&] { c->setMultibandDynamicsThreshold(Input, n, secondNumber, -25.0f); },
         [&] { return second->threshold() == -25.0f; }},
        {"keyed ratio", [&] { c->setKeyedDynamicsRatio(Input, n, 3.0f); },
         [&] { return keyedProcessor->ratio() == 3.0f; }},
        {"multiband ratio", [&] { c->setMultibandDynamicsRatio(Input, n, secondNumber, 3.0f); },
         [&] { return second->ratio() == 3.0f; }},
        {"keyed knee", [&] { c->setKeyedDynamicsKnee(Input, n, 1); }, [&] { return keyedProcessor->knee() == 1; }},
        {"multiband knee", [&] { c->setMultibandDynamicsKnee(Input, n, secondNumber, 2); },
         [&] { return second->knee() == 2; }},
    };
    // Each check follows its own request at once, before a later row can change the same value.
    // The row's name is printed on failure, since the line number is the same for all rows.
    for (const Row& row : rows) {
        row.set();
        EXPECT_TRUE(row.reached()) << row.request;
    }

    // Values whose defaults and limits differ per block: a request moves them.
    struct Move
    {
        const char* request;
        std::function<float()> read;
        std::function<void(float)> set;
    };
    const Move moves[] = {
        {"keyed attack", [&] { return keyedProcessor->attack(); }, [&](float v) { c->setKeyedDynamicsAttack(Input, n, v); }},
        {"multiband attack", [&] { return second->attack(); },
         [&](float v) { c->setMultibandDynamicsAttack(Input, n, secondNumber, v); }},
        {"keyed release", [&] { return keyedProcessor->release(); },
         [&](float v) { c->setKeyedDynamicsRelease(Input, n, v); }},
        {"multiband release", [&] { return second->release(); },
         [&](float v) { c->setMultibandDynamicsRelease(Input, n, secondNumber, v); }},
        {"keyed gain", [&] { return keyedProcessor->gain(); }, [&](float v) { c->setKeyedDynamicsGain(Input, n, v); }},
        {"multiband gain", [&] { return second->gain(); },
         [&](float v) { c->setMultibandDynamicsGain(Input, n, secondNumber, v); }},
        {"keyed hold", [&] { return keyedProcessor->hold(); }, [&](float v) { c->setKeyedDynamicsHold(Input, n, v); }},
        {"keyed range", [&] { return keyedProcessor->range(); }, [&](float v) { c->setKeyedDynamicsRange(Input, n, v); }},
    };
    for (const Move& move : moves) {
        const float before = move.read();
        // Picks a target that differs from the current value and is likely to be accepted: a
        // positive value is halved, 0 becomes 1, and a negative value goes down by 1. For example,
        // 10 becomes 5 and -20 becomes -21.
        move.set(before > 0.0f ? before * 0.5f : (before == 0.0f ? 1.0f : before - 1.0f));
        EXPECT_NE(move.read(), before) << move.request;
    }
}

TEST_F(ChannelControllerTest, AnswersToTheJoinedFaceAsOneObject)
{
    QObject* object = controller.get();
    // The meta-object lookup returns an untyped pointer, and casting that adjusts no address. It
    // must therefore already point at the interface part of the object, which the next line checks
    // against a cast the compiler can adjust.
    auto* joined = static_cast<Kestrune::Core::ICoreChannelController*>(object->qt_metacast("ICoreChannelController"));
    ASSERT_EQ(joined, static_cast<Kestrune::Core::ICoreChannelController*>(controller.get()));
    // These casts go from one inherited interface across to QObject. They succeed when the
    // interfaces and the QObject belong to a single object, so a caller holding just one of the
    // interfaces can still get back to it.
    EXPECT_EQ(dynamic_cast<QObject*>(static_cast<Kestrune::IChannelDynamicsController*>(joined)), object);
    EXPECT_EQ(dynamic_cast<QObject*>(static_cast<Kestrune::IChannelInputController*>(joined)), object);
    EXPECT_EQ(dynamic_cast<QObject*>(static_cast<Kestrune::IChannelBusSendController*>(joined)), object);
    // The request types are known by their qualified names.
    EXPECT_NE(QMetaType::type("Kestrune::InterfaceControlGroupMode"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("Kestrune::InterfaceMeterType"), QMetaType::UnknownType);
}

} // namespace

namespace {

// Names read from the plug-in thread while the GUI thread renames the channel are always
// whole names.
TEST_F(ChannelControllerTest, NamesReadFromThePluginThreadAreWholeWhileTheyChange)
{
    IInputChannel* input = inputs[0];
    const quint16 n = number(input);
    // The names have 7 and 17 characters, so both fit within the 18 that a channel name keeps and
    // neither is cut. Their different lengths make a mixture of the two easy to recognise.
    const QString names[] = {QStringLiteral("Kick In"), QStringLiteral("Snare Top Long Nm")};
    // The channel's first name is one of the two before the reader starts.
    input->setName(names[1]);
    // Both variables are shared between the two threads, so they are atomic: the reader must
    // notice the stop, and the count is read from the test's thread afterwards.
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    PluginThread plugins;
    // The context object belongs to the plug-in thread, so the call is queued there and returns at
    // once. That lets the reader loop run at the same time as the renaming below.
    QMetaObject::invokeMethod(plugins.context(), [&] {
        while (!stop) {
            const QString name = controller->getChannelName(Input, n);
            const Kestrune::InterfaceChannelInfo info = controller->getChannelInfo(Input, n);
            for (const QString& read : {name, info.name}) {
                // An empty answer is allowed. What counts as wrong is text that is neither of the
                // two names, such as the start of one with the end of the other.
                if (!read.isEmpty() && read != names[0] && read != names[1])
                    ++wrong;
            }
        }
    });
    // Begins with the first name, while the channel holds the second, so each pass is a real
    // change and the reader has 20000 chances to meet one halfway.
    for (int i = 0; i < 20000; ++i)
        input->setName(names[i % 2]);
    stop = true;
    // The empty call is queued behind the reader, so it can finish just when the reader's loop has
    // ended. This has to happen before the count is checked and before the locals that the reader
    // captured by reference go out of scope.
    plugins.run([] {});
    EXPECT_EQ(wrong, 0);
}

} // namespace
