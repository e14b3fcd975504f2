/*
 * Checks how gangs are shown and edited, and how the group assigns page toggles bus assigns. Gang
 * editing runs through a manager item in QML that opens a picker, records picks and unpicks while
 * it is open, and applies them to the channels when the picker confirms. The tests play the
 * picker's part by sending its signals, then read the gang ids from the channels. Banks and the
 * list of unused channels have to be filled first, because the manager searches them for the
 * members of an existing gang.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/GangViewFixture.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/FilteredChannelBusSends.h"
#include "ui/strip/IGang.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using UserInterface::Channel;

namespace {

constexpr int ViewStatusActive = 2;

// Wraps the QML calls and signals of the gang manager and its picker, so that the tests read as a
// sequence of open, pick and confirm.
class GangAndGroupViewTest : public GangViewFixture
{
protected:
    // The manager is not a visual part of the page, so it is placed in an otherwise empty item and
    // found again by its object name.
    std::unique_ptr<ControlScene> gangScene()
    {
        return std::make_unique<ControlScene>(
            QByteArrayLiteral("Item { ChannelGangManager { id: manager; objectName: \"manager\" }\n"
                              "    property alias manager: manager }"),
            prepareGangs());
    }

    // Gives null if the scene holds no object of that name, hence the assertion in the test that
    // uses it.
    static QObject* managerOf(ControlScene& scene)
    {
        return scene.window()->findChild<QObject*>(QStringLiteral("manager"));
    }

    // Hands back the picker that the manager returns, or null if it opened none, as happens while
    // the manager has no channel.
    QObject* open(QObject* manager)
    {
        QVariant picker;
        QMetaObject::invokeMethod(manager, "openGangEditor", Q_RETURN_ARG(QVariant, picker));
        return picker.value<QObject*>();
    }

    // The window's picker stand-in tells of picks as the picker does.
    static void pick(QObject* picker, Channel* strip, const char* signal = "itemPicked")
    {
        // A QML signal can be invoked like a method, which emits it to the manager's handlers. The
        // signal name is a parameter so that the same helper can also send itemRemoved.
        QMetaObject::invokeMethod(picker, signal, Q_ARG(QVariant, QVariant::fromValue<QObject*>(strip)));
    }
    static void confirm(QObject* picker) { QMetaObject::invokeMethod(picker, "selectionDone"); }

};

// The indicator is given only a colour, so its height of 4 and its full parent width of 200 have
// to come from the component itself.
TEST_F(GangAndGroupViewTest, TheGangIndicatorIsAThinBarInTheGangColourOverABlackLine)
{
    auto scene = layoutScene(R"(
        Item {
            width: 200; height: 100
            GangIndicator { objectName: "indicator"; gangColor: "#3366ff" }
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* indicator = scene->item("indicator");
    EXPECT_DOUBLE_EQ(indicator->height(), 4.0);
    EXPECT_DOUBLE_EQ(indicator->width(), 200.0);
    EXPECT_EQ(indicator->property("color").value<QColor>(), QColor("#3366ff"));
    QQuickItem* line = ProgramViewScene::item(indicator, "gangIndicatorLine");
    EXPECT_DOUBLE_EQ(line->height(), 1.0);
    // A line of height 1 at y 3 fills the last row of the 4 high bar, so it borders the bar at the
    // bottom without adding to its height.
    EXPECT_DOUBLE_EQ(line->y(), 3.0);
    EXPECT_EQ(line->property("color").value<QColor>(), QColor(Qt::black));
}

// Shows the same ganged channel in two delegates, one plain and one excluded, to separate what the
// gang causes from what exclusion hides.
TEST_F(GangAndGroupViewTest, ThePickedFrameOfAPickerTakesTheGangColourOnItsTopEdge)
{
    UserInterface::IGang* gang = gangs.createChannelGang();
    ASSERT_TRUE(channel(0)->assignToGang(gang));
    auto scene = layoutScene(R"(
        Item {
            width: 300; height: 200
            DefaultPickerDelegate { objectName: "ganged"; width: 128; height: 128; channel: channels.at(0); picked: true }
            UnitLabeledUnassignedPickerDelegate {
                objectName: "labeled"; x: 150; width: 128; height: 64; channel: channels.at(0); picked: true
                excluded: true; value: -3.5; unitText: "dB"
            }
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* edge = ProgramViewScene::item(scene->item("ganged"), "pickerGangEdge");
    EXPECT_TRUE(edge->isVisible());
    EXPECT_EQ(edge->property("color").value<QColor>(), channel(0)->gangColor());
    EXPECT_TRUE(ProgramViewScene::item(scene->item("ganged"), "tileOutputBlock")->isVisible());
    // The output block marks the gang with the gang marker.
    QQuickItem* marker = ProgramViewScene::item(scene->item("ganged"), "gangColourBar");
    EXPECT_TRUE(marker->isVisible());
    EXPECT_EQ(marker->property("gangColor").value<QColor>(), channel(0)->gangColor());
    EXPECT_DOUBLE_EQ(marker->height(), 4.0);
    // This delegate is picked and ganged like the first one, so exclusion is what hides its edge
    // and its value, and what stops it from passing on the wheel.
    QQuickItem* labeled = scene->item("labeled");
    EXPECT_FALSE(ProgramViewScene::item(labeled, "pickerGangEdge")->isVisible());
    EXPECT_FALSE(ProgramViewScene::item(labeled, "pickerValueLabel")->isVisible());
    EXPECT_FALSE(labeled->property("passWheel").toBool());
    // Lifting the exclusion on the live delegate brings back the value and the wheel, which shows
    // that both depend on the property and are not fixed at creation.
    labeled->setProperty("excluded", false);
    EXPECT_TRUE(ProgramViewScene::item(labeled, "pickerValueLabel")->isVisible());
    EXPECT_TRUE(labeled->property("passWheel").toBool());
    delete gang;
}

// Follows one manager through its whole cycle: refusing to open without a channel, making a gang,
// editing it, and closing the picker when the channel changes.
TEST_F(GangAndGroupViewTest, TheGangEditorOpensThePickerWithTheGangAndMakesTheGangOnOk)
{
    addBankWith(0, {0, 1, 2, 3});
    addBankWith(1, {10, 11});
    // Channel 30 is in no bank, so it can be found as a gang member only through the unused list.
    console->unusedChannels()->appendRow(channel(30));
    auto scene = gangScene();
    ASSERT_TRUE(scene->isReady());
    QObject* manager = managerOf(*scene);
    ASSERT_TRUE(manager);

    {
        // The capture lives in its own block, so it covers only this failed attempt to open the
        // picker.
        LogCapture log;
        EXPECT_EQ(open(manager), nullptr);
        EXPECT_TRUE(log.contains(QStringLiteral("Channel property not set for ChannelGangManager")));
    }

    manager->setProperty("channel", var(channel(1)));
    auto& stack = scene->engine().viewStack();
    // Clears earlier calls so that the comparison below proves exactly one picker was opened.
    stack.clearCalls();
    QObject* picker = open(manager);
    ASSERT_TRUE(picker);
    EXPECT_EQ(stack.calls(), QStringList{QStringLiteral("openChannelPicker")});
    // The channel is in no gang yet, so the picker starts with just the channel being edited.
    EXPECT_EQ(picker->property("selectedChannels").toList(), QVariantList{var(channel(1))});
    EXPECT_EQ(picker->property("activeItem").value<QObject*>(), channel(1));
    EXPECT_TRUE(picker->property("emptySelectionAllowed").toBool());
    EXPECT_EQ(picker->property("maximumCount").toInt(), 10);
    EXPECT_EQ(picker->property("infoText").toString(), QStringLiteral("Select up to 10 channels"));
    EXPECT_EQ(picker->property("excludedChannelTypes").toList(),
              (QVariantList{KestruneTypes::StripTypeControlGroup, KestruneTypes::StripTypeSolo}));

    // Picked and unpicked again: in neither recording.
    pick(picker, channel(3));
    pick(picker, channel(3), "itemRemoved");
    EXPECT_TRUE(manager->property("_picked").toList().isEmpty());
    EXPECT_TRUE(manager->property("_unpicked").toList().isEmpty());

    pick(picker, channel(10));
    pick(picker, channel(30));
    // Counts only the two channels picked now. The edited channel was selected from the start and
    // is not recorded as a pick, yet it joins the gang on confirming.
    EXPECT_EQ(manager->property("_picked").toList().size(), 2);
    confirm(picker);

    ASSERT_TRUE(channel(1)->belongsToGang());
    const quint64 gangId = channel(1)->gangId();
    EXPECT_NE(gangId, 0u);
    for (int row : {10, 30})
        EXPECT_EQ(channel(row)->gangId(), gangId) << row;
    // Channel 0 shares a bank with channel 1 but was not picked, so being in the same bank must
    // not draw it into the gang.
    EXPECT_FALSE(channel(0)->belongsToGang());
    // Confirming lets go of the picker and empties the recordings, so the next edit does not apply
    // these picks again.
    EXPECT_EQ(manager->property("picker").value<QObject*>(), nullptr);
    EXPECT_TRUE(manager->property("_picked").toList().isEmpty());

    // Editing the gang: its members are found in the banks and the unassigned list, and an
    // unpicked member leaves it.
    picker = open(manager);
    ASSERT_TRUE(picker);
    QList<QObject*> members;
    for (const QVariant& member : picker->property("selectedChannels").toList())
        members << member.value<QObject*>();
    // The order matters in this comparison: the members found in the banks come first, then the
    // one from the unused list.
    EXPECT_EQ(members, (QList<QObject*>{channel(1), channel(10), channel(30)}));
    pick(picker, channel(30), "itemRemoved");
    confirm(picker);
    // Editing keeps the existing gang, so the remaining members still have the id read before the
    // change.
    EXPECT_EQ(channel(1)->gangId(), gangId);
    EXPECT_EQ(channel(10)->gangId(), gangId);
    EXPECT_FALSE(channel(30)->belongsToGang());

    // Another channel in the view closes an open picker.
    picker = open(manager);
    // The spy has to be attached before the channel changes, since the picker emits closeView
    // during that change and the manager then drops its reference.
    QSignalSpy closed(picker, SIGNAL(closeView()));
    manager->setProperty("channel", var(channel(2)));
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(manager->property("picker").value<QObject*>(), nullptr);
}

// Runs the page on an ordinary channel first, then on a group and last on an aux strip. The aux
// strip has to come last because it closes the page.
TEST_F(GangAndGroupViewTest, GroupAssignsShowTheCountAndToggleAssignsButNotAGroupsOwnBus)
{
    addBankWith(0, {0, 1});
    console->selectChannel(channel(0));
    auto scene = showLayout("GroupAssignsView.qml", {{"visible", true}});
    ASSERT_TRUE(scene->isReady());
    QQuickItem* view = scene->root();
    // The page is made active by hand, as no view stack does it here, so that it reacts to the
    // selection changes further down.
    view->setProperty("viewStatus", ViewStatusActive);
    EXPECT_EQ(view->property("title").toString(), QStringLiteral("Group Assigns"));
    EXPECT_EQ(view->property("subtitle").toString(), channel(0)->name());
    QList<QQuickItem*> cells = named(view, "groupAssignCell");
    UserInterface::FilteredChannelBusSends* groupAssigns = channel(0)->sends()->groupAssigns();
    ASSERT_GT(groupAssigns->count(), 0);
    // The cells are matched to the sends by position, so the counts must agree before cell 0 can
    // stand for send 0.
    ASSERT_EQ(cells.size(), groupAssigns->count());
    QQuickItem* count = scene->item("groupAssignCount");
    const int before = channel(0)->sends()->numberOfBusAssigns();
    EXPECT_EQ(textOf(count), QString::number(before));

    UserInterface::ChannelBusSend* first = groupAssigns->sendAt(0);
    const bool wasEnabled = first->enabled();
    scene->click(cells[0]);
    EXPECT_NE(first->enabled(), wasEnabled);
    EXPECT_EQ(textOf(count), QString::number(channel(0)->sends()->numberOfBusAssigns()));
    // Restores the assign through the model instead of a click, which shows that the count also
    // follows changes made outside the page.
    first->setEnabled(wasEnabled);
    EXPECT_EQ(textOf(count), QString::number(before));

    // An aux strip selected while the page is open closes it.
    QSignalSpy closed(view, SIGNAL(closeView()));
    Channel* aux = nullptr;
    Channel* group = nullptr;
    // Keeps the first strip of each type, since the position of aux and group strips in the
    // channel list is not assumed.
    for (int row = 0; row < channels->rowCount(); ++row) {
        Channel* candidate = channels->at(row);
        if (!aux && candidate->type() == KestruneTypes::StripTypeAux)
            aux = candidate;
        if (!group && candidate->type() == KestruneTypes::StripTypeGroup)
            group = candidate;
    }
    // The group part runs only if the console has a group strip, while an aux strip is required
    // below.
    if (group) {
        console->selectChannel(group);
        EXPECT_EQ(closed.count(), 0);
        QVariant ownBus;
        const quint16 busId = group->property("busId").value<quint16>();
        UserInterface::FilteredChannelBusSends* own = group->sends()->groupAssigns();
        for (int i = 0; i < own->count(); ++i) {
            // A group's own bus may appear among its assigns, and toggling it must be refused with
            // false, as the group would otherwise feed itself.
            if (own->sendAt(i)->busId() == busId) {
                QVariant toggled;
                QMetaObject::invokeMethod(view, "toggleAssign", Q_RETURN_ARG(QVariant, toggled),
                                          Q_ARG(QVariant, var(own->sendAt(i))));
                EXPECT_FALSE(toggled.toBool());
            }
        }
    }
    ASSERT_TRUE(aux);
    console->selectChannel(aux);
    EXPECT_EQ(closed.count(), 1);
}

} // namespace
