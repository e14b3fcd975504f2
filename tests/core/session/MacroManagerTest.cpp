/*
 * Tests the MacroManager, which places macros on the session's list and keeps their records in a
 * repository, and the Macro that reads and writes one such record. Creating a macro makes a
 * record, inserts the macro into the session's list and emits macroAdded; removing one deletes the
 * record first and then emits macroRemoved. Three numbers must be kept apart: the macro index,
 * which may be on the bar once; the position on the bar, which macroAdded reports; and the model
 * index kept in the record. The tests compare the bar with the signals and with what the fake
 * repository was asked.
 */
#include "core/session/Macro.h"
#include "core/session/MacroDataLoader.h"
#include "core/session/MacroListFactory.h"
#include "core/session/MacroManager.h"
#include "tests/support/FakeMacroRepository.h"
#include "tests/support/FakeSession.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <memory>

#include <gtest/gtest.h>

using KestruneCore::IMacro;
using KestruneCore::MacroManager;

namespace {

class MacroManagerTest : public ::testing::Test
{
protected:
    MacroManagerTest()
    {
        manager.setMacroRepository(&repository);
        manager.setSession(&session);
    }

    // The macro indexes on the bar, in bar order.
    std::vector<int> bar() const
    {
        std::vector<int> indexes;
        for (IMacro* macro : session.macroList)
            indexes.push_back(macro->macroIndex());
        return indexes;
    }

    FakeMacroRepository repository;
    FakeSession session;
    // Declared after the repository and the session whose addresses it is given, so it is
    // destroyed before them.
    MacroManager manager;
    QSignalSpy added{&manager, &MacroManager::macroAdded};
    QSignalSpy removed{&manager, &MacroManager::macroRemoved};
};

} // namespace

TEST_F(MacroManagerTest, CreateMacroPlacesItWhereAsked)
{
    // Position 99 is past the end each time, so the macros are appended and the bar reads 10, 11,
    // 12.
    for (int index : {10, 11, 12})
        ASSERT_TRUE(manager.createMacro(index, 99));
    added.clear();

    // Position -1 is taken as 0, giving 20, 10, 11, 12. Position 2 then puts 21 before 11, and
    // position 5 equals the size of the list by then, so 22 goes to the end.
    EXPECT_TRUE(manager.createMacro(20, -1));
    EXPECT_TRUE(manager.createMacro(21, 2));
    EXPECT_TRUE(manager.createMacro(22, 5));

    EXPECT_EQ(bar(), (std::vector<int>{20, 10, 21, 11, 12, 22}));
    ASSERT_EQ(added.count(), 3);
    // The signal gives the position actually used: 0 here, although -1 was asked for.
    EXPECT_EQ(added.at(0).at(1).toInt(), 0);
    EXPECT_EQ(added.at(1).at(1).toInt(), 2);
    EXPECT_EQ(added.at(2).at(1).toInt(), 5);
    EXPECT_EQ(added.at(0).at(0).value<IMacro*>(), session.macroList.front());

    // The stored model index is always the end of the stored order.
    ASSERT_EQ(repository.records.size(), 6u);
    // The fourth record is that of macro 20: its model index is 3, the number of records before
    // it, though the macro stands first on the bar.
    EXPECT_EQ(repository.records[3]->modelIndex(), 3);
    EXPECT_EQ(session.macroList.front()->parent(), &manager);
    EXPECT_EQ(session.macroList.front()->id(), repository.records[3]->id());
}

TEST_F(MacroManagerTest, CreateMacroRefusesWithoutARecord)
{
    ASSERT_TRUE(manager.createMacro(4, 0));
    added.clear();

    EXPECT_FALSE(manager.createMacro(4, 1)) << "already placed";
    EXPECT_FALSE(manager.createMacro(-1, 0)) << "negative macro index";
    EXPECT_EQ(repository.createCalls, 1) << "a refusal makes no record";

    // Here the arguments are valid but the repository gives no record, so no macro may appear on
    // the bar either.
    repository.refuseCreate = true;
    EXPECT_FALSE(manager.createMacro(5, 0));

    // A manager needs both a repository and a session; it refuses with neither and also with the
    // repository alone.
    MacroManager unset;
    EXPECT_FALSE(unset.createMacro(6, 0));
    unset.setMacroRepository(&repository);
    EXPECT_FALSE(unset.createMacro(6, 0)) << "no session yet";

    EXPECT_EQ(added.count(), 0);
    EXPECT_EQ(bar(), std::vector<int>{4});
}

TEST_F(MacroManagerTest, RemoveMacroDeletesByMacroIndex)
{
    manager.createMacro(1, 0);
    manager.createMacro(2, 1);
    // Read before the removal, as the macro is not on the list afterwards. The signal is expected
    // to carry this model index, not the macro index.
    const int storedModelIndex = session.macroList.at(1)->modelIndex();

    EXPECT_FALSE(manager.removeMacro(7));
    EXPECT_FALSE(manager.removeMacro(-2));
    EXPECT_TRUE(repository.deleted.empty());

    // A record that cannot be deleted keeps its macro on the bar, so the bar and the repository
    // stay in step.
    repository.refuseDelete = true;
    EXPECT_FALSE(manager.removeMacro(2));
    EXPECT_EQ(bar(), (std::vector<int>{1, 2}));
    repository.refuseDelete = false;

    EXPECT_TRUE(manager.removeMacro(2));
    EXPECT_EQ(bar(), std::vector<int>{1});
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), storedModelIndex);
    // Both requests for macro 2 are noted, the refused one and the one that succeeded; the unknown
    // and negative indexes never reached the repository.
    EXPECT_EQ(repository.deleted, (std::vector<int>{2, 2}));
}

TEST_F(MacroManagerTest, SessionLoadPlacesStoredMacrosOncePerIndex)
{
    repository.add(3, 0);
    repository.add(3, 1);
    repository.add(8, 2);
    // Adds a fourth record through the manager, after the three stored directly.
    manager.createMacro(50, 0);
    QSignalSpy cleared(&manager, &MacroManager::macrosCleared);
    added.clear();

    // Clearing takes the macros off the bar but leaves the records, so the loader below still
    // finds all four.
    manager.clearMacros();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_TRUE(session.macroList.isEmpty());

    Kestrune::Core::MacroDataLoader loader(&repository);
    std::vector<bool> results;
    for (const auto& data : loader.loadAllMacros())
        results.push_back(manager.createMacroFromData(data));

    // The second record with index 3 is refused because 3 is already placed.
    EXPECT_EQ(results, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(bar(), (std::vector<int>{3, 8, 50}));
    ASSERT_EQ(added.count(), 3);
    // Macro 50 comes from the fourth record but lands at position 2, since the refused record
    // takes up no place.
    EXPECT_EQ(added.at(2).at(1).toInt(), 2);
    EXPECT_FALSE(manager.createMacroFromData({})) << "a record that is gone";
}

TEST_F(MacroManagerTest, RepositoryAndSessionAreSetOnce)
{
    FakeMacroRepository other;
    FakeSession otherSession;
    // While the first session lives, later calls to the setters are ignored: the macro below goes
    // to the first repository and the first session.
    manager.setMacroRepository(&other);
    manager.setSession(&otherSession);
    ASSERT_TRUE(manager.createMacro(1, 0));
    EXPECT_EQ(other.createCalls, 0);
    EXPECT_EQ(repository.createCalls, 1);
    EXPECT_TRUE(otherSession.macroList.isEmpty());
    EXPECT_EQ(MacroManager::instance(), MacroManager::instance());
    EXPECT_TRUE(KestruneCore::MacroListFactory().createMacroList().empty());
}

// The singleton outlives every session it is given: a deleted session and its repository
// are not used again, and the next pair given takes their place.
TEST(MacroManagerLifetimeTest, ADeletedSessionIsForgottenWithItsRepository)
{
    MacroManager manager;
    FakeMacroRepository firstRepository;
    auto first = std::make_unique<FakeSession>();
    manager.setMacroRepository(&firstRepository);
    manager.setSession(first.get());
    ASSERT_TRUE(manager.createMacro(1, 0));

    // The repository is still alive here, so the refusal below shows that it is given up together
    // with the session.
    first.reset();
    EXPECT_FALSE(manager.createMacro(2, 0));
    // Must do nothing harmful without a session: the list it would empty was deleted with the
    // first one.
    manager.clearMacros();

    FakeMacroRepository nextRepository;
    FakeSession next;
    manager.setMacroRepository(&nextRepository);
    manager.setSession(&next);
    // Index 1 is free again, as the macro placed in the deleted session no longer counts.
    ASSERT_TRUE(manager.createMacro(1, 0));
    EXPECT_EQ(firstRepository.createCalls, 1);
    EXPECT_EQ(nextRepository.createCalls, 1);
    EXPECT_EQ(next.macroList.size(), 1);
}

TEST(MacroTest, IndexesLiveInTheRecord)
{
    // The record has id 9, macro index 4 and model index 2, as the checks below read them back.
    auto record = std::make_shared<FakeMacroData>(9, 4, 2);
    KestruneCore::Macro macro(9);
    // Without a record both indexes read as -1.
    EXPECT_EQ(macro.macroIndex(), -1);
    EXPECT_EQ(macro.modelIndex(), -1);

    SignalLog log(&macro);
    macro.setData(record);
    EXPECT_EQ(log.names, (QStringList{"macroIndexChanged", "modelIndexChanged"}));
    EXPECT_EQ(macro.id(), 9);
    EXPECT_EQ(macro.macroIndex(), 4);
    EXPECT_EQ(macro.modelIndex(), 2);

    log.names.clear();
    // Negative values are refused and values equal to the stored ones are ignored; neither kind
    // writes to the record or emits a signal.
    macro.setMacroIndex(-1);
    macro.setMacroIndex(4);
    macro.setModelIndex(-5);
    macro.setModelIndex(2);
    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_EQ(record->writes, 0);

    macro.setMacroIndex(6);
    // Zero is a valid index; it is written and announced like any other change.
    macro.setModelIndex(0);
    EXPECT_EQ(log.names, (QStringList{"macroIndexChanged", "modelIndexChanged"}));
    EXPECT_EQ(record->macroIndex(), 6);
    EXPECT_EQ(record->modelIndex(), 0);

    // The macro does not keep its record alive. Once the test lets go of it, the indexes read as
    // -1 again and a setter changes and announces nothing.
    record.reset();
    log.names.clear();
    macro.setMacroIndex(1);
    EXPECT_EQ(macro.macroIndex(), -1);
    EXPECT_TRUE(log.names.isEmpty());
}
