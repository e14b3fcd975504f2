/*
 * Checks how updater messages become bytes and which name and length belong to a kind, without an
 * updater or connection. Command packets are size, checksum, kind and data, where the size counts
 * the whole packet and the checksum sums kind and data modulo 256; auto-baud, ACK, NAK and AA go
 * out bare.
 */
#include "exo/updaters/TivaUpdateMessage.h"

#include "tests/support/ExoBytes.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

TEST(TivaUpdateMessageTest, SerialisesEachKind)
{
    using T = TivaUpdateMessageType;
    // Download sums to 21 + 10 = 31 and has size 0B, 3 + 8 bytes. GetStatus drops the data it was
    // given, and the unlisted kind 0x30 gives no bytes.
    const std::vector<std::pair<TivaUpdateMessage, std::string>> cases = {
        {TivaUpdateMessage(T::Ping), "03 20 20"},
        {TivaUpdateMessage(T::Reset), "03 25 25"},
        {TivaUpdateMessage(T::GetStatus, {1, 2, 3}), "03 23 23"},
        {TivaUpdateMessage(T::UnknownCommand), "03 41 41"},
        {TivaUpdateMessage(T::Success), "03 40 40"},
        {TivaUpdateMessage(T::Download, {0, 0, 0, 0, 0, 0, 0x10, 0x00}), "0B 31 21 00 00 00 00 00 00 10 00"},
        {TivaUpdateMessage(T::Run, {0, 0, 1, 0}), "07 23 22 00 00 01 00"},
        {TivaUpdateMessage(T::AutoBaud), "55 55"},
        {TivaUpdateMessage(T::CommandAck), "CC"},
        {TivaUpdateMessage(T::CommandNak), "33"},
        {TivaUpdateMessage(T::NotBootLoader), "AA"},
        {TivaUpdateMessage(static_cast<T>(0x30)), ""},
    };
    for (const auto& [message, bytes] : cases)
        EXPECT_EQ(hex(message.serialize()), bytes) << TivaUpdateMessage::NameFor(message.type());
}

TEST(TivaUpdateMessageTest, SendDataCarriesTheWholeBlockWithItsChecksum)
{
    std::uint8_t block[64];
    // The checksum covers the kind byte 24 too, so the sum starts there; for this block it is 04
    // modulo 256.
    unsigned sum = 0x24;
    for (int i = 0; i < 64; ++i) {
        block[i] = static_cast<std::uint8_t>(i * 7 + 3);
        sum += block[i];
    }
    const TivaUpdateMessage message(block);
    EXPECT_EQ(message.type(), TivaUpdateMessageType::SendData);
    const std::string bytes = message.serialize();
    ASSERT_EQ(bytes.size(), 67u);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[0]), 0x43);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), sum % 256);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[2]), 0x24);
    EXPECT_EQ(bytes.substr(3), std::string(reinterpret_cast<const char*>(block), 64));

    TivaUpdateMessage copy = message;
    EXPECT_EQ(copy.serialize(), bytes);
}

TEST(TivaUpdateMessageTest, NamesAndSizeBytes)
{
    using T = TivaUpdateMessageType;
    EXPECT_STREQ(TivaUpdateMessage::NameFor(T::CRCheckFailure), "CRCheckFailure");
    EXPECT_STREQ(TivaUpdateMessage::NameFor(T::UnknownCommand), "UnknownCommand");
    // An unlisted kind shares its name with the real UnknownCommand, so the name cannot tell them
    // apart.
    EXPECT_STREQ(TivaUpdateMessage::NameFor(static_cast<T>(0x30)), "UnknownCommand");
    EXPECT_STREQ(TivaUpdateMessage::NameFor(T::NotBootLoader), "NotBootLoader");

    // These are whole packet lengths, 67 being 3 + 64 for a data block; 0 marks a kind without a
    // known form.
    const std::vector<std::pair<int, int>> lengths = {{0xCC, 1}, {0x33, 1}, {0xAA, 1}, {0x55, 2}, {0x20, 3},
                                                      {0x45, 3}, {0x22, 7}, {0x21, 11}, {0x24, 67}, {0x30, 0}};
    for (const auto& [kind, length] : lengths)
        EXPECT_EQ(UpdaterMessageLength(static_cast<T>(kind)), length) << kind;
}
