/*
 * Checks what surrounds a strip's setup: the control group body with its members, spill selection
 * and mode changes, and the ChannelSetup page, which follows the selected strip, shows the actions
 * for its kind in the top bar and offers pinning, renaming and presets. The group tests load
 * ControlGroupSetup directly through groupBody(), the page tests go through setupPage(), which
 * also selects the strip and makes the view active. Tests act through triggers, clicks and drags
 * and read the result from the strip, from QML properties or from the recorded view stack calls.
 */
#include "tests/ui/views/ChannelSetupViewFixture.h"
#include "ui/layout/ChannelModel.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ControlGroupChannel.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using UserInterface::Channel;
using UserInterface::ControlGroupChannel;
using UserInterface::ControlGroupControlMode;
using T = KestruneTypes::StripType;

// The group helpers resolve to the same strip, the first control group, so members added through
// groupOfThree() are there when groupBody() loads.
class ChannelSetupFrameTest : public ChannelSetupViewFixture
{
protected:
    ControlGroupChannel* group() const
    {
        return qobject_cast<ControlGroupChannel*>(firstOfType(T::StripTypeControlGroup));
    }
    // A control group of the first three input channels.
    ControlGroupChannel* groupOfThree() const
    {
        // Rows 0, 1 and 2 become the members in that order, which the tests use as positions:
        // memberTile1 shows channel(1).
        ControlGroupChannel* made = group();
        for (int row = 0; row < 3; ++row)
            made->addChannel(channel(row));
        // New members join the spill selection: start from none.
        for (int row = 0; row < 3; ++row)
            made->removeSpillSelection(channel(row));
        return made;
    }
    // QML reaches the strip by its row, so the row number is worked out here and pasted into the
    // source. The body's channel does not hang on the selection, which lets a test later set
    // another group on it directly.
    std::unique_ptr<ControlScene> groupBody()
    {
        // Mind the parentheses when editing: the one just before a closing quote ends the raw
        // string and is not part of the QML. The one that closes channels.at( is the first
        // character of the second raw string.
        auto made = scene(R"(
            ControlGroupSetup {
                objectName: "page"
                width: 1200; height: 700
                channel: channels.at()" + QByteArray::number(rowOf(group())) + R"()
            })",
                          QSize(1200, 700));
        return made;
    }
    // Compares pointers, not names or types, and gives -1 for a strip that is not in the model.
    int rowOf(Channel* strip) const
    {
        for (int row = 0; row < channels->count(); ++row) {
            if (channels->at(row) == strip)
                return row;
        }
        return -1;
    }
    // The page is told its strip twice: by row in the source and through the uiModel, because it
    // follows the selection once loaded. If loading failed, both later steps are skipped and the
    // scene is returned as it is, so the caller has to check isReady() itself.
    std::unique_ptr<ControlScene> setupPage(int row)
    {
        auto made = page("ChannelSetup", "channel: channels.at(" + QByteArray::number(row) + ")");
        if (made->isReady()) {
            made->engine().uiModel().selectChannel(channel(row));
            // Set after the selection, so the strip is already in place when the view becomes
            // active.
            made->item("page")->setProperty("viewStatus", Active);
        }
        return made;
    }
    // Names come in the order of the members, so comparing two lists also compares the order.
    static QStringList memberNames(ControlGroupChannel* strip)
    {
        QStringList names;
        for (int i = 0; i < strip->channelModel()->length(); ++i)
            names << strip->channelModel()->channel(i)->name();
        return names;
    }
    // The click goes to the window at the item's centre, so it lands on whatever lies on top
    // there, as it would for a user.
    static void click(ControlScene& scene, QQuickItem* item)
    {
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(item));
    }
};

// The spill action needs two things to be enabled: at least one member in the spill selection, and
// the group's spill not being shown already. The test walks through none selected, one selected
// and spill shown.
TEST_F(ChannelSetupFrameTest, GroupBodyShowsItsMembersAndSpillsThem)
{
    ControlGroupChannel* strip = groupOfThree();
    auto scene = groupBody();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* body = scene->item("page");
    EXPECT_EQ(textOf(scene->item("membersHeading")), QStringLiteral("3 Members"));
    EXPECT_EQ(scene->item("memberTile1")->property("channel").value<QObject*>(), channel(1));

    QObject* spill = action(body, "spillMembersAction");
    EXPECT_FALSE(enabled(spill)) << "nothing to spill";
    // Made on the strip and not through the page, so the action and the outline of this one tile
    // have to follow the strip.
    strip->addSpillSelection(channel(1));
    EXPECT_TRUE(enabled(spill));
    EXPECT_TRUE(ProgramViewScene::item(scene->item("memberTile1"), "spillOutline")->isVisible());
    EXPECT_FALSE(ProgramViewScene::item(scene->item("memberTile0"), "spillOutline")->isVisible());
    RecordingViewStack& stack = scene->engine().viewStack();
    stack.clearCalls();
    trigger(spill);
    EXPECT_EQ(stack.calls().first(), QStringLiteral("toggleCgSpill"));
    EXPECT_FALSE(enabled(spill)) << "the group's spill is shown";

    // Outlines are asked again after a snapshot load.
    strip->removeSpillSelection(channel(1));
    // The outline is checked only after this signal, since it is the snapshot load that has to
    // make the tiles ask again.
    emit snapshots.snapshotLoaded(1);
    EXPECT_FALSE(ProgramViewScene::item(scene->item("memberTile1"), "spillOutline")->isVisible());
}

// The mode is entered in two steps, through the edit menu and then its spill selection entry,
// which closes the menu and leaves the edit action checked. It is left in three ways: by the edit
// action, by a change to a group with nothing to spill, and by hiding the body.
TEST_F(ChannelSetupFrameTest, SpillEditModeTogglesSpillMembersMovesTilesAndEndsWhenHidden)
{
    ControlGroupChannel* strip = groupOfThree();
    auto scene = groupBody();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* body = scene->item("page");
    QObject* edit = action(body, "editAction");
    QObject* spillSelection = action(body, "editSpillSelectionAction");
    trigger(edit);
    EXPECT_TRUE(edit->property("expanded").toBool());
    EXPECT_FALSE(edit->property("checked").toBool());
    trigger(spillSelection);
    EXPECT_TRUE(body->property("spillEditModeEnabled").toBool());
    EXPECT_TRUE(edit->property("checked").toBool());
    EXPECT_FALSE(edit->property("expanded").toBool());
    QQuickItem* firstTile = scene->item("memberTile0");
    // Polled for up to two seconds, since the tiles need not have reached their smaller scale
    // right after the trigger.
    EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(firstTile->scale(), 0.9); }, 2000)) << "tiles shrink";

    // The first click adds the third member to the spill selection and the second takes it out
    // again. The selection is then empty, yet the mode stays on: emptiness counts when the group
    // changes.
    click(*scene, scene->item("memberEditArea2"));
    EXPECT_TRUE(strip->isSpillMember(channel(2)));
    EXPECT_TRUE(ProgramViewScene::item(scene->item("memberTile2"), "spillOutline")->isVisible());
    click(*scene, scene->item("memberEditArea2"));
    EXPECT_FALSE(strip->isSpillMember(channel(2)));

    const QStringList before = memberNames(strip);
    // Dropped on itself: nothing moves.
    const QPoint first = ControlScene::centreOf(scene->item("memberCell0"));
    // A drag of five pixels each way ends in the cell it started from.
    scene->drag(first, first + QPoint(5, 5));
    EXPECT_EQ(memberNames(strip), before);
    // The dragged member goes to the place where it is dropped and the others move up, so members
    // 0, 1, 2 become 1, 2, 0. It is not an exchange of the two tiles.
    scene->drag(first, ControlScene::centreOf(scene->item("memberCell2")), 12);
    EXPECT_EQ(memberNames(strip), (QStringList{before[1], before[2], before[0]}));

    trigger(edit);
    EXPECT_FALSE(body->property("spillEditModeEnabled").toBool()) << "Edit... while editing ends the mode";

    // Another group with nothing to spill ends the mode.
    Channel* otherGroup = nullptr;
    // Looks from the last row upwards for a control group other than the one in use. The console
    // needs at least two for this part.
    for (int row = channels->count() - 1; row >= 0 && !otherGroup; --row) {
        if (channel(row)->type() == T::StripTypeControlGroup && channel(row) != strip)
            otherGroup = channel(row);
    }
    ASSERT_TRUE(otherGroup);
    // Set straight on the property, past the menu, because the mode has to be on before the group
    // is changed.
    body->setProperty("spillEditModeEnabled", true);
    body->setProperty("channel", QVariant::fromValue<QObject*>(otherGroup));
    EXPECT_FALSE(body->property("spillEditModeEnabled").toBool()) << "the new group's spill selection is empty";
    body->setProperty("channel", QVariant::fromValue<QObject*>(strip));
    // Has to come after the channel is set back: this group's spill selection is empty too, so
    // changing to it would end the mode again.
    body->setProperty("spillEditModeEnabled", true);
    body->setVisible(false);
    EXPECT_FALSE(body->property("spillEditModeEnabled").toBool()) << "hiding the body ends the mode";
}

// The test plays the part of the picker: it takes the object the body left in the window's
// channelPicker property and calls its handlers by name. The members are read after selectionDone.
TEST_F(ChannelSetupFrameTest, GroupMembersAreEditedThroughThePicker)
{
    ControlGroupChannel* strip = groupOfThree();
    auto scene = groupBody();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* body = scene->item("page");
    trigger(action(body, "editAction"));
    trigger(action(body, "editMembersAction"));
    QObject* picker = scene->engine().window()->property("channelPicker").value<QObject*>();
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->property("selectedChannels").toList().size(), 3);
    // Row 0 goes out and row 5 comes in, so rows 0, 1, 2 become 1, 2, 5: the kept members hold
    // their order and the new one goes last. The arguments are wrapped in QVariant because untyped
    // QML parameters are passed that way.
    QMetaObject::invokeMethod(picker, "itemRemoved", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(0))));
    QMetaObject::invokeMethod(picker, "itemPicked", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(5))));
    QMetaObject::invokeMethod(picker, "selectionDone");
    EXPECT_EQ(memberNames(strip), (QStringList{channel(1)->name(), channel(2)->name(), channel(5)->name()}));
}

// The action that is enabled stands for the mode in force, and triggering it offers the other one:
// vcaModeAction asks about changing to Mute Group, muteGroupModeAction about going back.
TEST_F(ChannelSetupFrameTest, GroupModeChangesAreConfirmed)
{
    ControlGroupChannel* strip = group();
    strip->setControlMode(ControlGroupControlMode::ControlGroup);
    auto scene = groupBody();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* body = scene->item("page");
    QObject* vca = action(body, "vcaModeAction");
    QObject* muteGroup = action(body, "muteGroupModeAction");
    EXPECT_TRUE(enabled(vca));
    EXPECT_FALSE(enabled(muteGroup));
    trigger(vca);
    auto dialog = openedDialog(*scene);
    ASSERT_TRUE(dialog);
    expectQuestion(dialog.get(), "Confirm Mode Change",
                   "Changing this Control Group to Mute Group mode will set its fader to 0dB. Are you sure you want "
                   "to change?",
                   "Change", "Cancel");
    answer(dialog.get(), false);
    EXPECT_EQ(strip->controlMode(), ControlGroupControlMode::ControlGroup);
    // The same opening answered a second time, now with yes. The check in between shows that
    // declining left the mode alone.
    answer(openedDialog(*scene).get(), true);
    EXPECT_EQ(strip->controlMode(), ControlGroupControlMode::MuteGroup);
    EXPECT_TRUE(enabled(muteGroup));

    trigger(muteGroup);
    dialog = openedDialog(*scene);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("text").toString(), QStringLiteral("Are you sure you want to change this CG to VCA mode?"));
    answer(dialog.get(), true);
    EXPECT_EQ(strip->controlMode(), ControlGroupControlMode::ControlGroup);
}

TEST_F(ChannelSetupFrameTest, SetupPageLoadsTheBodyOfTheChannelKindAndShowsItsActions)
{
    auto scene = setupPage(0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Channel Setup"));
    EXPECT_EQ(view->property("subtitle").toString(), channel(0)->name());
    EXPECT_EQ(view->property("titleColor").value<QColor>(), ConsoleColors::instance()->channelColor(T::StripTypeInput));
    // The ten are the actions that the body test lists for an audio strip, where monoStereoAction
    // also comes second. QQmlListReference reads the QML list property by its name.
    EXPECT_EQ(QQmlListReference(view, "topBarActions").count(), 10);
    EXPECT_EQ(QQmlListReference(view, "topBarActions").at(1)->objectName(), QStringLiteral("monoStereoAction"));

    // Just the selection is changed here. The page has to take over the new channel and swap the
    // ten audio actions for the group's six by itself.
    scene->engine().uiModel().selectChannel(group());
    EXPECT_EQ(view->property("channel").value<QObject*>(), group());
    EXPECT_EQ(QQmlListReference(view, "topBarActions").count(), 6);
    EXPECT_EQ(QQmlListReference(view, "topBarActions").at(0)->objectName(), QStringLiteral("spillMembersAction"));
}

// Star and test look at the same pinned model in the uiModel, so a click on the star can be
// checked there directly.
TEST_F(ChannelSetupFrameTest, StarPinsAndUnpinsTheChannel)
{
    auto scene = setupPage(0);
    ASSERT_TRUE(scene->isReady());
    UserInterface::ChannelModel* pinned = scene->engine().uiModel().pinnedChannels();
    QQuickItem* star = scene->item("spillSetStar");
    click(*scene, star);
    EXPECT_TRUE(pinned->containsChannel(channel(0)));
    EXPECT_EQ(star->property("color").value<QColor>(), ConsoleColors::instance()->lightText());
    click(*scene, star);
    EXPECT_FALSE(pinned->containsChannel(channel(0)));

    // A full spill set takes no more.
    for (int row = 1; row <= 10; ++row)
        pinned->appendRow(channel(row));
    // Rows 1 to 10 fill the set with ten strips and leave out row 0, the strip on the page, so its
    // star has nothing to offer.
    EXPECT_FALSE(star->property("enabled").toBool());
    // Calls the page's function past the disabled star, to show that the function itself refuses
    // an eleventh strip and the length stays at 10.
    QMetaObject::invokeMethod(scene->item("page"), "toggleSpillSet");
    EXPECT_FALSE(pinned->containsChannel(channel(0)));
    EXPECT_EQ(pinned->length(), 10);
}

TEST_F(ChannelSetupFrameTest, NameButtonOpensTheRenameDialogAndPresetsOfferTheKindsScopes)
{
    auto scene = setupPage(0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* name = scene->item("channelNameButton");
    // Without a safe on the name the border has no width. Recalling the name scope as safe has to
    // give it the safe colour.
    EXPECT_EQ(name->property("border").value<QObject*>()->property("width").toInt(), 0);
    recallSafes(channel(0), {FakeChannelLoadScopeData::ChannelNameData});
    EXPECT_EQ(name->property("border").value<QObject*>()->property("color").value<QColor>(),
              ConsoleColors::instance()->safe());

    RecordingViewStack& stack = scene->engine().viewStack();
    stack.clearCalls();
    click(*scene, name);
    EXPECT_EQ(stack.calls(), QStringList{"openView ChannelNameInputDialog.qml Rename Channel false"});
    const QVariantMap opened = stack.openedProperties().last();
    EXPECT_EQ(opened.value("title").toString(), QStringLiteral("Rename Channel"));
    EXPECT_EQ(opened.value("text").toString(), QStringLiteral("Set new channel name"));
    EXPECT_EQ(opened.value("inputText").toString(), channel(0)->name());
    EXPECT_EQ(opened.value("maximumLength").toInt(), 18);

    // The options turn up in a property of the window. They carry the strip, the scope to create
    // with and the 18 scopes allowed for an input.
    trigger(action(scene->item("page"), "presetsAction"));
    const QVariantMap options = scene->engine().window()->property("presetsViewOptions").toMap();
    EXPECT_EQ(options.value("channel").value<QObject*>(), channel(0));
    EXPECT_EQ(options.value("creationScope").toInt(), 0);
    EXPECT_EQ(options.value("allowedScopes").toList().size(), 18);
}

TEST_F(ChannelSetupFrameTest, PresetScopesFollowTheStripKind)
{
    auto scene = setupPage(0);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->item("page");
    // Calls the page's QML function by name and turns the returned list into plain integers. Mode
    // is -1 for the strip kinds that have no control mode, and 0 or 1 for a control group.
    auto scopes = [&](T type, int mode) {
        QVariant result;
        QMetaObject::invokeMethod(view, "presetScopes", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, int(type)),
                                  Q_ARG(QVariant, mode));
        QList<int> values;
        for (const QVariant& scope : result.toList())
            values << scope.toInt();
        return values;
    };
    // ChannelCopyScope values: name 0, filters 6, delay 8, equaliser 10, mute 14, gain 15, CG members 18,
    // bus mode 19.
    EXPECT_EQ(scopes(T::StripTypeAux, -1).size(), 12);
    EXPECT_TRUE(scopes(T::StripTypeAux, -1).contains(19));
    EXPECT_EQ(scopes(T::StripTypeGroup, -1).size(), 13);
    EXPECT_FALSE(scopes(T::StripTypeMaster, -1).contains(19));
    EXPECT_EQ(scopes(T::StripTypeMatrix, -1).size(), 10);
    // From here on whole lists are compared, so the order counts as well; note that 8, 6, 10 is
    // not sorted.
    EXPECT_EQ(scopes(T::StripTypeSolo, -1), (QList<int>{0, 14, 15, 8, 6, 10}));
    EXPECT_EQ(scopes(T::StripTypeControlGroup, 0), (QList<int>{0, 14, 15, 18}));
    // Mode 1 differs from mode 0 by the missing 15, the gain.
    EXPECT_EQ(scopes(T::StripTypeControlGroup, 1), (QList<int>{0, 14, 18}));
}

} // namespace
