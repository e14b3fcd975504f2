/*
 * Checks the plain description of connected hardware, from sockets through cards up to devices.
 * Each level answers questions by walking the level below in list order, so a device's lookups and
 * next free values depend on its cards, and a card's on its sockets. The sender or receiver kind
 * follows from the socket type, and ids may repeat across kinds, which is why many tests reuse one
 * id.
 */
#include "core/io/HardwareCard.h"
#include "core/io/HardwareDevice.h"
#include "core/io/HardwareSocket.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Kestrune::Core;
using Kestrune::SocketType;

namespace {

std::shared_ptr<HardwareSocket> socket(unsigned int id, unsigned short number, SocketType type)
{
    return std::make_shared<HardwareSocket>(id, number, 0, type);
}

std::shared_ptr<HardwareCard> card(unsigned short number, std::vector<std::shared_ptr<HardwareSocket>> sockets = {})
{
    return std::make_shared<HardwareCard>(PortType::PortExo, 1, PortDeviceType::V2424, DeviceType::K7StageRack, 2,
                                          number, CardType::AnalogInCard, std::move(sockets));
}

HardwareDevice device(std::vector<std::shared_ptr<HardwareCard>> cards)
{
    return HardwareDevice(PortDeviceType::V2424, 2, DeviceType::K7StageRack, std::move(cards), false);
}

// The static and the member form must agree for each value. The numbers are cast to SocketType, so
// -1 and the others not listed in the condition are checked to be non-senders as well.
TEST(HardwareSocketTest, SenderKindIsExactlyTheInputSideTypes)
{
    for (int value = -1; value <= 13; ++value) {
        SCOPED_TRACE(value);
        const bool sender = value == 2 || value == 5 || value == 7 || value == 8 || value == 10 || value == 12;
        EXPECT_EQ(HardwareSocket::isSenderSocket(static_cast<SocketType>(value)), sender);
        EXPECT_EQ(HardwareSocket(0, 1, 0, static_cast<SocketType>(value)).isSenderSocket(), sender);
    }
}

// The id is given as 64 bits but kept as 32, so the leading 1 of 0x123456789 is lost. The kind is
// worked out from the current type, so changing the type to LineOutput also changes the answer of
// isSenderSocket().
TEST(HardwareSocketTest, KeepsTheLow32BitsOfItsIdAndFollowsReportedChanges)
{
    HardwareSocket s(0x123456789ULL, 7, 3, SocketType::LineInput);
    EXPECT_EQ(s.socketHardwareId(), 0x23456789u);
    EXPECT_EQ(s.socketNumber(), 7);
    EXPECT_EQ(s.socketBand(), 3);
    EXPECT_EQ(s.parent(), nullptr);

    s.setSocketType(SocketType::LineOutput);
    s.updateBandNumber(9);
    EXPECT_EQ(s.socketType(), SocketType::LineOutput);
    EXPECT_FALSE(s.isSenderSocket());
    EXPECT_EQ(s.socketBand(), 9);
}

// The results are one past the largest value in use: ids 0 to 23 give 24 and numbers 1 to 24 give
// 25. A kind without sockets gives 0 and 1, the first id and number. Id and number are taken
// separately, so 41 and 10 come from two different sockets, and type None counts on the non-sender
// side.
TEST(HardwareCardTest, LargestIdAndNumberPerKind)
{
    std::vector<std::shared_ptr<HardwareSocket>> senders;
    for (unsigned int id = 0; id < 24; ++id)
        senders.push_back(socket(id, static_cast<unsigned short>(id + 1), SocketType::MicLineInput));
    const auto withSenders = card(1, senders);
    EXPECT_EQ(withSenders->largestSocketId(true), 24u);
    EXPECT_EQ(withSenders->largestSocketNumber(true), 25u);
    EXPECT_EQ(withSenders->largestSocketId(false), 0u);
    EXPECT_EQ(withSenders->largestSocketNumber(false), 1u);

    const auto outputsOnly = card(2, {socket(40, 3, SocketType::LineOutput), socket(4, 9, SocketType::None)});
    EXPECT_EQ(outputsOnly->largestSocketId(true), 0u);
    EXPECT_EQ(outputsOnly->largestSocketNumber(true), 1u);
    EXPECT_EQ(outputsOnly->largestSocketId(false), 41u);
    EXPECT_EQ(outputsOnly->largestSocketNumber(false), 10u);
}

// The number plays no part in the comparison: the second socket has number 9 but the same id and
// type, so it is dropped and the first one stays.
TEST(HardwareCardTest, AddSocketDropsOnlyTheSameIdAndType)
{
    const auto c = card(1, {socket(3, 4, SocketType::LineInput)});
    c->addSocket(socket(3, 9, SocketType::LineInput));
    ASSERT_EQ(c->sockets().size(), 1u);
    EXPECT_EQ(c->sockets()[0]->socketNumber(), 4);

    c->addSocket(socket(3, 4, SocketType::LineOutput));
    c->addSocket(nullptr);
    ASSERT_EQ(c->sockets().size(), 2u);
    EXPECT_EQ(c->sockets()[1]->socketType(), SocketType::LineOutput);
}

// All three sockets have id 5. The input lookup skips the output and takes the first input, while
// getDeviceSocket also needs the exact type and so reaches the second input.
TEST(HardwareCardTest, LookupsFindTheFirstMatchOrNothing)
{
    const auto output = socket(5, 1, SocketType::LineOutput);
    const auto input = socket(5, 2, SocketType::LineInput);
    const auto secondInput = socket(5, 3, SocketType::MicLineInput);
    const auto c = card(1, {output, input, secondInput});

    EXPECT_EQ(c->findInputSocketWithId(5).lock(), input);
    EXPECT_TRUE(c->findInputSocketWithId(6).expired());
    EXPECT_EQ(c->getDeviceSocket(SocketType::MicLineInput, 5).lock(), secondInput);
    EXPECT_EQ(c->getDeviceSocket(SocketType::LineOutput, 5).lock(), output);
    EXPECT_TRUE(c->getDeviceSocket(SocketType::AesInput, 5).expired());

    c->updateSocketBandNumbers(12);
    for (const auto& s : c->sockets())
        EXPECT_EQ(s->socketBand(), 12);
}

// Two different card objects have number 2 and one call removes both. A number that no card has
// changes nothing.
TEST(HardwareDeviceTest, RemoveCardRemovesEveryCardWithTheNumberAndKeepsOrder)
{
    const auto first = card(1);
    const auto second = card(2);
    const auto third = card(3);
    HardwareDevice d = device({first, card(2), second, third});
    d.removeCard(2);
    EXPECT_EQ(d.cards(), (std::vector<std::shared_ptr<HardwareCard>>{first, third}));

    d.removeCard(7);
    EXPECT_EQ(d.cards().size(), 2u);
}

// Both cards have number 4 and are kept; lookup by number returns the first. The next free id and
// number look across all cards but do not fill gaps: the inputs use ids 8 and 30, so the next is
// 31, although 9 is unused.
TEST(HardwareDeviceTest, AddCardIgnoresEmptyAndLookupsUseCardOrder)
{
    HardwareDevice d = device({});
    EXPECT_EQ(d.nextFreeSocketId(true), 0u);
    EXPECT_EQ(d.nextFreeSocketNumber(true), 1u);
    EXPECT_EQ(d.findInputSocketWithId(0), nullptr);

    d.addCard(nullptr);
    EXPECT_TRUE(d.cards().empty());

    const auto laterInput = socket(8, 9, SocketType::MicLineInput);
    const auto earlierInput = socket(8, 1, SocketType::LineInput);
    const auto firstCard = card(4, {socket(8, 2, SocketType::LineOutput), earlierInput});
    const auto secondCard = card(4, {laterInput, socket(30, 17, SocketType::LineInput)});
    d.addCard(firstCard);
    d.addCard(secondCard);

    EXPECT_EQ(d.getCardWithNumber(4).lock(), firstCard);
    EXPECT_TRUE(d.getCardWithNumber(5).expired());
    EXPECT_EQ(d.findInputSocketWithId(8), earlierInput);
    EXPECT_EQ(d.findInputSocketWithId(30)->socketNumber(), 17);
    EXPECT_EQ(d.nextFreeSocketId(true), 31u);
    EXPECT_EQ(d.nextFreeSocketNumber(true), 18u);
    EXPECT_EQ(d.nextFreeSocketId(false), 9u);
    EXPECT_EQ(d.nextFreeSocketNumber(false), 3u);
}

} // namespace
