/*
 * Pins how OscParser reads an OSC packet: the address fills the fields of a ConsoleMessage and the
 * first argument becomes its value. Most tests are tables of literal input and expected result,
 * run through parsed and expectRead or straight through the static helpers separate, getOscValue
 * and oscMatches. Expected fields are plain numbers, so renumbering the message enums breaks these
 * tests even if the parser still agrees with itself. The parser can be shared between cases,
 * except in the last test, where setExoType changes its address tree and the order of the steps
 * matters.
 */
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/OscParser.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

using EMS::ConsoleMessage;
using EMS::OscParser;

namespace {

// One address with the five fields it should produce. A 0 can mean that the field was read as 0 or
// that it was never set, since parsed starts from a message whose fields are 0.
struct ReadCase
{
    const char* address;
    int type;
    int channel;
    int module;
    int band;
    int parameter;
};

// Parses into a new message, so nothing carries over from one case to the next. Use parse
// directly, as the test of kept values does, when the starting fields matter.
ConsoleMessage parsed(const OscParser& parser, const QByteArray& packet)
{
    ConsoleMessage message;
    parser.parse(&message, packet);
    return message;
}

void expectRead(const OscParser& parser, const ReadCase& c)
{
    // The address is passed as a bare C string without padding or arguments, so only the address
    // part of the parser is exercised.
    const ConsoleMessage message = parsed(parser, c.address);
    // Non-fatal checks let one run show every wrong field of an address, each labelled with that
    // address.
    EXPECT_EQ(message.messageType(), c.type) << c.address;
    EXPECT_EQ(message.channel(), c.channel) << c.address;
    EXPECT_EQ(message.module(), c.module) << c.address;
    EXPECT_EQ(message.band(), c.band) << c.address;
    EXPECT_EQ(message.parameter(), c.parameter) << c.address;
}

TEST(OscParserReaderTest, ReadsAddressesOfEveryGroup)
{
    const OscParser parser;
    // The same word reads differently by place: "gain" is 7 under an EQ band and 134 under an I/O
    // input. In "/io/exo/1/madi/2/input/5/gain" slot 1 gives module 32, madi 2 gives band 2 and
    // input 5 gives channel 5. Case is ignored, and words after a complete address, as in
    // "trim/extra", change nothing.
    const ReadCase cases[] = {
        // channel strips
        { "/channel/5/eq/band/2/gain", 1, 5, 5, 2, 7 },
        { "/CHANNEL/5/EQ/BAND/2/GAIN", 1, 5, 5, 2, 7 },
        { "/channel/5/input/1/rightsource", 1, 5, 1, 1, 1 },
        { "/channel/5/input/trim", 1, 5, 1, 0, 30 },
        { "/channel/5/stereo", 1, 5, 0, 0, 201 },
        { "/channel/7/bussend/15/mode", 1, 7, 8, 15, 38 },
        { "/channel/7/bussend/16/mode", 1, 7, 8, 16, 38 },
        { "/channel/1/delay/time", 1, 1, 3, 0, 8 },
        { "/channel/2/tube/on", 1, 2, 4, 0, 28 },
        { "/channel/2/filters/band/1/q", 1, 2, 2, 1, 6 },
        { "/channel/2/dynamics/band/3/meter", 1, 2, 6, 3, 244 },
        { "/channel/2/dynamics/link", 1, 2, 6, 0, 20 },
        { "/channel/2/insert/1/centersource", 1, 2, 7, 1, 225 },
        { "/channel/2/pan/lfegain", 1, 2, 9, 0, 185 },
        { "/channel/2/fader/solo2", 1, 2, 10, 0, 187 },
        { "/channel/2/output/left", 1, 2, 11, 0, 160 },
        { "/channel/2/output/signal", 1, 2, 11, 0, 160 },
        { "/channel/2/output/centermeter", 1, 2, 11, 0, 248 },
        { "/channel/3/input/trim/extra", 1, 3, 1, 0, 30 },
        // solo and matrix
        { "/solo/1/delay/time", 2, 1, 3, 0, 8 },
        { "/solo/0/input/clear", 2, 0, 1, 0, 80 },
        { "/solo/0/output/clear", 2, 0, 11, 0, 162 },
        { "/matrix/3/bussend/9/on", 7, 3, 8, 9, 37 },
        { "/matrix/3/source", 7, 3, 0, 0, 0 },
        // system, effects, graphic equalisers, analyser, monitor
        { "/system/restart", 0, 0, 0, 0, 7 },
        { "/fx/3/band/1/delay", 5, 3, 0, 1, 128 },
        { "/fx/3/delay", 5, 3, 0, 0, 128 },
        { "/fx/0/type", 5, 0, 0, 0, 200 },
        { "/graphiceq/4/band/31/gain", 6, 4, 0, 31, 7 },
        { "/analyser/0/band/12/outputmeter", 4, 0, 0, 12, 242 },
        { "/monitor/1/gain", 8, 0, 0, 0, 0 },
        { "/monitor/x", 8, 0, 0, 0, 0 },
        // io
        { "/io/local/input/3/gain", 9, 3, 10, 0, 134 },
        { "/io/local/gainswitch", 9, 0, 10, 0, 221 },
        { "/io/localaes/output/2/samplerate", 9, 2, 2, 0, 147 },
        { "/io/host/output/7/outputtrim", 9, 7, 21, 0, 30 },
        { "/io/portixmadi/output/7/outputtrim", 9, 7, 20, 0, 30 },
        { "/io/oscillator/input/1/pattern", 9, 1, 9, 0, 55 },
        { "/io/exo/1/madi/2/input/5/gain", 9, 5, 32, 2, 134 },
        { "/io/exo/1/madi/0/input/5/gain", 9, 5, 32, 0, 134 },
        { "/io/exo/1/madi/2/4/audiocard", 9, 4, 32, 2, 155 },
        { "/io/exo/1/madi/2/racktype", 9, 0, 32, 2, 156 },
        { "/io/exo/2/networkid", 9, 0, 33, 0, 220 },
        { "/io/exo/1/12/signal", 9, 12, 32, 0, 160 },
        { "/io/exo/2/12/signal", 9, 12, 33, 0, 160 },
        { "/io/wordclock", 9, 0, 1, 0, 0 },
        { "/io/master", 9, 0, 0, 0, 0 },
        { "/io/exo/01/signal", 9, 0, 0, 0, 0 },
        { "/io/exo/3/signal", 9, 0, 0, 0, 0 },
    };
    for (const ReadCase& c : cases)
        expectRead(parser, c);
}

TEST(OscParserReaderTest, MalformedAddressesSetWhatTheyCanAndNothingElse)
{
    const OscParser parser;
    // Fields read before the walk stops are kept, so "/channel/x/eq" still yields type 1. Channels
    // are cut to 16 bits: -1 becomes 65535, and 70000 becomes 70000 - 65536 = 4464. Without the
    // leading slash nothing is read.
    const ReadCase cases[] = {
        { "channel/3/eq", 0, 0, 0, 0, 0 },
        { "/channel", 0, 0, 0, 0, 0 },
        { "/channel/3", 1, 3, 0, 0, 0 },
        { "/foo/1/2", 0, 0, 0, 0, 0 },
        { "/channel/x/eq", 1, 0, 0, 0, 0 },
        { "/channel/-1/fader/gain", 1, 65535, 10, 0, 33 },
        { "/channel/70000/fader/gain", 1, 4464, 10, 0, 33 },
        // The walk stops at a word where a band number belongs: "gain" is not read.
        { "/channel/12/eq/band/x/gain", 1, 12, 5, 0, 0 },
        { "/channel/12/eq/band/99/gain", 1, 12, 5, 99, 7 },
        // Patterns as the writer lists them match their keys literally.
        { "/channel/*/eq/band/[0-3]/gain", 1, 0, 5, 0, 7 },
        { "/io/exo/1/madi/x/input", 9, 0, 32, 0, 0 },
    };
    for (const ReadCase& c : cases)
        expectRead(parser, c);

    // Range checking is left to isValid(): the parser stores band 99 as it stands, so a caller has
    // to ask the message before using it.
    EXPECT_FALSE(parsed(parser, "/channel/12/eq/band/99/gain").isValid());
    EXPECT_TRUE(parsed(parser, "/channel/12/eq/band/3/gain").isValid());
}

TEST(OscParserReaderTest, FieldsTheAddressDoesNotNameKeepTheirValues)
{
    const OscParser parser;
    // Starts from a filled message, because with a new one a kept field could not be told from one
    // reset to 0.
    ConsoleMessage message(ConsoleMessage::ChannelMessage, 9, ConsoleMessage::FaderModule, 0, ConsoleMessage::FaderGain,
                           QVariant(1.0f));
    parser.parse(&message, "/channel/5/stereo");
    EXPECT_EQ(message.channel(), 5);
    EXPECT_EQ(message.module(), ConsoleMessage::FaderModule);
    EXPECT_EQ(message.parameter(), 201);

    ConsoleMessage io(ConsoleMessage::IoMessage, short(4), ConsoleMessage::LocalPort, 0, ConsoleMessage::IoGain,
                      QVariant());
    parser.parse(&io, "/io/master");
    EXPECT_EQ(io.module(), ConsoleMessage::LocalPort);
    // The parameter is overwritten here although module and channel are kept, so "/io/master" does
    // not leave the whole message as it was.
    EXPECT_EQ(io.parameter(), 0);
    EXPECT_EQ(io.channel(), 4);
}

TEST(OscParserReaderTest, ValueComesFromTheFirstArgument)
{
    const OscParser parser;
    EXPECT_FALSE(parsed(parser, "/channel/3/fader/gain").value().isValid());
    // The 21 address characters and three NULs make 24 bytes, a multiple of four as OSC requires.
    // The explicit length is needed because QByteArray would otherwise stop at the first NUL.
    EXPECT_FALSE(parsed(parser, QByteArray("/channel/3/fader/gain\0\0\0", 24)).value().isValid());

    // 24 bytes of address, 4 of type tags and 4 of argument make 32. The bytes 3f 80 00 00 are the
    // big-endian float 1.0.
    const QByteArray packet = QByteArray("/channel/3/fader/gain\0\0\0,f\0\0\x3f\x80\0\0", 32);
    const ConsoleMessage message = parsed(parser, packet);
    EXPECT_EQ(message.parameter(), 33);
    EXPECT_EQ(message.module(), 10);
    EXPECT_EQ(message.value().userType(), QMetaType::Float);
    EXPECT_FLOAT_EQ(message.value().toFloat(), 1.0f);

    // A short address stops the walk but still takes the value.
    EXPECT_EQ(parsed(parser, QByteArray("/channel\0\0\0\0,i\0\0\0\0\0\x07", 20)).value(), QVariant(7u));
}

TEST(OscParserReaderTest, SeparateCutsThePacketToItsAddress)
{
    // The 13 address characters are padded to 16, the tags end at 20 and the string at 24. The
    // packet is shortened in place to the 13 characters, without the padding.
    QByteArray packet("/io/wordclock\0\0\0,s\0\0ab\0\0", 24);
    QVariant value(42);
    OscParser::separate(&packet, &value);
    EXPECT_EQ(packet, "/io/wordclock");
    EXPECT_EQ(value, QVariant(QByteArray("ab")));

    QByteArray bare("/io/master\0\0", 12);
    // Reuses value on purpose: a packet without arguments must leave the earlier "ab" in place and
    // not clear it.
    OscParser::separate(&bare, &value);
    EXPECT_EQ(bare, "/io/master");
    EXPECT_EQ(value, QVariant(QByteArray("ab")));
}

TEST(OscParserReaderTest, GetOscValueDecodesEachArgumentType)
{
    struct Case
    {
        // Begins at the comma of the type tags, where the address and its padding have already
        // been removed.
        QByteArray data;
        int index;
        QVariant expected;
    };
    // To reach argument n the earlier ones must be measured. In ",if" the int fills bytes 4 to 7,
    // so the float starts at 8; a blob of length 3 takes 4 bytes of length, 3 of data and 1 of
    // padding. T takes no bytes, h takes 8 and c takes 4. The size of an unknown tag such as x
    // cannot be told, so what follows it reads as int 0.
    const Case cases[] = {
        { QByteArray(",f\0\0\x3f\x80\0\0", 8), 0, QVariant(1.0f) },
        { QByteArray(",i\0\0\xff\xff\xff\xfe", 8), 0, QVariant(4294967294u) },
        { QByteArray(",s\0\0abc\0", 8), 0, QVariant(QByteArray("abc")) },
        { QByteArray(",S\0\0abcd\0\0\0\0", 12), 0, QVariant(QByteArray("abcd")) },
        { QByteArray(",s\0\0\0\0\0\0", 8), 0, QVariant(QString()) },
        { QByteArray(",s\0\0abc", 7), 0, QVariant(QString()) },
        { QByteArray(",T\0\0", 4), 0, QVariant(0) },
        { QByteArray(",T\0\0\0\0\0\0", 8), 0, QVariant(0) },
        { QByteArray(",h\0\0\0\0\0\0\0\0\0\x01", 12), 0, QVariant(0) },
        // Arguments start after the padded type tag string.
        { QByteArray(",fff\0\0\0\0\x3f\x80\0\0", 12), 0, QVariant(1.0f) },
        { QByteArray(",if\0\0\0\0\x05\x40\x20\0\0", 12), 1, QVariant(2.5f) },
        { QByteArray(",xf\0\0\0\0\x05\x40\x20\0\0", 12), 1, QVariant(0) },
        { QByteArray(",sf\0ab\0\0\x40\x20\0\0", 12), 1, QVariant(2.5f) },
        { QByteArray(",Tf\0\x40\x20\0\0", 8), 1, QVariant(2.5f) },
        { QByteArray(",hcf\0\0\0\0" "\0\0\0\0\0\0\0\0" "\0\0\0\x41" "\x40\x20\0\0", 24), 2, QVariant(2.5f) },
        { QByteArray(",bf\0\0\0\0\x03xyz\0\x40\x20\0\0", 16), 1, QVariant(2.5f) },
        // Not a packet, no such argument, bad index.
        { QByteArray("f\0\0\0\x3f\x80\0\0", 8), 0, QVariant(0) },
        { QByteArray(",f", 2), 0, QVariant(0) },
        { QByteArray(",f\0\0\x3f\x80\0\0", 8), 1, QVariant(0) },
        { QByteArray(",f\0\0\x3f\x80\0\0", 8), -1, QVariant(0) },
        { QByteArray(",\0\0\0", 4), 0, QVariant(0) },
    };
    for (const Case& c : cases) {
        const QVariant value = OscParser::getOscValue(c.data, c.index);
        // The type is compared separately because QVariant equality converts between numeric
        // types, so 0 and 0u would count as equal. It also separates a decoded integer, which is
        // unsigned, from the signed int 0 that stands for no value.
        EXPECT_EQ(value.userType(), c.expected.userType()) << c.data.toHex().constData() << " #" << c.index;
        EXPECT_EQ(value, c.expected) << c.data.toHex().constData() << " #" << c.index;
    }
}

TEST(OscParserReaderTest, GetOscValueNeverReadsPastTheData)
{
    // Each argument here runs past the end; it and everything after it read as int 0.
    const QByteArray cases[] = {
        QByteArray(",i\0\0\x01\x02", 6),
        QByteArray(",f\0\0\x3f\x80\0", 7),
        QByteArray(",hf\0\0\0\0\0\0\0\0", 11),
        QByteArray(",bf\0\0\0", 6),
        QByteArray(",bf\0\xff\xff\xff\xff\x3f\x80\0\0", 12),
        QByteArray(",bf\0\x7f\xff\xff\xfc\x3f\x80\0\0", 12),
        QByteArray(",sf\0abcd", 8),
    };
    // The blob lengths are chosen to upset offset arithmetic. 0xffffffff is -1 as a signed int and
    // wraps when rounded up to four; 0x7ffffffc is 2147483644, and adding the 8 bytes before the
    // data exceeds the signed 32-bit maximum of 2147483647.
    for (const QByteArray& data : cases) {
        // Index 1 also covers data with a single tag, where no second argument exists and the
        // answer is again int 0.
        for (int index : { 0, 1 }) {
            const QVariant value = OscParser::getOscValue(data, index);
            // Position 1 holds the first tag, just after the comma. Index 1 is still checked for
            // the string case, since the float behind an unterminated string cannot be reached.
            if (index == 0 && (data.at(1) == 's'))
                continue; // a string without NUL is read on its own terms
            // toInt() alone would not be enough, as it also gives 0 for a variant of another type
            // that cannot be converted.
            EXPECT_EQ(value.userType(), QMetaType::Int) << data.toHex().constData() << " #" << index;
            EXPECT_EQ(value.toInt(), 0) << data.toHex().constData() << " #" << index;
        }
    }
}

TEST(OscParserReaderTest, OscMatchesReplacesOneSegmentUnderTheWildcard)
{
    struct Case
    {
        const char* path;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        { "/channel/12/input/trim", "/channel/*/input", true },
        { "/channel/12", "/channel/*/input", false },
        { "/CHANNEL/3", "/channel/*", true },
        { "/channel/", "/channel/*", true },
        { "/channel", "/channel/*", false },
        { "/channel/12/input", "/channel/1", true },
        { "/solo/12/input", "/channel/*", false },
        { "/channel/12/eq/band/2", "/channel/*/eq/band/*", false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OscParser::oscMatches(c.path, c.pattern), c.matches) << c.path << " ~ " << c.pattern;
}

TEST(OscParserReaderTest, SlotTypesChooseTheSubtreeOfEachExpansionSlot)
{
    // Not const, unlike the parsers of the other tests, because setExoType rebuilds part of its
    // tree. Later steps depend on the slot types set by earlier ones.
    OscParser parser;
    // Shows the rack subtree, while the next case shows the network subtree. They are named
    // because they are read both for the starting state and after the call that should change
    // nothing.
    const ReadCase rackOnSlot1 = { "/io/exo/1/madi/2/input/5/gain", 9, 5, 32, 2, 134 };
    const ReadCase networkOnSlot2 = { "/io/exo/2/networkid", 9, 0, 33, 0, 220 };

    // Slot "1" already holds the rack subtree, so nothing changes.
    parser.setExoType(0, true);
    expectRead(parser, rackOnSlot1);
    expectRead(parser, networkOnSlot2);
    // Under the network subtree "madi" is no keyword; "2" is read as a card channel.
    expectRead(parser, { "/io/exo/2/madi/2/input/5/gain", 9, 2, 33, 0, 0 });

    // The slot argument counts from 0 while the address counts from 1, so this turns slot "2" into
    // a rack.
    parser.setExoType(1, true);
    // "networkid" is no longer known in the slot, so the parameter stays 0. The module is still
    // 33, because it follows the slot number and not the slot's type.
    expectRead(parser, { "/io/exo/2/networkid", 9, 0, 33, 0, 0 });
    expectRead(parser, { "/io/exo/2/madi/2/input/5/gain", 9, 5, 33, 2, 134 });

    // Slot "1" now takes the network subtree, the reverse of the change made to slot "2".
    parser.setExoType(0, false);
    expectRead(parser, { "/io/exo/1/networkid", 9, 0, 32, 0, 220 });
    // This address read the same in the first table, when the slot still held a rack, so both
    // subtrees accept a card channel directly after the slot number.
    expectRead(parser, { "/io/exo/1/12/signal", 9, 12, 32, 0, 160 });
    // The rest of the tree is untouched by the rebuilds.
    expectRead(parser, { "/io/local/input/3/gain", 9, 3, 10, 0, 134 });
    expectRead(parser, { "/channel/5/eq/band/2/gain", 1, 5, 5, 2, 7 });
}

} // namespace
