/*
 * Checks how a strip facade stands between a core channel and a separately stored UI record. Bank
 * index, bank number and pinned index live in the record, which the strip reads and writes through
 * setData, while type, name and number are read from the core channel. The last test puts two
 * strips behind a list model and reads them back by row, by role and by accessor.
 */
#include "tests/support/FakeChannel.h"
#include "tests/support/MemoryUiChannelData.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ChannelList.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using KestruneCore::ChannelType;
using UserInterface::Channel;

namespace {

TEST(ChannelPlacementTest, WithoutAStoredRecordThePlaceIsUnknownAndCannotBeSet)
{
    FakeChannel core(0, 1, ChannelType::Input, QStringLiteral("In 1"));
    Channel strip(&core);
    QSignalSpy index(&strip, &Channel::indexInBankChanged);
    QSignalSpy bank(&strip, &Channel::assignedBankNumberChanged);

    // With no record the setters have nowhere to store a value, so they drop it and stay silent,
    // and the getters answer -1 for an unknown place.
    strip.setIndexInBank(3);
    strip.setAssignedBankNumber(2);
    strip.setPinnedIndex(1);
    EXPECT_EQ(strip.indexInBank(), -1);
    EXPECT_EQ(strip.assignedBankNumber(), -1);
    EXPECT_EQ(strip.pinnedIndex(), -1);
    EXPECT_EQ(index.count(), 0);
    EXPECT_EQ(bank.count(), 0);

    // A record that has gone (a closed session) reads the same.
    auto record = std::make_shared<MemoryUiChannelData>(1, ChannelType::Input);
    record->index = 4;
    strip.setData(record);
    EXPECT_EQ(strip.indexInBank(), 4);
    // The test held the owning pointer, so this reset destroys the record. The strip keeps no
    // ownership of its own and falls back to -1 instead of reading a dead record.
    record.reset();
    EXPECT_EQ(strip.indexInBank(), -1);
    strip.setIndexInBank(5);
    // Still zero although the index read -1, then 4, then -1 again: attaching or losing a record
    // does not announce a new index.
    EXPECT_EQ(index.count(), 0);
}

TEST(ChannelPlacementTest, SettersWriteOnlyChangedValues)
{
    FakeChannel core(0, 1, ChannelType::Input, QStringLiteral("In 1"));
    Channel strip(&core);
    auto record = std::make_shared<MemoryUiChannelData>(1, ChannelType::Input);
    strip.setData(record);
    QSignalSpy index(&strip, &Channel::indexInBankChanged);
    QSignalSpy bank(&strip, &Channel::assignedBankNumberChanged);

    strip.setIndexInBank(3);
    strip.setAssignedBankNumber(2);
    strip.setPinnedIndex(1);
    EXPECT_EQ(record->writes, 3);
    EXPECT_EQ(strip.indexInBank(), 3);
    EXPECT_EQ(strip.assignedBankNumber(), 2);
    EXPECT_EQ(strip.pinnedIndex(), 1);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(bank.count(), 1);

    // Repeating the stored values must leave both the write count and the signal counts where they
    // were, so a binding that writes back what it read causes no further writes.
    strip.setIndexInBank(3);
    strip.setAssignedBankNumber(2);
    strip.setPinnedIndex(1);
    EXPECT_EQ(record->writes, 3);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(bank.count(), 1);
}

TEST(ChannelPlacementTest, StripTypeAndNameComeFromTheCoreChannel)
{
    // A plain strip has no bus mode to go by, so Bus maps to the empty type, as does 9, a value
    // outside the listed kinds.
    const std::pair<ChannelType, KestruneTypes::StripType> kinds[] = {
        {ChannelType::Input, KestruneTypes::StripTypeInput},
        {ChannelType::Bus, KestruneTypes::StripTypeEmpty},
        {ChannelType::ControlGroup, KestruneTypes::StripTypeControlGroup},
        {ChannelType::Master, KestruneTypes::StripTypeMaster},
        {ChannelType::Matrix, KestruneTypes::StripTypeMatrix},
        {ChannelType::Solo, KestruneTypes::StripTypeSolo},
        {static_cast<ChannelType>(9), KestruneTypes::StripTypeEmpty},
    };
    for (const auto& [kind, expected] : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        FakeChannel core(0, 7, kind, QStringLiteral("Strip 7"));
        Channel strip(&core);
        EXPECT_EQ(strip.type(), expected);
        EXPECT_EQ(strip.name(), QStringLiteral("Strip 7"));
        EXPECT_EQ(strip.channelNumber(), 7);
        EXPECT_EQ(strip.coreChannelType(), kind);
    }
}

TEST(ChannelListTest, RowsHoldTheStripsInTheirFixedOrder)
{
    FakeChannel inputCore(0, 0, ChannelType::Input, QStringLiteral("In 1"));
    FakeChannel masterCore(88, 0, ChannelType::Master, QStringLiteral("Master"));
    Channel input(&inputCore);
    Channel master(&masterCore);
    UserInterface::ChannelList list({&input, &master}, &master, nullptr, nullptr);
    ModelChecker checker(&list, ModelChecker::RoleTypes::Free);

    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.property("count").toInt(), 2);
    EXPECT_EQ(list.at(0), &input);
    EXPECT_EQ(list.at(1), &master);
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    EXPECT_EQ(list.masterChannel(), &master);
    EXPECT_EQ(list.soloChannel1(), nullptr);
    // 257 is Qt::UserRole + 1, the role published as "channel". The next role number yields an
    // invalid QVariant.
    EXPECT_EQ(list.data(list.index(1), 257).value<Channel*>(), &master);
    EXPECT_FALSE(list.data(list.index(1), 258).isValid());
    EXPECT_EQ(list.roleNames().value(257), QByteArray("channel"));
}

} // namespace
