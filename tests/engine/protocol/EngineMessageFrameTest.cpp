/*
 * Fixes the byte layout of engine frames and the ways a message is read back from bytes or text. A
 * shared table of messages with their exact frames drives the writer tests, and the same messages
 * are then parsed again to show what survives the trip. Other tests cover the size limit of one
 * frame, truncated or random input, and the two text forms of a header. Sequence numbers are kept
 * beside the messages in the table, because the writer takes them as an argument.
 */
#include "engine/protocol/EngineMessage.h"

#include "tests/support/LogCapture.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

using EMS::EngineMessage;

namespace {

std::string hex(const QByteArray& bytes)
{
    return bytes.toHex(' ').toUpper().toStdString();
}

// Stores the data exactly as given; padding to whole words happens when the frame is written.
EngineMessage withData(quint16 channel, quint16 band, EngineMessage::EngineModule module, quint8 parameter,
                       const QByteArray& data, EngineMessage::StatusCode status = EngineMessage::NoAckRequired)
{
    EngineMessage message(channel, band, module, parameter, true);
    message.setData(data);
    message.setStatusCode(status);
    return message;
}

// The sequence here is the one passed to the writer and expected in bytes 4 and 5 of the frame,
// whatever the message's own header holds.
struct FrameCase
{
    const char* name;
    EngineMessage message;
    quint16 sequence;
    std::string frame;
};

// A frame is a length byte, the status, A5 FF, eight header bytes, the data padded to whole words,
// and a checksum word, all little-endian. The length counts the words after the first: two for the
// header, the data words and the checksum, so one data word gives 4. The checksum is the 32-bit
// sum of the words before it. For the fader, FFA50004 + 10210102 + 00050000 + 3F000000 wraps to
// 4ECB0106, written as 06 01 CB 4E.
std::vector<FrameCase> writerCases()
{
    EngineMessage fader(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, true);
    fader.setValue(0.5f);
    EngineMessage route(5, 0, EngineMessage::Fader, 206, true);
    // A header used as a value takes two data words, low word first, so the length byte becomes 5.
    route.setValue(EngineMessage::makeHeader(1, 2, EngineMessage::Input, 9));
    const auto rateHeader = EngineMessage::makeHeader(0, EngineMessage::WordClock, EngineMessage::System,
                                                      EngineMessage::SampleRate);
    return {
        {"fader gain", fader, 258, "04 00 A5 FF 02 01 21 10 00 00 05 00 00 00 00 3F 06 01 CB 4E"},
        {"sample-rate request", EngineMessage(rateHeader, 0, EngineMessage::Request, true), 7,
         "04 03 A5 FF 07 00 09 00 01 00 00 00 00 00 00 00 0C 03 AE FF"},
        {"no data", EngineMessage(0, 0, EngineMessage::EQ, 2, true), 9,
         "03 00 A5 FF 09 00 02 02 00 00 00 00 0C 00 A7 01"},
        {"padded serial data",
         withData(0, 0, EngineMessage::System, EngineMessage::SerialData, QByteArray::fromHex("0100000041")), 10,
         "05 00 A5 FF 0A 00 2C 00 00 00 00 00 01 00 00 00 41 00 00 00 51 00 D1 FF"},
        {"route value", route, 11,
         "05 00 A5 FF 0B 00 CE 10 00 00 05 00 00 00 09 01 02 00 01 00 12 00 82 11"},
        // The writer frames an invalid message like any other.
        {"default message", EngineMessage(), 0, "04 00 A5 FF 00 00 00 00 00 00 00 00 00 00 00 00 04 00 A5 FF"},
    };
}

TEST(EngineMessageFrameTest, WriterProducesTheExactBytes)
{
    for (const FrameCase& c : writerCases()) {
        EXPECT_EQ(hex(c.message.toSerialStream(c.sequence)), c.frame) << c.name;
        // The static writer must match the member one byte for byte, given the same header,
        // sequence, status and data.
        const QByteArray frame = EngineMessage::toSerialData(c.message.header(), c.sequence, c.message.statusCode(),
                                                             c.message.data());
        EXPECT_EQ(hex(frame), c.frame) << c.name;
    }

    // Appended one after the other to a stream, as a batch is built: the same bytes end to end.
    QByteArray stream = QByteArray::fromHex("EE");
    // The byte already in the stream must stay in front, which shows that appending does not
    // replace or realign what is there.
    std::string expected = "EE";
    for (const FrameCase& c : writerCases()) {
        EXPECT_TRUE(c.message.appendSerialStream(stream, c.sequence)) << c.name;
        expected += " " + c.frame;
    }
    EXPECT_EQ(hex(stream), expected);
}

// The two writers differ in where the sequence comes from: toSerialStream takes its argument,
// serialStream the value set in the header.
TEST(EngineMessageFrameTest, SequenceComesFromTheArgumentOrTheHeader)
{
    EngineMessage message(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, true);
    message.setValue(0.5f);
    message.setSequence(9);
    const QByteArray given = message.toSerialStream(1);
    // Taken after the call with 1, so a 9 here also shows that the passed sequence was not stored
    // in the message.
    const QByteArray own = message.serialStream();
    EXPECT_EQ(hex(given.mid(4, 2)), "01 00");
    EXPECT_EQ(hex(own.mid(4, 2)), "09 00");
    // The checksum follows the sequence actually written.
    EXPECT_EQ(hex(own), hex(EngineMessage(message).toSerialStream(9)));
}

TEST(EngineMessageFrameTest, ParsedFramesKeepStatusSequenceAndPaddedData)
{
    // Copied by value because the status is changed for this test.
    for (FrameCase c : writerCases()) {
        // A status other than the default, so a parser that ignored the status byte would fail.
        c.message.setStatusCode(EngineMessage::MessageAck);
        EngineMessage::EngineHeader expectedHeader = c.message.header();
        // The parsed header holds the sequence that was written, not the one the source message
        // had.
        expectedHeader.setSequence(c.sequence);

        const QByteArray frame = c.message.toSerialStream(c.sequence);
        const EngineMessage reparsed(frame);
        EXPECT_EQ(reparsed.statusCode(), EngineMessage::MessageAck) << c.name;
        EXPECT_EQ(quint64(reparsed.header()), quint64(expectedHeader)) << c.name;
        // The frame does not record how many bytes were padding, so five data bytes come back as
        // eight. Code that needs the exact length must carry it some other way.
        QByteArray padded = c.message.data();
        while (padded.size() % 4)
            padded.append('\0');
        EXPECT_EQ(hex(reparsed.data()), hex(padded)) << c.name;
        EXPECT_TRUE(reparsed.canBeOverriden()) << c.name;
        // Of these cases, the default message sent with sequence 0 is the one whose header is
        // entirely zero.
        EXPECT_EQ(reparsed.isValid(), quint64(expectedHeader) != 0) << c.name;
    }

    // The override flag has no place in the frame, so a message built with false comes back as
    // true.
    EngineMessage once(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, false);
    once.setValue(0.5f);
    EXPECT_TRUE(EngineMessage(once.toSerialStream(3)).canBeOverriden());
}

TEST(EngineMessageFrameTest, ParsedHeaderZeroOrModule22IsInvalid)
{
    const EngineMessage zero(EngineMessage().toSerialStream(0));
    EXPECT_FALSE(zero.isValid());

    // Module 22 is the first number rejected and 21 the last accepted. The header of the rejected
    // message stays readable.
    const EngineMessage module22(withData(5, 0, EngineMessage::EngineModule(22), 1, QByteArray(4, '\0')).toSerialStream(1));
    EXPECT_FALSE(module22.isValid());
    EXPECT_EQ(module22.header().module(), 22);

    const EngineMessage module21(withData(5, 0, EngineMessage::EngineModule(21), 1, QByteArray(4, '\0')).toSerialStream(1));
    EXPECT_TRUE(module21.isValid());

    // Only the sequence set: the header is not 0, so the message is valid.
    EXPECT_TRUE(EngineMessage(EngineMessage().toSerialStream(1)).isValid());
}

// The length byte sets the limit: at most 255 words follow the first, and three of them are header
// and checksum. That leaves 252 data words, or 1008 bytes, and a full frame of 1024.
TEST(EngineMessageFrameTest, DataBeyondOneFrameIsNeverFramed)
{
    EngineMessage largest(0, 1, EngineMessage::System, EngineMessage::SerialData, true);
    largest.setData(QByteArray(EngineMessage::MaximumDataSize, '\x01'));
    const QByteArray frame = largest.toSerialStream(1);
    ASSERT_EQ(frame.size(), 1024);
    EXPECT_EQ(quint8(frame.at(0)), 255);
    // The largest size is a multiple of four, so the data returns without padding and can be
    // compared directly.
    EXPECT_EQ(EngineMessage(frame).data(), largest.data());

    EngineMessage oversize(0, 1, EngineMessage::System, EngineMessage::SerialData, true);
    oversize.setData(QByteArray(EngineMessage::MaximumDataSize + 1, '\x01'));
    // Created after the largest frame was written, so it captures the refused calls alone.
    LogCapture log;
    EXPECT_TRUE(oversize.toSerialStream(1).isEmpty());
    EXPECT_TRUE(oversize.serialStream().isEmpty());
    EXPECT_TRUE(EngineMessage::toSerialData(oversize.header(), 1, EngineMessage::NoAckRequired, QByteArray(4096, 'x'))
                    .isEmpty());
    QByteArray stream = QByteArray::fromHex("EE");
    EXPECT_FALSE(oversize.appendSerialStream(stream, 1));
    // A refused append must leave a batch as it was, with no partial frame at its end.
    EXPECT_EQ(hex(stream), "EE");
    // Four calls were refused but three warnings are expected, so the count is not one per call.
    // The header in the text shows sequence 0, the message's own, not the 1 that was passed.
    ASSERT_EQ(log.messages(QtWarningMsg).size(), 3);
    EXPECT_EQ(log.messages(QtWarningMsg).at(0),
              QStringLiteral("EngineMessage: 1009 data bytes do not fit one frame (at most 1008); not sent: "
                             "002c0000 00000001"));
}

// The data ends at whichever comes first, the length byte's claim or the last byte present.
// Validity follows from the header, so a cut frame with all twelve leading bytes still gives a
// valid message.
TEST(EngineMessageFrameTest, ParserReadsOnlyTheBytesPresent)
{
    struct Case
    {
        const char* name;
        QByteArray frame;
        bool valid;
        quint64 header;
        EngineMessage::StatusCode status;
        std::string data;
    };
    const QByteArray full = QByteArray::fromHex("0405A5FF0201211000000500" "0000003F" "0601CB4E");
    // Length 4 means one data word, and 3 or less means none. A length of 255 claims more than is
    // there, so everything after the header is taken as data, including the four checksum bytes.
    // With 11 bytes the status is already read but the header stays 0.
    const Case cases[] = {
        {"empty", QByteArray(), false, 0, EngineMessage::NoAckRequired, ""},
        {"length byte only", QByteArray(1, '\x04'), false, 0, EngineMessage::NoAckRequired, ""},
        {"no header", full.left(11), false, 0, EngineMessage::StatusCode(5), ""},
        {"header only", full.left(12), true, 0x0005000010210102u, EngineMessage::StatusCode(5), ""},
        {"half a data word", full.left(14), true, 0x0005000010210102u, EngineMessage::StatusCode(5), "00 00"},
        {"checksum missing", full.left(16), true, 0x0005000010210102u, EngineMessage::StatusCode(5),
         "00 00 00 3F"},
        {"length 3", QByteArray(1, '\x03') + full.mid(1), true, 0x0005000010210102u, EngineMessage::StatusCode(5), ""},
        {"length 0", QByteArray(1, '\x00') + full.mid(1), true, 0x0005000010210102u, EngineMessage::StatusCode(5), ""},
        {"length beyond the bytes", QByteArray(1, '\xFF') + full.mid(1), true, 0x0005000010210102u,
         EngineMessage::StatusCode(5), "00 00 00 3F 06 01 CB 4E"},
        {"status 255", QByteArray::fromHex("04FFA5FF0201211000000500"), true, 0x0005000010210102u,
         EngineMessage::StatusCode(255), ""},
    };
    for (const Case& c : cases) {
        const EngineMessage message(c.frame);
        EXPECT_EQ(message.isValid(), c.valid) << c.name;
        EXPECT_EQ(quint64(message.header()), c.header) << c.name;
        EXPECT_EQ(message.statusCode(), c.status) << c.name;
        EXPECT_EQ(hex(message.data()), c.data) << c.name;
        EXPECT_TRUE(message.canBeOverriden()) << c.name;
    }
}

TEST(EngineMessageFrameTest, RandomBytesNeverReadPastTheFrame)
{
    // A fixed seed repeats the same inputs on each run, so a failure can be reproduced.
    QRandomGenerator random(0x5EED);
    for (int round = 0; round < 2000; ++round) {
        // Sizes run from 0 to 63, which includes frames too short for a header. The buffer starts
        // uninitialized and is filled by the loop below.
        QByteArray bytes(int(random.bounded(64)), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        const EngineMessage message(bytes);
        // Header bytes must not turn up as data; qMax keeps the bound at 0 for frames shorter than
        // the header.
        EXPECT_LE(message.data().size(), qMax(0, bytes.size() - EngineMessage::FrameHeaderSize));
        // Reading and describing whatever came out must hold as well.
        message.description();
        message.dataAsHeader();
        message.sequenceErrorInfo();
    }
}

// The first text word is the low half of the header and the second the high half.
TEST(EngineMessageFrameTest, HexToHeaderReadsTwoWordsInTheCConvention)
{
    struct Case
    {
        const char* text;
        quint64 header;
    };
    // A 0x prefix means hexadecimal, a leading 0 octal, anything else decimal: 00071000 is read as
    // 29184. A word that does not parse counts as 0 while the other half is kept, as with zz, with
    // 08 (8 is no octal digit) and with a value over 32 bits. A lone word gives 0 altogether, and
    // a third is ignored.
    const Case cases[] = {
        {"0x09010000 0x00010002", 0x0001000209010000u},
        {"  0X09010000   0x00010002  extra", 0x0001000209010000u},
        {"12345", 0},
        {"", 0},
        {"00071000 00010000", (quint64(010000) << 32) | 071000},
        {"16 17", (quint64(17) << 32) | 16},
        {"zz 0x10", quint64(0x10) << 32},
        {"0x10 08", 0x10},
        {"0x1FFFFFFFF 1", quint64(1) << 32},
    };
    for (const Case& c : cases)
        EXPECT_EQ(quint64(EngineMessage::hexToHeader(QString::fromLatin1(c.text))), c.header) << c.text;

    const EngineMessage::EngineHeader header = EngineMessage::hexToHeader(QStringLiteral("0x09010000 0x00010002"));
    EXPECT_EQ(header.channel(), 1);
    EXPECT_EQ(header.band(), 2);
    EXPECT_EQ(header.module(), 9);
    EXPECT_EQ(header.parameter(), 1);
}

// A short header packs channel, band, module and parameter into one byte each, so 0x01020309 is
// channel 1, band 2, module 3, parameter 9. The long form is the two-word text that hexToHeader
// reads.
TEST(EngineMessageFrameTest, TextConstructorReadsShortAndLongForms)
{
    struct Case
    {
        const char* header;
        const char* value;
        bool isFloat;
        bool valid;
        quint64 expectedHeader;
        std::string data;
    };
    const quint64 shortHeader = EngineMessage::makeHeader(1, 2, EngineMessage::Dynamics, 9);
    const quint64 longHeader = 0x0001000209010000u;
    // Data written after the header in the first text wins over the separate value. A lone number
    // with a decimal point there is a float even without the flag, and the flag turns a lone 3
    // into 3.0. Several data words are taken as raw integers despite the flag, and an unreadable
    // one becomes 0. A separate "1.5" without the flag gives no data, yet the message stays valid.
    // Module 0x16 is 22, hence invalid, but its header and data are kept.
    const Case cases[] = {
        {"0x01020309", "1.5", false, true, shortHeader, ""},
        {"0x01020309", "1.5", true, true, shortHeader, "00 00 C0 3F"},
        {"0x01020309", "0x10", false, true, shortHeader, "10 00 00 00"},
        {"0x01020309", "-2", false, true, shortHeader, "FE FF FF FF"},
        {"0x01020309 1.5", "ignored", false, true, shortHeader, "00 00 C0 3F"},
        {"0x01020309 3", "ignored", false, true, shortHeader, "03 00 00 00"},
        {"0x01020309 3", "ignored", true, true, shortHeader, "00 00 40 40"},
        {"0x09010000 0x00010002", "1.5", false, true, longHeader, ""},
        {"0x09010000 0x00010002", "1.5", true, true, longHeader, "00 00 C0 3F"},
        {"0x09010000 0x00010002", "7", false, true, longHeader, "07 00 00 00"},
        {"0x09010000 0x00010002 0.5", "ignored", false, true, longHeader, "00 00 00 3F"},
        {"0x09010000 0x00010002 012", "ignored", false, true, longHeader, "0A 00 00 00"},
        {"0x09010000 0x00010002 0x3f800000 7", "ignored", true, true, longHeader, "00 00 80 3F 07 00 00 00"},
        {"0x09010000 0x00010002 zz 0xFFFFFFFF", "", false, true, longHeader, "00 00 00 00 FF FF FF FF"},
        {"0x16010000 0x00010002", "1", false, false, 0x0001000216010000u, "01 00 00 00"},
        {"0x09010000 zz", "1", false, false, 0, ""},
        {"zz", "1", false, false, 0, ""},
        {"", "1", false, false, 0, ""},
        {"0x100000000", "1", false, false, 0, ""},
        // A single part is always read in the short form.
        {"0x00010000", "1", false, true, quint64(1) << 32, "01 00 00 00"},
    };
    for (const Case& c : cases) {
        const EngineMessage message(QString::fromLatin1(c.header), QString::fromLatin1(c.value), c.isFloat);
        // Several rows share the same header text, so the value is needed to tell them apart in a
        // failure.
        const std::string name = std::string(c.header) + " / " + c.value;
        EXPECT_EQ(message.isValid(), c.valid) << name;
        EXPECT_EQ(quint64(message.header()), c.expectedHeader) << name;
        EXPECT_EQ(hex(message.data()), c.data) << name;
        EXPECT_TRUE(message.canBeOverriden()) << name;
        EXPECT_EQ(message.statusCode(), EngineMessage::NoAckRequired) << name;
    }
}

} // namespace
