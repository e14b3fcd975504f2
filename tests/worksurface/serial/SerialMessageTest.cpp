/*
 * Pins down the bytes of a serial frame and the message and buffer types behind it. A frame is a
 * length, a type, a device id, the payload and a one-byte sum; the length counts itself, type,
 * device and payload, but not the sum. The component builders return a message that holds type,
 * device and payload, and serialize() turns it into the frame. Payload bytes sit in a growing
 * ByteBuffer that is read high byte first. Messages of one type and device count as equal, so a
 * waiting one can take over a newer payload.
 */
#include "worksurface/serial/ComponentSerialMessageCreator.h"
#include "worksurface/serial/SerialMessage.h"

#include "tests/support/worksurface/FrameBytes.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace Kestrune::Worksurface;

namespace {

using FrameBytes::bytes;

// Adds the first count bytes modulo 256, as the last byte of a frame does: 5 + 8 + 2 + 1 + 255 is
// 271, which leaves 15. The count has to stop before the sum byte itself.
quint8 sumOf(const QByteArray& frame, int count)
{
    quint8 sum = 0;
    for (int i = 0; i < count; ++i)
        sum = static_cast<quint8>(sum + static_cast<quint8>(frame.at(i)));
    return sum;
}

} // namespace

TEST(SerialMessageTest, EachTypeIsWrittenWithItsOwnLengthAndASum)
{
    // The index is the type number and the value its length byte, so a new or renumbered type
    // changes this table and the bound of 23 together. Entry 7, the fader position, is 5: three
    // header bytes and two of payload.
    const std::vector<int> lengths = {3, 3, 3, 3, 3, 3, 4, 5, 5, 5, 4, 5, 7, 4, 4, 4, 4, 3, 4, 4, 4, 6, 4};
    for (int type = 0; type < 23; ++type) {
        SCOPED_TRACE(type);
        const int length = lengths[type];
        // Payload as long as the type takes, except for the free-length echo.
        ByteBuffer payload;
        for (int i = 0; i < length - 3; ++i)
            payload.append(std::vector<quint8>{static_cast<quint8>(0xA0 + i)}.data(), 1);
        const SerialMessage message(SerialMessageType(type), 9, payload, false);
        const QByteArray frame = message.serialize();
        // One more than the length, because the sum is not counted. It has to be an ASSERT: the
        // checks below read up to index length.
        ASSERT_EQ(frame.size(), length + 1);
        EXPECT_EQ(static_cast<quint8>(frame.at(0)), length);
        EXPECT_EQ(static_cast<quint8>(frame.at(1)), type);
        EXPECT_EQ(static_cast<quint8>(frame.at(2)), 9);
        EXPECT_EQ(static_cast<quint8>(frame.at(length)), sumOf(frame, length));
    }

    EXPECT_EQ(SerialMessage(SerialMessageType::Status, 0).serialize(), bytes({3, 0, 0, 3}));
    EXPECT_EQ(SerialMessage(SerialMessageType::FaderPosition, 2, {1, 44}).serialize(), bytes({5, 7, 2, 1, 44, 59}));
    // A fixed length of 3 writes no payload, whatever the message carries.
    EXPECT_EQ(SerialMessage(SerialMessageType::Status, 0, {7, 8}).serialize(), bytes({3, 0, 0, 3}));
    // The echo grows with its payload, whatever its constructor was told.
    for (bool variable : {false, true}) {
        SCOPED_TRACE(variable);
        EXPECT_EQ(SerialMessage(SerialMessageType::EchoData, 1, {0x10, 0x20}, variable).serialize(),
                  bytes({5, 5, 1, 0x10, 0x20, 0x3B}));
    }
    // Another type of variable length grows too.
    EXPECT_EQ(SerialMessage(SerialMessageType::Error, 0, {1}, true).serialize(), bytes({4, 2, 0, 1, 7}));
}

TEST(SerialMessageTest, TheResetIsZeroBytesAndADefaultMessageIsInvalid)
{
    // The reset carries no length, type or sum and its type reads as Invalid, so valid() does not
    // tell whether a message has bytes to write.
    const SerialMessage reset = SerialMessage::Reset();
    EXPECT_EQ(reset.serialize(), QByteArray(1024, '\0'));
    EXPECT_FALSE(reset.valid());
    EXPECT_EQ(reset.type(), SerialMessageType::Invalid);

    const SerialMessage none;
    EXPECT_FALSE(none.valid());
    // 23 is one past the last type that is written, 22, and so also the first number without a
    // name below.
    EXPECT_EQ(int(none.type()), 23);
    EXPECT_EQ(none.bytes(), 0u);
    EXPECT_TRUE(SerialMessage(SerialMessageType::Status, 0).valid());

    EXPECT_EQ(SerialMessage::NameFor(SerialMessageType(7)), "FaderPosition");
    EXPECT_EQ(SerialMessage::NameFor(SerialMessageType(0)), "Status");
    EXPECT_EQ(SerialMessage::NameFor(SerialMessageType(22)), "OverBridgeBrightness");
    EXPECT_EQ(SerialMessage::NameFor(SerialMessageType(23)), "");
    EXPECT_EQ(SerialMessage::NameFor(SerialMessageType(200)), "");
}

TEST(SerialMessageTest, BuildersFillTheTypeDeviceAndPayloadOfTheirComponent)
{
    using C = ComponentSerialMessageCreator;
    // Values of two bytes go out high byte first: 300 becomes 1, 44. Sums wrap at 256: the colour
    // frame adds up to 406, which leaves 0x96. The pot request is for device 0 even though 9 is
    // passed in.
    const struct
    {
        const char* name;
        SerialMessage message;
        QByteArray frame;
    } cases[] = {
        {"led", C::CreateLedBrightnessMessage(3, 200, true), bytes({5, 11, 3, 200, 1, 220})},
        {"led off", C::CreateLedBrightnessMessage(3, 0, false), bytes({5, 11, 3, 0, 0, 19})},
        {"fader position", C::CreateFaderPositionMessage(2, 300), bytes({5, 7, 2, 1, 44, 59})},
        {"fader backstop", C::CreateFaderBackstopMessage(2, 0x1FF), bytes({5, 8, 2, 1, 0xFF, 0x0F})},
        {"fader detent", C::CreateFaderDetentMessage(1, 0x0102), bytes({5, 9, 1, 1, 2, 18})},
        {"fader mode", C::CreateFaderModeMessage(1, FaderMode::Protected), bytes({4, 10, 1, 1, 16})},
        {"rgb led", C::CreateRgbLedColorMessage(4, 0x00FF8000, false), bytes({7, 12, 4, 0xFF, 0x80, 0, 0, 0x96})},
        {"pot request", C::CreatePotPositionRequestMessage(9), bytes({3, 17, 0, 20})},
        {"meter level", C::CreateMeterLevelMessage(5, 24), bytes({4, 13, 5, 24, 46})},
        {"meter peak", C::CreateMeterPeakMessage(5, 12), bytes({4, 14, 5, 12, 35})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message.serialize(), c.frame);
        // bytes() counts the payload alone; the other four bytes of a frame are length, type,
        // device and sum.
        EXPECT_EQ(c.message.bytes(), std::size_t(c.frame.size() - 4));
    }
    // The top byte of the colour, 0xAB, is dropped. Red, green and blue follow in that order, and
    // the flag is the fourth byte.
    const SerialMessage rgb = C::CreateRgbLedColorMessage(4, 0xAB123456, true);
    EXPECT_EQ(rgb.type(), SerialMessageType::RgbLed);
    EXPECT_EQ(rgb.deviceId(), 4);
    EXPECT_EQ((std::vector<quint8>{rgb.getByte(0), rgb.getByte(1), rgb.getByte(2), rgb.getByte(3)}),
              (std::vector<quint8>{0x12, 0x34, 0x56, 1}));
}

TEST(SerialMessageTest, ReadsOfTheMessageAndItsPayload)
{
    const SerialMessage fader(SerialMessageType::FaderPosition, 2, {0x01, 0x2C});
    EXPECT_EQ(fader.getByte(1), 0x2C);
    // Past the end getByte gives 0, which looks the same as a stored zero; at() on the payload
    // throws instead.
    EXPECT_EQ(fader.getByte(2), 0);
    EXPECT_EQ(fader.payload().get_or_default<quint16>(0, 7), 300);
    // A value that does not fit in the remaining bytes is replaced by the default as a whole: two
    // bytes from offset 1 would need a byte 2, and the payload ends at byte 1.
    EXPECT_EQ(fader.payload().get_or_default<quint16>(1, 7), 7);
    EXPECT_EQ(fader.payload().get_or_default<bool>(0, false), true);
    EXPECT_EQ(fader.payload().get_or_default<bool>(2, true), true);
    // The byte is taken as signed, so 0xFE is -2: a rotary turned backwards.
    EXPECT_EQ(SerialMessage(SerialMessageType::RotarySteps, 1, {0xFE}).payload().get_or_default<qint8>(0, 0), -2);
    EXPECT_EQ(SerialMessage(SerialMessageType::RotarySteps, 1).payload().get_or_default<qint8>(0, 5), 5);

    // Caught by hand and not with EXPECT_THROW, since the text of the exception is checked as
    // well.
    try {
        fader.payload().at(2);
        FAIL() << "no exception";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "index out of range");
    }

    // Equal means the same type and device; the newer payload replaces the older one.
    SerialMessage waiting(SerialMessageType::FaderPosition, 2, {0, 1});
    EXPECT_TRUE(waiting.equals(fader));
    EXPECT_FALSE(waiting.equals(SerialMessage(SerialMessageType::FaderPosition, 3, {0x01, 0x2C})));
    EXPECT_FALSE(waiting.equals(SerialMessage(SerialMessageType::FaderDetent, 2, {0x01, 0x2C})));
    waiting.update(fader);
    EXPECT_EQ(waiting.serialize(), fader.serialize());
}

TEST(SerialMessageTest, TheBufferGrowsByAtLeastDoublingAndCopiesItsBytes)
{
    // A number in parentheses is a capacity and leaves the buffer empty; the braced list at the
    // end of this test is content.
    ByteBuffer buffer(4);
    EXPECT_EQ(buffer.capacity(), 4u);
    EXPECT_EQ(buffer.size(), 0u);
    const quint8 five[] = {1, 2, 3, 4, 5};
    // Five bytes do not fit in 4, so the capacity doubles to 8. The next ten make 15, and 8
    // doubles to 16.
    buffer.append(five, 5);
    EXPECT_EQ(buffer.capacity(), 8u);
    const quint8 ten[10] = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    buffer.append(ten, 10);
    EXPECT_EQ(buffer.capacity(), 16u);
    EXPECT_EQ(buffer.size(), 15u);
    // Storage not written yet is zero.
    EXPECT_EQ(buffer.data()[15], 0);
    // Twice 16 is 32, less than the 40 asked for, so the request wins. A request below the current
    // capacity changes nothing.
    buffer.increase_capacity(40);
    EXPECT_EQ(buffer.capacity(), 40u);
    buffer.increase_capacity(10);
    EXPECT_EQ(buffer.capacity(), 40u);
    for (std::size_t i = 15; i < 40; ++i)
        EXPECT_EQ(buffer.data()[i], 0) << i;

    ByteBuffer copy(buffer);
    ByteBuffer assigned;
    assigned = buffer;
    // Source and target are the same object here. 15 + 15 bytes fit in the capacity of 40, and the
    // second run starts at index 15 with the first byte again. Both copies were made before and
    // must keep their 15 bytes in storage of their own.
    buffer.append(buffer);
    EXPECT_EQ(buffer.size(), 30u);
    EXPECT_EQ(buffer.at(15), 1);
    EXPECT_EQ(copy.size(), 15u);
    EXPECT_EQ(assigned.size(), 15u);
    EXPECT_EQ(assigned.at(4), 5);
    EXPECT_NE(copy.data(), buffer.data());

    // Clearing gives up the capacity too, so the next append starts from nothing.
    buffer.clear();
    EXPECT_EQ(buffer.size(), 0u);
    EXPECT_EQ(buffer.capacity(), 0u);
    EXPECT_THROW(buffer.at(0), std::out_of_range);
    EXPECT_EQ(ByteBuffer({1, 2, 3}).at(2), 3);
}
