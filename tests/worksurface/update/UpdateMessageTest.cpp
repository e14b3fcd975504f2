/*
 * Checks the bytes that an UpdateMessage serializes to, the length given for a type and the names
 * used for types in log lines. A framed packet is size, checksum, type and data, where the size
 * counts all of these and the checksum is the sum of type and data. Auto-baud and the
 * acknowledgements go out bare.
 */
#include "worksurface/update/UpdateMessage.h"

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;

TEST(UpdateMessageTest, PacketsAreFramedBySizeChecksumAndType)
{
    const struct
    {
        UpdateMessage message;
        const char* bytes;
    } cases[] = {
        {UpdateMessage(UpdateMessageType::AutoBaud), "55 55"},
        {UpdateMessage(UpdateMessageType::Ping), "03 20 20"},
        {UpdateMessage(UpdateMessageType::GetStatus), "03 23 23"},
        {UpdateMessage(UpdateMessageType::Reset), "03 25 25"},
        {UpdateMessage(UpdateMessageType::CommandAck), "cc"},
        {UpdateMessage(UpdateMessageType::CommandNak), "33"},
        {UpdateMessage(UpdateMessageType::NotBootLoader), "aa"},
        {UpdateMessage(UpdateMessageType::Download, {0, 0, 0, 0, 0, 0, 4, 0}), "0b 25 21 00 00 00 00 00 00 04 00"},
        {UpdateMessage(UpdateMessageType::Success), "03 40 40"},
        // The size fixes the data: short data is filled up, long data cut.
        {UpdateMessage(UpdateMessageType::Run, {1, 2, 3, 4, 5, 6, 7}), "07 2c 22 01 02 03 04"},
        {UpdateMessage(UpdateMessageType::Download, {1}), "0b 22 21 01 00 00 00 00 00 00 00"},
        {UpdateMessage(static_cast<UpdateMessageType>(0x10)), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(QString::fromLatin1(c.message.serialize().toHex(' ')), QString::fromLatin1(c.bytes));
    }

    // Even with no data given, the packet has its full 3 + 64 bytes.
    const QByteArray sendData = UpdateMessage(UpdateMessageType::SendData, ByteBuffer{}).serialize();
    EXPECT_EQ(sendData.size(), 67);
    EXPECT_EQ(UpdaterMessageLength(UpdateMessageType::SendData), 67);
    EXPECT_EQ(UpdaterMessageLength(static_cast<UpdateMessageType>(0x99)), 0);
}

TEST(UpdateMessageTest, NamesOfTypes)
{
    EXPECT_EQ(UpdateMessage::NameFor(UpdateMessageType::FlashFailure), "FlashFailure");
    EXPECT_EQ(UpdateMessage::NameFor(UpdateMessageType::CRCheckFailure), "CRCheckFailure");
    EXPECT_EQ(UpdateMessage::NameFor(UpdateMessageType::Success), "Success");
    // A raw byte can be named too, and one that matches no known type still gets a printable name.
    EXPECT_EQ(UpdateMessage::NameFor(quint8(0x41)), "UnknownCommand");
    EXPECT_EQ(UpdateMessage::NameFor(quint8(0x99)), "UnknownCommand");
}
