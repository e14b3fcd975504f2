/*
 * Exercises how a BankManager adds and removes banks within the limits of the settings, over a
 * real bank list and factory and a repository kept in memory. A test fills the list with listBank,
 * and its first use of manager() then builds the manager. Those prepared records do not show among
 * the repository's noted calls, so the calls a test compares come from the manager. Results are
 * checked in the list, in the stored records and in the count of bankCountChanged signals.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/MemoryUiBankRepository.h"
#include "tests/support/ui/FakeConsoleSettings.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/BankManager.h"
#include "ui/layout/ChannelBank.h"
#include "ui/layout/ChannelBankFactory.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/strip/ChannelList.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using UserInterface::BankManager;
using UserInterface::Channel;
using UserInterface::ChannelBank;

namespace {

class BankManagerTest : public ::testing::Test
{
protected:
    // A bank of the list over a stored record, as a session load leaves it.
    ChannelBank* listBank(quint16 number)
    {
        // The count before the add is the row the bank will get, so stored index and row agree: 0
        // for the first bank, 1 for the second.
        ChannelBank* bank = factory->createChannelBank(repository->add(number, banks.count()), &owner);
        banks.add(bank);
        return bank;
    }

    ChannelBank* storedMaster(quint16 number)
    {
        // The bank is not put into the list; the test passes it to setMasterBank itself.
        return factory->createChannelBank(repository->add(number, 22, QString(), true), &owner);
    }

    BankManager& manager()
    {
        // Built on first use, so a test that needs strips in the channel list must fill channels
        // before its first call of manager().
        if (!m_manager) {
            channelList = std::make_unique<UserInterface::ChannelList>(channels, nullptr, nullptr, nullptr);
            m_manager = std::make_unique<BankManager>(&banks, channelList.get(), &unused, repository, factory,
                                                      &settings, &owner);
        }
        return *m_manager;
    }

    // Declared first and therefore destroyed last: the manager goes before the objects it was
    // given, and the banks still parented here go at the very end.
    QObject owner;
    FakeConsoleSettings settings;
    std::shared_ptr<MemoryUiBankRepository> repository = std::make_shared<MemoryUiBankRepository>();
    std::shared_ptr<UserInterface::ChannelBankFactory> factory =
        std::make_shared<UserInterface::ChannelBankFactory>(&settings);
    UserInterface::ConsoleBanks banks;
    UserInterface::ChannelModel unused;
    LayoutStrips strips;
    QList<Channel*> channels;
    std::unique_ptr<UserInterface::ChannelList> channelList;

private:
    std::unique_ptr<BankManager> m_manager;
};

TEST_F(BankManagerTest, CountsIncludeTheMasterBankAndTheLimitsComeFromTheSettings)
{
    listBank(0);
    listBank(1);
    QSignalSpy master(&manager(), &BankManager::masterBankChanged);
    EXPECT_EQ(manager().bankCount(), 2);
    EXPECT_EQ(manager().property("minBankCount").toInt(), 3);
    EXPECT_EQ(manager().property("maxBankCount").toInt(), 12);

    ChannelBank* masterBank = storedMaster(5);
    manager().setMasterBank(masterBank);
    // Setting the same bank again is no change, so the signal count stays at 1.
    manager().setMasterBank(masterBank);
    EXPECT_EQ(master.count(), 1);
    EXPECT_EQ(manager().masterBank(), masterBank);
    EXPECT_EQ(manager().property("bankCount").toInt(), 3);
    // The master bank stays out of the list and its record is left alone.
    EXPECT_EQ(banks.count(), 2);
    // Index 22 and the master flag were already in the record, and setMasterBank writes nothing to
    // it.
    EXPECT_EQ(repository->records.back()->writes, 0);
}

TEST_F(BankManagerTest, AddBankGivesTheSmallestFreeNumberAndStoresIt)
{
    listBank(0);
    listBank(1);
    // The list holds 0, 1 and 3 and the master bank 4, which leaves 2 as the smallest free number.
    listBank(3);
    manager().setMasterBank(storedMaster(4));
    QSignalSpy count(&manager(), &BankManager::bankCountChanged);

    manager().addBank();
    // Four records are stored (the master's among them): the new one is created with index 4.
    EXPECT_EQ(repository->calls, QStringList{"createBankData(4, 2, \"\", false)"});
    ASSERT_EQ(banks.count(), 4);
    ChannelBank* added = banks.lastBank();
    EXPECT_EQ(added->bankNumber(), 2);
    // The list gives it its row.
    EXPECT_EQ(added->bankIndex(), 3);
    EXPECT_EQ(added->rowCount(), settings.channelsPerBank());
    EXPECT_EQ(added->parent(), &owner);
    EXPECT_EQ(count.count(), 1);
    EXPECT_EQ(manager().bankCount(), 5);

    // Now 0 to 4 are taken, the 4 by the master bank, so a search through the list alone would
    // wrongly give 4 instead of 5.
    manager().addBank();
    EXPECT_EQ(banks.lastBank()->bankNumber(), 5);
}

TEST_F(BankManagerTest, AddBankAtTheMaximumDoesNothing)
{
    // Eleven listed banks and the master bank make 12, the maximum: the master counts towards the
    // limit.
    for (quint16 number = 0; number < 11; ++number)
        listBank(number);
    manager().setMasterBank(storedMaster(11));
    QSignalSpy count(&manager(), &BankManager::bankCountChanged);

    manager().addBank();
    EXPECT_TRUE(repository->calls.isEmpty());
    EXPECT_EQ(banks.count(), 11);
    EXPECT_EQ(count.count(), 0);
}

TEST_F(BankManagerTest, WithEveryNumberTakenTheNumbersInUseAreLogged)
{
    for (quint16 number = 0; number < 12; ++number)
        listBank(number);
    LogCapture log;
    // With 0 to 11 in use no number is left, which is reported as 65535, the largest quint16.
    EXPECT_EQ(manager().nextFreeBankNumber(), 65535);
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QLatin1String("Could not find next free bank number! (0, 1, 2,")));
    EXPECT_TRUE(warnings.first().endsWith(QLatin1String("10, 11)")));
}

TEST_F(BankManagerTest, ABankWhoseRecordCannotBeStoredIsNotAdded)
{
    listBank(0);
    // The repository now hands out no record, so addBank has to stop before it changes the list or
    // the count.
    repository->refuseCreation = true;
    QSignalSpy count(&manager(), &BankManager::bankCountChanged);
    LogCapture log;

    manager().addBank();
    EXPECT_EQ(banks.count(), 1);
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
}

TEST_F(BankManagerTest, RemoveBankAtTheMinimumDoesNothing)
{
    listBank(0);
    listBank(1);
    listBank(2);
    Channel* strip = strips.add("In 1");
    channels << strip;
    banks.bankAt(1)->insertRow(3, strip);
    QSignalSpy count(&manager(), &BankManager::bankCountChanged);

    // Three banks are the minimum even without a master bank, so this call is refused before the
    // strip in bank 1 is touched.
    manager().removeBank(1);
    // Two banks of the list and the master bank are the minimum as well.
    banks.remove(banks.lastBank());
    manager().setMasterBank(storedMaster(5));
    manager().removeBank(1);

    EXPECT_TRUE(repository->calls.isEmpty());
    // This also covers the direct removal from the list and setMasterBank above: neither emits
    // bankCountChanged.
    EXPECT_EQ(count.count(), 0);
    EXPECT_EQ(banks.count(), 2);
    EXPECT_EQ(strip->assignedBankNumber(), 1);
    EXPECT_EQ(unused.length(), 0);
}

TEST_F(BankManagerTest, RemoveBankUnassignsItsChannelsAndDeletesTheBank)
{
    // Four banks are one more than the minimum, so a single removal is allowed.
    for (quint16 number : {0, 1, 2, 3})
        listBank(number);
    Channel* kept = strips.add("Kept");
    Channel* first = strips.add("First");
    Channel* second = strips.add("Second");
    channels << kept << first << second;
    banks.bankAt(0)->insertRow(1, kept);
    banks.bankAt(2)->insertRow(4, first);
    banks.bankAt(2)->insertRow(8, second);
    // A QPointer turns null when its object is deleted, which lets the test see the moment of
    // deletion.
    QPointer<ChannelBank> removed = banks.bankAt(2);
    QSignalSpy count(&manager(), &BankManager::bankCountChanged);

    manager().removeBank(2);
    EXPECT_EQ(first->assignedBankNumber(), -1);
    EXPECT_EQ(second->assignedBankNumber(), -1);
    // The positions stay, so that the channels can return to them.
    EXPECT_EQ(first->indexInBank(), 4);
    EXPECT_EQ(second->indexInBank(), 8);
    EXPECT_EQ(unused.channels(), (QList<Channel*>{first, second}));
    EXPECT_EQ(kept->assignedBankNumber(), 0);

    ASSERT_EQ(banks.count(), 3);
    // Bank 3 moves up a row: its number stays 3 while its index goes from 3 to 2.
    EXPECT_EQ(banks.bankAt(2)->bankNumber(), 3);
    EXPECT_EQ(banks.bankAt(2)->bankIndex(), 2);
    EXPECT_EQ(repository->calls, QStringList{"removeBank(2)"});
    EXPECT_EQ(repository->records.size(), 3u);
    EXPECT_EQ(count.count(), 1);
    // Deletion is deferred, so the bank still exists right after its removal and others can let go
    // of it first.
    ASSERT_FALSE(removed.isNull());
    // No event loop runs in the test, so the pending deletions are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(removed.isNull());
}

TEST_F(BankManagerTest, RemoveBankDeletesTheRecordEvenWithoutAListBank)
{
    for (quint16 number : {0, 1, 2, 3})
        listBank(number);
    repository->add(7, 9);
    QSignalSpy count(&manager(), &BankManager::bankCountChanged);

    // The argument is a bank number, not a row. The list keeps its four banks, yet the record goes
    // and the change is signalled.
    manager().removeBank(7);
    EXPECT_EQ(banks.count(), 4);
    EXPECT_EQ(repository->calls, QStringList{"removeBank(7)"});
    EXPECT_EQ(repository->records.size(), 4u);
    EXPECT_EQ(count.count(), 1);
}

} // namespace
