/*
 * Pins how OscParser turns a ConsoleMessage into an OSC packet and back. The fields type, channel,
 * module, band and parameter select the address, the value becomes one typed argument, and toOsc
 * joins both with zero padding. Fixed tables cover the addresses and argument bytes, and the last
 * tests feed written packets and listed addresses through parse to see that the fields survive.
 * LogCapture matters as much as the returned path, because a message that the address tree cannot
 * express is reported there.
 */
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/OscParser.h"

#include "tests/support/LogCapture.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

using EMS::ConsoleMessage;
using EMS::OscParser;

namespace {

// Plain ints keep the tables short, and the casts admit numbers that have no address group, such
// as type 3. With the default value the message has no argument.
ConsoleMessage message(int type, int channel, int module, int band, int parameter, const QVariant& value = {})
{
    ConsoleMessage m;
    m.setMessageType(ConsoleMessage::MessageType(type));
    m.setChannel(quint16(channel));
    m.setModule(ConsoleMessage::ChannelModule(module));
    m.setBand(quint8(band));
    m.setValue(value);
    m.setParameter(quint8(parameter));
    return m;
}

// Gives upper-case pairs separated by blanks, the form in which the expected strings are written.
std::string hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

TEST(OscParserWriterTest, WritesTheAddressOfEachKindOfMessage)
{
    // The numbers stand in the order that message() takes them.
    struct Case
    {
        int type;
        int channel;
        int module;
        int band;
        int parameter;
        const char* path;
    };
    // In the first row type 1 gives "channel", 12 its index, module 5 "eq", band 2 "band/2" and
    // parameter 7 "gain". A parameter has its meaning only within its group: the same 7 is
    // "restart" under type 0. Different fields may also share an address, as both solo rows with
    // parameter 33 do.
    const Case cases[] = {
        { 1, 12, 5, 2, 7, "/channel/12/eq/band/2/gain" },
        { 1, 3, 1, 0, 240, "/channel/3/input/leftmeter" },
        { 1, 5, 0, 0, 200, "/channel/5/type" },
        { 1, 65535, 10, 0, 33, "/channel/65535/fader/gain" },
        { 1, 7, 8, 0, 36, "/channel/7/bussend/0/gain" },
        { 1, 2, 6, 3, 244, "/channel/2/dynamics/band/3/meter" },
        { 1, 2, 11, 0, 248, "/channel/2/output/centermeter" },
        // aliases: the key that sorts first
        { 1, 2, 11, 0, 160, "/channel/2/output/left" },
        { 1, 2, 1, 0, 0, "/channel/2/input/0/leftsource" },
        { 1, 2, 7, 1, 0, "/channel/2/insert/1/leftsource" },
        // a keyword at the level wins over an index pattern below it
        { 5, 3, 0, 1, 128, "/fx/3/delay" },
        { 5, 3, 0, 1, 241, "/fx/3/rightmeter" },
        { 2, 1, 0, 0, 33, "/solo/1/output/gain" },
        { 2, 1, 7, 0, 33, "/solo/1/output/gain" },
        { 2, 0, 1, 0, 80, "/solo/0/input/clear" },
        { 2, 0, 11, 0, 162, "/solo/0/output/clear" },
        { 7, 3, 8, 9, 37, "/matrix/3/bussend/9/on" },
        { 0, 0, 0, 0, 7, "/system/restart" },
        { 6, 4, 0, 31, 7, "/graphiceq/4/band/31/gain" },
        { 4, 0, 0, 12, 242, "/analyser/0/band/12/outputmeter" },
        { 9, 5, 10, 0, 240, "/io/local/input/5/meter" },
        { 9, 5, 10, 0, 242, "/io/local/output/5/meter" },
        { 9, 2, 2, 0, 147, "/io/localaes/output/2/samplerate" },
        { 9, 1, 9, 0, 240, "/io/oscillator/input/1/meter" },
        { 9, 7, 21, 0, 30, "/io/host/output/7/outputtrim" },
        { 9, 5, 32, 0, 240, "/io/exo/1/5/inputmeter" },
        { 9, 5, 33, 0, 242, "/io/exo/2/5/outputmeter" },
        { 9, 5, 33, 0, 131, "/io/exo/2/input/5/phantom" },
        { 9, 3, 32, 2, 134, "/io/exo/1/madi/2/input/3/gain" },
        { 9, 4, 32, 2, 155, "/io/exo/1/madi/2/4/audiocard" },
        { 9, 0, 32, 0, 152, "/io/exo/1/exotype" },
    };
    const OscParser parser;
    LogCapture log;
    for (const Case& c : cases) {
        const ConsoleMessage m = message(c.type, c.channel, c.module, c.band, c.parameter);
        EXPECT_EQ(parser.oscPath(&m), QByteArray(c.path));
    }
    // A path can be returned and still be logged as an encoding error, so the comparison of paths
    // alone would not show that each row was expressible.
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
}

TEST(OscParserWriterTest, AnAddressTheTreeCannotExpressIsWrittenAndLogged)
{
    const OscParser parser;
    LogCapture log;
    // No eq address fits parameter 99. The writer still returns a path, so a non-empty result does
    // not prove that the message was expressed; the debug line tells the two cases apart.
    const ConsoleMessage m = message(1, 3, 5, 0, 99, QVariant(2));
    EXPECT_EQ(parser.oscPath(&m), "/channel/3/eq/right");
    EXPECT_EQ(log.messages(QtDebugMsg), QStringList{ "oscPath encoding error: \"1.3.5.0.99 (int) 2\"" });
}

TEST(OscParserWriterTest, MessagesWithoutAddressesGiveNothing)
{
    const OscParser parser;
    LogCapture log;

    // The eq bands run from 0 to 3, so band 4 makes the message invalid. That case ends in an
    // empty path without a log line, unlike the valid messages below.
    ConsoleMessage invalid = message(1, 3, 5, 4, 7);
    ASSERT_FALSE(invalid.isValid());
    EXPECT_TRUE(parser.oscPath(&invalid).isEmpty());
    EXPECT_TRUE(log.messages().isEmpty());

    // The monitor group has no level below it and type 3 no group at all.
    const ConsoleMessage monitor = message(8, 1, 0, 0, 33);
    // Validity does not depend on the address tree: type 3 passes isValid and fails only when its
    // path is written.
    const ConsoleMessage unused = message(3, 1, 0, 0, 33);
    ASSERT_TRUE(monitor.isValid());
    ASSERT_TRUE(unused.isValid());
    EXPECT_TRUE(parser.oscPath(&monitor).isEmpty());
    EXPECT_TRUE(parser.oscPath(&unused).isEmpty());
    // The description is type, channel, module, band and parameter, then the value's type in
    // brackets and the value. Both last parts are empty here because no value was set.
    EXPECT_EQ(log.messages(QtDebugMsg), (QStringList{ "oscPath encoding error: \"8.1.0.0.33 () \"",
                                                      "oscPath encoding error: \"3.1.0.0.33 () \"" }));
}

TEST(OscParserWriterTest, EncodeOscValueWritesOneTypedArgument)
{
    struct Case
    {
        QVariant value;
        const char* bytes;
    };
    // The first four bytes are a comma, the type letter i, f or s, and padding. Strings end in at
    // least one zero and are filled to a multiple of four, so "ab" takes four bytes but "abcd"
    // takes eight. A bool and a double go out as integers, while a float keeps its own type. An
    // unset value and a byte array yield no bytes at all.
    const Case cases[] = {
        { QVariant(5), "2C 69 00 00 00 00 00 05" },
        { QVariant(-1), "2C 69 00 00 FF FF FF FF" },
        { QVariant(true), "2C 69 00 00 00 00 00 01" },
        { QVariant(2.0), "2C 69 00 00 00 00 00 02" },
        { QVariant(1.0f), "2C 66 00 00 3F 80 00 00" },
        { QVariant(QStringLiteral("ab")), "2C 73 00 00 61 62 00 00" },
        { QVariant(QStringLiteral("abcd")), "2C 73 00 00 61 62 63 64 00 00 00 00" },
        { QVariant(QString()), "2C 73 00 00 00 00 00 00" },
        { QVariant(), "" },
        { QVariant(QByteArray("zz")), "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(OscParser::encodeOscValue(c.value)), c.bytes) << c.bytes;
}

TEST(OscParserWriterTest, ToOscPadsTheAddressBeforeTheArgument)
{
    // The address follows the same padding rule as strings: five characters grow to eight bytes,
    // while the eight of "/abcdefg" grow to twelve because the terminator needs room.
    EXPECT_EQ(hex(OscParser::toOsc("/abcd", QVariant(5))), "2F 61 62 63 64 00 00 00 2C 69 00 00 00 00 00 05");
    EXPECT_EQ(hex(OscParser::toOsc("/abcdefg", QVariant())), "2F 61 62 63 64 65 66 67 00 00 00 00");

    const OscParser parser;
    // The empty address of an invalid message still takes four zero bytes and the argument
    // follows, so the packet is not empty. A caller has to look at isValid to notice.
    const ConsoleMessage invalid = message(1, 3, 5, 4, 7, QVariant(1.0f));
    EXPECT_EQ(hex(parser.toOsc(&invalid)), "00 00 00 00 2C 66 00 00 3F 80 00 00");
}

TEST(OscParserWriterTest, PacketsReadBackToTheSameMessage)
{
    const OscParser parser;
    const ConsoleMessage sent = message(1, 12, 5, 2, 7, QVariant(3));
    const QByteArray packet = parser.toOsc(&sent);
    // The address has 26 characters and two zeros bring it to 28. The length is given explicitly
    // because the literal would otherwise end at its first zero.
    EXPECT_EQ(packet.left(28), QByteArray("/channel/12/eq/band/2/gain\0\0", 28));

    ConsoleMessage received;
    parser.parse(&received, packet);
    received.checkValid();
    EXPECT_TRUE(received.isValid());
    EXPECT_EQ(received.description(), "1.12.5.2.7 (uint) 3");
    // The value was sent as int 3 and returns as unsigned 3, so the number survives the trip but
    // its QVariant type does not.
    EXPECT_EQ(received.value(), QVariant(3u));
}

TEST(OscParserWriterTest, ListMessagesHoldsEveryParameterAddress)
{
    const OscParser parser;
    QStringList list = parser.listMessages();
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first(), "/analyser/*/band/[0-31]/outputmeter");
    // In a listed address a star stands for an index and [0-3] for an index within that range.
    for (const char* address : { "/monitor", "/io/master", "/io/wordclock", "/channel/*/eq/band/[0-3]/gain",
                                 "/io/exo/1/madi/[0-3]/*/audiocard", "/io/exo/2/networkid", "/solo/*/delay/time" })
        EXPECT_TRUE(list.contains(address)) << address;
    // These are inner levels of the tree with parameters below them, and a level of that kind is
    // not listed itself.
    for (const char* address : { "/channel/*/eq", "/io/local", "/io/exo/1", "/io/exo" })
        EXPECT_FALSE(list.contains(address)) << address;
    // removeDuplicates changes the list and returns how many entries it took out, so zero means
    // that each address was listed once.
    EXPECT_EQ(list.removeDuplicates(), 0);
}

// Every address the tree lists, with its numbers filled in, is written back as an address
// that reads to the same fields. The exceptions are the clock ports, which carry no
// subtree to search, the monitor, which has no fields, and the per-side effect
// parameters, whose slot-wide keywords take precedence.
TEST(OscParserWriterTest, WriterAndReaderAgreeOnEveryListedAddress)
{
    const OscParser parser;
    const QStringList exceptions{ "/io/master", "/io/wordclock", "/monitor" };
    const QRegularExpression indexPattern(QStringLiteral("\\[0-\\d+\\]"));
    LogCapture log;
    for (const QString& pattern : parser.listMessages()) {
        if (exceptions.contains(pattern) || pattern.startsWith(QLatin1String("/fx/*/band/")))
            continue;
        QString address = pattern;
        address.replace(QLatin1Char('*'), QLatin1String("1"));
        address.replace(indexPattern, QStringLiteral("1"));

        ConsoleMessage read;
        parser.parse(&read, address.toUtf8());
        read.checkValid();
        ASSERT_TRUE(read.isValid()) << pattern.toStdString();

        const QByteArray written = parser.oscPath(&read);
        ConsoleMessage reread;
        parser.parse(&reread, written);
        // The fields are compared and not the address texts, because an alias may be written back
        // under another name that reads to the same message.
        EXPECT_EQ(reread.description(), read.description()) << pattern.toStdString() << " -> " << written.constData();
    }
    EXPECT_TRUE(log.messages().isEmpty()) << log.messages().join('\n').toStdString();
}

} // namespace
