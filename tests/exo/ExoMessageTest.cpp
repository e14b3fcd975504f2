/*
 * Checks how ExoMessage lays out a frame and what its constructors, copies, moves and
 * setMessageData leave behind. Frames are compared through serialize(), which returns length,
 * type, device, data and checksum as one string. size() leaves the checksum out: it is the data
 * plus three, or 0 for a default-built message.
 */
#include "exo/ExoMessage.h"

#include "tests/support/ExoBytes.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

TEST(ExoMessageTest, FramesCarryLengthTypeDeviceDataAndChecksum)
{
    EXPECT_EQ(hex(ExoMessage(ExoMessageType::Restart, 0, {}).serialize()), "03 01 00 04");
    EXPECT_EQ(hex(ExoMessage(ExoMessageType::Status, 0, {}).serialize()), "03 1E 00 21");
    EXPECT_EQ(hex(ExoMessage(ExoMessageType::HostEngineType, 2, {6}).serialize()), "04 07 02 06 13");
}

TEST(ExoMessageTest, TheThreeConstructorsBuildTheSameFrame)
{
    const std::uint8_t raw[] = {0x10, 0xF0, 0xFF};
    const ExoMessage fromList(static_cast<ExoMessageType>(40), 3, {0x10, 0xF0, 0xFF});
    const ExoMessage fromPointer(static_cast<ExoMessageType>(40), 3, raw, 3);
    const ExoMessage fromString(static_cast<ExoMessageType>(40), 3, exoBytes({0x10, 0xF0, 0xFF}));
    // The six bytes add up to 0x230, of which the checksum keeps the low byte, 0x30.
    EXPECT_EQ(hex(fromList.serialize()), "06 28 03 10 F0 FF 30");
    EXPECT_EQ(fromPointer.serialize(), fromList.serialize());
    EXPECT_EQ(fromString.serialize(), fromList.serialize());
    EXPECT_EQ(fromList.size(), 6u);
    EXPECT_EQ(fromList.dataSize(), 3u);
    EXPECT_EQ(fromList.dataByte(2), 0xFF);
    EXPECT_EQ(fromList.dataByte(3), 0) << "past the data reads 0";
    EXPECT_EQ(fromList.dataByte(200), 0);
    EXPECT_EQ(fromList.data()[1], 0xF0);
}

TEST(ExoMessageTest, LengthByteOfTheLargestFramesAndOfOneTooLarge)
{
    // 252 data bytes plus three make 255, the highest value a single length byte can hold.
    const std::string largest(252, '\x01');
    const ExoMessage atLimit(static_cast<ExoMessageType>(40), 0, largest);
    EXPECT_EQ(atLimit.size(), 255u);
    EXPECT_EQ(atLimit.serialize().size(), 256u);
    // serialize() yields char, which may be signed; without the cast 0xFF could compare as -1.
    EXPECT_EQ(static_cast<std::uint8_t>(atLimit.serialize()[0]), 0xFF);

    const ExoMessage past(static_cast<ExoMessageType>(40), 0, std::string(253, '\x01'));
    // size() still tells the full 256, whose low byte, 0, is what the length byte carries.
    EXPECT_EQ(past.size(), 256u);
    EXPECT_EQ(static_cast<std::uint8_t>(past.serialize()[0]), 0x00);
}

TEST(ExoMessageTest, TheEmptyMessage)
{
    const ExoMessage empty;
    EXPECT_EQ(empty.type(), ExoMessageType::Invalid);
    EXPECT_EQ(static_cast<int>(empty.type()), 10);
    EXPECT_EQ(empty.deviceId(), 0);
    // A message built without data has size 3, so size 0 tells the empty one apart.
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty.serialize(), "");
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.dataByte(0), 0);
}

TEST(ExoMessageTest, CopiesDuplicateMovesEmptyTheSourceAndSelfAssignmentKeeps)
{
    ExoMessage original(static_cast<ExoMessageType>(40), 1, {1, 2});
    const std::string frame = original.serialize();

    ExoMessage copy(original);
    EXPECT_EQ(copy.serialize(), frame);
    EXPECT_NE(copy.data(), original.data()) << "a copy owns its own bytes";

    ExoMessage assigned;
    assigned = original;
    EXPECT_EQ(assigned.serialize(), frame);

    ExoMessage moved(std::move(copy));
    EXPECT_EQ(moved.serialize(), frame);
    // Reading the source after the move is intended: a moved-from message must read as empty.
    EXPECT_EQ(copy.size(), 0u);
    EXPECT_EQ(copy.serialize(), "");

    ExoMessage moveAssigned;
    moveAssigned = std::move(assigned);
    EXPECT_EQ(moveAssigned.serialize(), frame);
    EXPECT_EQ(assigned.serialize(), "");

    // The reference makes source and target one object; an assignment that released its bytes
    // before taking over the source's would lose the frame.
    ExoMessage& self = original;
    original = self;
    EXPECT_EQ(original.serialize(), frame);
    original = std::move(self);
    EXPECT_EQ(original.serialize(), frame);
}

TEST(ExoMessageTest, SetMessageDataRebuildsInPlace)
{
    ExoMessage message(static_cast<ExoMessageType>(40), 1, {1, 2, 3, 4});
    const std::uint8_t data[] = {6};
    // The data shrinks from four bytes to one and then to none, so leftovers of the older frame
    // would show in the output.
    message.setMessageData(ExoMessageType::HostEngineType, 2, data, 1);
    EXPECT_EQ(hex(message.serialize()), "04 07 02 06 13");
    message.setMessageData(ExoMessageType::Restart, 0, nullptr, 0);
    EXPECT_EQ(hex(message.serialize()), "03 01 00 04");
    EXPECT_EQ(message.data(), nullptr);
}
