/*
 * Tests the console overview page, loaded from Overview.qml, against the fixture's channel, bank
 * and view state models. Each test lays out the banks, shows the page and then sets a mode, since
 * most gestures are accepted only in certain modes. Most drops skip the mouse: the tests call the
 * page's QML functions with a map that describes the drag source, and the returned flag says
 * whether the drop was taken. Results are checked in the console models, in the items on the page
 * and in the recorded writes of each channel.
 */
#include "tests/support/ui/QmlFunctionCall.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/LayoutViewFixture.h"
#include "ui/layout/OverviewDragType.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scene/enums/OverviewMode.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/Output.h"
#include "ui/strip/Pan.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using UserInterface::Channel;
using UserInterface::ChannelBank;
using UserInterface::OverviewDragType;

namespace {

// Values for the page's viewStatus property. showOverview sets the active one; changing to either
// of the others makes the page leave its mode and drop its picks.
constexpr int ViewStatusActive = 2;
constexpr int ViewStatusHidden = 5;
constexpr int ViewStatusCached = 6;

QVariant call(QObject* target, const char* function, const QVariantList& arguments = {})
{
    return callQmlFunction(target, function, arguments);
}

class OverviewViewTest : public LayoutViewFixture
{
protected:
    // Four banks numbered 0-3: inputs 1-3 in bank 0, inputs 11 and 12 in bank 1, input 21 in
    // bank 2, bank 3 empty; inputs 41 and 42 unassigned.
    void layOut()
    {
        // Rows count from zero while input names count from one: rows 0, 1 and 2 are inputs 1 to
        // 3, and channel(40) is input 41.
        addBankWith(0, {0, 1, 2});
        addBankWith(1, {10, 11});
        addBankWith(2, {20});
        addBank(3);
        console->unusedChannels()->appendRow(channel(40));
        console->unusedChannels()->appendRow(channel(41));
    }

    // Nothing else in the tests activates the page, so its status is set by hand. The root is null
    // if loading failed, hence the guard; callers then stop at their isReady check.
    std::unique_ptr<ProgramViewScene> showOverview()
    {
        auto scene = showLayout("Overview.qml", {{"visible", true}});
        if (scene->root())
            scene->root()->setProperty("viewStatus", ViewStatusActive);
        return scene;
    }

    // The mode is read from the shared view state, not from the page, so a check after a trigger
    // proves that the page wrote it back. setMode goes the other way and lets the page follow.
    int mode() const { return static_cast<int>(viewState.overviewMode()); }
    void setMode(OverviewMode::_Mode newMode) { viewState.setOverviewMode(newMode); }

    // An unknown name is recorded as a failure here and gives null, which enabled() then reports
    // as disabled.
    QObject* action(QQuickItem* root, const char* name)
    {
        QObject* found = root->findChild<QObject*>(QLatin1String(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static bool enabled(QObject* action) { return action && action->property("enabled").toBool(); }
    // The assertion leaves only this helper, not the calling test, which goes on with its next
    // line.
    static void trigger(QObject* action)
    {
        ASSERT_TRUE(action);
        QMetaObject::invokeMethod(action, "trigger");
    }

    // A drag source as the views make them: where the channel comes from.
    static QVariant source(Channel* strip, OverviewDragType::OverviewDragTypeEnum type, QObject* model)
    {
        // The drop functions get all they know of a drag from these three entries. The type
        // matters as much as the channel: the same channel is moved when it comes from a bank but
        // only unpinned when it comes from the spill set.
        return QVariantMap{{"channel", var(strip)}, {"dragType", type}, {"sourceModel", var(model)}};
    }
    QVariant fromBank(Channel* strip)
    {
        return source(strip, OverviewDragType::DragFromBank, bankOf(strip));
    }
    // Searches the listed banks first and then the master bank. A channel in none of them, such as
    // an unassigned one, gives null.
    ChannelBank* bankOf(Channel* strip)
    {
        for (int row = 0; row < banks.count(); ++row) {
            if (banks.bankAt(row)->contains(strip))
                return banks.bankAt(row);
        }
        return console->masterBank() && console->masterBank()->contains(strip) ? console->masterBank() : nullptr;
    }
    QVariant fromUnused(Channel* strip)
    {
        return source(strip, OverviewDragType::DragFromUnused, console->unusedChannels());
    }
    // The spill set is the console's list of pinned channels; a channel in it keeps its place in a
    // bank or in the unassigned list.
    QVariant fromSpillSet(Channel* strip)
    {
        return source(strip, OverviewDragType::DragFromDashboard, console->pinnedChannels());
    }

    // Positions count from zero, and master tells the page that the target is the master bank.
    // True means the drop was accepted, even if the channel was already there and nothing changed.
    bool dropOn(QQuickItem* root, const QVariant& dragged, ChannelBank* bank, int position, bool master = false)
    {
        return call(root, "dropOnPosition", {dragged, var(bank), position, master}).toBool();
    }

    // Finds an item by the channel it holds, not by its order on the page, so it still works after
    // channels have moved. If no position holds the channel, a failure is recorded and null
    // returned.
    static QQuickItem* positionOf(QQuickItem* root, const char* name, Channel* strip)
    {
        for (QQuickItem* position : named(root, name)) {
            if (position->property("channel").value<QObject*>() == strip)
                return position;
        }
        ADD_FAILURE() << "no position shows " << qPrintable(strip->name());
        return nullptr;
    }
};

TEST_F(OverviewViewTest, TopBarActionsFollowAndSetTheEditingModes)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    EXPECT_EQ(root->property("title").toString(), QStringLiteral("Console Overview"));
    QObject* edit = action(root, "editAction");
    QObject* setMaster = action(root, "setMasterAction");
    QObject* clearMaster = action(root, "clearMasterAction");
    QObject* editBanks = action(root, "editBanksAction");
    QObject* swapBanks = action(root, "swapBanksAction");
    QObject* addBank = action(root, "addBankAction");
    QObject* removeBanks = action(root, "removeBanksAction");

    struct Row
    {
        OverviewMode::_Mode mode;
        bool edit, setMaster, editBanks, swapBanks, addBank;
    };
    // The flags are the enabled states of the actions in the order of the members. In EditBanks,
    // for example, the edit and master actions are off while editing, swapping and adding banks
    // are on.
    const Row table[] = {
        {OverviewMode::None, true, false, false, false, false},
        {OverviewMode::Edit, true, true, true, false, false},
        {OverviewMode::EditSetMasterBank, true, true, true, false, false},
        {OverviewMode::EditBanks, false, false, true, true, true},
        {OverviewMode::EditOrganizeBanks, false, false, true, true, false},
    };
    for (const Row& row : table) {
        SCOPED_TRACE(static_cast<int>(row.mode));
        setMode(row.mode);
        EXPECT_EQ(enabled(edit), row.edit);
        // The edit action stays checked in every mode but None, even in the bank modes where it is
        // disabled.
        EXPECT_EQ(edit->property("checked").toBool(), row.mode != OverviewMode::None);
        EXPECT_EQ(enabled(setMaster), row.setMaster);
        // Clearing needs a master bank and removing needs a picked bank. The table runs with
        // neither, so both actions stay off in each row.
        EXPECT_FALSE(enabled(clearMaster));
        EXPECT_EQ(enabled(editBanks), row.editBanks);
        EXPECT_EQ(enabled(swapBanks), row.swapBanks);
        EXPECT_EQ(enabled(addBank), row.addBank);
        EXPECT_FALSE(enabled(removeBanks));
    }

    setMode(OverviewMode::None);
    // Each action works as a toggle: its first trigger enters a mode and its second returns to the
    // one before, so the walk goes from None down to EditOrganizeBanks and back.
    trigger(edit);
    EXPECT_EQ(mode(), OverviewMode::Edit);
    trigger(setMaster);
    EXPECT_EQ(mode(), OverviewMode::EditSetMasterBank);
    trigger(setMaster);
    EXPECT_EQ(mode(), OverviewMode::Edit);
    trigger(editBanks);
    EXPECT_EQ(mode(), OverviewMode::EditBanks);
    trigger(swapBanks);
    EXPECT_EQ(mode(), OverviewMode::EditOrganizeBanks);
    trigger(swapBanks);
    EXPECT_EQ(mode(), OverviewMode::EditBanks);
    trigger(editBanks);
    EXPECT_EQ(mode(), OverviewMode::Edit);
    trigger(edit);
    EXPECT_EQ(mode(), OverviewMode::None);
    EXPECT_FALSE(edit->property("checked").toBool());
    // The edit action has just been triggered by hand; this shows that its checked state still
    // follows the shared mode afterwards.
    setMode(OverviewMode::Edit);
    EXPECT_TRUE(edit->property("checked").toBool());

    // Banks are added up to the maximum, the master bank counted.
    setMode(OverviewMode::EditBanks);
    trigger(addBank);
    EXPECT_EQ(banks.count(), 5);
    console->setMasterBank(banks.bankAt(4));
    // Seven of the ten triggers take the count from 5 to 12; the other three must change nothing.
    for (int i = 0; i < 10; ++i)
        trigger(addBank);
    EXPECT_EQ(bankManager->bankCount(), 12);
    EXPECT_FALSE(enabled(addBank));

    // With a master bank only "Clear Master" is offered, which goes back to Edit first.
    setMode(OverviewMode::Edit);
    EXPECT_FALSE(enabled(setMaster));
    EXPECT_TRUE(enabled(clearMaster));
    setMode(OverviewMode::EditSetMasterBank);
    // Counts the mode changes from here on. Clearing the master bank must cause exactly one, from
    // EditSetMasterBank to Edit.
    QSignalSpy modes(&viewState, &Kestrune::UI::UiSharedViewState::overviewModeChanged);
    trigger(clearMaster);
    EXPECT_EQ(mode(), OverviewMode::Edit);
    EXPECT_EQ(console->masterBank(), nullptr);
    // The bank manager keeps its own master bank, which has to be cleared along with the
    // console's.
    EXPECT_EQ(bankManager->masterBank(), nullptr);
    EXPECT_EQ(modes.count(), 1);
}

TEST_F(OverviewViewTest, RemovingPickedBanksAsksFirstAndKeepsTheMinimum)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    setMode(OverviewMode::EditBanks);
    QList<QQuickItem*> bankItems = named(root, "overviewBank");
    ASSERT_EQ(bankItems.size(), 4);

    // Four banks and a minimum of three: one pick only.
    scene->click(ProgramViewScene::item(bankItems[1], "bankMouseArea"));
    // This click is refused, because a second pick would leave 4 - 2 = 2 banks. The list of picks,
    // which holds bank rows counted from zero, stays at 1.
    scene->click(ProgramViewScene::item(bankItems[2], "bankMouseArea"));
    EXPECT_EQ(root->property("_pickedBanks").toList(), QVariantList{1});
    EXPECT_TRUE(ProgramViewScene::item(bankItems[1], "pickedBankOutline")->isVisible());
    EXPECT_FALSE(ProgramViewScene::item(bankItems[2], "pickedBankOutline")->isVisible());
    QObject* removeBanks = action(root, "removeBanksAction");
    ASSERT_TRUE(enabled(removeBanks));

    auto& stack = scene->engine().viewStack();
    // Moves the channel view off layer 0, so that its return to 0 after the removal can be seen.
    scene->engine().window()->property("channelView").value<QObject*>()->setProperty("currentLayerIndex", 1);
    // Forgets earlier calls, so that the dialog is the only one counted below.
    stack.clearCalls();
    trigger(removeBanks);
    ASSERT_EQ(stack.openedItems().size(), 1);
    ASSERT_EQ(stack.calls().size(), 1);
    EXPECT_TRUE(stack.calls().first().endsWith(QStringLiteral(" Confirm Remove Bank false"))) << qPrintable(stack.calls().first());
    // The page passes the stack a component, not a finished dialog. The test creates the dialog
    // itself, in the component's creation context, so that its handlers can reach the page they
    // were declared in.
    auto* component = qobject_cast<QQmlComponent*>(stack.openedItems().first().value<QObject*>());
    ASSERT_TRUE(component);

    // Cancel leaves everything; OK removes the picked bank.
    std::unique_ptr<QObject> cancelled(component->create(component->creationContext()));
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->property("title").toString(), QStringLiteral("Confirm Remove Bank"));
    EXPECT_EQ(cancelled->property("text").toString(),
              QStringLiteral("You are going to delete 1 bank(s). Channels will be moved to unassigned channels. "
                             "Continue?"));
    // Calling the dialog's signal by name stands for a tap on its button.
    QMetaObject::invokeMethod(cancelled.get(), "cancelClicked");
    EXPECT_EQ(banks.count(), 4);

    // A second dialog from the same component. The first was cancelled without clearing the pick,
    // so this one still has bank 1 to remove.
    std::unique_ptr<QObject> confirmed(component->create(component->creationContext()));
    QMetaObject::invokeMethod(confirmed.get(), "okClicked");
    EXPECT_EQ(banks.count(), 3);
    // The removal has to reach the repository as well as the bank model.
    EXPECT_EQ(bankRepository->calls.last(), QStringLiteral("removeBank(1)"));
    EXPECT_TRUE(root->property("_pickedBanks").toList().isEmpty());
    EXPECT_EQ(scene->engine().window()->property("channelView").value<QObject*>()->property("currentLayerIndex").toInt(),
              0);
    // Both channels of the removed bank, inputs 11 and 12, are now unassigned.
    EXPECT_TRUE(console->unusedChannels()->containsChannel(channel(10)));
    EXPECT_TRUE(console->unusedChannels()->containsChannel(channel(11)));
    EXPECT_FALSE(enabled(removeBanks));
    // Three banks left: none can be picked.
    EXPECT_FALSE(call(root, "toggleBankPick", {0}).toBool());
}

TEST_F(OverviewViewTest, HidingResetsTheModeAndTheMasterBankFollowsTheConsole)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    for (int status : {ViewStatusHidden, ViewStatusCached}) {
        SCOPED_TRACE(status);
        // The second round starts from a hidden page, so it is made active again first; otherwise
        // no change from active to cached would take place.
        root->setProperty("viewStatus", ViewStatusActive);
        setMode(OverviewMode::EditBanks);
        // Gives the page a pick to lose, without which the check for an empty list would prove
        // nothing.
        call(root, "toggleBankPick", {2});
        root->setProperty("viewStatus", status);
        EXPECT_EQ(mode(), OverviewMode::None);
        EXPECT_TRUE(root->property("_pickedBanks").toList().isEmpty());
    }

    // A change of mode clears the picks too.
    setMode(OverviewMode::EditBanks);
    call(root, "toggleBankPick", {2});
    setMode(OverviewMode::EditOrganizeBanks);
    EXPECT_TRUE(root->property("_pickedBanks").toList().isEmpty());

    // Held as a pointer, so that the bank can be recognised later whatever its row is by then.
    ChannelBank* third = banks.bankAt(2);
    console->setMasterBank(banks.bankAt(0));
    // The master bank was set on the console only; the bank manager has to pick it up.
    EXPECT_EQ(bankManager->masterBank(), console->masterBank());

    // Choosing the master bank: a click on another bank makes it master and returns to Edit.
    setMode(OverviewMode::EditSetMasterBank);
    QList<QQuickItem*> stars = named(root, "masterBankStar");
    ASSERT_FALSE(stars.isEmpty());
    EXPECT_TRUE(stars.first()->isVisible());
    QQuickItem* thirdBank = nullptr;
    for (QQuickItem* bankItem : named(root, "overviewBank")) {
        // Items are matched by the bank they show, not by their order among the items.
        if (bankItem->property("bankObject").value<QObject*>() == third)
            thirdBank = bankItem;
    }
    ASSERT_TRUE(thirdBank);
    scene->click(ProgramViewScene::item(thirdBank, "bankMouseArea"));
    EXPECT_EQ(mode(), OverviewMode::Edit);
    // The click replaces an existing master bank, bank 0, without clearing it first.
    EXPECT_EQ(console->masterBank(), third);
    EXPECT_EQ(bankManager->masterBank(), third);
    EXPECT_TRUE(root->property("surfaceBindingsEnabled").toBool());
    // The new master bank holds only input 21 but shows ten positions, so its empty places have
    // items too.
    EXPECT_EQ(named(root, "overviewMasterPosition").size(), 10);
}

TEST_F(OverviewViewTest, DropsOnBankPositionsMoveChannelsAndTheirOccupants)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    ChannelBank* first = banks.bankAt(0);
    ChannelBank* second = banks.bankAt(1);

    // Nothing is taken outside Edit mode.
    EXPECT_FALSE(dropOn(root, fromUnused(channel(40)), first, 1));
    setMode(OverviewMode::Edit);

    // An unassigned channel on an occupied position sends the occupant to the unassigned list.
    EXPECT_TRUE(dropOn(root, fromUnused(channel(40)), first, 1));
    EXPECT_EQ(first->channelAt(1), channel(40));
    // The list was inputs 41 and 42. The first has left it, and the displaced input 2 is added at
    // the end.
    EXPECT_EQ(console->unusedChannels()->channels(), (QList<Channel*>{channel(41), channel(1)}));
    // The records show what was stored for a channel: its bank, with -1 for unassigned, and its
    // index in that bank.
    EXPECT_EQ(record(1).bank, -1);
    EXPECT_EQ(record(40).bank, 0);
    EXPECT_EQ(record(40).index, 1);

    // Its own position changes nothing.
    const int writes = record(0).writes;
    EXPECT_TRUE(dropOn(root, fromBank(channel(0)), first, 0));
    EXPECT_EQ(first->channelAt(0), channel(0));
    EXPECT_EQ(record(0).writes, writes);

    // A bank channel on an empty position of another bank moves there.
    EXPECT_TRUE(dropOn(root, fromBank(channel(2)), second, 7));
    EXPECT_EQ(second->channelAt(7), channel(2));
    // The old position is left empty; the channels behind it do not close up.
    EXPECT_EQ(first->channelAt(2), nullptr);

    // A channel of the spill set is only unpinned, by a bank but not by the master bank.
    console->pinnedChannels()->appendRow(channel(10));
    // The empty bank 3 becomes the master bank, so position 0 is free and the refusal below cannot
    // come from an occupant.
    console->setMasterBank(banks.bankAt(3));
    setMode(OverviewMode::Edit);
    EXPECT_FALSE(dropOn(root, fromSpillSet(channel(10)), console->masterBank(), 0, true));
    EXPECT_TRUE(console->pinnedChannels()->containsChannel(channel(10)));
    EXPECT_TRUE(dropOn(root, fromSpillSet(channel(10)), first, 5));
    EXPECT_FALSE(console->pinnedChannels()->containsChannel(channel(10)));
    // The target position only serves as a place to let go: it stays empty, and the channel is
    // still at position 0 of its own bank.
    EXPECT_EQ(first->channelAt(5), nullptr);
    EXPECT_EQ(second->channelAt(0), channel(10));

    // The master bank takes other channels with the same occupant rule.
    EXPECT_TRUE(dropOn(root, fromBank(channel(11)), console->masterBank(), 4, true));
    EXPECT_EQ(console->masterBank()->channelAt(4), channel(11));
}

TEST_F(OverviewViewTest, ARefusedDropPutsTheChannelBackAndParkedChannelsReturnWhenEditingEnds)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    setMode(OverviewMode::Edit);
    // Input 2 sits at position 1 of bank 0; it is both the item dragged and the place it must
    // return to.
    QQuickItem* position = positionOf(root, "overviewPosition", channel(1));
    ASSERT_TRUE(position);

    // Dragged with the mouse onto the title bar area, where nothing takes it.
    const int writes = record(1).writes;
    const QPoint from = scene->windowPoint(position);
    QTest::mousePress(&scene->view(), Qt::LeftButton, Qt::NoModifier, from);
    // Eight moves of 10 right and 20 up end at (80, -160), where the button is released. The
    // pointer has to pass the drag distance before a drag begins, so a press and release alone
    // would be a click.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(&scene->view(), from + QPoint(step * 10, -step * 20));
    EXPECT_TRUE(root->property("dragActive").toBool());
    QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, from + QPoint(80, -160));
    EXPECT_FALSE(root->property("dragActive").toBool());
    EXPECT_EQ(banks.bankAt(0)->channelAt(1), channel(1));
    // Putting the channel back is written out again although its index is unchanged, unlike a drop
    // on its own position, which writes nothing.
    EXPECT_GT(record(1).writes, writes);
    EXPECT_EQ(record(1).index, 1);

    // Parked on the strip between the screens, a channel waits there.
    QQuickItem* edge = scene->item("overviewScreenEdgeArea");
    ASSERT_TRUE(edge);
    EXPECT_TRUE(edge->isVisible());
    // Parking takes a channel dragged from a bank. The drop function is called directly on the
    // strip between the screens.
    EXPECT_TRUE(call(edge, "dropChannel", {fromBank(channel(0))}).toBool());
    // The position still belongs to the parked channel, so it can be found by it, but the channel
    // is drawn on the strip and not here.
    EXPECT_FALSE(positionOf(root, "overviewPosition", channel(0))->property("showsChannel").toBool());
    ASSERT_EQ(named(edge, "parkedChannel").size(), 1);
    EXPECT_TRUE(named(edge, "parkedChannel").first()->property("showsChannel").toBool());
    // A drag from the spill set is refused by the strip.
    EXPECT_FALSE(call(edge, "dropChannel", {fromSpillSet(channel(10))}).toBool());

    const int parkedWrites = record(0).writes;
    // Leaving the editing modes empties the parked list, writes the channel at its old place again
    // and shows it there, and hides the strip.
    setMode(OverviewMode::None);
    EXPECT_TRUE(root->property("parked").toList().isEmpty());
    EXPECT_EQ(banks.bankAt(0)->channelAt(0), channel(0));
    EXPECT_GT(record(0).writes, parkedWrites);
    EXPECT_TRUE(positionOf(root, "overviewPosition", channel(0))->property("showsChannel").toBool());
    EXPECT_FALSE(edge->isVisible());
}

TEST_F(OverviewViewTest, TheSpillSetPinsUpToOneBankOfChannelsAndReordersThem)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    QQuickItem* dashboard = scene->item("overviewDashboard");
    auto* pinned = console->pinnedChannels();
    // The title has several forms: a count outside editing, the plain name while editing, and
    // during a drag either an invitation to drop or the word that the set is full.
    EXPECT_EQ(textOf(ProgramViewScene::item(dashboard, "dashboardTitle")), QStringLiteral("0 channel(s) in Spill Set:"));
    setMode(OverviewMode::Edit);
    EXPECT_EQ(textOf(ProgramViewScene::item(dashboard, "dashboardTitle")), QStringLiteral("Spill Set"));

    // A bank channel is pinned and stays in its bank.
    EXPECT_TRUE(call(dashboard, "dropChannel", {fromBank(channel(1))}).toBool());
    EXPECT_EQ(pinned->channels(), QList<Channel*>{channel(1)});
    EXPECT_EQ(banks.bankAt(0)->channelAt(1), channel(1));
    // The stored pinned value is the channel's index in the spill set. It is 0 for the first
    // channel and becomes 1 below, once another is moved in front.
    EXPECT_EQ(record(1).pinned, 0);
    // Not twice, and not from the spill set itself.
    EXPECT_FALSE(call(dashboard, "dropChannel", {fromBank(channel(1))}).toBool());
    EXPECT_FALSE(call(dashboard, "dropChannel", {fromSpillSet(channel(1))}).toBool());

    EXPECT_TRUE(call(dashboard, "dropChannel", {fromUnused(channel(40))}).toBool());
    // Pinning does not assign a channel, so input 41 stays in the unassigned list as well.
    EXPECT_TRUE(console->unusedChannels()->containsChannel(channel(40)));
    // Moving to index 0 turns the order from input 2, input 41 into input 41, input 2.
    EXPECT_TRUE(call(root, "movePinned", {fromSpillSet(channel(40)), 0}).toBool());
    EXPECT_EQ(pinned->channels(), (QList<Channel*>{channel(40), channel(1)}));
    EXPECT_EQ(record(1).pinned, 1);
    EXPECT_TRUE(call(root, "unpinFromSpillSet", {fromSpillSet(channel(40))}).toBool());
    EXPECT_EQ(pinned->channels(), QList<Channel*>{channel(1)});

    // Nine channels join the one still pinned, which makes ten, the limit of the set.
    for (int row = 50; row < 59; ++row)
        pinned->appendRow(channel(row));
    ASSERT_EQ(pinned->length(), 10);
    // Setting the drag source by hand puts the page in the state of a running drag, so the title
    // can be checked without the mouse.
    root->setProperty("dragSource", fromBank(channel(2)));
    EXPECT_EQ(textOf(ProgramViewScene::item(dashboard, "dashboardTitle")), QStringLiteral("Spill Set Full"));
    EXPECT_FALSE(call(dashboard, "dropChannel", {fromBank(channel(2))}).toBool());
    EXPECT_EQ(pinned->length(), 10);
    // With nine left there is room for one, and the title must change while the same drag is still
    // on.
    pinned->removeRow(9);
    EXPECT_EQ(textOf(ProgramViewScene::item(dashboard, "dashboardTitle")), QStringLiteral("Drop to add to Spill Set"));
    root->setProperty("dragSource", QVariant());
    EXPECT_EQ(named(dashboard, "overviewPinned").size(), 9);
}

TEST_F(OverviewViewTest, TextsAndScaleFollowTheMode)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    QQuickItem* title = scene->item("unassignedTitle");
    EXPECT_EQ(textOf(title), QStringLiteral("2 unassigned channel(s):"));
    // Outside editing the three parts have their full size; each editing mode below shrinks them
    // to 0.8.
    for (const char* part : {"overviewBanks", "overviewUnassignedGrid", "overviewDashboard"})
        EXPECT_DOUBLE_EQ(scene->item(part)->scale(), 1.0) << part;

    for (auto editing : {OverviewMode::Edit, OverviewMode::EditSetMasterBank, OverviewMode::EditBanks,
                         OverviewMode::EditOrganizeBanks}) {
        setMode(editing);
        EXPECT_EQ(textOf(title), QStringLiteral(" Unassigned Channels"));
        EXPECT_LT(title->opacity(), 1.0);
        for (const char* part : {"overviewBanks", "overviewUnassignedGrid", "overviewDashboard"})
            EXPECT_DOUBLE_EQ(scene->item(part)->scale(), 0.8) << part;
    }
    setMode(OverviewMode::Edit);
    // A drag from a bank turns the title into a hint for as long as the drag source is set.
    root->setProperty("dragSource", fromBank(channel(0)));
    EXPECT_EQ(textOf(title), QStringLiteral("Drop to unassign from surface"));
    root->setProperty("dragSource", QVariant());

    // A bank channel dropped on the grid leaves the surface; a spill-set one is only unpinned.
    QQuickItem* grid = scene->item("overviewUnassignedGrid");
    EXPECT_TRUE(call(grid, "dropChannel", {fromBank(channel(2))}).toBool());
    // The channel leaves a gap in its bank and goes to the end of the unassigned list.
    EXPECT_EQ(banks.bankAt(0)->channelAt(2), nullptr);
    EXPECT_EQ(console->unusedChannels()->channels().last(), channel(2));
    console->pinnedChannels()->appendRow(channel(10));
    EXPECT_TRUE(call(grid, "dropChannel", {fromSpillSet(channel(10))}).toBool());
    EXPECT_EQ(console->pinnedChannels()->length(), 0);
    // Input 11 still has its place in bank 1, so unpinning it must not make it unassigned.
    EXPECT_FALSE(console->unusedChannels()->containsChannel(channel(10)));

    setMode(OverviewMode::None);
    // Without unassigned channels the title is empty outside editing, not a count of zero.
    console->unusedChannels()->clear();
    EXPECT_EQ(textOf(title), QString());
}

TEST_F(OverviewViewTest, AClickSelectsAndClosesAndBanksAreSwappedWhileOrganising)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    // The signal is named by its text, because closeView is declared in QML and has no C++ member
    // to point to.
    QSignalSpy closed(root, SIGNAL(closeView()));
    scene->click(positionOf(root, "overviewPosition", channel(11)));
    EXPECT_EQ(console->currentSelection(), channel(11));
    // The click also asks the view stack to bring the selected channel into view, and then closes
    // the page exactly once.
    EXPECT_TRUE(scene->engine().viewStack().calls().contains(QStringLiteral("positionViewAtChannel ") + channel(11)->name()));
    EXPECT_EQ(closed.count(), 1);

    QQuickItem* grid = scene->item("overviewBanks");
    ChannelBank* a = banks.bankAt(0);
    ChannelBank* c = banks.bankAt(2);
    // The page is still in mode None here, so the exchange is refused; the same call succeeds once
    // the organising mode is set.
    EXPECT_FALSE(call(grid, "exchangeBanks", {0, 2}).toBool());
    setMode(OverviewMode::EditOrganizeBanks);
    EXPECT_EQ(grid->property("currentIndex").toInt(), -1);
    EXPECT_TRUE(named(root, "bankDragArrow").first()->isVisible());
    EXPECT_TRUE(call(grid, "exchangeBanks", {0, 2}).toBool());
    // The two bank objects have changed rows, and bank 1 between them is not involved.
    EXPECT_EQ(banks.bankAt(0), c);
    EXPECT_EQ(banks.bankAt(2), a);

    // A drag starts on press while all banks fit on the screens.
    struct Row
    {
        Kestrune::UI::IConsoleSettings::ConsoleType model;
        int bankCount;
        bool master;
        bool onPress;
    };
    // The rows sit on both sides of the limit. QuorvelM40 has room for 10 banks, or for 5 beside a
    // master bank; QuorvelM60 takes 11 without a master bank and 10 beside one, but not 11. The
    // count in a row leaves the master bank out.
    const Row table[] = {
        {Kestrune::UI::IConsoleSettings::QuorvelM40, 10, false, true},
        {Kestrune::UI::IConsoleSettings::QuorvelM40, 11, false, false},
        {Kestrune::UI::IConsoleSettings::QuorvelM40, 5, true, true},
        {Kestrune::UI::IConsoleSettings::QuorvelM40, 6, true, false},
        {Kestrune::UI::IConsoleSettings::QuorvelM60, 11, false, true},
        {Kestrune::UI::IConsoleSettings::QuorvelM60, 10, true, true},
        {Kestrune::UI::IConsoleSettings::QuorvelM60, 11, true, false},
    };
    // Continues after banks 0 to 3 and is never reset between rows, so no bank number is used
    // twice.
    quint16 number = 4;
    for (const Row& row : table) {
        SCOPED_TRACE(row.bankCount);
        // The previous row may have left a master bank; it is cleared before the banks are counted
        // and adjusted.
        console->setMasterBank(nullptr);
        // A row with a master bank needs one bank more, since its last one becomes the master. For
        // a count of 5 six banks are made, and five remain beside it.
        while (banks.count() < row.bankCount + (row.master ? 1 : 0))
            addBank(number++);
        while (banks.count() > row.bankCount + (row.master ? 1 : 0))
            banks.remove(banks.lastBank());
        if (row.master)
            console->setMasterBank(banks.lastBank());
        scene->engine().settings().setProperty("consoleType", row.model);
        EXPECT_EQ(grid->property("dragStartsOnPress").toBool(), row.onPress);
    }
}

TEST_F(OverviewViewTest, PositionsOnScreenDriveTheirChannelsFromTheSurface)
{
    layOut();
    auto scene = showOverview();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    // Returns the object that ties a position to the surface controls, or null if no position
    // shows the channel.
    auto bindings = [&](Channel* strip) {
        QQuickItem* position = positionOf(root, "overviewPosition", strip);
        return position ? position->findChild<QObject*>(QStringLiteral("positionBindings")) : nullptr;
    };
    // Reads one control of the set by name. The set must not be null, so the tests check the one
    // they got before going on.
    auto binding = [](QObject* set, const char* name) { return set->property(name).value<QObject*>(); };
    QObject* input = bindings(channel(1));
    ASSERT_TRUE(input);

    // Both banks of the first layer are on the two sections.
    EXPECT_TRUE(binding(input, "fader")->property("active").toBool());
    // Input 12 is the second channel of bank 1, hence section 1 and index 1, both counted from
    // zero. Input 21 is in bank 2, which is on neither section, so its fader is inactive.
    EXPECT_EQ(binding(bindings(channel(11)), "fader")->property("sectionIndex").toInt(), 1);
    EXPECT_EQ(binding(bindings(channel(11)), "fader")->property("index").toInt(), 1);
    EXPECT_FALSE(binding(bindings(channel(20)), "fader")->property("active").toBool());

    // The signals are called by name, as if the surface had sent them. Five steps from the centre
    // give a balance of 5.
    QMetaObject::invokeMethod(binding(input, "rotary"), "rotaryRotated", Q_ARG(int, 5));
    EXPECT_FLOAT_EQ(channel(1)->output()->pan()->balance(), 5.0f);
    QMetaObject::invokeMethod(binding(input, "muteButton"), "buttonPressed");
    QMetaObject::invokeMethod(binding(input, "soloButton"), "buttonPressed");
    EXPECT_TRUE(channel(1)->muteEnabled());
    EXPECT_TRUE(channel(1)->soloEnabled());
    EXPECT_TRUE(binding(input, "muteLed")->property("on").toBool());
    EXPECT_TRUE(binding(input, "soloLed")->property("on").toBool());
    // A second press switches mute off again, and the light has to follow the channel both ways.
    QMetaObject::invokeMethod(binding(input, "muteButton"), "buttonPressed");
    EXPECT_FALSE(channel(1)->muteEnabled());
    EXPECT_FALSE(binding(input, "muteLed")->property("on").toBool());

    QMetaObject::invokeMethod(binding(input, "fader"), "faderMoved", Q_ARG(double, -20.0));
    EXPECT_FLOAT_EQ(channel(1)->faderGain(), -20.0f);
    // The other direction: a gain set on the channel has to show in the fader's value, even after
    // the fader itself was moved.
    channel(1)->setFaderGain(-6.0f);
    EXPECT_FLOAT_EQ(binding(input, "fader")->property("value").toFloat(), -6.0f);
    EXPECT_EQ(binding(input, "fader")->property("mode").toInt(), 1);
    // The fader's mode is 1 until the setting changes to Free, which gives 0 without the page
    // being loaded again.
    scene->engine().settings().setProperty("faderMode", Kestrune::UI::IConsoleSettings::Free);
    EXPECT_EQ(binding(input, "fader")->property("mode").toInt(), 0);
    QObject* lock = binding(input, "fader")->property("lock").value<QObject*>();
    EXPECT_FALSE(lock->property("enabled").toBool());

    // A control group in mute-group mode has its fader locked.
    Channel* group = nullptr;
    // Takes the first control group among all channels; the loop ends as soon as one is found.
    for (int row = 0; row < channels->rowCount() && !group; ++row) {
        if (channels->at(row)->type() == KestruneTypes::StripTypeControlGroup)
            group = channels->at(row);
    }
    ASSERT_TRUE(group);
    // Position 9 is free and bank 0 is on the surface, so the group gets a position with bindings.
    banks.bankAt(0)->insertRow(9, group);
    QObject* groupBindings = bindings(group);
    ASSERT_TRUE(groupBindings);
    QObject* groupLock = binding(groupBindings, "fader")->property("lock").value<QObject*>();
    EXPECT_FALSE(groupLock->property("enabled").toBool());
    // Unlike an input, a control group has no use of the rotary here, so that binding is inactive.
    EXPECT_FALSE(binding(groupBindings, "rotary")->property("active").toBool());
    // The cast is valid because the loop above picked the channel by its control group type.
    static_cast<UserInterface::ControlGroupChannel*>(group)->setControlMode(
        UserInterface::ControlGroupControlMode::MuteGroup);
    // The same lock object is read before and after, so the lock must follow the control mode
    // while the page stays open.
    EXPECT_TRUE(groupLock->property("enabled").toBool());
}

} // namespace
