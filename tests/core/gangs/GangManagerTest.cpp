/*
 * Checks how the manager creates, finds, validates, reloads and removes gangs while keeping its
 * lists, the stored records and the members in step. Records live in an in-memory repository,
 * whose list of deleted ids shows what the manager erased. The manager hands out weak pointers, so
 * a case that asks whether a gang is gone must first give up its own shared pointer. Members learn
 * of a change through currentGangChanged and gangIdChanged. The last case uses the manager from
 * two threads at once.
 */
#include "tests/core/gangs/GangFixture.h"

#include <QSignalSpy>

#include <atomic>
#include <thread>

using KestruneCore::GangType;
using KestruneCore::IGangableChannel;
using KestruneCore::IGraphicEqualiser;

namespace {

class GangManagerTest : public GangFixture
{
};

TEST_F(GangManagerTest, ALoadedSessionRebuildsItsGangsWithoutMembers)
{
    // The records go straight into the repository, past the manager, so the gangs found below can
    // only come from onLoadSession.
    repository->addRecord(1, GangType::Channel, QStringLiteral("#ff8a8a"));
    repository->addRecord(2, GangType::GraphicEqualiser, QStringLiteral("#ade96d"));

    manager.onLoadSession();

    const auto channelGangs = manager.channelGangs();
    const auto equaliserGangs = manager.graphicEqualiserGangs();
    ASSERT_EQ(channelGangs.size(), 1);
    ASSERT_EQ(equaliserGangs.size(), 1);
    EXPECT_EQ(channelGangs.first().lock()->id, 1u);
    EXPECT_EQ(channelGangs.first().lock()->color, QStringLiteral("#ff8a8a"));
    EXPECT_TRUE(channelGangs.first().lock()->members.empty());
    EXPECT_EQ(equaliserGangs.first().lock()->id, 2u);
    EXPECT_EQ(equaliserGangs.first().lock()->color, QStringLiteral("#ade96d"));
    EXPECT_TRUE(equaliserGangs.first().lock()->members.empty());
    // Id 2 exists, but as an equaliser gang: each lookup searches its own kind only.
    EXPECT_TRUE(manager.getChannelGangWithId(2).expired());
    EXPECT_EQ(manager.getGraphicEqualiserGangWithId(2).lock(), equaliserGangs.first().lock());
    EXPECT_EQ(manager.getChannelGangWithId(1).lock(), channelGangs.first().lock());
}

TEST_F(GangManagerTest, NewGangsAreStoredWithTheirKindAndColourUnlessNoRecordCanBeMade)
{
    const auto channelGang = manager.createGangForChannel(QStringLiteral("#123456")).lock();
    const auto equaliserGang = manager.createGangForGraphicEqualiser(QStringLiteral("#abcdef")).lock();

    ASSERT_TRUE(channelGang && equaliserGang);
    ASSERT_EQ(repository->records.size(), 2u);
    EXPECT_EQ(repository->records[0]->gangType(), GangType::Channel);
    EXPECT_EQ(repository->records[1]->gangType(), GangType::GraphicEqualiser);
    EXPECT_EQ(channelGang->id, repository->records[0]->id());
    EXPECT_EQ(channelGang->color, QStringLiteral("#123456"));
    EXPECT_EQ(equaliserGang->id, repository->records[1]->id());
    EXPECT_EQ(manager.channelGangs().size(), 1);

    // From here on the repository refuses new records, and without a record no gang is made.
    repository->failCreate = true;
    EXPECT_TRUE(manager.createGangForChannel(QStringLiteral("#000000")).expired());
    EXPECT_TRUE(manager.createGangForGraphicEqualiser(QStringLiteral("#000000")).expired());
    EXPECT_TRUE(manager.createAndStoreChannelGangFromData({}).expired());
    // The failed calls must leave both lists as they were, with no gang that lacks a record.
    EXPECT_EQ(manager.channelGangs().size(), 1);
    EXPECT_EQ(manager.graphicEqualiserGangs().size(), 1);
}

TEST_F(GangManagerTest, AChannelGangTakesTenMembersAndAGraphicEqualiserGangAllSixteen)
{
    const auto channels = manager.createGangForChannel(QStringLiteral("#ff8a8a")).lock();
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(input(i)->gangController()->join(channels));
        EXPECT_EQ(input(i)->gangId(), channels->id);
    }
    // Members 0 to 9 fill the gang, so the eleventh is refused and stays without a gang and with
    // id 0.
    EXPECT_FALSE(input(10)->gangController()->join(channels));
    EXPECT_TRUE(input(10)->gangController()->gang().expired());
    EXPECT_EQ(input(10)->gangId(), 0u);
    EXPECT_EQ(channels->members.size(), 10u);

    const auto equalisers = manager.createGangForGraphicEqualiser(QStringLiteral("#ade96d")).lock();
    // Each call builds another equaliser, so these are sixteen separate members, well past the
    // channel limit of ten.
    for (quint16 number = 0; number < 16; ++number)
        EXPECT_TRUE(graphicEqualiser(number)->gangController()->join(equalisers));
    EXPECT_EQ(equalisers->members.size(), 16u);
}

TEST_F(GangManagerTest, AMemberIsAddedOnceAndANullMemberNever)
{
    const auto gang = channelGang({input(0), input(1)});

    // Both refusals return false and leave the list and its order unchanged.
    EXPECT_FALSE(gang->addMember(input(0)));
    EXPECT_FALSE(gang->addMember(nullptr));
    EXPECT_EQ(gang->members, (std::vector<IGangableChannel*>{input(0), input(1)}));
}

TEST_F(GangManagerTest, AGangWhoseLastMemberLeavesIsDeletedWithItsRecord)
{
    const auto gang = channelGang({input(0), input(1)});
    const quint64 id = gang->id;
    QSignalSpy gangChanged(input(1), &IGangableChannel::currentGangChanged);
    QSignalSpy idChanged(input(1), &IGangableChannel::gangIdChanged);

    input(0)->gangController()->leave();
    // Leaving does not remove a gang that still has one member; that is left to validateGangs.
    EXPECT_EQ(manager.channelGangs().size(), 1);
    EXPECT_TRUE(repository->deleted.isEmpty());

    EXPECT_FALSE(input(1)->gangController()->leave());
    EXPECT_TRUE(manager.channelGangs().isEmpty());
    EXPECT_EQ(repository->deleted, QList<quint64>{id});
    EXPECT_TRUE(repository->records.empty());
    EXPECT_EQ(input(1)->gangId(), 0u);
    EXPECT_EQ(gangChanged.size(), 1);
    EXPECT_EQ(idChanged.size(), 1);
    // The test still holds the gang, so this pointer is expired because the controller dropped it,
    // not because the gang was destroyed.
    EXPECT_TRUE(input(1)->gangController()->gang().expired());
}

// The member left alone also leaves, so it keeps no id of a deleted gang: ids can come back
// after the session is reopened.
TEST_F(GangManagerTest, ValidationDeletesGangsOfFewerThanTwoMembersAndReleasesTheLoneMember)
{
    // Nobody can leave a gang that never had a member, so the deletion on the last leave cannot
    // reach it and validation has to.
    const quint64 empty = channelGang({})->id;
    auto single = channelGang({input(0)});
    const quint64 singleId = single->id;
    const auto pair = channelGang({input(1), input(2)});
    auto lonelyEqualiser = equaliserGang({graphicEqualiser(0)});
    const quint64 equaliserId = lonelyEqualiser->id;
    // Taken from the list now, because validation empties it and another call to graphicEqualiser
    // would build a different object.
    IGraphicEqualiser* equaliser = lonelyEqualiser->members.front();
    std::weak_ptr<ChannelGang> weakSingle = single;
    std::weak_ptr<EqualiserGang> weakEqualiserGang = lonelyEqualiser;
    // Gives up the test's own hold, so that weakSingle can expire once the manager drops the gang.
    // The equaliser gang stays held until the end, which shows that its member is released even
    // while the gang object lives.
    single.reset();
    QSignalSpy gangChanged(input(0), &IGangableChannel::currentGangChanged);
    QSignalSpy idChanged(input(0), &IGangableChannel::gangIdChanged);
    QSignalSpy equaliserGangChanged(equaliser, &IGraphicEqualiser::currentGangChanged);

    manager.validateGangs();

    // The order is part of the check: the equaliser gang goes first, then the channel gangs in the
    // order they were created.
    EXPECT_EQ(repository->deleted, (QList<quint64>{equaliserId, empty, singleId}));
    ASSERT_EQ(manager.channelGangs().size(), 1);
    EXPECT_EQ(manager.channelGangs().first().lock(), pair);
    EXPECT_TRUE(weakSingle.expired());
    EXPECT_EQ(gangChanged.size(), 1);
    EXPECT_EQ(idChanged.size(), 1);
    EXPECT_EQ(input(0)->gangId(), 0u);
    EXPECT_TRUE(input(0)->gangController()->gang().expired());
    EXPECT_EQ(equaliserGangChanged.size(), 1);
    EXPECT_EQ(equaliser->gangId(), 0u);
    EXPECT_EQ(input(1)->gangId(), pair->id);
    // Two members are just enough, so the pair keeps its id and both of its channels.
    EXPECT_EQ(pair->members.size(), 2u);
    lonelyEqualiser.reset();
    EXPECT_TRUE(weakEqualiserGang.expired());
}

TEST_F(GangManagerTest, LoadingASessionTellsEveryOldMemberAndLeavesNoOldGangReachable)
{
    // Only weak pointers are kept, so their expiry after the load proves that the manager let the
    // old gangs go.
    std::weak_ptr<ChannelGang> oldChannels = channelGang({input(0), input(1)});
    std::weak_ptr<EqualiserGang> oldEqualisers = equaliserGang({graphicEqualiser(0), graphicEqualiser(1)});
    const quint64 channelId = oldChannels.lock()->id;
    IGraphicEqualiser* equaliser = oldEqualisers.lock()->members.back();
    QSignalSpy first(input(0), &IGangableChannel::currentGangChanged);
    QSignalSpy second(input(1), &IGangableChannel::currentGangChanged);
    QSignalSpy equaliserChanged(equaliser, &IGraphicEqualiser::currentGangChanged);

    manager.onLoadSession();

    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(second.size(), 1);
    EXPECT_EQ(equaliserChanged.size(), 1);
    EXPECT_TRUE(oldChannels.expired());
    EXPECT_TRUE(oldEqualisers.expired());
    EXPECT_TRUE(input(0)->gangController()->gang().expired());
    // The records stay: the members rejoin the rebuilt gangs by the ids they keep.
    EXPECT_TRUE(repository->deleted.isEmpty());
    // A session load leaves the id in place, unlike leave, which sets it to 0.
    EXPECT_EQ(input(0)->gangId(), channelId);
    const auto rebuilt = manager.getChannelGangWithId(channelId).lock();
    ASSERT_TRUE(rebuilt);
    EXPECT_TRUE(rebuilt->members.empty());
    EXPECT_TRUE(input(0)->gangController()->join(rebuilt));
}

// A gang dropped by a session load may still be held by an operation; its last member
// leaving it must not delete the record of the rebuilt gang with the same id.
TEST_F(GangManagerTest, ADroppedGangLosingItsLastMemberLeavesTheRebuiltRecordAlone)
{
    // The shared pointer carries the old gang past the reload, beside a rebuilt gang with the same
    // id.
    const auto held = channelGang({input(0)});
    manager.onLoadSession();
    ASSERT_EQ(manager.channelGangs().size(), 1);

    // Called on the gang itself, because after a session load the controller no longer points to
    // it and could not leave it.
    held->removeMember(input(0));

    EXPECT_TRUE(repository->deleted.isEmpty());
    EXPECT_EQ(manager.channelGangs().size(), 1);
}

TEST_F(GangManagerTest, RemovingAGangDeletesTheIdEvenWhenNoGangCarriesIt)
{
    const auto kept = channelGang({input(0), input(1)});
    // Built by hand with a pointer to the manager but never entered in its lists, so id 77 has
    // neither a listed gang nor a record.
    auto stray = std::make_shared<ChannelGang>(&state, 77, QStringLiteral("#ffffff"), &manager);
    ASSERT_TRUE(input(2)->gangController()->join(stray));

    manager.removeGang(stray.get());

    EXPECT_EQ(repository->deleted, QList<quint64>{77});
    EXPECT_EQ(manager.channelGangs().size(), 1);
    EXPECT_EQ(input(0)->gangId(), kept->id);
    // The stray gang's member is released too, although the manager never listed the gang.
    EXPECT_EQ(input(2)->gangId(), 0u);
    EXPECT_TRUE(stray->members.empty());
}

// Every gang carrying the removed id is dropped; their members leave with it.
TEST_F(GangManagerTest, RemovingAGangReleasesTheMembersOfEveryGangWithItsId)
{
    repository->addRecord(5, GangType::Channel, QStringLiteral("#ff8a8a"));
    const auto first = manager.createAndStoreChannelGangFromData(repository->records[0]).lock();
    // Built from the same record, so both gangs carry id 5 and the lookup by id cannot tell them
    // apart.
    const auto twin = manager.createAndStoreChannelGangFromData(repository->records[0]).lock();
    ASSERT_TRUE(input(0)->gangController()->join(twin));
    ASSERT_TRUE(input(1)->gangController()->join(twin));
    QSignalSpy idChanged(input(1), &IGangableChannel::gangIdChanged);

    // The members are in twin while first is the one passed in, so they are released only if the
    // match is made by id.
    manager.removeGang(first.get());

    EXPECT_TRUE(manager.channelGangs().isEmpty());
    // Two gangs are dropped, but their shared id is deleted once.
    EXPECT_EQ(repository->deleted, QList<quint64>{5});
    EXPECT_EQ(input(0)->gangId(), 0u);
    EXPECT_EQ(input(1)->gangId(), 0u);
    EXPECT_EQ(idChanged.size(), 1);
    EXPECT_TRUE(twin->members.empty());
}

// The recall worker reaches the lists through the data loaders while the interface edits.
TEST_F(GangManagerTest, TheListsStaySoundWhileAnotherThreadChangesThem)
{
    // Atomic because the worker sets it while the main thread polls it.
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int i = 0; i < 2000; ++i) {
            const auto gang = manager.createGangForGraphicEqualiser(QStringLiteral("#000000")).lock();
            manager.getGraphicEqualiserGangWithId(gang ? gang->id : 0);
            // These gangs have no members, so each validation clears the list. It runs at 0, 10,
            // 20 and so on, so the list grows to ten at most and keeps shrinking under the reader.
            if (i % 10 == 0)
                manager.validateGangs();
        }
        done = true;
    });
    while (!done) {
        // A gang may be deleted between listing and locking; lock then returns null, and the
        // result is not dereferenced.
        for (const auto& gang : manager.graphicEqualiserGangs())
            gang.lock();
        manager.getGraphicEqualiserGangWithId(1);
    }
    // Joined before the last validation, so that it runs alone; destroying a thread that is still
    // joinable would end the program.
    worker.join();
    // The worker last validates at 1990, so the nine gangs made from 1991 to 1999 are still there
    // to be cleared.
    manager.validateGangs();
    EXPECT_TRUE(manager.graphicEqualiserGangs().isEmpty());
}

} // namespace
