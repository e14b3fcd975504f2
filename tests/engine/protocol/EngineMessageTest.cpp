/*
 * Covers the message type itself, without framing: how the address is packed into a 64-bit header,
 * when a message counts as valid, how values become bytes, and how they are read back. Validity is
 * stored state and not worked out on each query, so the order in which setters run matters and has
 * its own test. The remaining tests cover the predicates, equality and the trip through a
 * QVariant. Several tests repeat a check on an invalid message, since setting data must not make
 * it valid.
 */
#include "engine/protocol/EngineMessage.h"

#include <QMetaType>
#include <QVariant>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using EMS::EngineMessage;

namespace {

std::string hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

// The default holds one zero word, not empty data, unlike a message built from an address.
TEST(EngineMessageTest, DefaultMessageIsInvalidOverridableWithOneZeroWord)
{
    const EngineMessage message;
    EXPECT_FALSE(message.isValid());
    EXPECT_TRUE(message.canBeOverriden());
    EXPECT_EQ(message.statusCode(), EngineMessage::NoAckRequired);
    EXPECT_EQ(quint64(message.header()), 0u);
    EXPECT_EQ(hex(message.data()), "00 00 00 00");
}

TEST(EngineMessageTest, AddressConstructorPacksTheHeaderWithoutData)
{
    const EngineMessage message(3, 0, EngineMessage::Fader, 33, false);
    EXPECT_TRUE(message.isValid());
    EXPECT_FALSE(message.canBeOverriden());
    EXPECT_EQ(message.statusCode(), EngineMessage::NoAckRequired);
    EXPECT_TRUE(message.data().isEmpty());
    EXPECT_EQ(message.dataWordCount(), 0);

    const EngineMessage::EngineHeader header = message.header();
    // From the top: channel 3, band 0, module 0x10, parameter 33 as 0x21, and a sequence of 0.
    EXPECT_EQ(quint64(header), 0x0003000010210000u);
    EXPECT_EQ(header.sequence(), 0);
    EXPECT_EQ(header.parameter(), 33);
    EXPECT_EQ(header.module(), EngineMessage::Fader);
    EXPECT_EQ(header.band(), 0);
    EXPECT_EQ(header.channel(), 3);
}

// From the highest bits down, the header holds 16 bits of channel, 16 of band, 8 of module, 8 of
// parameter and 16 of sequence. Each setter must replace its own bits and leave the others alone.
TEST(EngineMessageTest, HeaderFieldsOccupyTheirOwnBits)
{
    EngineMessage::EngineHeader header = EngineMessage::makeHeader(0xABCD, 0x1234, EngineMessage::EngineModule(0x56), 0x78);
    EXPECT_EQ(quint64(header), 0xABCD123456780000u);

    header.setSequence(0x9ABC);
    header.setChannel(0x0001);
    // The channel changes from ABCD to 0001 while band, module and parameter keep their digits.
    EXPECT_EQ(quint64(header), 0x0001123456789ABCu);

    // Module 0x56 is above the valid range, which shows that the setters work on an invalid
    // message too.
    EngineMessage message(header, 0, EngineMessage::NoAckRequired, true);
    message.setBand(0x00FF);
    EXPECT_EQ(message.header().band(), 0x00FF);
    // Bus and band are two names for the same 16 bits, so this overwrites the band set before.
    message.setBus(0x0F00);
    EXPECT_EQ(message.header().band(), 0x0F00);
    message.setParameter(0xFE);
    message.setSequence(7);
    message.setChannel(0xFFFF);
    EXPECT_EQ(quint64(message.header()), 0xFFFF0F0056FE0007u);
}

TEST(EngineMessageTest, ValidityNeedsANonZeroHeaderAndAModuleBelow22)
{
    EXPECT_TRUE(EngineMessage(0, 0, EngineMessage::EngineModule(21), 0, true).isValid());
    EXPECT_FALSE(EngineMessage(1, 0, EngineMessage::EngineModule(22), 0, true).isValid());
    EXPECT_FALSE(EngineMessage(1, 0, EngineMessage::EngineModule(255), 0, true).isValid());
    // System is module 0, so with every other field at 0 the whole header is 0. In the next line
    // the KeepAlive parameter alone makes it non-zero.
    EXPECT_FALSE(EngineMessage(0, 0, EngineMessage::System, 0, true).isValid());
    EXPECT_TRUE(EngineMessage(0, 0, EngineMessage::System, EngineMessage::KeepAlive, true).isValid());

    // Validity can be lost and regained, because each setModule call decides it afresh.
    EngineMessage moved(3, 0, EngineMessage::Fader, 33, true);
    moved.setModule(EngineMessage::EngineModule(22));
    EXPECT_FALSE(moved.isValid());
    moved.setModule(EngineMessage::Input);
    EXPECT_TRUE(moved.isValid());

    // Only checkValid and setModule re-apply the rule.
    EngineMessage empty;
    // The header is no longer 0 here, yet isValid still gives the old answer until checkValid
    // runs.
    empty.setChannel(5);
    EXPECT_FALSE(empty.isValid());
    EXPECT_TRUE(empty.checkValid());
    EXPECT_TRUE(empty.isValid());

    EngineMessage late;
    late.setChannel(5);
    // setModule comes last on purpose: called before setChannel, it would see a header of its
    // module alone.
    late.setModule(EngineMessage::EQ);
    EXPECT_TRUE(late.isValid());

    EngineMessage cleared(3, 0, EngineMessage::Fader, 33, true);
    cleared.setChannel(0);
    cleared.setParameter(0);
    // Clearing channel and parameter leaves the stored validity alone; this call makes the header
    // 0 and applies the rule.
    cleared.setModule(EngineMessage::System);
    EXPECT_FALSE(cleared.isValid());
}

TEST(EngineMessageTest, ValuesAreEncodedLittleEndian)
{
    // The low word goes first: sequence 0, parameter 9 and module 1, then band 2 and channel 1.
    const EngineMessage::EngineHeader route = EngineMessage::makeHeader(1, 2, EngineMessage::Input, 9);
    struct Case
    {
        const char* name;
        // A std::function, because the header case captures route and a capturing lambda does not
        // convert to a function pointer.
        std::function<void(EngineMessage&)> set;
        std::string bytes;
    };
    // A float variant keeps its bits, but a double is rounded to an integer, so 2.6 is stored as
    // 3. Text that is no number becomes 0. Raw bytes are kept at their own length, here five,
    // without padding.
    const Case cases[] = {
        {"int", [](EngineMessage& m) { m.setValue(-2); }, "FE FF FF FF"},
        {"float", [](EngineMessage& m) { m.setValue(0.5f); }, "00 00 00 3F"},
        {"header", [&](EngineMessage& m) { m.setValue(route); }, "00 00 09 01 02 00 01 00"},
        {"variant bool", [](EngineMessage& m) { m.setValue(QVariant(true)); }, "01 00 00 00"},
        {"variant float", [](EngineMessage& m) { m.setValue(QVariant(2.0f)); }, "00 00 00 40"},
        {"variant double rounds", [](EngineMessage& m) { m.setValue(QVariant(2.6)); }, "03 00 00 00"},
        {"variant int", [](EngineMessage& m) { m.setValue(QVariant(258)); }, "02 01 00 00"},
        {"variant text", [](EngineMessage& m) { m.setValue(QVariant(QStringLiteral("x"))); }, "00 00 00 00"},
        {"raw bytes", [](EngineMessage& m) { m.setData(QByteArray::fromHex("0102030405")); }, "01 02 03 04 05"},
    };
    for (const Case& c : cases) {
        EngineMessage message(5, 0, EngineMessage::Fader, 33, true);
        // Each setter also runs on a default message, to show that writing a value leaves validity
        // as it was.
        EngineMessage invalid;
        c.set(message);
        c.set(invalid);
        EXPECT_EQ(hex(message.data()), c.bytes) << c.name;
        EXPECT_TRUE(message.isValid()) << c.name;
        EXPECT_FALSE(invalid.isValid()) << c.name;
    }

    EngineMessage carrier(5, 0, EngineMessage::Fader, 206, true);
    carrier.setValue(route);
    EXPECT_EQ(quint64(carrier.dataAsHeader()), quint64(route));

    const EngineMessage fromInt(route, 7, EngineMessage::Request, false);
    EXPECT_EQ(hex(fromInt.data()), "07 00 00 00");
    EXPECT_EQ(fromInt.statusCode(), EngineMessage::Request);
    EXPECT_FALSE(fromInt.canBeOverriden());
    EXPECT_TRUE(fromInt.isValid());
    // The type of the second argument picks integer or float encoding. The header 0 makes the
    // message invalid, but the data is stored all the same.
    const EngineMessage fromFloat(0, 1.0f, EngineMessage::NoAckRequired, true);
    EXPECT_EQ(hex(fromFloat.data()), "00 00 80 3F");
    EXPECT_FALSE(fromFloat.isValid());
}

TEST(EngineMessageTest, WordReadsOutsideTheDataGiveZero)
{
    EngineMessage message(5, 0, EngineMessage::Fader, 33, true);
    // Six bytes give one whole word and two left over, which count for neither dataWordCount nor
    // dataWord.
    message.setData(QByteArray::fromHex("0000803F4142"));
    EXPECT_EQ(message.dataWordCount(), 1);
    EXPECT_EQ(message.dataWord(0), 0x3F800000u);
    EXPECT_FLOAT_EQ(message.dataFloat(0), 1.0f);
    // Index 1 points at the incomplete word. If the index were narrowed to 16 bits, 65536 would
    // read word 0, and multiplying the smallest int by 4 overflows, so the range check has to come
    // before any such arithmetic.
    for (int i : {1, -1, 65536, 65537, std::numeric_limits<int>::min()}) {
        EXPECT_EQ(message.dataWord(i), 0u) << i;
        EXPECT_EQ(message.dataFloat(i), 0.0f) << i;
    }
    // A single word is the header's low half; the missing high half counts 0.
    EXPECT_EQ(quint64(message.dataAsHeader()), 0x3F800000u);

    message.setData(QByteArray());
    EXPECT_EQ(quint64(message.dataAsHeader()), 0u);
    EXPECT_EQ(message.dataWord(0), 0u);
}

// The low 16 bits of the data word are the last known sequence, the high 16 bits the received one:
// 0x00120034 gives 0x34 and 0x12.
TEST(EngineMessageTest, SequenceErrorIsDecodedOnlyFromTheSystemReply)
{
    EngineMessage reply(0, 0, EngineMessage::System, EngineMessage::SequenceError, true);
    reply.setValue(int(0x00120034));
    EngineMessage::SequenceErrorInfo info = reply.sequenceErrorInfo();
    EXPECT_TRUE(info.isSequenceError);
    EXPECT_EQ(info.lastKnownSequence, 0x0034);
    EXPECT_EQ(info.receivedSequence, 0x0012);

    // The kind of message is recognized from module and parameter, so it is still reported without
    // data and both numbers read 0.
    reply.setData(QByteArray());
    info = reply.sequenceErrorInfo();
    EXPECT_TRUE(info.isSequenceError);
    EXPECT_EQ(info.lastKnownSequence, 0);
    EXPECT_EQ(info.receivedSequence, 0);

    // Parameter 21 is also the number of SequenceError, but under another module it means
    // something else.
    EngineMessage other(0, 0, EngineMessage::Input, 21, true);
    other.setValue(int(0x00120034));
    info = other.sequenceErrorInfo();
    EXPECT_FALSE(info.isSequenceError);
    EXPECT_EQ(info.lastKnownSequence, 0);
    EXPECT_EQ(info.receivedSequence, 0);
}

TEST(EngineMessageTest, Predicates)
{
    // Being a status message is not tied to the System module, as this EQ message shows.
    EXPECT_TRUE(EngineMessage(0, 0, EngineMessage::EQ, 1, true).isStatusMessage());
    EXPECT_TRUE(EngineMessage(0, 0, EngineMessage::System, EngineMessage::StatusBlock, true).isStatusMessage());
    EXPECT_FALSE(EngineMessage(0, 0, EngineMessage::System, EngineMessage::SampleRate, true).isStatusMessage());

    const auto rate = EngineMessage::makeHeader(0, EngineMessage::WordClock, EngineMessage::System, EngineMessage::SampleRate);
    EXPECT_TRUE(EngineMessage(rate, 0, EngineMessage::Request, true).isSampleRateRequest());
    // The acknowledgement has the same header, so the status code has to be checked as well.
    EXPECT_FALSE(EngineMessage(rate, 0, EngineMessage::RequestAck, true).isSampleRateRequest());
    // Differs from the header above in its module, the remaining condition for a sample-rate
    // request.
    const auto notSystem = EngineMessage::makeHeader(0, 1, EngineMessage::Input, EngineMessage::SampleRate);
    EXPECT_FALSE(EngineMessage(notSystem, 0, EngineMessage::Request, true).isSampleRateRequest());

    const EngineMessage fader(5, 3, EngineMessage::Fader, 33, true);
    EXPECT_TRUE(fader.hasChannelAndModule(5, EngineMessage::Fader));
    EXPECT_FALSE(fader.hasChannelAndModule(5, EngineMessage::Input));
    EXPECT_FALSE(fader.hasChannelAndModule(4, EngineMessage::Fader));

    for (int code = 0; code <= 26; ++code) {
        EngineMessage message;
        message.setStatusCode(EngineMessage::StatusCode(code));
        // The same codes that description() marks with " ** "; the two lists have to change
        // together.
        const bool error = (code >= 5 && code <= 17) || code == 19 || code == 20;
        EXPECT_EQ(message.hasErrorStatusCode(), error) << code;
    }

    // All 256 values are tried, so a number outside the named modules cannot slip in as a channel
    // module.
    for (int module = 0; module < 256; ++module) {
        const bool channel = module == 1 || module == 2 || module == 3 || module == 4 || module == 16;
        EXPECT_EQ(EngineMessage::isChannelModule(EngineMessage::EngineModule(module)), channel) << module;
    }
}

// An invalid message equals itself as an object but not its own copy, so comparing two default
// messages is no test for "both empty".
TEST(EngineMessageTest, EqualityComparesStatusHeaderAndDataOfValidMessages)
{
    const EngineMessage invalid;
    const EngineMessage invalidCopy(invalid);
    EXPECT_NE(invalid, invalidCopy);
    EXPECT_TRUE(invalid == invalid);
    EXPECT_FALSE(invalid != invalid);

    EngineMessage a(5, 0, EngineMessage::Fader, 33, true);
    a.setValue(0.5f);
    // Differs from a in the override flag, which equality leaves out.
    EngineMessage b(5, 0, EngineMessage::Fader, 33, false);
    b.setValue(0.5f);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a != b);

    // The sequence is part of the header, so the same command sent under another number compares
    // as different.
    EngineMessage sequenced(b);
    sequenced.setSequence(1);
    EXPECT_NE(a, sequenced);

    EngineMessage status(b);
    status.setStatusCode(EngineMessage::AckRequired);
    EXPECT_NE(a, status);

    // An extra zero byte matters: sizes are compared, although the existing bytes are the same.
    EngineMessage longer(b);
    longer.setData(b.data() + QByteArray(1, '\0'));
    EXPECT_NE(a, longer);

    // Changing a copy leaves the original as it was.
    EngineMessage copy(a);
    copy.setValue(1.0f);
    EXPECT_EQ(hex(a.data()), "00 00 00 3F");
    EXPECT_NE(a, copy);
    copy = a;
    EXPECT_EQ(a, copy);
}

TEST(EngineMessageTest, TravelsThroughQtMetaTypes)
{
    const int id = qRegisterMetaType<EMS::EngineMessage>();
    // The registered name includes the namespace. Qt looks types up by name for queued signals, so
    // the spelling there has to match.
    EXPECT_STREQ(QMetaType::typeName(id), "EMS::EngineMessage");

    // The message must be valid, since an invalid one would not equal the copy that comes out of
    // the variant. The override flag is not covered by that comparison.
    EngineMessage message(5, 0, EngineMessage::Fader, 33, false);
    message.setValue(0.5f);
    const QVariant variant = QVariant::fromValue(message);
    EXPECT_EQ(variant.value<EngineMessage>(), message);
}

} // namespace
