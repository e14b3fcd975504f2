/*
 * Tests that asking for a scope record that is not stored yet creates it, and that later requests
 * return the same object. The repositories give out weak pointers, which the tests lock and hold
 * while comparing them with the statements recorded by the fixture's database. Channel records
 * start with their flags on, object records start switched off. The tests open a session first, so
 * that inserts have a file to go to.
 */
#include "core/session/IChannelLoadScopeData.h"
#include "core/session/ILoadScope.h"
#include "database/session/SqlChannelLoadScopeData.h"
#include "database/session/SqlChannelScopeRepository.h"
#include "database/session/SqlScopeRepository.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/session/SessionTableFixture.h"

#include <QSignalSpy>

#include <thread>

using namespace Kestrune::Database;
using KestruneCore::IChannelLoadScopeData;
using KestruneCore::ILoadScope;
using KestruneCore::ScopeChannelType;
using KestruneCore::ScopeObjectType;
using KestruneCore::ScopeType;
using KestruneDatabase::SqlChannelLoadScopeData;

namespace {

class SqlScopeRepositoriesTest : public SessionTableFixture
{
protected:
    // Counts recorded inserts whose text begins with the table name and a space. The space ends
    // the name, so a count for Scope leaves out a table whose name merely starts that way.
    std::size_t insertsInto(const std::string& table) const
    {
        std::size_t count = 0;
        for (const auto& statement : database.statements()) {
            if (statement.type == QueryType::Insert && statement.sql.find("INSERT INTO " + table + " ") == 0)
                ++count;
        }
        return count;
    }

    KestruneDatabase::SqlChannelScopeRepository channelScopes{
        &database, std::make_unique<IdentityProvider>("ChannelLoadScope", &database)};
    KestruneDatabase::SqlScopeRepository scopes{&database, std::make_unique<IdentityProvider>("Scope", &database)};
};

TEST_F(SqlScopeRepositoriesTest, AMissingChannelSafeIsCreatedOnceWithEveryFlagOn)
{
    openSession();
    const std::shared_ptr<IChannelLoadScopeData> safe = channelScopes.loadChannelSafeScope(ScopeChannelType::Input, 3).lock();
    ASSERT_TRUE(safe);
    EXPECT_EQ(safe->scopeType(), ScopeType::Safe);
    EXPECT_EQ(safe->channelType(), ScopeChannelType::Input);
    EXPECT_EQ(safe->channelNumber(), 3);
    EXPECT_EQ(insertsInto("ChannelLoadScope"), 1u);
    const auto insert = database.statements().front();
    // Going through flagColumns() instead of a written list brings a newly added flag column under
    // this check by itself.
    for (const char* column : SqlChannelLoadScopeData::flagColumns()) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(insert.value(std::string(":") + column).toBool());
    }
    EXPECT_TRUE(safe->loadChannelStereoData());
    EXPECT_TRUE(safe->loadInputBalanceAndWitdthData());
    EXPECT_TRUE(safe->loadKeyedDynamicsData());

    EXPECT_EQ(channelScopes.loadChannelSafeScope(ScopeChannelType::Input, 3).lock(), safe);
    EXPECT_EQ(insertsInto("ChannelLoadScope"), 1u);

    const std::shared_ptr<IChannelLoadScopeData> global = channelScopes.loadChannelGlobalScope(ScopeChannelType::AuxBuses).lock();
    EXPECT_EQ(global->scopeType(), ScopeType::Global);
    EXPECT_EQ(global->channelType(), ScopeChannelType::AuxBuses);
    EXPECT_EQ(global->channelNumber(), 0);
}

TEST_F(SqlScopeRepositoriesTest, AChangedChannelFlagIsAnnouncedWrittenAndReadBack)
{
    openSession();
    const std::shared_ptr<IChannelLoadScopeData> safe = channelScopes.loadChannelSafeScope(ScopeChannelType::Master, 25).lock();
    QSignalSpy changes(safe.get(), &IChannelLoadScopeData::dataChanged);
    database.clearStatements();
    // The flag is already on from creation, so this call must neither signal nor write. The next
    // two calls do change values, one signal and one statement apiece, hence 2 and 2.
    safe->setLoadPanData(true);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(database.statements().empty());
    safe->setLoadPanData(false);
    safe->setLoadInputBalanceAndWitdthData(false);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(database.statements().size(), 2u);
    closeSession();

    openSession();
    const std::shared_ptr<IChannelLoadScopeData> stored = channelScopes.loadChannelSafeScope(ScopeChannelType::Master, 25).lock();
    ASSERT_TRUE(stored);
    // The old record is still held through safe, so its address cannot have been reused and the
    // comparison proves a new object.
    EXPECT_NE(stored, safe);
    EXPECT_FALSE(stored->loadPanData());
    EXPECT_FALSE(stored->loadInputBalanceAndWitdthData());
    EXPECT_TRUE(stored->loadFilterData());
}

TEST_F(SqlScopeRepositoriesTest, RecallWorkersAskingAtOnceShareOneRecord)
{
    openSession();
    std::shared_ptr<IChannelLoadScopeData> seen[4];
    std::vector<std::thread> workers;
    // Capturing result by reference binds to the array element, not to the loop variable, so it
    // stays valid after the iteration. Each thread writes its own element and the joins come
    // before the reads, so no lock is needed.
    for (auto& result : seen)
        workers.emplace_back([this, &result] { result = channelScopes.loadChannelSafeScope(ScopeChannelType::Bus, 7).lock(); });
    for (std::thread& worker : workers)
        worker.join();
    for (const auto& result : seen)
        EXPECT_EQ(result, seen[0]);
    EXPECT_EQ(insertsInto("ChannelLoadScope"), 1u);
}

TEST_F(SqlScopeRepositoriesTest, AMissingObjectSafeIsCreatedSwitchedOff)
{
    openSession();
    const std::shared_ptr<ILoadScope> safe = scopes.loadSafeScope(ScopeObjectType::ReceiverSockets, 41).lock();
    ASSERT_TRUE(safe);
    EXPECT_EQ(safe->scopeType(), ScopeType::Safe);
    EXPECT_EQ(safe->objectType(), ScopeObjectType::ReceiverSockets);
    EXPECT_FALSE(safe->scopeEnabled());
    EXPECT_EQ(database.statements().front().value(":objectIdentifier").toULongLong(), 41u);
    EXPECT_EQ(scopes.loadSafeScope(ScopeObjectType::ReceiverSockets, 41).lock(), safe);
    // The number 41 alone does not identify a record: under another object type it gets a record
    // and an insert of its own.
    EXPECT_NE(scopes.loadSafeScope(ScopeObjectType::SenderSockets, 41).lock(), safe);

    const std::shared_ptr<ILoadScope> global = scopes.loadGlobalScope(ScopeObjectType::ControlGroupNames).lock();
    EXPECT_EQ(global->scopeType(), ScopeType::Global);
    EXPECT_EQ(database.statements().back().value(":objectIdentifier").toULongLong(), 0u);
    // The three are ReceiverSockets 41, SenderSockets 41 and the global record. The repeated
    // request for ReceiverSockets 41 added none.
    EXPECT_EQ(insertsInto("Scope"), 3u);

    QSignalSpy changes(global.get(), &ILoadScope::dataChanged);
    global->setScopeEnabled(false);
    EXPECT_EQ(changes.count(), 0);
    global->setScopeEnabled(true);
    EXPECT_EQ(changes.count(), 1);
    // The two safe records are in the table as well, so the filter picks out the global row and
    // leaves a single value.
    EXPECT_EQ(column<bool>("SELECT scopeEnabled FROM Scope WHERE scopeType = 1", "scopeEnabled"), std::vector<bool>{true});
}

} // namespace
