/*
 * Exercises the Pilotra control message in both directions: building and serialising it, then
 * parsing bytes back into it. A message is a run of little-endian 16-bit words: header plus signal
 * number, a length, the payload and a checksum. The length counts each word except the checksum,
 * and the checksum is the sum of the words before it, modulo 65536. The parser tests mostly feed
 * on bytes that the message class serialises, so a change to the wire format has to keep both
 * sides in step. A capturing logger shared by fixture and parser shows what was reported for
 * rejected input.
 */
#include "exo/cards/PilotraMessage.h"
#include "exo/cards/PilotraMessageParser.h"

#include "exo/ExoSlotLogger.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

// Lets the expected strings be written in lower case whatever case hex() produces.
std::string lower(std::string text)
{
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF, and plain char may be signed.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

TEST(PilotraMessageTest, ValueMessagesOnTheWire)
{
    // Header 0x202E + length 4 + payload words 3 and 0 gives the checksum 0x2035, sent low byte
    // first as 35 20.
    EXPECT_EQ(lower(hex(PilotraMessage(PilotraHeader::RackTallies, 0, 3).serialize())), "2e 20 04 00 03 00 00 00 35 20");
    EXPECT_EQ(lower(hex(PilotraMessage(PilotraHeader::InputGain, 1, -20.0f).serialize())),
              "01 48 04 00 00 00 a0 c1 a5 09");
    // A bool travels as a 32-bit integer, so true takes the same two payload words as an int or a
    // float.
    EXPECT_EQ(lower(hex(PilotraMessage(PilotraHeader::PhantomPower, 5, true).serialize())),
              "05 44 04 00 01 00 00 00 0a 44");
    EXPECT_EQ(lower(hex(PilotraMessage(PilotraHeader::InputPad, 2, -1).serialize())),
              "02 42 04 00 ff ff ff ff 04 42") << "an int as two's complement";

    // size() counts words, checksum included: header, length, two payload words and checksum make
    // 5, or ten bytes serialised.
    const PilotraMessage tallies(PilotraHeader::RackTallies, 0, 3);
    EXPECT_TRUE(tallies.valid());
    EXPECT_EQ(tallies.size(), 5u);
    EXPECT_EQ(tallies.checksum(), 0x2035);
    EXPECT_EQ(tallies.header(), PilotraHeader::RackTallies);
    EXPECT_EQ(tallies.signal(), 0);
}

TEST(PilotraMessageTest, BytePayloadsDropAnOddLastByte)
{
    // Five bytes fill two words and leave the 5 over, which is dropped. The sum is 0x200F + 4 +
    // 0x0201 + 0x0403 = 0x2617.
    const PilotraMessage message(PilotraHeader::ChatMessage, 0, {1, 2, 3, 4, 5});
    EXPECT_EQ(message.size(), 5u) << "two payload words, L = 4";
    EXPECT_EQ(lower(hex(message.serialize())), "0f 20 04 00 01 02 03 04 17 26");

    const std::uint8_t raw[] = {1, 2, 3, 4, 5};
    EXPECT_EQ(PilotraMessage(PilotraHeader::ChatMessage, 0, raw, 5).serialize(), message.serialize());

    // Replacing the payload must also renew length and checksum: the message starts with one
    // payload word and ends up identical to one built with two.
    PilotraMessage rebuilt(PilotraHeader::ChatMessage, 0, {9, 9});
    rebuilt.setMessageData(raw, 4);
    EXPECT_EQ(rebuilt.serialize(), message.serialize());
}

TEST(PilotraMessageTest, DefaultCopyAndMove)
{
    const PilotraMessage none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.serialize(), "");
    EXPECT_EQ(none.checksum(), 0);
    EXPECT_EQ(none.size(), 0u);

    PilotraMessage original(PilotraHeader::InputGain, 4, 10.0f);
    PilotraMessage copy(original);
    EXPECT_EQ(copy.serialize(), original.serialize());

    PilotraMessage moved(std::move(original));
    EXPECT_EQ(moved.serialize(), copy.serialize());
    // Reading the moved-from message is deliberate: a move has to leave it in the same empty state
    // as a default-constructed one.
    EXPECT_FALSE(original.valid());
    EXPECT_EQ(original.signal(), 0);
    EXPECT_EQ(original.size(), 0u);
    EXPECT_EQ(original.serialize(), "");

    PilotraMessage assigned;
    assigned = copy;
    EXPECT_EQ(assigned.serialize(), copy.serialize());
    assigned = std::move(copy);
    EXPECT_FALSE(copy.valid());
}

class PilotraMessageParserTest : public ::testing::Test
{
protected:
    PilotraMessage parse(const std::string& bytes)
    {
        return parser.parse(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }

    // Declared before the parser, because members are initialised in order and the parser's slot
    // logger takes this pointer.
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    PilotraMessageParser parser{std::make_shared<ExoSlotLogger>(3, logger)};
};

TEST_F(PilotraMessageParserTest, SplitsSignalNumbersOffTheHeaderWord)
{
    struct Case
    {
        std::uint16_t word;
        std::uint32_t header;
        std::uint8_t signal;
    };
    // Words in 0x21xx and from 0x42xx upwards give their low byte to the signal, while 0x202E and
    // 0x41FF are whole headers with signal 0.
    const Case cases[] = {{0x4805, 0x4800, 5},  {0x2107, 0x2100, 7},  {0x21FF, 0x2100, 0xFF}, {0x202E, 0x202E, 0},
                          {0x41FF, 0x41FF, 0}, {0x4200, 0x4200, 0},   {0x64AB, 0x6400, 0xAB}, {0x2000, 0x2000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // A message with one payload word, built around the header word by hand.
        const std::uint16_t length = 3;
        const std::uint16_t payload = 0x1234;
        // For the word 0x4805 this is 0x4805 + 3 + 0x1234 = 0x5A3C. The cast keeps the sum to 16
        // bits, as the checksum requires.
        const std::uint16_t sum = static_cast<std::uint16_t>(c.word + length + payload);
        const std::string bytes = exoBytes({c.word & 0xFF, c.word >> 8, length, 0, 0x34, 0x12, sum & 0xFF, sum >> 8});
        const PilotraMessage message = parse(bytes);
        ASSERT_TRUE(message.valid());
        EXPECT_EQ(static_cast<std::uint32_t>(message.header()), c.header);
        EXPECT_EQ(message.signal(), c.signal);
        EXPECT_EQ(message.serialize(), bytes);
    }
    EXPECT_TRUE(logger->entries.empty());
}

TEST_F(PilotraMessageParserTest, RejectsWithOneWarningEach)
{
    const std::string tooSmall = "PilotraMessageParser: The control message buffer data size was too small.";
    const std::string badHeader =
        "PilotraMessageParser: The control message header was invalid or message length was too big.";
    const std::string badChecksum = "PilotraMessageParser: The control message checksum was invalid.";
    const std::string good = PilotraMessage(PilotraHeader::RackTallies, 0, 3).serialize();
    std::string offByOne = good;
    // Byte 8 is the low half of the checksum, so header, length and payload stay intact.
    offByOne[8] = static_cast<char>(offByOne[8] + 1);
    std::string tooLong = good;
    // A length of 5 words plus the checksum needs 12 bytes, and only 10 are there.
    tooLong[2] = 5;

    struct Case
    {
        const char* name;
        std::string bytes;
        std::string warning;
    };
    // The two out-of-range headers carry correct checksums (0x1FFF + 2 = 0x2001), so only the
    // header can be the reason for the rejection.
    const Case cases[] = {
        {"three bytes", exoBytes({0x2E, 0x20, 0x02}), tooSmall},
        {"header below range", exoBytes({0xFF, 0x1F, 0x02, 0x00, 0x01, 0x20}), badHeader},
        {"header above range", exoBytes({0x00, 0x65, 0x02, 0x00, 0x02, 0x65}), badHeader},
        {"length past the buffer", tooLong, badHeader},
        {"length of one word", exoBytes({0x2E, 0x20, 0x01, 0x00}), badHeader},
        {"length of no word", exoBytes({0x2E, 0x20, 0x00, 0x00, 0x2E, 0x20}), badHeader},
        {"checksum off by one", offByOne, badChecksum},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logger->entries.clear();
        EXPECT_FALSE(parse(c.bytes).valid());
        ASSERT_EQ(logger->entries.size(), 1u);
        EXPECT_EQ(logger->entries[0].level, LogLevel::Warning);
        EXPECT_EQ(logger->entries[0].slot, 3);
        EXPECT_EQ(logger->entries[0].text, c.warning);
    }
    EXPECT_FALSE(parser.parse(nullptr, 0).valid());
}

TEST_F(PilotraMessageParserTest, IgnoresBytesAfterTheChecksum)
{
    const std::string good = PilotraMessage(PilotraHeader::InputGain, 3, 12.5f).serialize();
    // The length word alone decides where the message ends, so trailing bytes neither spoil the
    // checksum nor show up when the message is serialised again.
    const PilotraMessage message = parse(good + exoBytes({0xDE, 0xAD, 0xBE}));
    ASSERT_TRUE(message.valid());
    EXPECT_EQ(message.serialize(), good);
    EXPECT_TRUE(logger->entries.empty());
}
