/*
 * Checks that a matrix channel keeps its bus mode and its mono width whatever it is asked for. The
 * fixture builds a channel on its own matrix bus and applies the defaults before handing it out.
 * Requests for another mode or width leave the value alone and differ just in what they announce,
 * which the spies record.
 */
#include "core/console/MatrixChannel.h"

#include "core/console/Bus.h"
#include "tests/support/FakeConsoleState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelMode;
using namespace KestruneCore;

namespace {

class MatrixChannelTest : public ::testing::Test
{
protected:
    // Derives the numbers from the zero-based bus id: id 7 gives 96 for the channel and 8 as its
    // number, which shows up in the name "Matrix 8". The other collaborators are null, so these
    // tests must stay with behaviour that does not need them.
    MatrixChannel* matrix(quint16 busId)
    {
        auto* bus = new Bus(busId, BusType::Matrix, &owner);
        auto* channel = new MatrixChannel(&state, static_cast<unsigned short>(89 + busId),
                                          static_cast<unsigned short>(busId + 1), bus, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, &owner);
        channel->setDefaults();
        return channel;
    }

    FakeConsoleState state;
    // Declared after `state`, so it is destroyed first and the console state outlives it.
    QObject owner;
};

TEST_F(MatrixChannelTest, DefaultsNameTheOutputsAndKeepThemMonoInMatrixMode)
{
    for (quint16 id : {0, 7}) {
        SCOPED_TRACE(id);
        MatrixChannel* channel = matrix(id);
        EXPECT_EQ(channel->name(), QStringLiteral("Matrix %1").arg(id + 1));
        EXPECT_EQ(channel->type(), ChannelType::Matrix);
        EXPECT_EQ(channel->channelType(), ChannelType::Matrix);
        EXPECT_EQ(channel->busMode(), BusMode::Matrix);
        EXPECT_EQ(channel->stereoMode(), ChannelMode::Mono);
        EXPECT_EQ(channel->busChannelCount(), 0);
        EXPECT_EQ(channel->busId(), id);
    }
}

TEST_F(MatrixChannelTest, TheBusModeNeverChangesAndIsReAnnouncedOnlyWhenForced)
{
    MatrixChannel* channel = matrix(2);
    QSignalSpy modes(channel, &IBusChannel::busModeChanged);

    // Group and Aux are both refused in silence, since the mode did not change.
    channel->setBusMode(BusMode::Group);
    channel->setBusMode(BusMode::Aux);
    EXPECT_EQ(modes.count(), 0);
    EXPECT_EQ(channel->busMode(), BusMode::Matrix);

    // With forced updates the request is answered, but with the mode the channel really has. The
    // signal carries Matrix, not the requested Aux.
    state.force = true;
    channel->setBusMode(BusMode::Aux);
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).value<BusMode>(), BusMode::Matrix);
}

TEST_F(MatrixChannelTest, AWidthRequestLeavesTheChannelMonoAndAnnouncesMono)
{
    MatrixChannel* channel = matrix(0);
    QSignalSpy widths(channel, &IChannel::stereoModeChanged);

    EXPECT_FALSE(channel->audioModeSetter(ChannelMode::Stereo));
    channel->stereoModeProperty.setValue(ChannelMode::Stereo, false, ValueChangeReason::Direct);
    EXPECT_EQ(channel->stereoMode(), ChannelMode::Mono);
    EXPECT_EQ(channel->audioModeGetter(), ChannelMode::Mono);
    // Two requests were made, one through the setter and one through the property, and each is
    // answered. A listener that had already assumed stereo is told mono again.
    ASSERT_EQ(widths.count(), 2);
    for (int i = 0; i < widths.count(); ++i)
        EXPECT_EQ(widths.at(i).at(0).value<ChannelMode>(), ChannelMode::Mono);
}

} // namespace
