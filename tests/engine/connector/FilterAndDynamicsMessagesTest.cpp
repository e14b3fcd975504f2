/*
 * Checks the messages sent for a channel's filters, equaliser bands, multiband and keyed dynamics.
 * A test takes a block from a connected input or solo channel, changes it through setters,
 * properties or emitted signals, and compares what was sent with the expected rows in order. The
 * same parameter numbers recur in different blocks, so the module and band fields decide which
 * block a message is for. Reading the sent messages must leave none behind, since several tests
 * read more than once.
 */
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IPassband.h"
#include "tests/engine/connector/ConnectedConsoleTest.h"

#include <gtest/gtest.h>

using namespace KestruneCore;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::EqualiserBandDynamicsMode;

namespace {

class FilterAndDynamicsMessagesTest : public ConnectedConsoleTest
{
};

TEST_F(FilterAndDynamicsMessagesTest, TheEqualiserSwitchAndItsChannelFilters)
{
    // Input 2 gives the 2 in the second field. The switch goes to module 5, the channel filters
    // below it to module 2.
    IEqualiser* equaliser = inputs[2]->equaliser();
    equaliser->setEnabled(true);
    EXPECT_EQ(sent(), texts({{1, 2, 5, 0, 2, QVariant(true)}}));

    // High-pass is band 1 of the filters, low-pass band 0.
    IPassband* filters = equaliser->passband();
    filters->setHighPassFilterEnabledStateTo(true);
    filters->setLowPassFilterEnabledStateTo(true);
    // Switching off is sent as well, with false on the same parameter 3.
    filters->setHighPassFilterEnabledStateTo(false);
    EXPECT_EQ(sent(), texts({{1, 2, 2, 1, 3, QVariant(true)},
                             {1, 2, 2, 0, 3, QVariant(true)},
                             {1, 2, 2, 1, 3, QVariant(false)}}));
    filters->setHighPassFilterFrequency(120.0f);
    filters->setLowPassFilterFrequency(8000.0f);
    EXPECT_EQ(sent(), texts({{1, 2, 2, 1, 5, QVariant(120.0f)}, {1, 2, 2, 0, 5, QVariant(8000.0f)}}));
}

TEST_F(FilterAndDynamicsMessagesTest, EqualiserBandRows)
{
    IEqualiserBand* band = inputs[4]->equaliser()->band(1);
    ASSERT_NE(band, nullptr);
    // Taken from the band and not assumed to equal the index 1 it was fetched with.
    const int b = band->bandNumber();
    band->setGain(4.5f);
    // Set as a whole number, sent as the float 1000.0.
    band->setFrequency(1000);
    band->setQValue(2.0f);
    band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
    band->dynamicsThresholdProperty.setValue(-20.0f, false, ValueChangeReason::Direct);
    band->dynamicsRatioProperty.setValue(4.0f, false, ValueChangeReason::Direct);
    band->dynamicsAttackProperty.setValue(0.02f, false, ValueChangeReason::Direct);
    band->dynamicsReleaseProperty.setValue(1.0f, false, ValueChangeReason::Direct);
    // The mode shares parameter 11 with the processor type of the dynamics, but travels as a bool
    // here: Over is false, Under is true.
    band->dynamicsModeProperty.setValue(EqualiserBandDynamicsMode::Over, true, ValueChangeReason::Direct);
    band->dynamicsModeProperty.setValue(EqualiserBandDynamicsMode::Under, true, ValueChangeReason::Direct);
    EXPECT_EQ(sent(), texts({{1, 4, 5, b, 7, QVariant(4.5f)},
                             {1, 4, 5, b, 5, QVariant(1000.0f)},
                             {1, 4, 5, b, 6, QVariant(2.0f)},
                             {1, 4, 5, b, 24, QVariant(true)},
                             {1, 4, 5, b, 14, QVariant(-20.0f)},
                             {1, 4, 5, b, 16, QVariant(4.0f)},
                             {1, 4, 5, b, 17, QVariant(0.02f)},
                             {1, 4, 5, b, 18, QVariant(1.0f)},
                             {1, 4, 5, b, 11, QVariant(false)},
                             {1, 4, 5, b, 11, QVariant(true)}}));
}

TEST_F(FilterAndDynamicsMessagesTest, BandShapesGoOutInTheEnginesNumbers)
{
    IEqualiserBand* band = inputs[4]->equaliser()->band(0);
    // The last row holds a value that is none of the three shapes before it; it goes out as 1,
    // like a high shelf.
    const struct
    {
        EqualiserBandType shape;
        int engine;
    } cases[] = {{EqualiserBandType::HighShelf, 1},
                 {EqualiserBandType::Bell, 3},
                 {EqualiserBandType::LowShelf, 4},
                 {static_cast<EqualiserBandType>(9), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        emit band->bandTypeChanged(c.shape);
        // Looks at module 5 of input 4 alone and compares the first message; others may follow it.
        const std::vector<std::string> messages = sentTo(1, 4, 5);
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.front(), texts({{1, 4, 5, band->bandNumber(), 4, QVariant(c.engine)}}).front());
    }
}

TEST_F(FilterAndDynamicsMessagesTest, CrossoverAndKeyFilterSendOnlyTheirFrequencies)
{
    IMultiBandDynamics* multiband = inputs[6]->multiBandDynamics();
    multiband->setEnabled(true);
    // Filtered to module 6, so messages that enabling might send to other modules don't matter.
    EXPECT_EQ(sentTo(1, 6, 6), texts({{1, 6, 6, 0, 2, QVariant(true)}}));

    // The crossover's high-pass frequency is band 0, its low-pass band 1; the key filter's
    // are bands 3 and 2. Neither sends its switches.
    IPassband* crossover = multiband->passband();
    crossover->setHighPassFilterFrequency(200.0f);
    crossover->setLowPassFilterFrequency(4000.0f);
    emit crossover->highPassFilterEnabledChanged(true);
    emit crossover->lowPassFilterEnabledChanged(true);
    IPassband* keyFilter = inputs[6]->keyedDynamics()->passband();
    keyFilter->setHighPassFilterFrequency(150.0f);
    keyFilter->setLowPassFilterFrequency(6000.0f);
    keyFilter->setHighPassFilterEnabledStateTo(true);
    keyFilter->setLowPassFilterEnabledStateTo(true);
    // Four frequencies share parameter 5 in module 6, and the band alone separates them: crossover
    // 200 on 0 and 4000 on 1, key filter 150 on 3 and 6000 on 2.
    EXPECT_EQ(sent(), texts({{1, 6, 6, 0, 5, QVariant(200.0f)},
                             {1, 6, 6, 1, 5, QVariant(4000.0f)},
                             {1, 6, 6, 3, 5, QVariant(150.0f)},
                             {1, 6, 6, 2, 5, QVariant(6000.0f)}}));
}

TEST_F(FilterAndDynamicsMessagesTest, DynamicsProcessorRows)
{
    IDynamicsProcessor* processor = inputs[8]->keyedDynamics()->processor();
    const int b = processor->processorNumber();
    processor->setEnabled(true);
    processor->setListen(true);
    processor->setGain(3.0f);
    processor->setRange(-50.0f);
    processor->setThreshold(-30.0f);
    // The knee is a whole number and stays one in the message, unlike the float settings around
    // it.
    processor->setKnee(2);
    processor->setRatio(4.0f);
    processor->setAttack(0.005f);
    processor->setRelease(0.3f);
    processor->setHold(0.05f);
    // Listed in the order of the setter calls, which the messages must keep.
    std::vector<ExpectedMessage> expected{{1, 8, 6, b, 24, QVariant(true)},    {1, 8, 6, b, 23, QVariant(true)},
                                          {1, 8, 6, b, 9, QVariant(3.0f)},     {1, 8, 6, b, 10, QVariant(-50.0f)},
                                          {1, 8, 6, b, 14, QVariant(-30.0f)},  {1, 8, 6, b, 15, QVariant(2)},
                                          {1, 8, 6, b, 16, QVariant(4.0f)},    {1, 8, 6, b, 17, QVariant(0.005f)},
                                          {1, 8, 6, b, 18, QVariant(0.3f)},    {1, 8, 6, b, 19, QVariant(0.05f)}};
    EXPECT_EQ(sent(), texts(expected));
}

TEST_F(FilterAndDynamicsMessagesTest, AProcessorTypeGoesOutInTheEnginesModesAndNoneIsNotSent)
{
    IDynamicsProcessor* processor = inputs[8]->multiBandDynamics()->secondProcessor();
    const int b = processor->processorNumber();
    // Several types collapse into one mode: multiband bands 1 and 3 both give 4, and the
    // single-band and keyed compressors both give 0.
    const struct
    {
        DynamicsProcessorType type;
        int engine;
    } cases[] = {{DynamicsProcessorType::MultiBandBand1, 4}, {DynamicsProcessorType::MultiBandBand3, 4},
                 {DynamicsProcessorType::SingleBandCompressor, 0}, {DynamicsProcessorType::DeEsser, 5},
                 {DynamicsProcessorType::Ducker, 2}, {DynamicsProcessorType::Gate, 1},
                 {DynamicsProcessorType::KeyedCompressor, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        emit processor->processorTypeChanged(c.type);
        EXPECT_EQ(sent(), texts({{1, 8, 6, b, 11, QVariant(c.engine)}}));
    }
    // No processor would convert to 0, the number the single-band compressor has. Sending it would
    // look the same as choosing that compressor, so the change is withheld.
    emit processor->processorTypeChanged(DynamicsProcessorType::NoProcessor);
    EXPECT_EQ(sent(), texts({}));
}

TEST_F(FilterAndDynamicsMessagesTest, TheStripBlocksOfASoloChannelSendSoloChannelMessages)
{
    // The first solo channel in the list, addressed as 100 in the messages.
    ISoloChannel* solo = solos[0];
    ASSERT_NE(solo->equaliser(), nullptr);
    solo->equaliser()->setEnabled(true);
    solo->equaliser()->passband()->setHighPassFilterEnabledStateTo(true);
    // Module, band and parameter match the rows of an input channel; what differs is the kind, 2
    // instead of 1, and the index.
    EXPECT_EQ(sent(), texts({{2, 100, 5, 0, 2, QVariant(true)}, {2, 100, 2, 1, 3, QVariant(true)}}));
}

} // namespace
