/*
 * Checks that the gangs a repository holds stay in step with the Gang table. The tests watch both
 * the queued statements and the life of the weak pointers handed out, which expire when a gang is
 * deleted or its file is closed. Without an open file, creating and deleting queue nothing.
 */
#include "core/gangs/IGangData.h"
#include "database/session/SqlGangRepository.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/session/SessionTableFixture.h"

using namespace Kestrune::Database;
using KestruneCore::GangType;
using KestruneCore::IGangData;

namespace {

const std::string kInsert = "INSERT INTO Gang (id, gangType, color) VALUES (:id, :gangType, :color)";
const std::string kDelete = "DELETE FROM Gang WHERE id = :id";

class SqlGangRepositoryTest : public SessionTableFixture
{
protected:
    KestruneDatabase::SqlGangRepository gangs{&database, std::make_unique<IdentityProvider>("Gang", &database)};
};

TEST_F(SqlGangRepositoryTest, GangsAreCreatedAfterTheStoredOnesAndDeletedOnlyWhenHeld)
{
    openSession("session.db", "INSERT INTO Gang (id, gangType, color) VALUES (2, 0, '#8a8aff');");
    const std::shared_ptr<IGangData> created = gangs.createGang(GangType::Channel, "#ff8a8a").lock();
    ASSERT_TRUE(created);
    // The stored gang has id 2, so the next one is 3.
    EXPECT_EQ(created->id(), 3u);
    const auto inserts = database.statements(kInsert);
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts.front().value(":gangType").toInt(), 1);
    EXPECT_EQ(inserts.front().value(":color").toString(), "#ff8a8a");

    const auto all = gangs.loadAllGangs();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].lock()->gangType(), GangType::GraphicEqualiser);
    EXPECT_EQ(all[0].lock()->color(), "#8a8aff");
    EXPECT_EQ(all[1].lock(), created);

    // No gang with id 7 is held, so no DELETE is queued; id 2 is held and gets exactly one.
    gangs.deleteGang(7);
    EXPECT_TRUE(database.statements(kDelete).empty());
    gangs.deleteGang(2);
    ASSERT_EQ(database.statements(kDelete).size(), 1u);
    // The list still has its entry, but the entry is weak and does not keep the deleted gang
    // alive.
    EXPECT_TRUE(all[0].expired());
    EXPECT_EQ(column<int>("SELECT id FROM Gang", "id"), std::vector<int>{3});
}

TEST_F(SqlGangRepositoryTest, WritesWithoutAFileReachNothingAndAnotherFileBringsItsOwnGangs)
{
    EXPECT_TRUE(gangs.createGang(GangType::Channel, "#ffffff").expired());
    EXPECT_TRUE(gangs.loadAllGangs().empty());
    gangs.deleteGang(1);
    EXPECT_TRUE(database.statements().empty());

    openSession("first.db");
    std::weak_ptr<IGangData> first = gangs.createGang(GangType::Channel, "#ff8a8a");
    closeSession();
    EXPECT_TRUE(first.expired());
    openSession("second.db");
    EXPECT_TRUE(gangs.loadAllGangs().empty());
    // Numbering starts at 1 because this file has no gangs, whatever was created in the first.
    EXPECT_EQ(gangs.createGang(GangType::GraphicEqualiser, "#8aff8a").lock()->id(), 1u);
}

} // namespace
