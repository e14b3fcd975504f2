/*
 * Drives the Optocore protocol handler with module answers and checks what it sends and reports
 * through its owner. A message is a length byte, an id, two address bytes, data and a checksum,
 * and it travels as the data of a type-48 frame. The first set-up answer starts a signature read;
 * a matching signature is reported, and another one is rewritten and read again. A fibre speed can
 * be written only after a set-up was read, since the write sends the whole set-up back. The last
 * tests check the message and set-up classes by themselves.
 */
#include "exo/cards/OptocoreProtocolHandler.h"

#include "exo/ExoMessage.h"
#include "exo/cards/IExoOptocoreCardBase.h"
#include "exo/cards/OptocoreMessage.h"
#include "exo/cards/OptocoreSystemSetup.h"
#include "tests/exo/cards/ExoCardRig.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

constexpr std::uint8_t Signature = OptocoreProtocolHandler::ConsoleDeviceSignature;

// Keeps what the handler sends (the Optocore message of each type-48 frame, in hex) and
// reports, in order.
class RecordingOwner : public IExoOptocoreCardBase
{
public:
    std::vector<std::string> sent;
    // Mutable because three of the report overrides are const.
    mutable std::vector<std::string> reports;

    void sendMessageToCard(const ExoMessage& message) override
    {
        EXPECT_EQ(message.type(), ExoMessageType::Optocore);
        EXPECT_EQ(message.deviceId(), 0);
        // The frame's first three bytes are its length, type and device number, and dataSize
        // leaves out its checksum, so just the inner message is kept.
        sent.push_back(hex(message.serialize().substr(3, message.dataSize())));
    }
    void receiveOptocoreId(unsigned char id) const override { reports.push_back("id " + std::to_string(id)); }
    void receiveOptocoreFibreSpeed(OptocoreFibreSpeed speed) const override
    {
        reports.push_back("fibreSpeed " + std::to_string(static_cast<int>(speed)));
    }
    void receiveOptocoreSampleRate(OptocoreSampleRate rate) const override
    {
        reports.push_back("sampleRate " + std::to_string(static_cast<int>(rate)));
    }
    void receiveOptocoreDeviceSignature() override { reports.push_back("signature"); }
};

// A module answer as a type-48 frame.
ExoMessage moduleAnswer(OptocoreMessageId id, std::vector<std::uint8_t> data)
{
    return ExoMessage(ExoMessageType::Optocore, 0,
                      OptocoreMessage(id, OptocoreRingAddress::Module, data).serialize());
}

// A full set-up has 16 bytes. The filler is not zero, so bytes that a write must carry over can be
// told from cleared ones.
std::vector<std::uint8_t> setupBytes(std::uint8_t speed, std::uint8_t rate)
{
    std::vector<std::uint8_t> bytes(16, 0x11);
    bytes[0] = speed;
    bytes[1] = rate;
    return bytes;
}

class OptocoreProtocolHandlerTest : public ::testing::Test
{
protected:
    // Must stay before the handler, which is given its address: members are built in this order
    // and destroyed in reverse.
    RecordingOwner owner;
    OptocoreProtocolHandler handler{&owner};
};

} // namespace

TEST_F(OptocoreProtocolHandlerTest, RequestsOnTheWire)
{
    // The id goes out less one, 5 as 04, and a read of the id follows at once, so this call
    // accounts for the first two messages. The checksum is the low byte of the sum:
    // 08+00+00+FF+04+FB+55+AA is 305 hex, kept as 05.
    handler.sendOptocoreId(5);
    handler.requestOptocoreRead(OptocoreMessageId::ReadSystemSetup);
    handler.sendOptocoreDeviceSignature(0x21);
    // The signature write carries FF FF as its address bytes where the others have 00 FF. The sum
    // is 294 hex, so the message ends in 94. No read follows this direct call.
    const int sum = 0x05 + 0x70 + 0xFF + 0xFF + 0x21;
    EXPECT_EQ(owner.sent, (std::vector<std::string>{"08 00 00 FF 04 FB 55 AA 05", "04 80 00 FF 83", "04 E0 00 FF E3",
                                                    hex(exoBytes({0x05, 0x70, 0xFF, 0xFF, 0x21, sum & 0xFF}))}));
}

TEST_F(OptocoreProtocolHandlerTest, FibreSpeedIsWrittenIntoAReadSetupOnly)
{
    // No set-up has been read yet, so there is nothing to write back and nothing is sent.
    handler.sendOptocoreFibreSpeed(static_cast<OptocoreFibreSpeed>(2));
    EXPECT_TRUE(owner.sent.empty());

    EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadSystemSetup, setupBytes(1, 3))));
    // The first set-up answer also sends a signature read, which would otherwise be counted below.
    owner.sent.clear();
    handler.sendOptocoreFibreSpeed(static_cast<OptocoreFibreSpeed>(2));
    ASSERT_EQ(owner.sent.size(), 1u);
    std::vector<std::uint8_t> expected = setupBytes(2, 3);
    // Only bytes 0, 8 and 15 differ from the set-up that was read; the sample rate and the filler
    // go back unchanged. For speed 2, byte 8 becomes 189 and byte 15 becomes 2.
    expected[8] = 189;
    expected[15] = 2;
    EXPECT_EQ(owner.sent[0],
              hex(OptocoreMessage(OptocoreMessageId::WriteSystemSetup, OptocoreRingAddress::Module, expected).serialize()));
}

TEST_F(OptocoreProtocolHandlerTest, IdAnswersAreReportedPlusOne)
{
    EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadId, {3})));
    // The reported id is an unsigned char, so 255 plus one wraps to 0. Adding one undoes the
    // subtraction made when an id is sent.
    EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadId, {255})));
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"id 4", "id 0"}));
    EXPECT_TRUE(owner.sent.empty());
}

TEST_F(OptocoreProtocolHandlerTest, TheFirstSetupAnswerStartsTheSignatureExchange)
{
    EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadSystemSetup, setupBytes(1, 3))));
    EXPECT_EQ(owner.sent, std::vector<std::string>{"04 F0 00 FF F3"});
    EXPECT_EQ(owner.reports, (std::vector<std::string>{"fibreSpeed 1", "sampleRate 3"}));

    EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadSystemSetup, setupBytes(2, 4))));
    EXPECT_EQ(owner.sent.size(), 1u) << "later set-up answers send nothing";
    EXPECT_EQ(owner.reports.back(), "sampleRate 4");

    // True means consumed, not accepted: one byte short of 16, this answer adds nothing to the
    // four reports of the two full ones.
    std::vector<std::uint8_t> shortSetup(15, 0);
    EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadSystemSetup, shortSetup)));
    EXPECT_EQ(owner.reports.size(), 4u) << "a set-up of another length is ignored";
}

TEST_F(OptocoreProtocolHandlerTest, SignatureAnswersConfirmOrRewrite)
{
    EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadDeviceSignature, {Signature})));
    EXPECT_EQ(owner.reports, std::vector<std::string>{"signature"});
    EXPECT_TRUE(owner.sent.empty());

    // Another signature makes the handler write its own and then ask again. Nothing is reported
    // until an answer matches, so the count stays at one.
    EXPECT_TRUE(handler.processExoOptocoreMessage(
        moduleAnswer(OptocoreMessageId::ReadDeviceSignature, {static_cast<std::uint8_t>(Signature + 1)})));
    const int sum = 0x05 + 0x70 + 0xFF + 0xFF + Signature;
    EXPECT_EQ(owner.sent, (std::vector<std::string>{hex(exoBytes({0x05, 0x70, 0xFF, 0xFF, Signature, sum & 0xFF})),
                                                    "04 F0 00 FF F3"}));
    EXPECT_EQ(owner.reports.size(), 1u);
}

TEST_F(OptocoreProtocolHandlerTest, WriteAnswersAreConsumedOthersLeft)
{
    for (int id : {0, 2, 96, 112, 130}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(handler.processExoOptocoreMessage(moduleAnswer(static_cast<OptocoreMessageId>(id), {1, 2})));
    }
    // Each of these is one above an id in use (0, 96, 128 and 240), so matching by range would
    // show here. False leaves the message to the caller.
    for (int id : {1, 97, 129, 241}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(handler.processExoOptocoreMessage(moduleAnswer(static_cast<OptocoreMessageId>(id), {1, 2})));
    }
    EXPECT_TRUE(owner.sent.empty());
    EXPECT_TRUE(owner.reports.empty());
}

TEST_F(OptocoreProtocolHandlerTest, FramesTooShortOrTooLongForAMessageAreConsumedWithoutEffect)
{
    EXPECT_TRUE(handler.processExoOptocoreMessage(ExoMessage(ExoMessageType::Optocore, 0, {0x04, 0x80})));
    EXPECT_TRUE(handler.processExoOptocoreMessage(ExoMessage(ExoMessageType::Optocore, 0, {})));
    // Here and in the two-byte frame, the id position holds 0x80, the value of ReadId, so reading
    // the frame anyway would report an id. 250 bytes are one more than the longest message.
    EXPECT_TRUE(handler.processExoOptocoreMessage(ExoMessage(ExoMessageType::Optocore, 0, std::string(250, '\x80'))));
    EXPECT_TRUE(owner.reports.empty()) << "no id the module never sent";
    EXPECT_TRUE(owner.sent.empty());

    // Three bytes are a message: its id is read, its missing data byte as 0.
    EXPECT_TRUE(handler.processExoOptocoreMessage(ExoMessage(ExoMessageType::Optocore, 0, {0x04, 0x80, 0x00})));
    EXPECT_EQ(owner.reports, std::vector<std::string>{"id 1"});
}

TEST_F(OptocoreProtocolHandlerTest, WithoutAnOwnerNothingIsSent)
{
    // Sending and reporting both go through the owner; without one, answers are still consumed.
    OptocoreProtocolHandler lone(nullptr);
    lone.sendOptocoreId(3);
    EXPECT_TRUE(lone.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadId, {3})));
    EXPECT_TRUE(lone.processExoOptocoreMessage(moduleAnswer(OptocoreMessageId::ReadDeviceSignature, {0})));
}

TEST(OptocoreMessageTest, BuiltAndReceivedMessages)
{
    const OptocoreMessage built(OptocoreMessageId::WriteId, OptocoreRingAddress::Module, {4, 0xFB, 0x55, 0xAA});
    EXPECT_EQ(built.messageId(), OptocoreMessageId::WriteId);
    EXPECT_EQ(built.size(), 4u);
    EXPECT_EQ(built.getDataByte(3), 0xAA);
    // The index may run past the data into the checksum, though size() counts the data alone.
    // These are the bytes that sendOptocoreId(5) puts on the wire.
    EXPECT_EQ(built.getDataByte(4), 0x05) << "the checksum follows the data";
    EXPECT_EQ(built.getMessageByte(100), 0);
    ASSERT_NE(built.data(), nullptr);
    EXPECT_EQ(built.data()[0], 4);

    const OptocoreMessage none(OptocoreMessageId::ReadId, OptocoreRingAddress::Module, {});
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.data(), nullptr);

    // Five bytes surround the data: length, id, two address bytes and checksum. So 244 data bytes
    // make 249, the longest message, and one more gives an empty result, not a cut one.
    const OptocoreMessage tooLong(OptocoreMessageId::WriteSystemSetup, OptocoreRingAddress::Module,
                                  std::vector<std::uint8_t>(245, 1));
    EXPECT_EQ(tooLong.serialize(), "") << "250 bytes do not fit";
    const OptocoreMessage longest(OptocoreMessageId::WriteSystemSetup, OptocoreRingAddress::Module,
                                  std::vector<std::uint8_t>(244, 1));
    EXPECT_EQ(longest.serialize().size(), 249u);

    // The checksum holds: 05+F0+00+FF+4B is 23F hex, kept as 3F.
    const std::uint8_t received[] = {0x05, 0xF0, 0x00, 0xFF, 0x4B, 0x3F};
    const OptocoreMessage answer(received, 6);
    EXPECT_EQ(answer.messageId(), OptocoreMessageId::ReadDeviceSignature);
    EXPECT_EQ(answer.getDataByte(0), 0x4B);
    EXPECT_EQ(answer.size(), 1u);

    // The F0 byte is not used: a fragment reads as ReadId. The id alone therefore cannot tell it
    // from a real id answer, but the empty serialisation can.
    const OptocoreMessage fragment(received, 2);
    EXPECT_EQ(fragment.messageId(), OptocoreMessageId::ReadId);
    EXPECT_EQ(fragment.serialize(), "");
}

TEST(OptocoreSystemSetupTest, BytesAreReadAndWrittenOnlyInAFullSetup)
{
    OptocoreSystemSetup setup;
    EXPECT_TRUE(setup.empty());
    setup.setSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeed, 3);
    EXPECT_EQ(setup.getSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeed), 0);

    // The ten bytes are kept and returned as given, but access to single bytes needs all 16: the
    // read gives 0 instead of 7, and the write is dropped.
    const std::vector<std::uint8_t> partial(10, 7);
    setup.setData(partial.data(), partial.size());
    EXPECT_EQ(setup.getSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeed), 0);
    setup.setSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeed, 3);
    EXPECT_EQ(setup.getSystemSetupBytes(), partial);

    const std::vector<std::uint8_t> full = setupBytes(1, 2);
    setup.setData(full.data(), full.size());
    EXPECT_EQ(setup.getSystemSetupByte(OptocoreSystemSetupDataBytes::SampleRate), 2);
    // None names no byte, so it gives 0 and not the 0x11 filler.
    EXPECT_EQ(setup.getSystemSetupByte(OptocoreSystemSetupDataBytes::None), 0);
    // This is byte 8, which the handler also sets when it writes a new fibre speed.
    setup.setSystemSetupByte(OptocoreSystemSetupDataBytes::FibreSpeedCheck, 99);
    EXPECT_EQ(setup.getSystemSetupBytes()[8], 99);
}
