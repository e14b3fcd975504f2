/*
 * Checks the output stage of a channel: trim range by channel kind, the output position rule,
 * defaults, and the sockets and meters made for two or three legs. Outputs come from the factory,
 * which asks the fixture's recording source factory for their sockets, so a test can follow a
 * meter or an address from the request to the finished socket. Trim and position changes are read
 * through spies and change logs attached after the preparing writes. In contrast to inputs and
 * inserts, defaults here carry their own reason and ignore the force flag.
 */
#include "core/processing/Output.h"

#include "core/console/ILcrMeter.h"
#include "core/console/OutputOscAddressBuilder.h"
#include "core/processing/OutputFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"
#include "core/io/ISenderSocket.h"
#include "tests/support/RecordingAudioSource.h"

#include <QSignalSpy>

#include <cmath>
#include <limits>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::InternalSocketType;
using KestruneCore::ChannelBusSendPosition;
using KestruneCore::ChannelType;
using KestruneCore::IOutput;
using KestruneCore::OutputFactory;
using KestruneCore::OutputOscAddressBuilder;

namespace {

// Outputs send audio but have no return, so a source factory and a meter factory are enough here.
class OutputTest : public ProcessingFixture
{
protected:
    OutputFactory factory{sourceFactory, meterFactory};

    // The engine channel id forms the OSC address, while the channel number is kept apart from it:
    // a solo can have id 100 and number 1.
    IOutput* create(ChannelType type, quint16 engineChannelId = 3, quint16 channelNumber = 3)
    {
        OutputOscAddressBuilder builder(engineChannelId,
                                        OscAddress(QStringLiteral("/channel/%1").arg(engineChannelId)), nullptr);
        return factory.createOutput(&state, &builder, channelNumber, type, nullptr, &owner);
    }
};

TEST_F(OutputTest, TrimIsClampedToTheRangeOfTheChannelKind)
{
    // A comparison with NaN is false, so a plain clamp could let it through. The table expects it
    // to land on the lower limit.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The upper limit is 20 for the kinds tried here. The lower limit is -20, except for Solo,
    // which goes down to -150, so -30 stays -30 there but becomes -20 elsewhere.
    const struct
    {
        ChannelType type;
        float written;
        float stored;
    } cases[] = {
        {ChannelType::Input, 25.0f, 20.0f},   {ChannelType::Input, -30.0f, -20.0f},
        {ChannelType::Bus, -30.0f, -20.0f},   {ChannelType::Master, -30.0f, -20.0f},
        {ChannelType::Matrix, -30.0f, -20.0f}, {ChannelType::Solo, -30.0f, -30.0f},
        {ChannelType::Solo, -200.0f, -150.0f}, {ChannelType::Solo, 25.0f, 20.0f},
        {ChannelType::Input, nan, -20.0f},     {ChannelType::Solo, nan, -150.0f},
        {ChannelType::Bus, 12.5f, 12.5f},
    };
    for (const auto& c : cases) {
        IOutput* output = create(c.type);
        QSignalSpy trimChanged(output, &IOutput::trimChanged);
        output->setTrim(c.written);
        EXPECT_EQ(output->trim(), c.stored) << int(c.type) << " " << c.written;
        // Every stored value in the table differs from the initial 0, so exactly one signal is due
        // for each row.
        ASSERT_EQ(trimChanged.count(), 1);
        EXPECT_EQ(trimChanged.at(0).at(0).toFloat(), c.stored);
    }
}

TEST_F(OutputTest, TrimSignalsOnlyChangesUnlessTheConsoleForces)
{
    IOutput* output = create(ChannelType::Input);
    QSignalSpy trimChanged(output, &IOutput::trimChanged);
    ChangeLog<float> log(output->trimProperty);

    output->setTrim(25.0f);
    // The comparison is made after clamping: 25 and 30 both become 20, so the second write changes
    // nothing and is silent.
    output->setTrim(30.0f);
    EXPECT_EQ(trimChanged.count(), 1);

    state.force = true;
    // This equals the stored value, so the second signal is due to the force flag alone.
    output->setTrim(20.0f);
    ASSERT_EQ(trimChanged.count(), 2);
    EXPECT_EQ(log.last().reason, ValueChangeReason::Direct);
}

TEST_F(OutputTest, OnlyAnInputChannelOutputLeavesPostFade)
{
    IOutput* bus = create(ChannelType::Bus);
    QSignalSpy busPosition(bus, &IOutput::outputPositionChanged);
    // The position is written through the property itself, so the rule must sit in the property
    // and not in a setter. The bus drops the value without a signal, unlike a mono input, which
    // announces its kept polarity again.
    bus->outputPositionProperty.setValue(ChannelBusSendPosition::PreFade, false, ValueChangeReason::Direct);
    EXPECT_EQ(bus->outputPositionProperty.value(), ChannelBusSendPosition::PostFade);
    EXPECT_EQ(busPosition.count(), 0);

    IOutput* input = create(ChannelType::Input);
    QSignalSpy inputPosition(input, &IOutput::outputPositionChanged);
    input->outputPositionProperty.setValue(ChannelBusSendPosition::PreFade, false, ValueChangeReason::Direct);
    EXPECT_EQ(input->outputPositionProperty.value(), ChannelBusSendPosition::PreFade);
    ASSERT_EQ(inputPosition.count(), 1);
    EXPECT_EQ(inputPosition.at(0).at(0).value<ChannelBusSendPosition>(), ChannelBusSendPosition::PreFade);
}

TEST_F(OutputTest, DefaultsResetWithReasonDefaultsAndAreSilentWhenAlreadyDefault)
{
    IOutput* output = create(ChannelType::Input);
    QSignalSpy trimChanged(output, &IOutput::trimChanged);
    QSignalSpy positionChanged(output, &IOutput::outputPositionChanged);
    // A new output already has trim 0 and position PostFade, so resetting it announces nothing.
    output->setDefaults();
    EXPECT_EQ(trimChanged.count() + positionChanged.count(), 0);

    output->setTrim(-6.0f);
    // PreMute is accepted because this is an input channel, so the position really has something
    // to go back from.
    output->outputPositionProperty.setValue(ChannelBusSendPosition::PreMute, false, ValueChangeReason::Direct);
    output->enableSafe(true);
    ChangeLog<float> trimLog(output->trimProperty);
    ChangeLog<ChannelBusSendPosition> positionLog(output->outputPositionProperty);
    // A forcing console changes nothing here: defaults never force on the output.
    state.force = true;
    state.notifySetToDefaults();

    EXPECT_EQ(output->trim(), 0.0f);
    EXPECT_EQ(output->outputPositionProperty.value(), ChannelBusSendPosition::PostFade);
    EXPECT_FALSE(output->safeEnabled());
    ASSERT_EQ(trimLog.size(), 1u);
    // Outputs log Defaults as the reason, where inputs and inserts log Direct.
    EXPECT_EQ(trimLog.last().reason, ValueChangeReason::Defaults);
    ASSERT_EQ(positionLog.size(), 1u);
    EXPECT_EQ(positionLog.last().reason, ValueChangeReason::Defaults);

    // The force flag is still on while both values are at their defaults, so unchanged log sizes
    // show that it is ignored here.
    output->setDefaults();
    EXPECT_EQ(trimLog.size(), 1u);
    EXPECT_EQ(positionLog.size(), 1u);
}

TEST_F(OutputTest, MasterOutputHasThreeLegsAndEveryOtherTwo)
{
    QSignalSpy created(&factory, &OutputFactory::outputCreated);
    IOutput* master = create(ChannelType::Master, 88, 0);
    IOutput* bus = create(ChannelType::Bus, 64, 0);

    ASSERT_EQ(created.count(), 2);
    EXPECT_EQ(created.at(0).at(0).value<IOutput*>(), master);
    EXPECT_EQ(created.at(1).at(0).value<IOutput*>(), bus);

    // One request per output, in order of creation: index 0 belongs to the master and index 1 to
    // the bus.
    ASSERT_EQ(sourceFactory->requests.size(), 2);
    // This reference points into the request list, so no further output may be created while it is
    // in use; adding a request could move the entries.
    const auto& masterRequest = sourceFactory->requests.at(0);
    EXPECT_TRUE(masterRequest.lcr);
    EXPECT_EQ(masterRequest.address.address(), QStringLiteral("/channel/88/output"));
    EXPECT_EQ(masterRequest.type, InternalSocketType::ChannelOutput);
    EXPECT_EQ(masterRequest.scope, DataLoadScope::Recalled);
    EXPECT_EQ(master->audioSource(), masterRequest.source);
    EXPECT_NE(dynamic_cast<Kestrune::Core::ILcrAudioSource*>(master->audioSource()), nullptr);

    // An output hands out its meter as a weak pointer, so it has to be locked before the cast.
    const auto masterMeter = std::dynamic_pointer_cast<KestruneCore::ILcrMeter>(master->meter().lock());
    ASSERT_NE(masterMeter, nullptr);
    ASSERT_EQ(masterRequest.meters.size(), 3);
    // The order left, right, center matters: each meter is matched to a leg by its position in the
    // list.
    EXPECT_EQ(masterRequest.meters.at(0), masterMeter->leftMeter());
    EXPECT_EQ(masterRequest.meters.at(1), masterMeter->rightMeter());
    EXPECT_EQ(masterRequest.meters.at(2), masterMeter->centerMeter());
    EXPECT_EQ(registeredMeter(QStringLiteral("/channel/88/output/centermeter")), masterMeter->centerMeter());
    // The center socket is reachable only through the three-leg interface, hence the cast before
    // asking for it.
    const auto center =
        dynamic_cast<Kestrune::Core::ILcrAudioSource*>(master->audioSource())->centerSocket().lock();
    ASSERT_NE(center, nullptr);
    EXPECT_EQ(center->address().address(), QStringLiteral("/channel/88/output/center"));
    // The request and the finished socket must end at the same meter object, or the center leg
    // would show the wrong level.
    EXPECT_EQ(center->meter().lock(), masterMeter->centerMeter());
    EXPECT_EQ(center->loadScope(), DataLoadScope::Recalled);

    const auto& busRequest = sourceFactory->requests.at(1);
    EXPECT_FALSE(busRequest.lcr);
    EXPECT_EQ(busRequest.type, InternalSocketType::ChannelOutput);
    // A null cast proves that the bus really got a two-leg source, not a three-leg one with an
    // unused center.
    EXPECT_EQ(dynamic_cast<Kestrune::Core::ILcrAudioSource*>(bus->audioSource()), nullptr);
    const auto busMeter = bus->meter().lock();
    ASSERT_NE(busMeter, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<KestruneCore::ILcrMeter>(busMeter), nullptr);
    ASSERT_EQ(busRequest.meters.size(), 2);
    EXPECT_EQ(busRequest.meters.at(0), busMeter->leftMeter());
    EXPECT_EQ(registeredMeter(QStringLiteral("/channel/64/output/rightmeter")), busMeter->rightMeter());
    const auto right = bus->audioSource()->rightSocket().lock();
    ASSERT_NE(right, nullptr);
    // The socket address is the output address plus the name of the leg.
    EXPECT_EQ(right->address().address(), QStringLiteral("/channel/64/output/right"));
    EXPECT_EQ(right->meter().lock(), busMeter->rightMeter());

    EXPECT_EQ(master->address().address(), QStringLiteral("/channel/88/output"));
    EXPECT_EQ(master->engineChannelId(), 88);
    EXPECT_EQ(master->channelType(), ChannelType::Master);
    EXPECT_EQ(master->parent(), &owner);
}

TEST_F(OutputTest, SoloOutputAndItsSocketsBelongToTheSessionOnly)
{
    IOutput* solo = create(ChannelType::Solo, 100, 1);
    IOutput* matrix = create(ChannelType::Matrix, 89, 0);
    EXPECT_EQ(solo->loadScope(), DataLoadScope::SessionOnly);
    // The output passes its own scope on to the sockets, so a recall cannot treat the two
    // differently.
    EXPECT_EQ(sourceFactory->requests.at(0).scope, DataLoadScope::SessionOnly);
    EXPECT_EQ(matrix->loadScope(), DataLoadScope::Recalled);
    EXPECT_EQ(solo->channelNumber(), 1);
}

TEST_F(OutputTest, StereoModeGoesStraightToTheSockets)
{
    IOutput* output = create(ChannelType::Input);
    output->setStereoMode(Kestrune::Core::ChannelMode::Stereo);
    output->setStereoMode(Kestrune::Core::ChannelMode::Mono);
    const auto* source = static_cast<RecordingAudioSource*>(output->audioSource());
    // Each mode change is passed on once and in order; 1 stands for Stereo and 0 for Mono.
    EXPECT_EQ(source->calls, QStringList({"setStereoMode(1)", "setStereoMode(0)"}));
}

} // namespace
