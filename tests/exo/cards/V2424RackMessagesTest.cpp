// V2424 rack messages, SPI-bridge headers and the mic-pre gain encodings.
#include "exo/cards/V2424Message.h"
#include "exo/cards/V2424MicPreGain.h"
#include "exo/cards/V2424SpiHeader.h"

#include "tests/support/ExoBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Quorvel::EXO;

namespace {

// Takes the size explicitly, since message bytes may contain zeros that would end a C string
// early.
std::string bytesOf(const V2424Message& message)
{
    return std::string(reinterpret_cast<const char*>(message.getData()), message.getSize());
}

// The EXO frame of a write of the message to the bridge.
std::string writeFrame(const V2424Message& message)
{
    const V2424SpiHeader header(V2424SpiCommandType::WriteBuffer, V2424SpiRegister::MessageWrite,
                                static_cast<std::uint16_t>(message.getSize()));
    return hex(header.toExoMessage(message.getData(), message.getSize()).serialize());
}

} // namespace

TEST(V2424MessageTest, HostCommandsBehindTheirSpiHeaders)
{
    // sizeof includes the terminating zero, so the text fills 12 bytes. With device, message id
    // and command that makes the length byte 15.
    V2424Message message(V2424CommandId::Discovery, reinterpret_cast<const std::uint8_t*>(V2424Message::DiscoveryText),
                         sizeof V2424Message::DiscoveryText, V2424Message::AllDevices);
    message.setMessageId(9);
    EXPECT_EQ(hex(bytesOf(message)), "0F FF 09 02 44 69 73 63 6F 76 65 72 79 56 32 00");
    const std::string frame = writeFrame(message);
    // The frame's first byte counts what follows it: type, device, four SPI header bytes, 16
    // message bytes and checksum make 23, or 0x17. A buffer header carries the byte count minus
    // one, here 0x0F.
    EXPECT_EQ(frame.substr(0, 20), "17 3E 00 03 0F 00 07");

    V2424Message status(V2424CommandId::RequestDeviceStatus, {}, V2424Message::AllDevices);
    status.setMessageId(4);
    // The last byte is the sum of the bytes before it, cut to eight bits: 0x164 becomes 0x64.
    EXPECT_EQ(writeFrame(status), hex(exoBytes({0x0B, 62, 0, 3, 3, 0, 7, 3, 0xFF, 4, 8, 0x64})));
}

TEST(V2424MessageTest, RegisterAndBufferReads)
{
    const V2424SpiHeader count(V2424SpiCommandType::ReadRegister, V2424SpiRegister::ReadCount, 0);
    // For register commands the third constructor argument goes out as the last header byte: 0
    // here, and 1 for the link reset below.
    EXPECT_EQ(hex(count.toExoMessage(nullptr, 0).serialize()), "07 3F 00 00 00 08 00 4E");

    const std::vector<std::uint8_t> zeros(6, 0);
    const V2424SpiHeader read(V2424SpiCommandType::ReadBuffer, V2424SpiRegister::MessageRead, 6);
    EXPECT_EQ(hex(read.toExoMessage(zeros.data(), zeros.size()).serialize()).substr(0, 26),
              "0D 3F 00 02 05 01 08 00 00");

    const V2424SpiHeader reset(V2424SpiCommandType::WriteRegister, V2424SpiRegister::LinkReset, 1);
    EXPECT_EQ(hex(reset.toExoMessage(nullptr, 0).serialize()), "07 3E 00 01 06 01 01 4E");
    // A count of zero is sent as 0 and does not wrap round to 0xFF when one is taken off.
    const V2424SpiHeader empty(V2424SpiCommandType::WriteBuffer, V2424SpiRegister::MessageWrite, 0);
    EXPECT_EQ(hex(empty.toExoMessage(nullptr, 0).serialize()), "07 3E 00 03 00 00 07 4F");
}

TEST(V2424MessageTest, SizeLimitsAndReadsPastTheEnd)
{
    const std::vector<std::uint8_t> data(23, 7);
    // 22 data bytes plus four leading bytes make 26, the largest message. One byte more leaves the
    // message empty instead of cutting it short.
    const V2424Message full(V2424CommandId::LcdText, data.data(), 22, 1);
    EXPECT_EQ(full.getSize(), 26u);
    EXPECT_EQ(full.getMessageLength(), 25);
    EXPECT_EQ(full.getMessageId(), 0);
    const V2424Message tooLong(V2424CommandId::LcdText, data.data(), 23, 1);
    EXPECT_EQ(tooLong.getSize(), 0u);
    EXPECT_EQ(tooLong.getData(), nullptr);
    EXPECT_EQ(tooLong.getCommandId(), 0);

    const std::vector<std::uint8_t> received(27, 5);
    EXPECT_EQ(V2424Message(received.data(), 27).getSize(), 0u);
    // A message whose length byte promises more than arrived reads 0 past its bytes.
    const std::uint8_t shortConfirmation[] = {5, 1, 3};
    const V2424Message confirmation(shortConfirmation, 3);
    EXPECT_EQ(confirmation.getMessageLength(), 5);
    // The command id is the fourth byte, which did not arrive, so it reads as 0 although the
    // length byte promises it.
    EXPECT_EQ(confirmation.getCommandId(), 0);
    EXPECT_EQ(confirmation.byteAt(4), 0);
    V2424Message copy = confirmation;
    EXPECT_EQ(hex(bytesOf(copy)), "05 01 03");
}

TEST(V2424MicPreGainTest, AnalogueAndDigitalCodes)
{
    // Below 8 the digital code is 0x80 plus the missing half steps: 5.0 gives 0x80 + 6. Higher up
    // it counts half steps above the analogue stage, so 60 gives 16 over a stage at 52. Gains are
    // first limited to 0 to 60, and NaN is treated as 0.
    const struct
    {
        float gain;
        std::uint8_t analogue;
        std::uint8_t digital;
    } cases[] = {{0.0f, 72, 0x90},   {5.0f, 72, 0x86},  {7.5f, 72, 0x81},  {8.0f, 72, 0x00},   {9.0f, 64, 0x00},
                 {9.5f, 64, 0},      {10.25f, 64, 2},   {12.5f, 40, 0x01}, {28.5f, 18, 0},     {29.0f, 18, 1},
                 {29.5f, 18, 2},     {53.0f, 119, 2},   {60.0f, 119, 0x10}, {75.0f, 119, 0x10}, {-3.0f, 72, 0x90},
                 {std::numeric_limits<float>::infinity(), 119, 0x10},
                 {-std::numeric_limits<float>::infinity(), 72, 0x90},
                 {std::nanf(""), 72, 0x90}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        EXPECT_EQ(v2424AnalogueGainCode(c.gain), c.analogue);
        EXPECT_EQ(GetCorrectedDigitalGain(c.gain), c.digital);
    }
    // Rounding goes to the nearest half, with ties upwards: 10.25 lies midway and becomes 10.5.
    EXPECT_EQ(quantiseV2424Gain(10.25f), 10.5f);
    EXPECT_EQ(quantiseV2424Gain(10.26f), 10.5f);
    EXPECT_EQ(quantiseV2424Gain(10.2f), 10.0f);
}

TEST(V2424MicPreGainTest, LcdTextsAreEightBytes)
{
    // The display fields have a fixed width, so longer texts are cut and shorter ones padded with
    // spaces.
    EXPECT_EQ(v2424LcdText("Kick drum 1"), "Kick dru");
    EXPECT_EQ(v2424LcdText("Vox"), "Vox     ");
    EXPECT_EQ(v2424LcdText(""), "        ");
}
