/*
 * Checks the mix matrix from two sides. The first group sends console messages for one matrix
 * input and verifies the node messages that come out: gain, switch, source and pass-through
 * parameters. The second group calls the static gain table, which gives a default gain from a
 * source leg to a destination leg, either by audio mode or by number of legs. Both ways lead to
 * the same 16 by 16 table, and combinations outside it yield zero gain.
 */
#include "engine/mirror/MatrixModule.h"
#include "engine/mirror/MixMatrix.h"

#include "tests/support/RecordingEngineMessageSender.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using EMS::MixMatrix;
using Kestrune::Engine::AudioMode;

namespace {

class MatrixModuleTest : public ::testing::Test
{
protected:
    void receive(quint8 band, int parameter, const QVariant& value, EngineMessage::EngineHeader route = 0)
    {
        module.receiveConsoleMessage(ConsoleMessage(ConsoleMessage::MatrixInputMessage, 3,
                                                    ConsoleMessage::BusSendModule, band,
                                                    ConsoleMessage::Parameter(parameter), value),
                                     route);
    }

    // Declared before the module, which takes it in its constructor.
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    EMS::MatrixModule module{ sender, 3, nullptr };
};

TEST_F(MatrixModuleTest, NodeGainIsLinearAndClamped)
{
    struct Case
    {
        float db, gain;
    };
    // 6 dB gives 10^(6/20), about 1.9953. The upper limit is 20 dB, so 30 and 20 both give 10, and
    // -150 dB comes out as practically zero.
    const Case cases[] = { { 6.0f, 1.9953f }, { 30.0f, 10.0f }, { 20.0f, 10.0f }, { -150.0f, 0.0f } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        // Each case starts with an empty recording, so the size check covers its own message
        // alone.
        sender->clear();
        receive(5, ConsoleMessage::SendGain, QVariant(c.db));
        ASSERT_EQ(sender->sent.size(), 1);
        const auto& sent = sender->sent.first();
        EXPECT_TRUE(sent.hasAddress(3, 5, EngineMessage::Matrix, EngineMessage::NodeGain));
        EXPECT_NEAR(sent.floatValue(), c.gain, 1e-3);
        EXPECT_TRUE(sent.overridable);
    }
}

TEST_F(MatrixModuleTest, NodeSwitchBecomesNodeMode)
{
    receive(2, ConsoleMessage::SendOn, QVariant(false));
    receive(2, ConsoleMessage::SendOn, QVariant(true));
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(3, 2, EngineMessage::Matrix, EngineMessage::NodeMode));
    // The mode is 256 for a node that is off and 0 for one that is on, so the boolean cannot be
    // passed through as it is.
    EXPECT_EQ(sender->sent.at(0).intValue(), 256);
    EXPECT_EQ(sender->sent.at(1).intValue(), 0);
}

TEST_F(MatrixModuleTest, SourceCarriesTheRouteAndOtherParametersNoValue)
{
    const EngineMessage::EngineHeader route = EngineMessage::makeHeader(120, 0, EngineMessage::Fader, 206);
    receive(0, ConsoleMessage::LeftSource, QVariant(0), route);
    // An unknown parameter keeps its number 99 but loses the value 42, whereas the source above
    // carries its route as an eight-byte payload.
    receive(1, 99, QVariant(42));
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(3, 0, EngineMessage::Matrix, 0));
    EXPECT_EQ(sender->sent.at(0).data.size(), 8);
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(route));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(3, 1, EngineMessage::Matrix, 99));
    EXPECT_TRUE(sender->sent.at(1).data.isEmpty());
}

TEST_F(MatrixModuleTest, BandsBeyondTheMatrixSendNothing)
{
    // Band 255 is the largest value a quint8 can hold. Both messages must be dropped before an
    // address is built from the band.
    receive(32, ConsoleMessage::SendGain, QVariant(0.0f));
    receive(255, ConsoleMessage::SendOn, QVariant(true));
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST(MixMatrixTest, DefaultGainsBetweenAudioModes)
{
    // The arguments are source mode, source leg, destination mode and destination leg. The factors
    // are rounded decibel steps: 0.7079 is -3 dB, 0.5012 is -6 dB, 0.3162 is -10 dB and 0.8913 is
    // -1 dB.
    EXPECT_FLOAT_EQ(MixMatrix::defaultNodeGain(AudioMode::Mono, 0, AudioMode::Stereo, 0), 0.7079f);
    EXPECT_FLOAT_EQ(MixMatrix::defaultNodeGain(AudioMode::Mono, 0, AudioMode::Stereo, 1), 0.7079f);
    EXPECT_FLOAT_EQ(MixMatrix::defaultNodeGain(AudioMode::Stereo, 0, AudioMode::Mono, 0), 0.5012f);
    EXPECT_FLOAT_EQ(MixMatrix::defaultNodeGain(AudioMode::LeftCentreRight, 1, AudioMode::Stereo, 0), 0.3162f);
    EXPECT_FLOAT_EQ(MixMatrix::defaultNodeGain(AudioMode::LeftCentreRight, 1, AudioMode::Stereo, 1), 0.3162f);
    EXPECT_FLOAT_EQ(MixMatrix::defaultNodeGain(AudioMode::Stereo, 1, AudioMode::LeftCentreRight, 2), 0.8913f);

    // Left-right plus mono reads the stereo rows.
    for (quint8 s = 0; s < 2; ++s) {
        for (quint8 d = 0; d < 3; ++d) {
            EXPECT_EQ(MixMatrix::defaultNodeGain(AudioMode::LeftRightPlusMono, s, AudioMode::LeftCentreRight, d),
                      MixMatrix::defaultNodeGain(AudioMode::Stereo, s, AudioMode::LeftCentreRight, d));
        }
    }

    // A mode without a place in the table gives silence instead of an invalid read, on either
    // side.
    EXPECT_EQ(MixMatrix::defaultNodeGain(AudioMode(4), 0, AudioMode::Stereo, 0), 0.0f);
    EXPECT_EQ(MixMatrix::defaultNodeGain(AudioMode::Stereo, 0, AudioMode(4), 0), 0.0f);
    // Left-centre-right starts at row 3, so leg 13 would be row 16, the first one past the end.
    EXPECT_EQ(MixMatrix::defaultNodeGain(AudioMode::LeftCentreRight, 13, AudioMode::Mono, 0), 0.0f);
    EXPECT_EQ(MixMatrix::audioModeIndex(AudioMode(7)), MixMatrix::NoIndex);
}

// The whole table, read through the leg-count form, which reaches every row and column.
TEST(MixMatrixTest, FullTableByLegCount)
{
    // Rows are sources and columns destinations, and the table is not symmetric: one leg into two
    // gives 0.7079, two into one 0.5012. The diagonal is 1, as a leg passes unchanged to its own
    // counterpart.
    const float table[16][16] = {
        { 1, 0.7079f, 0.7079f, 0.7079f, 0, 0.7079f, 0.7079f, 0, 0.7079f, 0, 0.7079f, 0, 0.7079f, 0, 0, 0 },
        { 0.5012f, 1, 0, 0.8913f, 0.3981f, 0, 0.8913f, 0.3981f, 0, 0.2511f, 0.8913f, 0.3981f, 0, 0.3548f, 0, 0.5012f },
        { 0.5012f, 0, 1, 0, 0.3981f, 0.8913f, 0, 0.3981f, 0.8913f, 0.2511f, 0, 0.3981f, 0.8913f, 0, 0.3548f, 0.5012f },
        { 0.2511f, 0.4467f, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0 },
        { 0.2511f, 0.3162f, 0.3162f, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0 },
        { 0.2511f, 0, 0.4467f, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 },
        { 0.2511f, 0.4467f, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0 },
        { 0.2511f, 0.3162f, 0.3162f, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0 },
        { 0.2511f, 0, 0.4467f, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 },
        { 0.2511f, 0.2371f, 0.2371f, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0.7079f, 0.7079f, 0.5012f },
        { 0.1778f, 0.3162f, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0 },
        { 0.1778f, 0.2239f, 0.2239f, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0 },
        { 0.1778f, 0, 0.3162f, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 },
        { 0.1778f, 0.1585f, 0, 0, 0, 0, 0, 0, 0, 0.5012f, 0, 0, 0, 1, 0, 0 },
        { 0.1778f, 0, 0.1585f, 0, 0, 0, 0, 0, 0, 0.5012f, 0, 0, 0, 0, 1, 0 },
        { 0.1778f, 0.3162f, 0.3162f, 0.3548f, 0.3548f, 0.3548f, 0.3548f, 0.3548f, 0.3548f, 0, 0, 0, 0, 0, 0, 1 },
    };
    // Rows reached from format 1 (base 0) and format 5 (base 10), columns from format 1.
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(testing::Message() << row << "," << column);
            // The leg is added to the base of its format and is checked against the table, not
            // against the number of legs. With base 0 the leg is therefore the index itself, and
            // leg 15 of a one-leg format is accepted.
            EXPECT_EQ(MixMatrix::defaultNodeGain(1, row, 1, column), table[row][column]);
        }
    }
    // Five legs start at row 10 and two legs at column 1, so leg 0 into leg 1 reads row 10, column
    // 2.
    EXPECT_EQ(MixMatrix::defaultNodeGain(5, 0, 2, 1), table[10][2]);
    // Each call breaks one limit: a row past the end, six legs, no legs at all and a negative leg.
    // All must return zero without touching the table.
    EXPECT_EQ(MixMatrix::defaultNodeGain(1, 16, 1, 0), 0.0f);
    EXPECT_EQ(MixMatrix::defaultNodeGain(6, 0, 1, 0), 0.0f);
    EXPECT_EQ(MixMatrix::defaultNodeGain(1, 0, 0, 0), 0.0f);
    EXPECT_EQ(MixMatrix::defaultNodeGain(1, -1, 1, 0), 0.0f);

    // Each base is the sum of the smaller leg counts: 1, 1 + 2 = 3, 3 + 3 = 6, 6 + 4 = 10. Counts
    // of 0 and 6 have no rows and give -1.
    const int bases[] = { -1, 0, 1, 3, 6, 10, -1 };
    for (int legs = 0; legs <= 6; ++legs)
        EXPECT_EQ(MixMatrix::nodeIndex(legs), bases[legs]);
}

} // namespace
