/*
 * Checks the channel list model and its pinned variant, which also stores each channel's row on
 * the strip. The tests change a model through its row operations, then compare the resulting order
 * with the signals sent and, for the pinned variant, with the stored pinned indexes. Row
 * operations announce inserted, removed or moved rows, while copying and clearing go through a
 * model reset. Expected values depend on the rows left by earlier steps, so the steps within a
 * test cannot be reordered freely.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ModelChecker.h"
#include "tests/ui/layout/LayoutStrips.h"
#include "ui/layout/ChannelModel.h"
#include "ui/layout/PinnedChannelModel.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/GroupMembersModel.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"
#include "ui/strip/Output.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using KestruneCore::ChannelType;
using UserInterface::Channel;
using UserInterface::ChannelModel;
using UserInterface::PinnedChannelModel;

namespace {

QList<Channel*> rowsOf(const ChannelModel& model)
{
    return model.channels();
}

// Four strips A to D, each with a stored placement.
class ChannelModelTest : public ::testing::Test
{
protected:
    // Must stay above the four channels, since their initialisers call it.
    LayoutStrips strips;
    Channel* a = strips.add("A");
    Channel* b = strips.add("B");
    Channel* c = strips.add("C");
    Channel* d = strips.add("D");
};

using PinnedChannelModelTest = ChannelModelTest;

TEST_F(ChannelModelTest, RolesReadTheStripAndItsBlocks)
{
    FakeChannel core(0, 4, ChannelType::Input, QStringLiteral("Kick"));
    // Parent of all the blocks below. It is declared before strip, so strip is destroyed while its
    // blocks still exist.
    QObject blocks;
    auto* output = new UserInterface::Output(nullptr, nullptr, nullptr, nullptr, &blocks);
    auto* pre = new UserInterface::Insert(nullptr, nullptr, nullptr, &blocks);
    auto* post = new UserInterface::Insert(nullptr, nullptr, nullptr, &blocks);
    auto* input = new UserInterface::Input(nullptr, nullptr, &blocks);
    auto* eq = new UserInterface::Equaliser(nullptr, nullptr, nullptr, nullptr, &blocks);
    auto* multi = new UserInterface::MultiDynamics(nullptr, {}, nullptr, nullptr, &blocks);
    auto* keyed = new UserInterface::KeyedDynamics(nullptr, nullptr, nullptr, nullptr, &blocks);
    auto* sends = new UserInterface::ChannelBusSends({}, nullptr, &blocks);
    auto* members = new UserInterface::GroupMembersModel(nullptr, &blocks);
    Channel strip(&core, nullptr, input, nullptr, output, pre, post, nullptr, eq, multi, keyed, sends, members,
                  nullptr, nullptr, nullptr);

    ChannelModel model;
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);
    model.appendRow(&strip);
    const QModelIndex row = model.index(0);

    const QHash<int, QByteArray> names = model.roleNames();
    const QByteArray expectedNames[] = {"channel",     "name",      "type",          "output",
                                        "preinsert",   "postinsert", "input",        "equaliser",
                                        "multiDynamics", "keyedDynamics", "sends",   "members"};
    ASSERT_EQ(names.size(), 12);
    // Qt::UserRole is 256, so the twelve roles run from 257 to 268 in the order of this array. The
    // numbers used further down rely on that order.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(names.value(Qt::UserRole + 1 + i), expectedNames[i]);

    const QObject* expectedObjects[] = {&strip, output, pre, post, input, eq, multi, keyed, sends, members};
    // Paired by position with expectedObjects. 258 and 259 are left out because they hold a string
    // and a number, which are checked after the loop.
    const int objectRoles[] = {257, 260, 261, 262, 263, 264, 265, 266, 267, 268};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(objectRoles[i]);
        EXPECT_EQ(model.data(row, objectRoles[i]).value<QObject*>(), expectedObjects[i]);
    }
    EXPECT_EQ(model.data(row, 258).toString(), QStringLiteral("Kick"));
    EXPECT_EQ(model.data(row, 259).toInt(), int(KestruneTypes::StripTypeInput));

    // Outside the list, for other roles and for a null channel there is nothing to read.
    EXPECT_FALSE(model.data(model.index(1), 257).isValid());
    // 256 and 269 lie directly outside the two ends of the role range.
    EXPECT_FALSE(model.data(row, 256).isValid());
    EXPECT_FALSE(model.data(row, 269).isValid());
    EXPECT_FALSE(model.data(row, Qt::DisplayRole).isValid());
    model.appendRows({nullptr});
    EXPECT_FALSE(model.data(model.index(1), 257).isValid());
    EXPECT_EQ(model.channel(1), nullptr);
    EXPECT_EQ(model.channel(2), nullptr);
    EXPECT_EQ(model.channel(0), &strip);
}

TEST_F(ChannelModelTest, RowsAreEditableDraggableAndTheRootTakesDrops)
{
    ChannelModel model;
    model.appendRow(a);
    const Qt::ItemFlags rowFlags = model.flags(model.index(0));
    EXPECT_TRUE(rowFlags & Qt::ItemIsEditable);
    EXPECT_TRUE(rowFlags & Qt::ItemIsDragEnabled);
    EXPECT_TRUE(rowFlags & Qt::ItemIsDropEnabled);
    EXPECT_TRUE(rowFlags & Qt::ItemIsEnabled);
    // An invalid index stands for the root. It accepts drops, so a row can be dropped between
    // others, but it can be neither edited nor dragged.
    EXPECT_EQ(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsDropEnabled));
}

TEST_F(ChannelModelTest, InsertRowTakesRowsFromZeroToTheLength)
{
    ChannelModel model;
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);
    model.appendRows({a, b});
    QSignalSpy inserted(&model, &ChannelModel::rowsInserted);
    QSignalSpy length(&model, &ChannelModel::lengthChanged);

    // With two rows the valid targets are 0 to 2. Row 3 would leave a gap, and a refused call
    // sends no signal at all.
    EXPECT_FALSE(model.insertRow(3, c));
    EXPECT_FALSE(model.insertRow(-1, c));
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(length.count(), 0);
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{a, b}));

    // A row equal to the length is allowed and appends.
    EXPECT_TRUE(model.insertRow(2, c));
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{a, b, c}));
    ASSERT_EQ(inserted.count(), 1);
    // Arguments 1 and 2 of rowsInserted are the first and last new row, and argument 0 is the
    // parent. One inserted row gives 2 for both.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
    EXPECT_EQ(length.count(), 1);
    EXPECT_EQ(model.length(), 3);
    EXPECT_EQ(model.property("length").toInt(), 3);
}

TEST_F(ChannelModelTest, NullChannelsAreRefused)
{
    ChannelModel model;
    model.appendRow(a);
    QSignalSpy length(&model, &ChannelModel::lengthChanged);
    LogCapture log;

    model.appendRow(nullptr);
    // appendRow drops a null channel without a word, whereas insertRow warns. Checking between the
    // two calls shows which of them logged.
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());

    // Row 0 would be valid, so the refusal comes from the null channel alone.
    EXPECT_FALSE(model.insertRow(0, nullptr));
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains(QLatin1String("insertRow")));
    EXPECT_TRUE(warnings.first().endsWith(QLatin1String(" Null Channel object")));
    EXPECT_EQ(model.length(), 1);
    EXPECT_EQ(length.count(), 0);
}

TEST_F(ChannelModelTest, RemovingOutsideTheListLogsTheRowAndReturnsNull)
{
    ChannelModel model;
    model.appendRows({a, b, c, d, strips.add("E")});
    Channel* absent = strips.add("F");
    QSignalSpy removed(&model, &ChannelModel::rowsRemoved);
    LogCapture log;

    // Five rows end at row 4, which makes 5 the first row outside the list.
    EXPECT_EQ(model.removeRow(5), nullptr);
    EXPECT_EQ(model.removeChannel(absent), nullptr);
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings.at(0).contains(QLatin1String("removeRow")));
    EXPECT_TRUE(warnings.at(0).endsWith(QLatin1String(" Failed to remove row at: 5")));
    // A channel that is not in the list is looked up as row -1 and fails in the same way as a bad
    // row, so the message names -1 and not the channel.
    EXPECT_TRUE(warnings.at(1).endsWith(QLatin1String(" Failed to remove row at: -1")));
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(model.length(), 5);
}

TEST_F(ChannelModelTest, RemoveChannelTakesItsRowOut)
{
    ChannelModel model;
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);
    model.appendRows({a, b, c});
    QSignalSpy removed(&model, &ChannelModel::rowsRemoved);
    QSignalSpy length(&model, &ChannelModel::lengthChanged);

    EXPECT_EQ(model.removeChannel(b), b);
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{a, c}));
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 1);
    EXPECT_EQ(length.count(), 1);
    EXPECT_FALSE(model.containsChannel(b));
    EXPECT_TRUE(model.containsChannel(c));
    // With b gone from row 1, c closes up from row 2 to row 1.
    EXPECT_EQ(model.indexOf(c), 1);
    EXPECT_EQ(model.indexOf(b), -1);
}

TEST_F(ChannelModelTest, MovesAnnounceTheirDestinationAndIgnoreBadIndexes)
{
    ChannelModel model;
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);
    model.appendRows({a, b, c, d});
    QSignalSpy moved(&model, &ChannelModel::rowsMoved);
    QSignalSpy members(&model, &ChannelModel::memberMoved);
    QSignalSpy length(&model, &ChannelModel::lengthChanged);

    // In order: a move onto itself, a negative source, a target past the last of four rows, and a
    // source past it. These are dropped without a signal.
    const std::pair<int, int> ignored[] = {{1, 1}, {-1, 2}, {0, 4}, {4, 0}};
    for (const auto& [from, to] : ignored)
        model.moveChannel(from, to);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(members.count(), 0);

    model.moveChannel(0, 2);
    // The target is the row where the channel ends up: a leaves row 0 and stands at row 2 once b
    // and c have closed up.
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{b, c, a, d}));
    model.moveChannel(3, 0);
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{d, b, c, a}));
    ASSERT_EQ(moved.count(), 2);
    // Qt counts the destination before the move: row 3 for a row going down to 2.
    EXPECT_EQ(moved.at(0).at(4).toInt(), 3);
    // A row going up needs no adjustment, so the announced destination equals the final row 0.
    EXPECT_EQ(moved.at(1).at(4).toInt(), 0);
    ASSERT_EQ(members.count(), 2);
    // memberMoved carries the rows as passed to moveChannel, so the first move reads 0 and 2 here
    // although rowsMoved announced 3.
    EXPECT_EQ(members.at(0), (QVariantList{0, 2}));
    EXPECT_EQ(members.at(1), (QVariantList{3, 0}));
    EXPECT_EQ(length.count(), 0);
}

TEST_F(ChannelModelTest, SetChannelsReordersByRowOperationsWithoutAReset)
{
    ChannelModel model;
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);
    model.appendRows({a, b, c});
    QSignalSpy moved(&model, &ChannelModel::rowsMoved);
    QSignalSpy removed(&model, &ChannelModel::rowsRemoved);
    QSignalSpy inserted(&model, &ChannelModel::rowsInserted);
    QSignalSpy reset(&model, &ChannelModel::modelReset);

    model.setChannels({c, a});
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{c, a}));
    // From a, b, c the model moves c from row 2 to row 0, which gives c, a, b. Now a is already in
    // place, and b is left over at row 2 and removed. That makes one move, one removal and no
    // insertion.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.at(0).at(1).toInt(), 2);
    EXPECT_EQ(moved.at(0).at(4).toInt(), 0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 2);
    EXPECT_EQ(inserted.count(), 0);

    // Starts from c, a and needs channels both added and dropped. The reset spy covers this call
    // as well as the previous one.
    model.setChannels({d, a, b});
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{d, a, b}));
    EXPECT_EQ(reset.count(), 0);

    ChannelModel empty;
    // The same call also has to fill a model without rows and, below, to empty one.
    empty.setChannels({b, a});
    EXPECT_EQ(rowsOf(empty), (QList<Channel*>{b, a}));
    model.setChannels({});
    EXPECT_EQ(model.length(), 0);
}

TEST_F(ChannelModelTest, CopyFromTakesTheRowsOfAnotherModelOnly)
{
    ChannelModel model;
    model.appendRows({a, b});
    ChannelModel source;
    source.appendRows({c, a});
    QSignalSpy reset(&model, &ChannelModel::modelReset);
    QObject stranger;

    // copyFrom accepts a QObject pointer, so the type is checked at run time. A foreign object or
    // null returns false before any reset begins, and the rows stay.
    EXPECT_FALSE(model.copyFrom(&stranger));
    EXPECT_FALSE(model.copyFrom(nullptr));
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{a, b}));
    EXPECT_EQ(reset.count(), 0);

    EXPECT_TRUE(model.copyFrom(&source));
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{c, a}));
    EXPECT_EQ(rowsOf(source), (QList<Channel*>{c, a}));
    // Unlike setChannels, copying replaces all rows under one reset.
    EXPECT_EQ(reset.count(), 1);

    // A model copied onto itself keeps its rows.
    EXPECT_TRUE(model.copyFrom(&model));
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{c, a}));
}

TEST_F(PinnedChannelModelTest, StoredPinnedIndexesFollowTheRows)
{
    PinnedChannelModel model;
    ModelChecker checker(&model, ModelChecker::RoleTypes::Free);
    // Reads the stored indexes in the order a, b, c, d, not in row order. A result of 1, 2, 3, 0
    // thus means that d stands in row 0.
    auto pinned = [&] {
        return QList<int>{a->pinnedIndex(), b->pinnedIndex(), c->pinnedIndex(), d->pinnedIndex()};
    };

    model.appendRows({a, b, c});
    // d has not been added yet, and -1 means not pinned.
    EXPECT_EQ(pinned(), (QList<int>{0, 1, 2, -1}));

    // Channels after a removed row close up, so that a reload gives the same order.
    model.removeRow(0);
    EXPECT_EQ(pinned(), (QList<int>{-1, 0, 1, -1}));
    model.appendRow(d);
    EXPECT_EQ(pinned(), (QList<int>{-1, 0, 1, 2}));

    // Inserting at the front raises the stored index of each following channel by one, so b, c and
    // d go from 0, 1, 2 to 1, 2, 3.
    model.insertRow(0, a);
    EXPECT_EQ(pinned(), (QList<int>{0, 1, 2, 3}));

    model.moveChannel(3, 0);
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{d, a, b, c}));
    EXPECT_EQ(pinned(), (QList<int>{1, 2, 3, 0}));

    // The rows were d, a, b, c. The dropped channels a and b go back to -1, while c and d are
    // renumbered to 0 and 1.
    model.setChannels({c, d});
    EXPECT_EQ(pinned(), (QList<int>{-1, -1, 0, 1}));
}

TEST_F(PinnedChannelModelTest, NeighbourMoveStoresBothRows)
{
    PinnedChannelModel model;
    model.appendRows({a, b});
    QSignalSpy members(&model, &ChannelModel::memberMoved);
    QSignalSpy length(&model, &ChannelModel::lengthChanged);

    model.moveChannel(0, 1);
    EXPECT_EQ(rowsOf(model), (QList<Channel*>{b, a}));
    // Reads the strip records themselves, to show that the channel which was pushed aside is
    // stored as well as the one that was moved.
    EXPECT_EQ(strips.record(b).pinned, 0);
    EXPECT_EQ(strips.record(a).pinned, 1);
    ASSERT_EQ(members.count(), 1);
    EXPECT_EQ(members.at(0), (QVariantList{0, 1}));
    EXPECT_EQ(length.count(), 0);
}

TEST_F(PinnedChannelModelTest, ClearAndCopyUnpinInsideOneReset)
{
    PinnedChannelModel model;
    model.appendRows({a, b});
    QSignalSpy aboutToReset(&model, &ChannelModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &ChannelModel::modelReset);
    QSignalSpy length(&model, &ChannelModel::lengthChanged);
    int unpinnedInsideReset = 0;
    // The slot runs while modelReset is being sent, so it sees what a view would read at that
    // moment. Each comparison counts as 1, and a sum of 2 means that both strips were unpinned
    // before the signal.
    QObject::connect(&model, &ChannelModel::modelReset, [&] {
        unpinnedInsideReset = (a->pinnedIndex() == -1) + (b->pinnedIndex() == -1);
    });

    model.clear();
    EXPECT_EQ(model.length(), 0);
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(unpinnedInsideReset, 2);
    EXPECT_EQ(length.count(), 1);

    model.appendRows({a, b});
    ChannelModel source;
    source.appendRows({c, b});
    EXPECT_TRUE(model.copyFrom(&source));
    EXPECT_EQ(a->pinnedIndex(), -1);
    EXPECT_EQ(c->pinnedIndex(), 0);
    // b is in the old and the new rows. Unpinning the old rows has to come before pinning the new
    // ones, or b would end at -1.
    EXPECT_EQ(b->pinnedIndex(), 1);
}

} // namespace
