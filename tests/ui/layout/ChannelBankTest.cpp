/*
 * Checks ChannelBank as a list model with a fixed number of rows, where a row is a position that
 * may stand empty. The fixture puts a bank of ten positions over an in-memory record, and
 * LayoutStrips supplies the channels to place in it. The tests insert and remove channels or set
 * record fields, then compare what the bank returns with the signals it sent and with what reached
 * the strip or the record. Signal spies and log captures start just before the steps they count,
 * so their position in a test matters.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/MemoryBankData.h"
#include "tests/support/SignalLog.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/ChannelBank.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using UserInterface::Channel;
using UserInterface::ChannelBank;

namespace {

constexpr int BankSize = 10;

class ChannelBankTest : public ::testing::Test
{
protected:
    // Tests keep this pointer to read the record's write counter and stored values directly. It
    // must stay above bank, because members are initialised in declaration order and bank is built
    // from it.
    std::shared_ptr<MemoryBankData> record = std::make_shared<MemoryBankData>(4, 2, QStringLiteral("Drums"));
    LayoutStrips strips;
    ChannelBank bank{record, BankSize};
};

TEST_F(ChannelBankTest, RowsArePositionsAndOnlyFilledOnesHoldData)
{
    ModelChecker checker(&bank, ModelChecker::RoleTypes::Free);
    Channel* at0 = strips.add("At 0");
    Channel* at3 = strips.add("At 3");
    Channel* at9 = strips.add("At 9");
    ASSERT_TRUE(bank.insertRow(0, at0));
    // Row 9 is filled before row 3, so placement order and row order differ. The stepping checks
    // below therefore show that neighbours are found by row.
    ASSERT_TRUE(bank.insertRow(9, at9));
    ASSERT_TRUE(bank.insertRow(3, at3));

    EXPECT_EQ(bank.rowCount(), BankSize);
    EXPECT_EQ(bank.rowCount(QModelIndex()), BankSize);
    for (int row : {1, 2, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(bank.data(bank.index(row), ChannelBank::ChannelRole).isValid());
        EXPECT_EQ(bank.channelAt(row), nullptr);
    }
    // 257 is Qt::UserRole + 1, the first of ten consecutive roles. The last is 266, which makes
    // 267 the first value with nothing behind it.
    EXPECT_EQ(bank.data(bank.index(3), 257).value<Channel*>(), at3);
    EXPECT_EQ(bank.channelAt(3), at3);
    EXPECT_FALSE(bank.data(bank.index(3), 267).isValid());
    EXPECT_FALSE(bank.data(bank.index(3), Qt::DisplayRole).isValid());
    EXPECT_FALSE(bank.data(QModelIndex(), 257).isValid());

    // Stepping passes over empty positions: from row 0 it crosses 1 and 2 to reach row 3. At
    // either end it gives null and does not wrap within the bank.
    EXPECT_EQ(bank.nextChannelFrom(at0), at3);
    EXPECT_EQ(bank.nextChannelFrom(at3), at9);
    EXPECT_EQ(bank.nextChannelFrom(at9), nullptr);
    EXPECT_EQ(bank.previousChannelFrom(at9), at3);
    EXPECT_EQ(bank.previousChannelFrom(at0), nullptr);
    EXPECT_EQ(bank.nextChannelFrom(nullptr), nullptr);

    const QHash<int, QByteArray> names = bank.roleNames();
    const QByteArray expected[] = {"channel",   "output",        "preinsert",     "postinsert", "input",
                                   "equaliser", "multiDynamics", "keyedDynamics", "sends",      "members"};
    ASSERT_EQ(names.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(names.value(257 + i), expected[i]);
}

TEST_F(ChannelBankTest, FirstAndLastFollowThePlacementOrder)
{
    Channel* at5 = strips.add("At 5");
    Channel* at1 = strips.add("At 1");
    EXPECT_EQ(bank.firstChannel(), nullptr);
    EXPECT_TRUE(bank.isEmpty());
    bank.insertRow(5, at5);
    bank.insertRow(1, at1);
    // The channel at row 5 was placed first, so it counts as first although row 1 lies before it.
    // This order is separate from the row order used for stepping.
    EXPECT_EQ(bank.firstChannel(), at5);
    EXPECT_EQ(bank.lastChannel(), at1);
    EXPECT_TRUE(bank.contains(at1));
    EXPECT_FALSE(bank.isEmpty());
}

TEST_F(ChannelBankTest, InsertionPlacesTheChannelAndReportsItsRow)
{
    ModelChecker checker(&bank, ModelChecker::RoleTypes::Free);
    Channel* strip = strips.add("Kick");
    QSignalSpy changed(&bank, &ChannelBank::dataChanged);

    ASSERT_TRUE(bank.insertRow(6, strip));
    EXPECT_EQ(strip->indexInBank(), 6);
    EXPECT_EQ(strip->assignedBankNumber(), 4);
    // The position existed before the insertion, so the bank reports changed data for row 6 and
    // the channel role, not a new row.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 6);
    EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 6);
    EXPECT_EQ(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{257});

    EXPECT_EQ(bank.removeRow(6), strip);
    // Removal undoes both values that insertion stored on the strip, the row and the bank number 4
    // taken from the record.
    EXPECT_EQ(strip->indexInBank(), -1);
    EXPECT_EQ(strip->assignedBankNumber(), -1);
    EXPECT_FALSE(bank.contains(strip));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toModelIndex().row(), 6);
    EXPECT_EQ(changed.at(1).at(2).value<QVector<int>>(), QVector<int>{257});

    // An empty position gives nothing back and reports nothing.
    EXPECT_EQ(bank.removeRow(6), nullptr);
    EXPECT_EQ(bank.removeRow(-1), nullptr);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(ChannelBankTest, RefusedInsertionsLeaveTheChannelAlone)
{
    Channel* holder = strips.add("Holder");
    Channel* strip = strips.add("Strip");
    bank.insertRow(2, holder);
    QSignalSpy changed(&bank, &ChannelBank::dataChanged);
    LogCapture log;

    // Occupied, and outside the bank: a stored position of 10 or more would be counted but never shown.
    for (int row : {2, 10, 12, -1}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(bank.insertRow(row, strip));
    }
    // Zero writes is stronger than reading -1 back: it shows that the row was checked before the
    // strip was touched, not that a value was written and then restored.
    EXPECT_EQ(strips.record(strip).writes, 0);
    EXPECT_EQ(strip->indexInBank(), -1);
    EXPECT_FALSE(bank.contains(strip));
    EXPECT_EQ(changed.count(), 0);
    // A bad row is refused silently, while a null channel is refused with a warning. The log has
    // to be checked here, before the null call adds its message.
    EXPECT_TRUE(log.messages().isEmpty());

    // Row 3 is free and within the bank, so the null channel is the only ground for refusal.
    EXPECT_FALSE(bank.insertRow(3, nullptr));
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QLatin1String("insertRow")));
    EXPECT_TRUE(warnings.first().endsWith(QLatin1String(" NULL Channel object")));
}

TEST_F(ChannelBankTest, AFullBankTakesNoMore)
{
    ChannelBank small(record, 2);
    Channel* first = strips.add("First");
    Channel* second = strips.add("Second");
    Channel* third = strips.add("Third");
    EXPECT_TRUE(small.insertRow(0, first));
    // One of two positions is taken. The bank is full only at two, and removing a channel makes
    // room again.
    EXPECT_FALSE(small.bankFull());
    EXPECT_TRUE(small.insertRow(1, second));
    EXPECT_TRUE(small.bankFull());
    small.removeRow(0);
    EXPECT_FALSE(small.bankFull());
    EXPECT_TRUE(small.insertRow(0, third));
    EXPECT_FALSE(small.insertRow(0, first));
    // The strip had been in row 0 earlier, so -1 shows that its removal cleared the row and the
    // refused second insertion stored nothing.
    EXPECT_EQ(first->indexInBank(), -1);
}

TEST_F(ChannelBankTest, ABatchIsReportedByOneReset)
{
    QSignalSpy changed(&bank, &ChannelBank::dataChanged);
    QSignalSpy reset(&bank, &ChannelBank::modelReset);
    bank.beginBatchInsert();
    for (int row = 0; row < 4; ++row)
        bank.insertRow(row, strips.add(QStringLiteral("In %1").arg(row)));
    // The batch holds four insertions and one removal. None of the five is signalled by itself;
    // endBatchInsert sends a single reset for them all.
    bank.removeRow(1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    bank.endBatchInsert();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(changed.count(), 0);

    // Row 1 was emptied inside the batch. Filling it now gives an ordinary change signal, so the
    // batch state has ended.
    bank.insertRow(1, strips.add("After"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ChannelBankTest, RecordFieldsAreWrittenOnlyWhenChanged)
{
    EXPECT_EQ(bank.bankNumber(), 4);
    EXPECT_EQ(bank.bankIndex(), 2);
    EXPECT_EQ(bank.name(), QStringLiteral("Drums"));
    EXPECT_FALSE(bank.masterBank());

    SignalLog emitted(&bank);
    // The record already holds index 2, so setting it again must not cause a write.
    bank.setBankIndex(2);
    EXPECT_EQ(record->writes, 0);
    bank.setBankIndex(5);
    EXPECT_EQ(record->writes, 1);
    EXPECT_EQ(bank.bankIndex(), 5);
    // Only the last two names are compared, so earlier signals do not matter. A new bank index
    // also announces the name, and does so before the index itself.
    EXPECT_EQ(emitted.names.mid(emitted.names.size() - 2),
              (QStringList{QStringLiteral("nameChanged"), QStringLiteral("bankIndexChanged")}));

    emitted.names.clear();
    bank.setName(QStringLiteral("Drums"));
    bank.setMasterBank(false);
    // The count is still 1 from the index change. Two equal values add nothing, then two new ones
    // bring it to 3.
    EXPECT_EQ(record->writes, 1);
    bank.setName(QStringLiteral("Vox"));
    bank.setMasterBank(true);
    EXPECT_EQ(record->writes, 3);
    EXPECT_EQ(record->storedName, QStringLiteral("Vox"));
    EXPECT_TRUE(record->master);
    EXPECT_TRUE(emitted.names.contains(QStringLiteral("nameChanged")));
    EXPECT_TRUE(emitted.names.contains(QStringLiteral("masterBankChanged")));
    EXPECT_EQ(bank.property("bankNumber").toUInt(), 4u);
}

TEST_F(ChannelBankTest, ABankWhoseRecordIsGoneReadsFixedValues)
{
    auto gone = std::make_shared<MemoryBankData>(1, 1, QStringLiteral("Old"), true);
    ChannelBank orphan(gone, BankSize);
    // This drops the test's reference to the record. The bank does not keep the record alive, and
    // from here on it answers with fixed values, 65535 being the largest 16-bit unsigned number.
    gone.reset();
    SignalLog emitted(&orphan);

    EXPECT_EQ(orphan.bankNumber(), 65535);
    EXPECT_EQ(orphan.bankIndex(), 65535);
    EXPECT_EQ(orphan.name(), QString());
    EXPECT_FALSE(orphan.masterBank());
    orphan.setName(QStringLiteral("New"));
    orphan.setBankIndex(3);
    orphan.setMasterBank(true);
    EXPECT_TRUE(emitted.names.isEmpty()) << emitted.names.join(' ').toStdString();

    Channel* strip = strips.add("Strip");
    // Placement works without a record, but the strip then stores 65535 as its bank number.
    EXPECT_TRUE(orphan.insertRow(0, strip));
    EXPECT_EQ(strip->assignedBankNumber(), 65535);
}

} // namespace
