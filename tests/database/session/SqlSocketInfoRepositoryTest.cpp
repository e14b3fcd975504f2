/*
 * Tests the repository for socket records: look-up by kind and place, creation, rewriting,
 * deletion and the ids it gives out. Look-ups go through the held records in list order and answer
 * the first match, so the tests follow how that answer moves as records change. Before a record is
 * deleted the registered listeners are told, and DeleteLog notes how many statements were queued
 * at that moment to prove the order. Some tests close and reopen the file to see what outlasts the
 * records in memory, and the last one uses the repository from two threads.
 */
#include "core/io/SocketInfoParameters.h"
#include "database/session/ISocketDeleteListener.h"
#include "database/session/SqlSocketInfoRepository.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/session/SessionTableFixture.h"
#include "tests/support/FakeSocketInfo.h"

#include <set>
#include <thread>

using namespace Kestrune::Database;
using Kestrune::SocketType;
using Kestrune::Core::CardType;
using Kestrune::Core::DeviceType;
using Kestrune::Core::ISocketInfo;
using Kestrune::Core::PortDeviceType;
using Kestrune::Core::PortType;
using Kestrune::Core::SocketControlMode;
using Kestrune::Core::SocketInfoParameters;
using KestruneDatabase::SqlSocketInfoRepository;

namespace {

const std::string kDelete = "DELETE FROM SocketInfo WHERE id = :id";
const std::string kDeletePort = "DELETE FROM SocketInfo WHERE portType = :portType AND portNumber = :portNumber";

// Keeps what every listener heard, and the statements queued by then, in one list.
class DeleteLog
{
public:
    explicit DeleteLog(RecordingSessionDatabase& database)
        : m_database(database)
    {
    }

    // Builds one line per call, for example "sender 1 12 after 0": listener, record id, socket
    // type as a number (12 is MicLineInput) and the statements queued so far.
    void add(const std::string& who, quint64 id, SocketType type)
    {
        entries.push_back(who + " " + std::to_string(id) + " " + std::to_string(static_cast<int>(type)) + " after "
                          + std::to_string(m_database.statements().size()));
    }

    std::vector<std::string> entries;

private:
    RecordingSessionDatabase& m_database;
};

class Listener : public KestruneDatabase::ISocketDeleteListener
{
public:
    Listener(std::string name, DeleteLog& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }

    void socketInfoDeleted(quint64 id, SocketType type) override { m_log.add(m_name, id, type); }

private:
    std::string m_name;
    DeleteLog& m_log;
};

// Describes a socket at the same device and card as the rows inserted by hand in the tests, so a
// look-up differs from them just in what the caller passes or changes afterwards. The hardware id
// doubles as the socket number.
SocketInfoParameters localSocket(qint32 kind, quint16 hardwareId, quint16 portNumber = 1)
{
    SocketInfoParameters parameters;
    parameters.socketInfoType = kind;
    parameters.portType = PortType::PortLocal;
    parameters.portNumber = portNumber;
    parameters.portDeviceType = PortDeviceType::Empty;
    parameters.deviceType = DeviceType::None;
    parameters.deviceNumber = 1;
    parameters.cardType = CardType::None;
    parameters.cardNumber = 2;
    parameters.socketType = SocketType::MicLineInput;
    parameters.socketHardwareId = hardwareId;
    parameters.socketNumber = hardwareId;
    return parameters;
}

class SqlSocketInfoRepositoryTest : public SessionTableFixture
{
protected:
    SqlSocketInfoRepository repository{&database, std::make_unique<IdentityProvider>("SocketInfo", &database)};
    // Declared before the two listeners because they keep a reference to it.
    DeleteLog log{database};
    Listener senders{"sender", log};
    Listener receivers{"receiver", log};
};

TEST_F(SqlSocketInfoRepositoryTest, LookUpsMatchKindPortHardwareIdAndDevicesUnlessOnAnExpansionPort)
{
    openSession("session.db",
                "INSERT INTO SocketInfo (id, socketInfoType, socketType, socketHardwareId, socketNumber, controlMode, "
                "portType, portNumber, portDeviceType, deviceType, deviceNumber, cardType, cardNumber) VALUES "
                "(5, 0, 12, 9, 9, 1, 1, 1, 0, 0, 1, 0, 2), (6, 1, 12, 3, 3, 0, 1, 1, 0, 0, 1, 0, 2);");
    // Between this call and endSocketInfoBatchLoad() the table is read once, and the look-ups
    // below all use that single load.
    repository.startSocketInfoBatchLoad();

    struct Case
    {
        const char* name;
        SocketInfoParameters parameters;
        // 0 stands for no match, which is clear because the inserted rows have the ids 5 and 6.
        quint64 expected;
    };
    SocketInfoParameters otherDevice = localSocket(1, 3);
    otherDevice.deviceNumber = 4;
    // Copied after the device number was changed to 4, so it differs from otherDevice in the
    // exoPort flag alone. That flag makes the look-up ignore the device and find record 6.
    SocketInfoParameters expansion = otherDevice;
    expansion.exoPort = true;
    // The hardware id 9 fits record 5, but that row has socket type 12 and not LineInput. A kind-0
    // record accepts another kind, not another socket type.
    SocketInfoParameters otherType = localSocket(2, 9);
    otherType.socketType = SocketType::LineInput;
    const std::vector<Case> cases = {
        {"same kind and place", localSocket(1, 3), 6},
        {"other kind", localSocket(2, 3), 0},
        {"other hardware id", localSocket(1, 4), 0},
        {"other port", localSocket(1, 3, 2), 0},
        {"other device", otherDevice, 0},
        {"other device behind an expansion port", expansion, 6},
        {"a kind-0 record fits any kind", localSocket(2, 9), 5},
        {"a kind-0 record needs the socket type", otherType, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::shared_ptr<ISocketInfo> found = repository.loadSocketInfo(test.parameters).lock();
        EXPECT_EQ(found ? found->id() : 0u, test.expected);
    }
    repository.endSocketInfoBatchLoad();
    EXPECT_EQ(database.loads().size(), 1u);
}

// A look-up answers the earliest matching record of the list, whatever was created, moved
// to another place or deleted since the previous one.
TEST_F(SqlSocketInfoRepositoryTest, LookUpsFollowCreationsRewritesAndDeletionsInListOrder)
{
    openSession("session.db",
                "INSERT INTO SocketInfo (id, socketInfoType, socketType, socketHardwareId, socketNumber, controlMode, "
                "portType, portNumber, portDeviceType, deviceType, deviceNumber, cardType, cardNumber) VALUES "
                "(5, 0, 12, 9, 9, 1, 1, 1, 0, 0, 1, 0, 2);");
    const auto idOf = [this](const SocketInfoParameters& parameters) {
        const std::shared_ptr<ISocketInfo> found = repository.loadSocketInfo(parameters).lock();
        return found ? found->id() : 0u;
    };
    EXPECT_EQ(idOf(localSocket(1, 9)), 5u);
    // Creating does not look for a record that already fits: record 5 matches this place, and a
    // second record is made all the same.
    const std::shared_ptr<ISocketInfo> exact = repository.createSocketInfo(localSocket(1, 9)).lock();
    const std::shared_ptr<ISocketInfo> other = repository.createSocketInfo(localSocket(1, 4)).lock();
    ASSERT_TRUE(exact && other);
    EXPECT_EQ(idOf(localSocket(1, 9)), 5u) << "the stored kind-0 record comes first";
    EXPECT_EQ(idOf(localSocket(1, 4)), other->id());

    // The first record moves to the place of the second and goes before it.
    repository.substituteOrCreateSocketInfo(repository.loadSocketInfo(localSocket(1, 9)).lock(), localSocket(1, 4));
    // Record 5 keeps its position in the list when it is rewritten, so it now comes before other,
    // which was there first. The place it left is answered by exact.
    EXPECT_EQ(idOf(localSocket(1, 4)), 5u);
    EXPECT_EQ(idOf(localSocket(1, 9)), exact->id());

    repository.deleteSocketInfo(repository.loadSocketInfo(localSocket(1, 4)));
    EXPECT_EQ(idOf(localSocket(1, 4)), other->id());
    // Takes away exact and other together, as both are on local port 1. The look-ups must forget
    // both places.
    repository.deletePortSocketInfos(PortType::PortLocal, 1);
    EXPECT_EQ(idOf(localSocket(1, 4)), 0u);
    EXPECT_EQ(idOf(localSocket(1, 9)), 0u);
    // Creates a record at a place that was just cleared, to show that it can be found there again.
    const std::shared_ptr<ISocketInfo> again = repository.createSocketInfo(localSocket(1, 4)).lock();
    ASSERT_TRUE(again);
    EXPECT_EQ(idOf(localSocket(1, 4)), again->id());
}

TEST_F(SqlSocketInfoRepositoryTest, SubstitutionRewritesAnOwnRecordAndKeepsItsControlMode)
{
    openSession();
    const std::shared_ptr<ISocketInfo> created = repository.createSocketInfo(localSocket(1, 3)).lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->id(), 1u);
    EXPECT_EQ(created->controlMode(), SocketControlMode::Full);
    created->setControlMode(SocketControlMode::ReadOnly);
    created->setControlMode(SocketControlMode::ReadOnly);
    // Two statements: the insert and one update. The second call with ReadOnly changed nothing and
    // wrote nothing.
    ASSERT_EQ(database.statements().size(), 2u);

    const std::shared_ptr<ISocketInfo> same = repository.substituteOrCreateSocketInfo(created, localSocket(2, 7, 4));
    EXPECT_EQ(same, created);
    EXPECT_EQ(same->socketInfoType(), 2);
    EXPECT_EQ(same->socketHardwareId(), 7);
    EXPECT_EQ(same->portNumber(), 4);
    EXPECT_EQ(same->controlMode(), SocketControlMode::ReadOnly);
    // Kind, hardware id, socket number and port all change, yet they are written in a single
    // update. The control mode is not part of the parameters and stays ReadOnly, stored as 1.
    ASSERT_EQ(database.statements().size(), 3u);
    EXPECT_EQ(database.statements().back().type, QueryType::Update);
    EXPECT_EQ(column<int>("SELECT portNumber FROM SocketInfo", "portNumber"), std::vector<int>{4});
    EXPECT_EQ(column<int>("SELECT controlMode FROM SocketInfo", "controlMode"), std::vector<int>{1});

    // Not ours, or none at all: a new record with full control.
    const auto foreign = std::make_shared<FakeSocketInfo>(42);
    for (const std::shared_ptr<ISocketInfo>& given : {std::shared_ptr<ISocketInfo>(foreign), std::shared_ptr<ISocketInfo>()}) {
        const std::shared_ptr<ISocketInfo> made = repository.substituteOrCreateSocketInfo(given, localSocket(1, 8));
        ASSERT_TRUE(made);
        EXPECT_NE(made, created);
        EXPECT_EQ(made->controlMode(), SocketControlMode::Full);
    }
    // The two new records get the next ids, 2 and 3. The 42 of the foreign object is not taken
    // over.
    EXPECT_EQ(column<int>("SELECT id FROM SocketInfo ORDER BY id", "id"), (std::vector<int>{1, 2, 3}));
}

TEST_F(SqlSocketInfoRepositoryTest, DeletionTellsTheListenersInOrderBeforeTheRowGoes)
{
    openSession();
    repository.registerListener(&senders);
    // A null listener is ignored, and so is registering senders a second time below: the log shows
    // each listener once, in the order of first registration.
    repository.registerListener(nullptr);
    repository.registerListener(&receivers);
    repository.registerListener(&senders);
    std::weak_ptr<ISocketInfo> first = repository.createSocketInfo(localSocket(1, 3));
    repository.createSocketInfo(localSocket(2, 4));
    database.clearStatements();

    repository.deleteSocketInfo(first);
    // "after 0" means that no statement had been queued when the listeners were told, so they hear
    // of the deletion before the row goes.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"sender 1 12 after 0", "receiver 1 12 after 0"}));
    ASSERT_FALSE(database.statements(kDelete).empty());
    EXPECT_EQ(database.statements(kDelete).front().value(":id").toULongLong(), 1u);
    EXPECT_TRUE(first.expired());

    log.entries.clear();
    database.clearStatements();
    repository.deleteSocketInfo(first);
    // The foreign object has the id of a record that still exists, 2. It must not be deleted,
    // since the object itself has to belong to the repository and a matching id is not enough.
    repository.deleteSocketInfo(std::make_shared<FakeSocketInfo>(2));
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(database.statements().empty());
}

TEST_F(SqlSocketInfoRepositoryTest, APortIsClearedEntryByEntryThenInOneStatement)
{
    openSession();
    repository.registerListener(&senders);
    repository.registerListener(&receivers);
    // The ids follow the order of creation: 1 on port 1, 2 on port 2 and 3 on port 1 again.
    std::weak_ptr<ISocketInfo> onPort = repository.createSocketInfo(localSocket(1, 3, 1));
    std::weak_ptr<ISocketInfo> elsewhere = repository.createSocketInfo(localSocket(1, 3, 2));
    repository.createSocketInfo(localSocket(2, 4, 1));
    database.clearStatements();

    repository.deletePortSocketInfos(PortType::PortLocal, 1);
    // Both listeners hear about record 1 before either hears about record 3, and nothing has been
    // queued by then. One statement afterwards removes both.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"sender 1 12 after 0", "receiver 1 12 after 0",
                                                     "sender 3 12 after 0", "receiver 3 12 after 0"}));
    const auto deletes = database.statements(kDeletePort);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().value(":portType").toInt(), 1);
    EXPECT_EQ(deletes.front().value(":portNumber").toInt(), 1);
    EXPECT_TRUE(onPort.expired());
    EXPECT_FALSE(elsewhere.expired());
    // The filter leaves out a row that merely keeps a retired id. The test below reads the table
    // without it and does see such a row.
    EXPECT_EQ(column<int>("SELECT id FROM SocketInfo WHERE socketInfoType >= 0", "id"), std::vector<int>{2});
}

TEST_F(SqlSocketInfoRepositoryTest, IdsAreNeverHandedOutTwiceOverTheLifeOfAFile)
{
    openSession();
    repository.createSocketInfo(localSocket(1, 1));
    repository.createSocketInfo(localSocket(1, 2));
    std::weak_ptr<ISocketInfo> last = repository.createSocketInfo(localSocket(1, 3));
    repository.deleteSocketInfo(last);
    closeSession();

    openSession();
    // The retired id is no record.
    EXPECT_TRUE(repository.loadSocketInfo(localSocket(1, 3)).expired());
    std::weak_ptr<ISocketInfo> next = repository.createSocketInfo(localSocket(1, 3));
    // Records 1 and 2 are the ones left, so counting on from them would give 3 again. The retired
    // id kept in the file makes it 4.
    EXPECT_EQ(next.lock()->id(), 4u);
    // Deleting the newest again moves the retired id up, and a port clear leaves it alone.
    repository.deleteSocketInfo(next);
    repository.deletePortSocketInfos(PortType::PortLocal, 1);
    closeSession();

    openSession();
    EXPECT_EQ(repository.createSocketInfo(localSocket(1, 5)).lock()->id(), 5u);
    // Row 4 holds the retired id and row 5 is the new record. The earlier retired id 3 has no row
    // of its own any more, and 1 and 2 went with the port.
    EXPECT_EQ(column<int>("SELECT id FROM SocketInfo ORDER BY id", "id"), (std::vector<int>{4, 5}));
}

TEST_F(SqlSocketInfoRepositoryTest, TwoThreadsCreatingAndLookingUpGetDistinctRecords)
{
    openSession();
    constexpr int kPerThread = 40;
    auto createSome = [this](quint16 portNumber) {
        for (quint16 i = 0; i < kPerThread; ++i) {
            repository.createSocketInfo(localSocket(1, i, portNumber));
            // Since i / 2 is never above i, this asks for a record that the same thread has
            // already created, while the other thread may be adding its own.
            repository.loadSocketInfo(localSocket(1, i / 2, portNumber));
        }
    };
    // The threads work on ports 7 and 8, so their places never coincide and what they contend for
    // is the shared list and the ids.
    std::thread engine(createSome, 7);
    createSome(8);
    engine.join();

    std::set<quint64> ids;
    for (quint16 port : {7, 8}) {
        for (quint16 i = 0; i < kPerThread; ++i) {
            const std::shared_ptr<ISocketInfo> found = repository.loadSocketInfo(localSocket(1, i, port)).lock();
            ASSERT_TRUE(found);
            // The set drops duplicates, so it reaches 2 * 40 = 80 only if no id was given out
            // twice.
            ids.insert(found->id());
        }
    }
    EXPECT_EQ(ids.size(), 2u * kPerThread);
    // Nothing was deleted here, so there is no retired row and the plain count is 80 as well.
    EXPECT_EQ(column<int>("SELECT COUNT(*) AS n FROM SocketInfo", "n"), std::vector<int>{2 * kPerThread});
}

} // namespace
