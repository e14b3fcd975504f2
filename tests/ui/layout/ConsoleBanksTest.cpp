/*
 * Checks ConsoleBanks, an ordered list of channel banks that keeps each bank's stored index equal
 * to its row. One group of tests adds, removes, clears and switches banks, and follows the names,
 * indexes and signals. The other steps from channel to channel across bank borders, where empty
 * banks, the ends of the list and a master bank each change the outcome. The banks belong to a
 * helper in the tests, not to the list, so they live on after being removed from it.
 */
#include "tests/support/MemoryBankData.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/ConsoleBanksFactory.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using UserInterface::Channel;
using UserInterface::ChannelBank;
using UserInterface::ConsoleBanks;

namespace {

constexpr int BankSize = 10;

// Banks named "A", "B", ... over records numbered 10, 11, ... in memory.
class BankSet
{
public:
    // Numbers follow the count of records made so far: the first bank gets 10, the second 11. The
    // returned pointer stays valid as more banks are made, because each bank has its own
    // allocation, and it is owned by this set.
    ChannelBank* make(const QString& name)
    {
        const auto number = static_cast<quint16>(10 + m_records.size());
        // 99 is a starting index that no row in these tests reaches. Reading 0, 1, 2 later
        // therefore proves that ConsoleBanks wrote them.
        m_records.push_back(std::make_shared<MemoryBankData>(number, 99, name));
        m_banks.push_back(std::make_unique<ChannelBank>(m_records.back(), BankSize));
        return m_banks.back().get();
    }

private:
    // Held here because a bank does not keep its own record alive. Declared before the banks, so
    // the banks are destroyed first.
    std::vector<std::shared_ptr<MemoryBankData>> m_records;
    std::vector<std::unique_ptr<ChannelBank>> m_banks;
};

QStringList namesOf(const ConsoleBanks& banks)
{
    QStringList names;
    for (int row = 0; row < banks.count(); ++row)
        names << banks.bankAt(row)->name();
    return names;
}

// Reads the index stored in each bank, in row order. In a consistent list the result is 0, 1, 2
// and so on.
QList<int> indexesOf(const ConsoleBanks& banks)
{
    QList<int> indexes;
    for (int row = 0; row < banks.count(); ++row)
        indexes << banks.bankAt(row)->bankIndex();
    return indexes;
}

TEST(ConsoleBanksTest, AddAndRemoveKeepBankIndexesEqualToRows)
{
    BankSet set;
    ConsoleBanks banks;
    ModelChecker checker(&banks, ModelChecker::RoleTypes::Free);
    QSignalSpy count(&banks, &ConsoleBanks::countChanged);
    QSignalSpy inserted(&banks, &ConsoleBanks::rowsInserted);
    ChannelBank* a = set.make("A");
    ChannelBank* b = set.make("B");
    ChannelBank* c = set.make("C");

    // A null bank is ignored and does not count as a change.
    banks.add(nullptr);
    EXPECT_EQ(count.count(), 0);
    banks.add(a);
    banks.add(b);
    banks.add(c);
    EXPECT_EQ(namesOf(banks), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(indexesOf(banks), (QList<int>{0, 1, 2}));
    EXPECT_EQ(count.count(), 3);
    ASSERT_EQ(inserted.count(), 3);
    EXPECT_EQ(inserted.at(2).at(1).toInt(), 2);
    EXPECT_EQ(banks.property("count").toInt(), 3);

    banks.remove(a);
    EXPECT_EQ(namesOf(banks), (QStringList{"B", "C"}));
    // Removing row 0 moves B and C up, and their stored indexes drop from 1 and 2 to 0 and 1.
    EXPECT_EQ(indexesOf(banks), (QList<int>{0, 1}));
    EXPECT_EQ(count.count(), 4);
    // This bank has already left the list, so the second removal changes nothing and the count of
    // signals stays at 4.
    banks.remove(a);
    banks.remove(nullptr);
    EXPECT_EQ(count.count(), 4);

    EXPECT_EQ(banks.data(banks.index(1), 257).value<ChannelBank*>(), c);
    EXPECT_FALSE(banks.data(banks.index(1), 258).isValid());
    EXPECT_FALSE(banks.data(banks.index(2), 257).isValid());
    EXPECT_EQ(banks.roleNames(), (QHash<int, QByteArray>{{257, "bank"}}));
    EXPECT_EQ(banks.bankAt(2), nullptr);
    EXPECT_EQ(banks.bankAt(-1), nullptr);
    EXPECT_EQ(banks.firstBank(), b);
    EXPECT_EQ(banks.lastBank(), c);
    EXPECT_EQ(banks.bankWithIndex(1), c);
    // The lookup goes by stored index. Two banks are left with 0 and 1, so index 2 finds none.
    EXPECT_EQ(banks.bankWithIndex(2), nullptr);
    EXPECT_EQ(banks.rowCount(), 2);
}

TEST(ConsoleBanksTest, ClearDropsTheBanksWithoutDestroyingThem)
{
    BankSet set;
    UserInterface::ConsoleBanksFactory factory;
    QObject owner;
    ConsoleBanks* banks = factory.createConsoleBanks(&owner);
    ASSERT_NE(banks, nullptr);
    EXPECT_EQ(banks->parent(), &owner);
    EXPECT_EQ(banks->count(), 0);
    QSignalSpy count(banks, &ConsoleBanks::countChanged);
    QSignalSpy removed(banks, &ConsoleBanks::rowsRemoved);

    // Clearing an empty list is not a change and sends no signal.
    banks->clear();
    EXPECT_EQ(count.count(), 0);

    // A QPointer becomes null when its object is destroyed, which is how the last check sees that
    // clear left the bank alive.
    QPointer<ChannelBank> a = set.make("A");
    banks->add(a);
    banks->add(set.make("B"));
    banks->clear();
    EXPECT_EQ(banks->count(), 0);
    EXPECT_EQ(banks->firstBank(), nullptr);
    EXPECT_EQ(banks->lastBank(), nullptr);
    ASSERT_EQ(removed.count(), 1);
    // Both banks go in one removal whose last row is 1, not in one removal per bank.
    EXPECT_EQ(removed.at(0).at(2).toInt(), 1);
    // Two additions and one clear.
    EXPECT_EQ(count.count(), 3);
    EXPECT_FALSE(a.isNull());
}

// One switching case: how many banks to create, the two rows to exchange, and the names expected
// by row afterwards.
struct Switch
{
    int banks;
    int from;
    int to;
    QStringList expected;
};

TEST(ConsoleBanksTest, SwitchingExchangesTwoBanksAndRenumbers)
{
    // Only the two named banks trade places: with five banks, 1 and 4 turn A B C D E into A E C D
    // B. The direction does not matter. The last three cases change nothing, as they use equal
    // rows, a row past the end and a negative row.
    const Switch cases[] = {
        {4, 0, 3, {"D", "B", "C", "A"}}, {4, 3, 0, {"D", "B", "C", "A"}}, {3, 1, 2, {"A", "C", "B"}},
        {3, 2, 1, {"A", "C", "B"}},      {5, 1, 4, {"A", "E", "C", "D", "B"}}, {3, 0, 2, {"C", "B", "A"}},
        {3, 1, 1, {"A", "B", "C"}},      {3, 0, 3, {"A", "B", "C"}},           {3, -1, 1, {"A", "B", "C"}},
    };
    for (const Switch& step : cases) {
        SCOPED_TRACE(QStringLiteral("%1 banks, %2 to %3").arg(step.banks).arg(step.from).arg(step.to).toStdString());
        BankSet set;
        ConsoleBanks banks;
        ModelChecker checker(&banks, ModelChecker::RoleTypes::Free);
        QList<QPersistentModelIndex> rows;
        for (int i = 0; i < step.banks; ++i) {
            banks.add(set.make(QString(QChar('A' + i))));
            // Taken while bank i stands at row i. A persistent index follows announced moves, so
            // after switching 0 and 3 the one taken for A has to report row 3.
            rows << QPersistentModelIndex(banks.index(i));
        }
        QSignalSpy count(&banks, &ConsoleBanks::countChanged);

        banks.switchBankPositions(step.from, step.to);
        EXPECT_EQ(namesOf(banks), step.expected);
        QList<int> rowNumbers;
        for (int row = 0; row < step.banks; ++row)
            rowNumbers << row;
        EXPECT_EQ(indexesOf(banks), rowNumbers);
        // Switching neither adds nor removes a bank, so the count is not announced.
        EXPECT_EQ(count.count(), 0);
        // The announced moves leave every view's row on the bank it showed.
        for (int i = 0; i < step.banks; ++i)
            EXPECT_EQ(banks.bankAt(rows.at(i).row())->name(), QString(QChar('A' + i)));
    }
}

class ChannelSteppingTest : public ::testing::Test
{
protected:
    // Banks A (channels at 0 and 4), B (empty), C (at 2) and D (at 7), in that order.
    void SetUp() override
    {
        a = set.make("A");
        b = set.make("B");
        c = set.make("C");
        d = set.make("D");
        for (ChannelBank* bank : {a, b, c, d})
            banks.add(bank);
        // Each channel is created and kept in its member within the insertion call. The gaps
        // between positions make stepping inside a bank cross empty rows.
        a->insertRow(0, a0 = strips.add("A0"));
        a->insertRow(4, a4 = strips.add("A4"));
        c->insertRow(2, c2 = strips.add("C2"));
        d->insertRow(7, d7 = strips.add("D7"));
    }

    BankSet set;
    LayoutStrips strips;
    ConsoleBanks banks;
    ChannelBank* a = nullptr;
    ChannelBank* b = nullptr;
    ChannelBank* c = nullptr;
    ChannelBank* d = nullptr;
    Channel* a0 = nullptr;
    Channel* a4 = nullptr;
    Channel* c2 = nullptr;
    Channel* d7 = nullptr;
};

TEST_F(ChannelSteppingTest, NextWalksOnAndWrapsToTheFirstBank)
{
    EXPECT_EQ(banks.nextChannelFrom(a0), a4);
    // The bank after A is empty: stepping stops there rather than jumping over it.
    EXPECT_EQ(banks.nextChannelFrom(a4), nullptr);
    // C has no further channel, so the step goes on to the first channel of D, the next bank.
    EXPECT_EQ(banks.nextChannelFrom(c2), d7);
    EXPECT_EQ(banks.nextChannelFrom(d7), a0);
    EXPECT_EQ(banks.nextChannelFrom(nullptr), nullptr);

    Channel* loose = strips.add("Loose");
    // A channel that is in no bank has no place to step from, so the walk begins at the first
    // channel of the first bank.
    EXPECT_EQ(banks.nextChannelFrom(loose), a0);
}

TEST_F(ChannelSteppingTest, NextDoesNotSkipAnEmptyFirstBank)
{
    // The order becomes B, A, C, D. Wrapping forward from D looks only at the first bank, which is
    // now empty, and gives null.
    banks.switchBankPositions(0, 1);
    ASSERT_EQ(banks.firstBank(), b);
    EXPECT_EQ(banks.nextChannelFrom(d7), nullptr);
}

TEST_F(ChannelSteppingTest, PreviousWalksBackAndWrapsToTheLastBankWithChannels)
{
    EXPECT_EQ(banks.previousChannelFrom(a4), a0);
    EXPECT_EQ(banks.previousChannelFrom(d7), c2);
    EXPECT_EQ(banks.previousChannelFrom(a0), d7);
    // The empty bank before C gives nothing.
    EXPECT_EQ(banks.previousChannelFrom(c2), nullptr);

    // The list now ends with an empty bank behind D. The backward wrap still reaches d7, whereas
    // the forward wrap stops at an empty first bank.
    banks.add(set.make("Empty"));
    // Wrapping backwards looks past empty banks at the end.
    EXPECT_EQ(banks.previousChannelFrom(a0), d7);
    EXPECT_EQ(banks.previousChannelFrom(nullptr), nullptr);
}

TEST_F(ChannelSteppingTest, AMasterBankWrapsOntoItself)
{
    // Without this flag, stepping from d7 would lead to a0 or c2. As its only channel, d7 is now
    // its own neighbour both ways.
    d->setMasterBank(true);
    EXPECT_EQ(banks.nextChannelFrom(d7), d7);
    EXPECT_EQ(banks.previousChannelFrom(d7), d7);
    Channel* d9 = strips.add("D9");
    d->insertRow(9, d9);
    // With two channels in the master bank, the ends lead to each other: forward from row 9 to row
    // 7 and backward from row 7 to row 9.
    EXPECT_EQ(banks.nextChannelFrom(d9), d7);
    EXPECT_EQ(banks.previousChannelFrom(d7), d9);
}

TEST(ConsoleBanksStepping, AnEmptyListHasNoChannels)
{
    LayoutStrips strips;
    ConsoleBanks banks;
    Channel* strip = strips.add("Strip");
    EXPECT_EQ(banks.nextChannelFrom(strip), nullptr);
    EXPECT_EQ(banks.previousChannelFrom(strip), nullptr);
    EXPECT_EQ(banks.bankIndexOfChannel(strip), -1);
}

TEST_F(ChannelSteppingTest, BankIndexOfChannelNamesTheFirstBankHoldingIt)
{
    EXPECT_EQ(banks.bankIndexOfChannel(c2), 2);
    EXPECT_EQ(banks.bankIndexOfChannel(nullptr), -1);
    EXPECT_EQ(banks.bankIndexOfChannel(strips.add("Loose")), -1);
    // A and C trade places, giving C, B, A, D, so the result follows the bank's current row.
    banks.switchBankPositions(0, 2);
    EXPECT_EQ(banks.bankIndexOfChannel(c2), 0);
    EXPECT_EQ(banks.bankIndexOfChannel(a4), 2);
}

} // namespace
