/*
 * Takes eight session repositories through two files in turn and checks that rows and objects of
 * the first do not surface in the second. They share the fixture's recording database and are
 * split over two tests, four in each. Both tests keep weak pointers to objects of the first file,
 * close it, open the second and expect the pointers to have expired. One test fills both files
 * with rows that differ in name and number; the other leaves the second file empty, so that
 * anything found there would be a leftover.
 */
#include "core/io/ISocketInfo.h"
#include "core/io/SocketInfoParameters.h"
#include "core/session/IMacroData.h"
#include "core/session/ISessionData.h"
#include "core/session/ISnapshotData.h"
#include "core/session/IChannelLoadScopeData.h"
#include "core/session/ILoadScope.h"
#include "database/session/IBankData.h"
#include "database/session/IUiChannelData.h"
#include "database/session/SqlBankRepository.h"
#include "database/session/SqlChannelScopeRepository.h"
#include "database/session/SqlMacroRepository.h"
#include "database/session/SqlScopeRepository.h"
#include "database/session/SqlUiChannelRepository.h"
#include "database/session/SqlSessionRepository.h"
#include "database/session/SqlSnapshotRepository.h"
#include "database/session/SqlSocketInfoRepository.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/session/SessionTableFixture.h"

using namespace Kestrune::Database;

namespace {

// Every session-wide repository against two files: what one file held never shows, and
// is never written, while the other is open.
class SessionTablesFileChangeTest : public SessionTableFixture
{
protected:
    // Builds one row for each of four tables, with the number serving as id and as a visible
    // value. The call with "Second" and 5 gives a snapshot 5 of that name, socket hardware id 5
    // and macro index 5, so a result tells which file it came from and the next free id is 6. The
    // Session row has id 1 in both files.
    static std::string rowsOf(const std::string& name, int number)
    {
        const std::string n = std::to_string(number);
        return "INSERT INTO Session (id, name) VALUES (1, '" + name + "');"
               "INSERT INTO Snapshot (id, number, name) VALUES (" + n + ", " + n + ", '" + name + "');"
               "INSERT INTO SocketInfo (id, socketInfoType, socketHardwareId, portType, portNumber) VALUES (" + n
               + ", 1, " + n + ", 1, 1);"
               "INSERT INTO Macro (id, macroIndex, modelIndex) VALUES (" + n + ", " + n + ", 0);";
    }

    // Describes the socket that rowsOf stores for the same number. Type, port type and port number
    // are fixed there, so the hardware id is what tells the sockets of the two files apart.
    static Kestrune::Core::SocketInfoParameters socket(quint16 hardwareId)
    {
        Kestrune::Core::SocketInfoParameters parameters;
        parameters.socketInfoType = 1;
        parameters.portType = Kestrune::Core::PortType::PortLocal;
        parameters.portNumber = 1;
        parameters.socketHardwareId = hardwareId;
        parameters.exoPort = true;
        return parameters;
    }

    // As members of the derived class, the repositories are built after the fixture's database and
    // destroyed before it, so the pointer they share stays valid for as long as they live.
    SqlSessionRepository sessions{&database};
    KestruneDatabase::SqlSnapshotRepository snapshots{&database,
                                                      std::make_unique<IdentityProvider>("Snapshot", &database)};
    KestruneDatabase::SqlSocketInfoRepository socketInfos{&database,
                                                          std::make_unique<IdentityProvider>("SocketInfo", &database)};
    // Gets no identity provider, yet its ids continue from the stored rows as well: the first test
    // expects macro id 6 after a stored 5.
    KestruneDatabase::SqlMacroRepository macros{&database, nullptr};
    KestruneDatabase::SqlBankRepository banks{&database, std::make_unique<IdentityProvider>("UiBanks", &database)};
    KestruneDatabase::SqlUiChannelRepository channels{&database,
                                                      std::make_unique<IdentityProvider>("UiChannels", &database)};
    KestruneDatabase::SqlChannelScopeRepository channelScopes{
        &database, std::make_unique<IdentityProvider>("ChannelLoadScope", &database)};
    KestruneDatabase::SqlScopeRepository scopes{&database, std::make_unique<IdentityProvider>("Scope", &database)};
};

TEST_F(SessionTablesFileChangeTest, EveryRepositoryAnswersWithTheRowsOfTheFileNowOpen)
{
    openSession("first.db", rowsOf("First", 3));
    // Weak pointers leave the ownership with the repositories. A shared pointer held here would
    // keep the object alive and the expiry checks would fail.
    std::weak_ptr<Kestrune::Core::ISessionData> firstSession = sessions.loadSessionData();
    std::weak_ptr<KestruneCore::ISnapshotData> firstSnapshot = snapshots.loadAllSnapshots().at(0);
    std::weak_ptr<Kestrune::Core::ISocketInfo> firstSocket = socketInfos.loadSocketInfo(socket(3));
    std::weak_ptr<KestruneCore::IMacroData> firstMacro = macros.loadAllMacros().at(0);
    // A lookup that finds no socket also returns an expired pointer, so without this check the
    // expiry seen later would prove nothing.
    ASSERT_FALSE(firstSocket.expired());
    EXPECT_EQ(firstSession.lock()->name(), "First");

    closeSession();
    openSession("second.db", rowsOf("Second", 5));
    EXPECT_TRUE(firstSession.expired());
    EXPECT_TRUE(firstSnapshot.expired());
    EXPECT_TRUE(firstSocket.expired());
    EXPECT_TRUE(firstMacro.expired());

    EXPECT_EQ(sessions.loadSessionData().lock()->name(), "Second");
    ASSERT_EQ(snapshots.loadAllSnapshots().size(), 1u);
    EXPECT_EQ(snapshots.loadAllSnapshots().at(0).lock()->name(), "Second");
    // Hardware id 3 is stored in the first file alone, so a hit here would be an object left over
    // from it.
    EXPECT_TRUE(socketInfos.loadSocketInfo(socket(3)).expired());
    EXPECT_FALSE(socketInfos.loadSocketInfo(socket(5)).expired());
    ASSERT_EQ(macros.loadAllMacros().size(), 1u);
    EXPECT_EQ(macros.loadAllMacros().at(0).lock()->macroIndex(), 5);

    // Ids continue from the file now open.
    EXPECT_EQ(snapshots.createSnapshotData(2, nullptr).lock()->id(), 6u);
    // The highest SocketInfo id in this file is 5, hence 6. A counter kept from the first file,
    // where it was 3, would give 4.
    EXPECT_EQ(socketInfos.createSocketInfo(socket(9)).lock()->id(), 6u);
    EXPECT_EQ(macros.createMacroData(1, -1).lock()->id(), 6);
}

TEST_F(SessionTablesFileChangeTest, LayoutsAndScopesOfOneFileStayWithIt)
{
    // The stored flags are the opposite of what a new scope gets: loadPanData is 0 and
    // scopeEnabled is 1, while new scopes load pan data and are disabled. A value carried over
    // into the second file would therefore show.
    openSession("first.db", "INSERT INTO UiBanks (id, bankNumber, name) VALUES (1, 1, 'First');"
                            "INSERT INTO UiChannels (id, channelNumber, channelType, indexInBank) VALUES (1, 3, 0, 4);"
                            "INSERT INTO ChannelLoadScope (id, scopeType, channelType, channelNumber, loadPanData) "
                            "VALUES (1, 0, 0, 3, 0);"
                            "INSERT INTO Scope (id, scopeType, objectType, objectIdentifier, scopeEnabled) "
                            "VALUES (1, 1, 1, 0, 1);");
    EXPECT_EQ(banks.loadAllBankDatas().size(), 1u);
    EXPECT_EQ(channels.loadChannelData(3, KestruneCore::ChannelType::Input).lock()->indexInBank(), 4);
    // Finds the row with scopeType 0, channelType 0 and channelNumber 3; its false loadPanData
    // shows that the scope was read and not made anew.
    std::weak_ptr<KestruneCore::IChannelLoadScopeData> firstSafe =
        channelScopes.loadChannelSafeScope(KestruneCore::ScopeChannelType::Input, 3);
    EXPECT_FALSE(firstSafe.lock()->loadPanData());
    EXPECT_TRUE(scopes.loadGlobalScope(KestruneCore::ScopeObjectType::Effects).lock()->scopeEnabled());
    closeSession();

    // Opened without rows, so the file holds the bare schema.
    openSession("second.db");
    EXPECT_TRUE(firstSafe.expired());
    EXPECT_TRUE(banks.loadAllBankDatas().empty());
    EXPECT_FALSE(channels.hasSavedData());
    // Limits the count at the end to what the two scope loads below queue.
    database.clearStatements();
    // Made anew, as the second file has none: flags on, scope off, each one INSERT.
    EXPECT_TRUE(channelScopes.loadChannelSafeScope(KestruneCore::ScopeChannelType::Input, 3).lock()->loadPanData());
    EXPECT_FALSE(scopes.loadGlobalScope(KestruneCore::ScopeObjectType::Effects).lock()->scopeEnabled());
    EXPECT_EQ(database.statements().size(), 2u);
}

} // namespace
