/*
 * Drives a real ControlGroupStrip in a scene with mouse input, and checks both what the strip
 * displays and what it changes in the channel model. Each test starts from a strip bound to the
 * first control group in the channel list, then either changes the group and reads named items, or
 * clicks and scrolls and reads the group back. Member editing goes through a separate picker
 * object published on the window, which has to be opened by a double click before a test can send
 * it picks, removals or the closing signal.
 */
#include "tests/support/ui/ConsoleViewFixture.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "ui/layout/ChannelModel.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/strip/ControlGroupChannel.h"
#include "ui/strip/ControlGroupControlMode.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using UserInterface::ControlGroupChannel;

class ControlGroupStripViewTest : public ConsoleViewFixture
{
protected:
    // Finds the group first and the scene second, because the QML source names its channel by
    // index. A fatal assertion here also keeps the test body from running with null pointers.
    void SetUp() override
    {
        group = qobject_cast<ControlGroupChannel*>(firstOfType(KestruneTypes::StripTypeControlGroup));
        ASSERT_NE(group, nullptr);
        int row = 0;
        // Turns the group pointer into the row that channels.at() expects. The search has no end
        // check of its own and relies on the group being in the channel list.
        while (channel(row) != group)
            ++row;
        view = scene("ControlGroupStrip { objectName: \"strip\"; width: 120; height: 600; channel: channels.at("
                         + QByteArray::number(row) + ") }",
                     QSize(120, 600));
        ASSERT_TRUE(view->isReady());
    }

    QObject* window() { return view->engine().window(); }
    // Yields null when the property holds no object, so callers assert on it before use. The
    // property is read afresh on each call, so a picker opened later replaces the earlier result.
    QObject* picker() { return window()->property("channelPicker").value<QObject*>(); }
    QStringList calls() { return view->engine().viewStack().calls(); }
    QList<QObject*> pickerSelection()
    {
        QList<QObject*> selected;
        for (const QVariant& item : picker()->property("selectedChannels").toList())
            selected << item.value<QObject*>();
        return selected;
    }
    void doubleClickMembers()
    {
        QTest::mouseDClick(view->window(), Qt::LeftButton, {}, ControlScene::centreOf(view->item("cgMembers")));
    }

    // Borrowed pointer, never deleted here.
    ControlGroupChannel* group = nullptr;
    // As a member of the derived class, the scene is destroyed before the base fixture's own
    // members.
    std::unique_ptr<ControlScene> view;
};

TEST_F(ControlGroupStripViewTest, ShowsNameModeMembersGainAndTheMuteAndSoloBarOfTheGroup)
{
    EXPECT_EQ(textOf(view->item("cgTitle")), group->name());
    QQuickItem* mode = view->item("cgMode");
    EXPECT_EQ(mode->property("primaryText").toString(), QStringLiteral("VCA"));
    // The mode changes while the strip is on screen, and the label is read at once, so the binding
    // has to follow without an event loop pass.
    group->setControlMode(UserInterface::ControlGroupControlMode::MuteGroup);
    EXPECT_EQ(mode->property("primaryText").toString(), QStringLiteral("Mute Group"));
    EXPECT_EQ(view->item("cgMemberCount")->property("primaryText").toString(), QStringLiteral("0"));

    group->addChannel(channel(0));
    group->addChannel(channel(1));
    // Runs the event loop briefly so the member list can catch up before its items are counted.
    QTest::qWait(20);
    EXPECT_EQ(view->item("cgMemberCount")->property("primaryText").toString(), QStringLiteral("2"));
    const QList<QQuickItem*> names = ControlScene::itemsNamed(view->item("cgMembers"), QStringLiteral("memberName"));
    ASSERT_EQ(names.size(), 2);
    channel(1)->setFaderGain(-20);
    bool sawGain = false;
    // Accepts a match in whichever row shows it, so the test does not depend on member order. It
    // compares with totalGain() and not with the -20 that was set.
    for (QQuickItem* gain : ControlScene::itemsNamed(view->item("cgMembers"), QStringLiteral("memberGain")))
        sawGain = sawGain || qFuzzyCompare(gain->property("value").toDouble(), double(channel(1)->totalGain()));
    EXPECT_TRUE(sawGain);

    group->setControlMode(UserInterface::ControlGroupControlMode::ControlGroup);
    group->setFaderGain(-5);
    EXPECT_EQ(textOf(view->item("cgTotalGain")), QStringLiteral("-5.0 dB"));
    QQuickItem* bar = view->item("cgMuteSolo");
    // Checked before muting, so that the visible bar below can be put down to the mute alone.
    EXPECT_FALSE(bar->isVisible());
    group->setMuteEnabled(true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(colorOf(bar), ConsoleColors::instance()->red());
}

TEST_F(ControlGroupStripViewTest, WheelOnTheGainBlockMovesTheFaderAndPressSelectsThenClears)
{
    group->setFaderGain(-10);
    const QPoint centre = ControlScene::centreOf(view->item("cgGainBlock"));
    // A delta of 120 is one standard wheel notch, and it raises the fader by 1, from -10 to -9.
    EXPECT_TRUE(view->wheel(centre, QPoint(0, 120)));
    EXPECT_FLOAT_EQ(group->faderGain(), -9.0f);

    view->press(centre);
    view->release();
    EXPECT_EQ(view->engine().uiModel().property("currentSelection").value<QObject*>(), group);
    QObject* content = window()->property("channelContent").value<QObject*>();
    // Set to a value other than the expected 7, so that reading 7 afterwards shows the second
    // press wrote it. The first press had already made the strip the current selection.
    content->setProperty("selectedBlockType", 2);
    view->press(centre);
    view->release();
    EXPECT_EQ(content->property("selectedBlockType").toInt(), 7) << "a press on a selected strip clears the block";
}

TEST_F(ControlGroupStripViewTest, MemberPickerOpensWithTheCurrentMembersAndAppliesRemovalsThenAdditions)
{
    group->addChannel(channel(0));
    group->addChannel(channel(1));
    doubleClickMembers();
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(pickerSelection(), (QList<QObject*>{channel(0), channel(1)}));
    // The group must not be offered as a member of itself. value(0) gives an invalid variant for
    // an empty list, so a missing entry fails the comparison instead of crashing.
    EXPECT_EQ(picker()->property("excludedChannels").toList().value(0).value<QObject*>(), group);
    EXPECT_TRUE(picker()->property("emptySelectionAllowed").toBool());
    const QVariantList kinds = picker()->property("excludedChannelTypes").toList();
    EXPECT_TRUE(kinds.contains(int(KestruneTypes::StripTypeSolo)));
    EXPECT_TRUE(kinds.contains(int(KestruneTypes::StripTypeControlGroup)));

    // Kept because the window property will point to another picker after the second opening.
    QObject* first = picker();
    // Calls go by name through the meta-object, with arguments wrapped as QVariant to match QML's
    // untyped parameters. Members 0 and 1, less 0 and plus 2, leave 1 and 2 once selectionDone
    // arrives.
    QMetaObject::invokeMethod(first, "itemRemoved", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(0))));
    QMetaObject::invokeMethod(first, "itemPicked", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(2))));
    QMetaObject::invokeMethod(first, "selectionDone");
    EXPECT_FALSE(group->channelModel()->containsChannel(channel(0)));
    EXPECT_TRUE(group->channelModel()->containsChannel(channel(1)));
    EXPECT_TRUE(group->channelModel()->containsChannel(channel(2)));

    // The second opening shows only the members that are left; the first picker is let go.
    doubleClickMembers();
    ASSERT_NE(picker(), first);
    EXPECT_EQ(pickerSelection(), (QList<QObject*>{channel(1), channel(2)}));
    // Channel 5 is in neither selection, so finding it in the group would mean the earlier picker
    // still had an effect.
    QMetaObject::invokeMethod(first, "itemPicked", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(5))));
    QMetaObject::invokeMethod(first, "selectionDone");
    EXPECT_FALSE(group->channelModel()->containsChannel(channel(5)));

    QMetaObject::invokeMethod(picker(), "itemPicked", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(3))));
    // Closing comes before selectionDone, so the pick of channel 3 is still pending and must be
    // dropped.
    QMetaObject::invokeMethod(picker(), "closeView");
    QMetaObject::invokeMethod(picker(), "selectionDone");
    EXPECT_FALSE(group->channelModel()->containsChannel(channel(3))) << "a closed picker changes nothing";
}

TEST_F(ControlGroupStripViewTest, PressAndHoldOnTheMembersTogglesTheSpillAndTheGainBlockMarksIt)
{
    group->addChannel(channel(0));
    group->addSpillSelection(channel(0));
    QQuickItem* icon = view->item("cgSpillIcon");
    // Having a spill selection is not enough to show the icon; the spill itself must be switched
    // on.
    EXPECT_FALSE(icon->isVisible());
    const QPoint members = ControlScene::centreOf(view->item("cgMembers"));
    view->press(members);
    // Longer than Qt's default press-and-hold interval of 800 ms, so the hold fires before the
    // release.
    QTest::qWait(1000);
    view->release();
    EXPECT_TRUE(calls().contains(QStringLiteral("toggleCgSpill")));
    EXPECT_TRUE(window()->property("showCGSpill").toBool());
    EXPECT_TRUE(icon->isVisible());

    // A second hold on the same spot switches the spill off again, which proves a toggle and not a
    // one-way switch.
    view->press(members);
    QTest::qWait(1000);
    view->release();
    EXPECT_FALSE(icon->isVisible());
}

} // namespace
