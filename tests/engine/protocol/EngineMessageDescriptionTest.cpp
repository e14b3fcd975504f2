/*
 * Pins the one-line text that description() gives for a message, together with the name lookups
 * and the header text it is made of. A message is built from address fields, a status and data,
 * and the result is compared as a whole string, spaces included. The later tests take the pieces
 * apart: the error mark for each status code, the word order of the header, and the names at the
 * edges of each numbering. Counts over the whole 8-bit range then back up the sampled names.
 */
#include "engine/protocol/EngineMessage.h"

#include <gtest/gtest.h>

using EMS::EngineMessage;

namespace {

// GoogleTest prints a std::string as plain text, so a failed comparison stays readable.
std::string text(const QString& s)
{
    return s.toStdString();
}

// Leaves the data empty; a case that needs a value sets it afterwards.
EngineMessage message(quint16 channel, quint16 band, EngineMessage::EngineModule module, quint8 parameter,
                      quint16 sequence, EngineMessage::StatusCode status)
{
    EngineMessage m(channel, band, module, parameter, true);
    m.setSequence(sequence);
    m.setStatusCode(status);
    return m;
}

TEST(EngineMessageDescriptionTest, DescribesTheMessageOnOneLine)
{
    // Sequence 258 is 0x0102, so the first printed word 10210102 reads module 0x10, parameter
    // 0x21, sequence 0x0102.
    EngineMessage fader = message(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, 258, EngineMessage::NoAckRequired);
    fader.setValue(0.5f);
    EngineMessage meters = message(0, 0, EngineMessage::Meters, EngineMessage::UpdateRate, 0, EngineMessage::NoAckRequired);
    meters.setValue(0.05f);
    // Band 1 appears in the header word 00000001 but not in the readable part, which shows neither
    // channel nor band for this module.
    EngineMessage rate = message(0, 1, EngineMessage::System, EngineMessage::SampleRate, 3, EngineMessage::CheckSumError);
    rate.setValue(48000.0f);
    EngineMessage fx = message(3, 1, EngineMessage::FXcontrol, 5, 0, EngineMessage::NoAckRequired);
    // The bytes are little-endian, so 01 00 00 00 prints as 00000001. With two words there is no
    // float in brackets.
    fx.setData(QByteArray::fromHex("0100000002000000"));
    // Module 21 has no name, which leaves two spaces after "channel 2"; the parameter is still
    // looked up and 7 gives EqGain.
    const EngineMessage unnamed = message(2, 0, EngineMessage::EngineModule(21), 7, 0, EngineMessage::NoAckRequired);
    EngineMessage partial = message(1, 4, EngineMessage::Input, 200, 0, EngineMessage::FlashDataError);
    // Five bytes hold one whole word, 0x3F800000. The bracketed float is left out as well, since
    // the data is not exactly one word long.
    partial.setData(QByteArray::fromHex("0000803F01"));

    struct Case
    {
        const char* name;
        EngineMessage message;
        std::string description;
    };
    const Case cases[] = {
        {"fader", fader, "10210102 00050000 3f000000 (0.5) // channel 5 Fader [0] FaderGain"},
        {"meters", meters, "0c100000 00000000 3d4ccccd (0.05) // Meters UpdateRate"},
        {"error reply", rate, "00090003 00000001 473b8000 (48000) // System SampleRate ** CheckSumError"},
        {"effect", fx, "12050000 00030001 00000001 00000002  // fx channel 3 FXcontrol"},
        {"unnamed module", unnamed, "15070000 00020000  // channel 2  [0] EqGain"},
        {"default", EngineMessage(), "00000000 00000000 00000000 (0) // System "},
        // A trailing partial word is neither printed nor read as a float.
        {"partial word", partial, "01c80000 00010004 3f800000  // channel 1 Input [4]  ** FlashDataError"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.message.description()), c.description) << c.name;
}

TEST(EngineMessageDescriptionTest, OnlyErrorCodesAreMarked)
{
    // Runs one past the last code sampled by name, so that a number without a name is also shown
    // to carry no mark.
    for (int code = 0; code <= 26; ++code) {
        const EngineMessage m = message(1, 0, EngineMessage::Input, 1, 0, EngineMessage::StatusCode(code));
        const std::string description = text(m.description());
        // Code 18 lies between two error ranges and is not an error itself.
        const bool error = (code >= 5 && code <= 17) || code == 19 || code == 20;
        const std::string suffix = " ** " + text(EngineMessage::statusCodeToString(EngineMessage::StatusCode(code)));
        if (error) {
            // Without this guard a description shorter than the suffix would make the unsigned
            // subtraction wrap, and substr would throw instead of reporting the code.
            ASSERT_GE(description.size(), suffix.size()) << code;
            EXPECT_EQ(description.substr(description.size() - suffix.size()), suffix) << code;
        } else {
            EXPECT_EQ(description.find(" ** "), std::string::npos) << code;
        }
    }
}

TEST(EngineMessageDescriptionTest, HeaderStringIsLowWordFirstInLowerCase)
{
    // Each field has distinct digits, so a swap shows: module 56, parameter 78 and sequence 9abc
    // form the first word, channel abcd and band 1234 the second. The trailing space belongs to
    // the result.
    EngineMessage::EngineHeader header = EngineMessage::makeHeader(0xABCD, 0x1234, EngineMessage::EngineModule(0x56), 0x78);
    header.setSequence(0x9ABC);
    EXPECT_EQ(text(EngineMessage::headerString(header)), "56789abc abcd1234 ");
    EXPECT_EQ(text(EngineMessage::headerString(0)), "00000000 00000000 ");
}

TEST(EngineMessageDescriptionTest, NamesAreExactAndUnnamedNumbersAreEmpty)
{
    struct Case
    {
        QString (*lookup)(quint8);
        int number;
        const char* name;
    };
    // The rows sit on both sides of the gaps, for example modules 9 and 12 named with 10 and 11
    // empty between them. An unnamed number must give an empty string, not a neighbour's name.
    const Case cases[] = {
        {&EngineMessage::engineModuleToString, 0, "System"},
        {&EngineMessage::engineModuleToString, 9, "IOmodule"},
        {&EngineMessage::engineModuleToString, 10, ""},
        {&EngineMessage::engineModuleToString, 11, ""},
        {&EngineMessage::engineModuleToString, 12, "Meters"},
        {&EngineMessage::engineModuleToString, 17, ""},
        {&EngineMessage::engineModuleToString, 18, "FXcontrol"},
        {&EngineMessage::engineModuleToString, 19, ""},
        {&EngineMessage::engineModuleToString, 20, "MixMinus"},
        {&EngineMessage::engineModuleToString, 21, ""},
        {&EngineMessage::engineModuleToString, 255, ""},
        {&EngineMessage::systemMessageToString, 0, ""},
        {&EngineMessage::systemMessageToString, 1, "KeepAlive"},
        {&EngineMessage::systemMessageToString, 2, ""},
        {&EngineMessage::systemMessageToString, 21, "SequenceError"},
        {&EngineMessage::systemMessageToString, 45, "StatusBlock"},
        {&EngineMessage::systemMessageToString, 46, ""},
        {&EngineMessage::metersMessageToString, 0, ""},
        {&EngineMessage::metersMessageToString, 10, "DMABlock"},
        {&EngineMessage::metersMessageToString, 24, "StreamerBlock"},
        {&EngineMessage::metersMessageToString, 25, ""},
        {&EngineMessage::audioParameterToString, 0, "InputSource"},
        {&EngineMessage::audioParameterToString, 21, ""},
        {&EngineMessage::audioParameterToString, 61, "OutputMute"},
        {&EngineMessage::audioParameterToString, 131, "Phantom"},
        {&EngineMessage::audioParameterToString, 132, "InputSRC"},
        {&EngineMessage::audioParameterToString, 147, "OutputSampleRate"},
        {&EngineMessage::audioParameterToString, 206, ""},
        {&EngineMessage::audioParameterToString, 255, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(c.lookup(quint8(c.number))), c.name) << c.name << " " << c.number;

    EXPECT_EQ(text(EngineMessage::statusCodeToString(EngineMessage::NoAckRequired)), "NoAckRequired");
    EXPECT_EQ(text(EngineMessage::statusCodeToString(EngineMessage::FlashVPPError)), "FlashVPPError");
    EXPECT_EQ(text(EngineMessage::statusCodeToString(EngineMessage::FXResourcesOK)), "FXResourcesOK");
    EXPECT_EQ(text(EngineMessage::statusCodeToString(EngineMessage::StatusCode(26))), "");
    EXPECT_EQ(text(EngineMessage::statusCodeToString(EngineMessage::StatusCode(-1))), "");
}

// Totals catch a name added or lost at a number that the sampled rows above do not touch. Adding a
// name means raising the matching total.
TEST(EngineMessageDescriptionTest, EveryNumberingHasItsFullSetOfNames)
{
    const auto count = [](QString (*lookup)(quint8)) {
        int named = 0;
        // The counter is an int because a quint8 would wrap from 255 to 0 and the loop would not
        // end.
        for (int i = 0; i < 256; ++i)
            named += lookup(quint8(i)).isEmpty() ? 0 : 1;
        return named;
    };
    EXPECT_EQ(count(&EngineMessage::engineModuleToString), 17);
    EXPECT_EQ(count(&EngineMessage::systemMessageToString), 29);
    EXPECT_EQ(count(&EngineMessage::metersMessageToString), 11);
    EXPECT_EQ(count(&EngineMessage::audioParameterToString), 48);
}

} // namespace
