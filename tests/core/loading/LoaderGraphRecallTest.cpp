// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/SoloController.h"
#include "core/io/SocketRegistry.h"
#include "core/loading/DataLoaderGraph.h"
#include "core/session/SnapshotContext.h"
#include "core/session/SnapshotDataLoader.h"
#include "tests/core/loading/FakeDataLoaderRepositories.h"
#include "tests/core/session/SessionFixture.h"
#include "tests/support/FakeGangManager.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSocketInfo.h"
#include "tests/support/ManualCrossfadeManager.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/TestSockets.h"

#include <gtest/gtest.h>

namespace {

// The record, the recall and the lookups at the end must all use this one id.
constexpr quint64 SnapshotId = 12;

// A whole recall of the real session through the real loaders, as the composition root
// wires them.
class LoaderGraphRecallTest : public SessionFixture
{
protected:
    // The loaders are given the registry and not the sockets, so both sockets have to be
    // registered before a recall can reach them. Each gets its info, with its record id, before it
    // is registered.
    LoaderGraphRecallTest()
    {
        senderInfo->recordId = 5;
        sender->setSocketInfo(senderInfo);
        receiverInfo->recordId = 6;
        receiver->setSocketInfo(receiverInfo);
        // The registry gets weak pointers; the members below own the sockets and keep them alive
        // for the test.
        registry->registerSocket(std::weak_ptr<KestruneCore::ISenderSocket>(sender));
        registry->registerSocket(std::weak_ptr<KestruneCore::IReceiverSocket>(receiver));
        // The load is opened on the context here, before recall() passes the context to the data
        // loader.
        context.startSnapshotLoad(false);
    }

    void recall() { dataLoader->loadSnapshotDataTo(session, &context, {SnapshotId, false, true}); }

    std::shared_ptr<RecordingScopeManager> loaderScopes = std::make_shared<RecordingScopeManager>();
    FakeDataLoaderRepositories stores;
    std::shared_ptr<Kestrune::Core::SocketRegistry> registry = std::make_shared<Kestrune::Core::SocketRegistry>();
    // Filled by the callback given to the graph, so it must be declared above the graph to exist
    // when the callback first runs.
    std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>> observers;
    // Wires the real loaders to fake records, scopes, crossfades and gangs. It uses the stores,
    // scopes, registry and observers above, and members are initialised in the order they are
    // declared, so it cannot move up.
    Kestrune::Core::DataLoaderGraph graph = Kestrune::Core::DataLoaderGraph::build(
        stores.all(), loaderScopes, std::make_shared<ManualCrossfadeManager>(), std::make_shared<FakeGangManager>(),
        session, registry,
        [this](const std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>& observer) { observers.push_back(observer); });
    KestruneCore::SoloController solo;
    // Keeps the address of the solo controller, which therefore has to be declared before it.
    std::shared_ptr<KestruneCore::SnapshotDataLoader> dataLoader = graph.createSnapshotDataLoader(&solo, registry);
    TestSockets sockets;
    std::shared_ptr<FakeSocketInfo> senderInfo = std::make_shared<FakeSocketInfo>();
    std::shared_ptr<FakeSocketInfo> receiverInfo = std::make_shared<FakeSocketInfo>();
    std::shared_ptr<KestruneCore::SenderSocket> sender = sockets.sender("s5", 2, 2);
    std::shared_ptr<KestruneCore::ReceiverSocket> receiver = sockets.receiver("r6", 3, 3);
    std::shared_ptr<FakeSnapshotData> record = FakeSnapshotData::make(SnapshotId, 3, QStringLiteral("Verse"));
    // Built on the record of the line above and so declared after it.
    KestruneCore::SnapshotContext context{record};
};

TEST_F(LoaderGraphRecallTest, ARecallLoadsEveryKindInTheWalksOrder)
{
    recall();

    // Each top-level loader asks its own question first, so the first question of each kind
    // shows the order of the walk.
    const QStringList topLevel{"automixer",        "effect",         "controlGroupChannel", "inputChannel",
                               "busChannel",       "graphicEqualiser", "matrixBusSend",     "senderSocket",
                               "receiverSocket"};
    QStringList order;
    for (const QString& call : loaderScopes->calls) {
        // Cuts the id off a recorded question: "automixer(12)" becomes "automixer".
        const QString predicate = call.section(QLatin1Char('('), 0, 0);
        // Questions about nested objects and single values are skipped, and a kind with several
        // objects counts once, at its first question.
        if (topLevel.contains(predicate) && !order.contains(predicate))
            order << predicate;
    }
    EXPECT_EQ(order, topLevel);
    // The recall bound the objects to their records.
    EXPECT_TRUE(stores.automixers->record(session->automixer().get(), SnapshotId));
    // The receiver is looked up under record 0, the others under the snapshot's id, so both kinds
    // of binding are covered.
    EXPECT_TRUE(stores.receivers->record(receiver.get(), 0));
    EXPECT_TRUE(stores.inputs->record(session->inputChannels().front()->input(), SnapshotId));
    // One entry for each time the callback was called. The number has to be adjusted when a loader
    // that registers an observer is added or removed.
    EXPECT_EQ(observers.size(), 22u);
}

} // namespace
