/*
 * Checks the order, numbering, deletion and write-back of macros. A macro has an id, a macroIndex
 * by which it is deleted, and a modelIndex that gives its place in the loaded list; the rows use
 * different values for them so that a mix-up shows. Setters on a loaded macro queue updates by
 * themselves, with no call to the repository.
 */
#include "core/session/IMacroData.h"
#include "database/session/SqlMacroRepository.h"

#include "tests/database/session/SessionTableFixture.h"

using namespace Kestrune::Database;
using KestruneCore::IMacroData;
using KestruneDatabase::SqlMacroRepository;

namespace {

const std::string kInsert = "INSERT INTO Macro (id, macroIndex, modelIndex) VALUES (:id, :macroIndex, :modelIndex)";
const std::string kDelete = "DELETE FROM Macro WHERE macroIndex = :macroIndex";
// Macros 7, 8 and 9 have model indexes 2, 0 and 1, so sorted by model index they read 8, 9, 7.
const std::string kThreeMacros = "INSERT INTO Macro (id, macroIndex, modelIndex) VALUES (1, 7, 2), (2, 8, 0), (3, 9, 1);";

class SqlMacroRepositoryTest : public SessionTableFixture
{
protected:
    SqlMacroRepository repository{&database, nullptr};
};

// The pointers passed in must still be live, since each macro is read straight through lock().
std::vector<int> macroIndexesOf(const std::vector<std::weak_ptr<IMacroData>>& macros)
{
    std::vector<int> indexes;
    for (const auto& macro : macros)
        indexes.push_back(macro.lock()->macroIndex());
    return indexes;
}

TEST_F(SqlMacroRepositoryTest, MacrosLoadByModelIndexAndANewOneGoesToTheEnd)
{
    openSession("session.db", kThreeMacros);
    EXPECT_EQ(macroIndexesOf(repository.loadAllMacros()), (std::vector<int>{8, 9, 7}));

    const std::shared_ptr<IMacroData> created = repository.createMacroData(5, -1).lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id(), 4);
    // A model index of -1 asks for the end: 0 to 2 are taken, so it becomes 3.
    EXPECT_EQ(created->modelIndex(), 3);
    const auto inserts = database.statements(kInsert);
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts.front().value(":macroIndex").toInt(), 5);
    EXPECT_EQ(inserts.front().value(":modelIndex").toInt(), 3);

    // A given model index is kept, even though macro 9 already has 1. The list is not sorted
    // again, so macro 6 stays behind macro 5 in order of creation.
    EXPECT_EQ(repository.createMacroData(6, 1).lock()->modelIndex(), 1);
    EXPECT_EQ(macroIndexesOf(repository.loadAllMacros()), (std::vector<int>{8, 9, 7, 5, 6}));
}

TEST_F(SqlMacroRepositoryTest, DeletionGoesByMacroIndexAndIsRefusedWithoutAFile)
{
    EXPECT_FALSE(repository.deleteMacro(5));
    EXPECT_TRUE(repository.createMacroData(5, -1).expired());

    openSession("session.db", kThreeMacros);
    std::weak_ptr<IMacroData> created = repository.createMacroData(5, -1);
    EXPECT_TRUE(repository.deleteMacro(5));
    const auto deletes = database.statements(kDelete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().value(":macroIndex").toInt(), 5);
    EXPECT_TRUE(created.expired());
    EXPECT_EQ(column<int>("SELECT macroIndex FROM Macro ORDER BY id", "macroIndex"), (std::vector<int>{7, 8, 9}));
}

TEST_F(SqlMacroRepositoryTest, AChangedIndexIsWrittenBack)
{
    openSession("session.db", kThreeMacros);
    const std::shared_ptr<IMacroData> macro = repository.loadAllMacros().front().lock();
    // The first macro in the list is 8, whose model index is already 0, so nothing is queued.
    macro->setModelIndex(0);
    EXPECT_TRUE(database.statements().empty());
    macro->setModelIndex(4);
    macro->setMacroIndex(11);
    ASSERT_EQ(database.statements().size(), 2u);
    EXPECT_EQ(database.statements().front().type, QueryType::Update);
    // The query runs after both queued updates and so finds the row under its new macro index.
    EXPECT_EQ(column<int>("SELECT modelIndex FROM Macro WHERE macroIndex = 11", "modelIndex"), std::vector<int>{4});
}

} // namespace
