// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSends.h"
#include "core/console/ISoloChannel.h"
#include "core/io/SocketRegistry.h"
#include "core/loading/DataLoaderGraph.h"
#include "core/loading/ISnapshotLoadObserver.h"
#include "tests/core/loading/FakeDataLoaderRepositories.h"
#include "tests/core/loading/StripBlockLoaderFixture.h"
#include "tests/support/FakeGangManager.h"
#include "tests/support/FakeMemberResolver.h"
#include "tests/support/ManualCrossfadeManager.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The whole loader graph over in-memory stores, with the real channels of the console.
class DataLoaderGraphTest : public StripBlockLoaderFixture
{
protected:
    // The channels are made before the graph, but nothing is loaded yet. Building alone calls the
    // registration callback, and the test of registered observers looks at the result without a
    // load.
    DataLoaderGraphTest()
    {
        busList = listFactory.createBusChannels(&state, owner);
        solos = listFactory.createSoloChannels(&state, {}, owner);
        graph = Kestrune::Core::DataLoaderGraph::build(
            stores.all(), scopes, crossfadeManager, gangManager, &resolver, registry,
            [this](const std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>& observer) { registered.push_back(observer); });
    }

    // Casts from the loader's own type across to the observer interface, and gives null for a
    // loader that does not implement it. Comparing these pointers works because the callback hands
    // out the same interface.
    template <typename Loader>
    static Kestrune::Core::ISnapshotLoadObserver* observerOf(const std::shared_ptr<Loader>& loader)
    {
        return dynamic_cast<Kestrune::Core::ISnapshotLoadObserver*>(loader.get());
    }

    FakeDataLoaderRepositories stores;
    std::shared_ptr<ManualCrossfadeManager> crossfadeManager = std::make_shared<ManualCrossfadeManager>();
    std::shared_ptr<FakeGangManager> gangManager = std::make_shared<FakeGangManager>();
    std::shared_ptr<Kestrune::Core::SocketRegistry> registry = std::make_shared<Kestrune::Core::SocketRegistry>();
    FakeMemberResolver resolver;
    std::vector<std::shared_ptr<Kestrune::Core::ISnapshotLoadObserver>> registered;
    Kestrune::Core::DataLoaderGraph graph;
    KestruneCore::BusChannelList busList;
    std::vector<KestruneCore::ISoloChannel*> solos;
};

TEST_F(DataLoaderGraphTest, EveryLoaderButTheSoloChannelLoaderFollowsRecalls)
{
    // Built from the graph's named loaders, so it says which objects must have registered,
    // whatever order they did it in.
    const std::set<Kestrune::Core::ISnapshotLoadObserver*> expected{
        observerOf(graph.inputLoader),           observerOf(graph.equaliserBandLoader),
        observerOf(graph.passbandLoader),        observerOf(graph.equaliserLoader),
        observerOf(graph.panLoader),             observerOf(graph.dynamicsProcessorLoader),
        observerOf(graph.multiBandDynamicsLoader), observerOf(graph.keyedDynamicsLoader),
        observerOf(graph.valvoraLoader),         observerOf(graph.insertLoader),
        observerOf(graph.outputLoader),          observerOf(graph.channelBusSendLoader),
        observerOf(graph.inputChannelLoader),    observerOf(graph.busChannelLoader),
        observerOf(graph.controlGroupChannelLoader), observerOf(graph.effectLoader),
        observerOf(graph.matrixBusSendLoader),   observerOf(graph.graphicEqualiserBandLoader),
        observerOf(graph.graphicEqualiserLoader), observerOf(graph.senderSocketLoader),
        observerOf(graph.receiverSocketLoader),  observerOf(graph.automixerLoader),
    };
    // A set merges equal pointers. Fewer than 22 would mean that two fields of the graph hold the
    // same loader, or that several are no observers.
    ASSERT_EQ(expected.size(), 22u);
    // A single loader that is no observer would enter the set as one null and leave the size at
    // 22, so null is checked on its own.
    EXPECT_EQ(expected.count(nullptr), 0u);
    std::set<Kestrune::Core::ISnapshotLoadObserver*> seen;
    for (const auto& observer : registered)
        seen.insert(observer.get());
    // The count is taken from the list because the set hides a loader that registered twice, which
    // would then be told of each recall twice.
    EXPECT_EQ(registered.size(), 22u);
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(graph.soloChannelLoader);
    EXPECT_FALSE(seen.count(observerOf(graph.soloChannelLoader)));
    EXPECT_TRUE(graph.matrixInputLoader);
    // This loader is present in the graph but is no observer at all, so it could not have been
    // registered.
    EXPECT_FALSE(dynamic_cast<Kestrune::Core::ISnapshotLoadObserver*>(graph.matrixInputLoader.get()));
}

// Shows sharing from the outside. Channels are bound through their own loaders, the multi-edit is
// then driven on the shared block loaders alone, and records must appear for the blocks of both
// channels.
TEST_F(DataLoaderGraphTest, TheChannelLoadersShareOneLoaderPerBlockKind)
{
    KestruneCore::IBusChannel* bus = busList.busChannels.front();
    graph.inputChannelLoader->loadDataTo(channel, recall());
    graph.busChannelLoader->loadDataTo(bus, recall());
    // The solo channel gets a context of its own with another snapshot id. Its blocks are checked
    // in their session records further down, not in snapshot 7.
    graph.soloChannelLoader->loadDataTo(solos.front(), Kestrune::Core::SnapshotLoadContext{9999, false, true});

    // A multi-edit driven on the shared loaders reaches every block that any channel bound.
    constexpr unsigned long long Edited = 7;
    // No channel was loaded with snapshot 7, so its records can come only from these four calls. A
    // channel loader with a private block loader would leave its blocks without one.
    graph.passbandLoader->includeForMultiEdit(Edited);
    graph.panLoader->includeForMultiEdit(Edited);
    graph.dynamicsProcessorLoader->includeForMultiEdit(Edited);
    graph.inputLoader->includeForMultiEdit(Edited);
    // The casts give both pointers one common type, which the braced list needs. The loop then
    // checks input channel and bus by the same rules.
    for (KestruneCore::IAudioChannel* strip : {static_cast<KestruneCore::IAudioChannel*>(channel),
                                               static_cast<KestruneCore::IAudioChannel*>(bus)}) {
        // One passband loader serves three places in a strip: the equaliser, the multi-band
        // dynamics and the keyed dynamics.
        EXPECT_TRUE(stores.passbands->record(strip->equaliser()->passband(), Edited));
        EXPECT_TRUE(stores.passbands->record(strip->multiBandDynamics()->passband(), Edited));
        EXPECT_TRUE(stores.passbands->record(strip->keyedDynamics()->passband(), Edited));
        EXPECT_TRUE(stores.processors->record(strip->multiBandDynamics()->firstProcessor(), Edited));
        EXPECT_TRUE(stores.processors->record(strip->keyedDynamics()->processor(), Edited));
        EXPECT_TRUE(stores.panners->record(strip->panner(), Edited));
        EXPECT_TRUE(stores.inputs->record(strip->input(), Edited));
    }
    // Bus sends hand their panners to the same pan loader.
    EXPECT_TRUE(stores.panners->record(channel->busSends()->at(0)->panner(), Edited));
    // The solo channel's blocks went through the same loaders, into their session records.
    EXPECT_TRUE(stores.inputs->record(solos.front()->input(), 0));
    EXPECT_TRUE(stores.panners->record(solos.front()->panner(), 0));
}

} // namespace
