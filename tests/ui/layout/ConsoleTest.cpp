/*
 * Checks how a console moves banks between its master slot and its bank list, what it drops when a
 * session load starts, how it steps from channel to channel, and what its factory builds. The
 * fixture wires strips, a channel list, a session and a bank list into one console; tests call the
 * console's setters, then read the outcome back from the banks while signal spies count the
 * announcements. The factory test works without the fixture: three recording factories write to
 * one shared log, so the order of creation can be compared as a list.
 */
#include "tests/support/FakeConsole.h"
#include "tests/support/FakeSession.h"
#include "tests/support/MemoryBankData.h"
#include "tests/support/ui/FakeConsoleSettings.h"
#include "tests/support/ui/FakeSpectrumAnalyzer.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/Console.h"
#include "ui/layout/ConsoleBanksFactory.h"
#include "ui/layout/ConsoleFactory.h"
#include "ui/session/ISessionFactory.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/ISpectrumAnalyzerFactory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using UserInterface::Channel;
using UserInterface::ChannelBank;
using UserInterface::Console;

namespace {

// A console over a session whose channel list holds an input, two control groups and a
// second input, with banks over records numbered 10, 11, ... in memory.
class ConsoleTest : public ::testing::Test
{
protected:
    // Builds in order of need: the strips go into the channel list, the list into the session and
    // the session into the console. The bank list stays empty until a test fills it.
    ConsoleTest()
    {
        kick = strips.add("Kick");
        drums = strips.add("Drums", KestruneCore::ChannelType::ControlGroup);
        vocals = strips.add("Vocals", KestruneCore::ChannelType::ControlGroup);
        snare = strips.add("Snare");
        channels = new UserInterface::ChannelList({kick, drums, vocals, snare}, nullptr, nullptr, nullptr, &owner);
        session = new UserInterface::Session(&core, nullptr, nullptr, channels, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, &owner);
        console = new Console(nullptr, session, &banks, nullptr, nullptr, &settings, &owner);
    }

    // Returns a bank that is neither listed nor master; the test decides where it goes. The number
    // is taken before the record is stored, so the first bank gets 10 and the second 11.
    ChannelBank* makeBank(const QString& name)
    {
        const auto number = static_cast<quint16>(10 + m_records.size());
        m_records.push_back(std::make_shared<MemoryBankData>(number, 99, name));
        m_banks.push_back(std::make_unique<ChannelBank>(m_records.back(), 10));
        return m_banks.back().get();
    }
    // Reads the names in row order, so comparing the result checks the order of the list as well
    // as its content.
    QStringList bankNames() const
    {
        QStringList names;
        for (int row = 0; row < banks.count(); ++row)
            names << banks.bankAt(row)->name();
        return names;
    }
    // The flag has to be set before the signal, because the same signal with the flag still false
    // stands for the end of a load. The flag stays true, so a second call repeats the start of a
    // load.
    void startLoading()
    {
        // The session factory relays the core's loading state; here the session says it itself.
        core.loading = true;
        emit session->sessionLoadingStateChanged();
    }

    LayoutStrips strips;
    Channel* kick = nullptr;
    Channel* drums = nullptr;
    Channel* vocals = nullptr;
    Channel* snare = nullptr;
    FakeSession core;
    FakeConsoleSettings settings;
    UserInterface::ConsoleBanks banks;
    // Parent of the channel list, the session and the console. Members die in reverse order, so it
    // deletes those three while the strips, the fake core, the settings and the bank list declared
    // above still exist.
    QObject owner;
    UserInterface::ChannelList* channels = nullptr;
    UserInterface::Session* session = nullptr;
    Console* console = nullptr;

private:
    std::vector<std::shared_ptr<MemoryBankData>> m_records;
    // Each bank is held by pointer, so the raw pointers given out by makeBank stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<ChannelBank>> m_banks;
};

TEST_F(ConsoleTest, ListsTheControlGroupsOfTheSessionAndOwnsItsChannelModels)
{
    EXPECT_EQ(console->controlGroups()->channels(), (QList<Channel*>{drums, vocals}));
    // Having the console as parent means Qt deletes these three models together with it.
    for (UserInterface::ChannelModel* model :
         {console->pinnedChannels(), console->unusedChannels(), console->controlGroups()})
        EXPECT_EQ(model->parent(), console);
    EXPECT_EQ(console->pinnedChannels()->length(), 0);
    EXPECT_EQ(console->session(), session);
    EXPECT_EQ(console->banks(), &banks);
}

TEST_F(ConsoleTest, AMasterBankLeavesTheListAndTheOneItReplacesReturnsToItsEnd)
{
    ChannelBank* a = makeBank("A");
    ChannelBank* b = makeBank("B");
    ChannelBank* c = makeBank("C");
    for (ChannelBank* bank : {a, b, c})
        banks.add(bank);
    QSignalSpy changed(console, &Console::masterBankChanged);

    // The list goes from A, B, C to B, C, and A's index changes from its row to 22, the index a
    // master bank carries.
    console->setMasterBank(a);
    EXPECT_EQ(bankNames(), (QStringList{"B", "C"}));
    EXPECT_TRUE(a->masterBank());
    EXPECT_EQ(a->bankIndex(), 22);
    EXPECT_EQ(changed.count(), 1);

    // B leaves B, C and A is appended, giving C, A. A's index is then its new row, 1, not the row
    // 0 it had at first, and the whole swap is announced once.
    console->setMasterBank(b);
    EXPECT_EQ(console->masterBank(), b);
    EXPECT_EQ(bankNames(), (QStringList{"C", "A"}));
    EXPECT_FALSE(a->masterBank());
    EXPECT_EQ(a->bankIndex(), 1);
    EXPECT_TRUE(b->masterBank());
    EXPECT_EQ(b->bankIndex(), 22);
    EXPECT_EQ(changed.count(), 2);

    // Setting the bank that is already master announces nothing; setting null afterwards does
    // count as a change and sends B back to the end of the list.
    console->setMasterBank(b);
    EXPECT_EQ(changed.count(), 2);
    console->setMasterBank(nullptr);
    EXPECT_EQ(bankNames(), (QStringList{"C", "A", "B"}));
    EXPECT_FALSE(b->masterBank());
    EXPECT_EQ(changed.count(), 3);
}

TEST_F(ConsoleTest, TheStartOfASessionLoadDropsTheSelectionAndReleasesTheMasterBankOnce)
{
    ChannelBank* a = makeBank("A");
    ChannelBank* b = makeBank("B");
    banks.add(a);
    banks.add(b);
    // Takes B out of A, B, so the list holds only A until the load starts and B is appended again.
    console->setMasterBank(b);
    QSignalSpy selection(console, &Console::currentSelectionChanged);
    console->selectChannel(kick);
    console->selectChannel(kick);
    EXPECT_EQ(selection.count(), 1);
    // Created after the master bank was set, so it counts only what the load does.
    QSignalSpy master(console, &Console::masterBankChanged);

    // The end of a load leaves everything to the channel assigner.
    emit session->sessionLoadingStateChanged();
    EXPECT_EQ(console->currentSelection(), kick);
    EXPECT_EQ(console->masterBank(), b);

    startLoading();
    EXPECT_EQ(console->currentSelection(), nullptr);
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(console->masterBank(), nullptr);
    EXPECT_FALSE(b->masterBank());
    EXPECT_EQ(bankNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(master.count(), 1);

    // With no selection and no master bank left, a repeated start must change nothing; above all,
    // B must not enter the list a second time.
    startLoading();
    EXPECT_EQ(bankNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(selection.count(), 2);
    EXPECT_EQ(master.count(), 1);

    QSignalSpy spill(console, &Console::cgSpillModelChanged);
    console->setCgSpillModel(console->controlGroups());
    // Setting the same spill model again is silent, so the two calls give one signal.
    console->setCgSpillModel(console->controlGroups());
    EXPECT_EQ(spill.count(), 1);
}

TEST_F(ConsoleTest, SteppingWrapsInsideTheMasterBankAndFollowsTheBankListElsewhere)
{
    // With no selection and no banks there is nothing to step to, and both directions answer null.
    EXPECT_EQ(console->nextChannel(), nullptr);
    EXPECT_EQ(console->previousChannel(), nullptr);

    ChannelBank* first = makeBank("First");
    ChannelBank* second = makeBank("Second");
    ChannelBank* masterBank = makeBank("Master");
    banks.add(first);
    banks.add(second);
    Channel* bass = strips.add("Bass");
    Channel* keys = strips.add("Keys");
    first->insertRow(0, bass);
    second->insertRow(0, keys);
    // Inserted out of order on purpose: by position the master bank reads kick at 0, snare at 4
    // and drums at 9, and stepping has to follow positions, not the order of insertion.
    masterBank->insertRow(4, snare);
    masterBank->insertRow(0, kick);
    masterBank->insertRow(9, drums);
    console->setMasterBank(masterBank);

    // Drums is the last strip of the master bank, so the next one wraps to kick and does not run
    // on into the listed banks.
    console->selectChannel(drums);
    EXPECT_EQ(console->nextChannel(), masterBank->firstChannel());
    // Going back from position 4 passes the empty positions 3 to 1 and finds kick at 0. Asking for
    // a neighbour only reports it; the selection stays on snare.
    console->selectChannel(snare);
    EXPECT_EQ(console->previousChannel(), kick);
    EXPECT_EQ(console->currentSelection(), snare);

    // Keys is in a listed bank, so the bank list decides. With just bass and keys there, the step
    // forward wraps round to bass and the step back reaches bass directly.
    console->selectChannel(keys);
    EXPECT_EQ(console->nextChannel(), banks.nextChannelFrom(keys));
    EXPECT_EQ(console->nextChannel(), bass);
    EXPECT_EQ(console->previousChannel(), bass);
}

// Hands out one interface session and logs what it was asked for.
class RecordingSessionFactory : public UserInterface::ISessionFactory
{
public:
    explicit RecordingSessionFactory(QStringList& log)
        : log(log)
    {
    }
    UserInterface::Session* createSessionFor(KestruneCore::ISession* core, QObject* parent) override
    {
        log << "session";
        askedFor = core;
        return new UserInterface::Session(core, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, parent);
    }
    // A reference to the test's list, shared by the three factories so that their entries
    // interleave in call order. The list must outlive the factory.
    QStringList& log;
    KestruneCore::ISession* askedFor = nullptr;
};

// Makes a new fake for each request, which lets the test tell the left analyser from the right
// one.
class RecordingAnalyzerFactory : public UserInterface::ISpectrumAnalyzerFactory
{
public:
    explicit RecordingAnalyzerFactory(QStringList& log)
        : log(log)
    {
    }
    UserInterface::SpectrumAnalyzer* createSpectrumAnalyzerFor(KestruneCore::ISpectrumAnalyzer*,
                                                               QObject* parent) override
    {
        log << "analyzer";
        return new FakeSpectrumAnalyzer(32, parent);
    }
    QStringList& log;
};

// Logs the request and passes it on to the ordinary ConsoleBanksFactory, so the console receives a
// bank list built the usual way.
class RecordingBanksFactory : public UserInterface::IConsoleBanksFactory
{
public:
    explicit RecordingBanksFactory(QStringList& log)
        : log(log)
    {
    }
    UserInterface::ConsoleBanks* createConsoleBanks(QObject* parent) override
    {
        log << "banks";
        return UserInterface::ConsoleBanksFactory().createConsoleBanks(parent);
    }
    QStringList& log;
};

TEST(ConsoleFactoryTest, BuildsTheSessionTheBanksAndBothAnalysersBeforeTheConsoleAllWithTheParent)
{
    QStringList log;
    RecordingSessionFactory sessions{log};
    RecordingBanksFactory bankLists{log};
    RecordingAnalyzerFactory analyzers{log};
    FakeConsoleSettings settings;
    UserInterface::ConsoleFactory factory(&sessions, &bankLists, &analyzers, &settings);
    FakeSession coreSession;
    FakeConsole core;
    core.sessionObject = &coreSession;
    // Declared after the fakes and factories, so it is destroyed first and deletes what was built
    // for it while they still exist.
    QObject owner;

    Console* console = factory.createConsoleFor(&core, &owner);
    ASSERT_NE(console, nullptr);
    EXPECT_EQ(log, (QStringList{"session", "banks", "analyzer", "analyzer"}));
    EXPECT_EQ(sessions.askedFor, &coreSession);
    EXPECT_EQ(console->parent(), &owner);
    // The element type is spelled out because the pointers have different classes and no common
    // type could be deduced from the braces.
    for (QObject* made : std::initializer_list<QObject*>{console->session(), console->banks(),
                                                        console->spectrumAnalyzerLeft(),
                                                        console->spectrumAnalyzerRight()})
        EXPECT_EQ(made->parent(), &owner);
    EXPECT_NE(console->spectrumAnalyzerLeft(), console->spectrumAnalyzerRight());
    EXPECT_EQ(console->banks()->count(), 0);
    EXPECT_EQ(console->masterBank(), nullptr);
}

} // namespace
