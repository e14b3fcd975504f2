/*
 * Loads small QML documents through ConsoleViewFixture and checks from C++ how three channel
 * components behave. The first test drives its page by property writes and one QML function call,
 * while the other two open a scene with a window because they send mouse events. Parts of a
 * component are found by objectName, so those names belong to what is tested. The steps of a test
 * build on each other: click counts and frequencies left by one step are the starting point of the
 * next.
 */
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "tests/support/ui/ConsoleViewFixture.h"
#include "ui/strip/Channel.h"

#include <QQmlListReference>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ChannelPageFramesTest = ConsoleViewFixture;

TEST_F(ChannelPageFramesTest, ChannelSubViewShowsTheChannelNameAndKnowsItsExcludedTypes)
{
    // The document starts on channels.at(0), an input. This strip is of a type on the page's
    // excluded list, so switching to it later must flip the flag.
    UserInterface::Channel* group = firstOfType(KestruneTypes::StripTypeControlGroup);
    ASSERT_TRUE(group);
    QQuickItem* page = unshown(R"(
        import Quorvel.Components 2.0
        import kestrune 1.0
        ChannelSubView {
            width: 600; height: 400
            title: "Equaliser"
            titleColor: "red"
            channel: channels.at(0)
            excludedChannelTypes: [Kestrune.StripTypeControlGroup, Kestrune.StripTypeSolo]
            topBarActions: [ Action { text: "On" }, Action { text: "Copy" } ]
            function statusNamed(name) { return ViewStatus[name]; }
        }
    )");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->property("title").toString(), QStringLiteral("Equaliser"));
    EXPECT_FALSE(page->isVisible()) << "hidden until the view stack shows it";
    EXPECT_EQ(QQmlListReference(page, "topBarActions").count(), 2);

    // The subtitle follows the channel's name in the core.
    session.inputs.front()->setName(QStringLiteral("Kick"));
    // Nothing waits between the rename and this read, so the new name has to reach the subtitle
    // synchronously.
    EXPECT_EQ(page->property("subtitle").toString(), QStringLiteral("Kick"));
    EXPECT_FALSE(page->property("channelExcluded").toBool());

    // The page stays the same and its channel is swapped, so the flag and the subtitle must be
    // re-evaluated and not fixed at load.
    page->setProperty("channel", QVariant::fromValue<QObject*>(group));
    EXPECT_TRUE(page->property("channelExcluded").toBool());
    EXPECT_EQ(page->property("subtitle").toString(), group->name());
    // Without a channel the page is expected to count as not excluded and to show an empty
    // subtitle, rather than keep the group's values.
    page->setProperty("channel", QVariant::fromValue<QObject*>(nullptr));
    EXPECT_FALSE(page->property("channelExcluded").toBool());
    EXPECT_EQ(page->property("subtitle").toString(), QString());

    // The page frame's status says whether the page is the one on top.
    EXPECT_FALSE(page->property("isActive").toBool());
    // "Active" comes second on purpose of the check: isActive has to turn true there and false
    // again at "Inactivating", so a flag that sticks would be noticed.
    for (const char* status : {"Activating", "Active", "Inactivating", "Cached"}) {
        SCOPED_TRACE(status);
        QVariant value;
        // A QML function with untyped parameters takes and returns QVariant, so both arguments
        // must be declared that way for the lookup to match. The numeric status is fetched by
        // name, which keeps enum values out of the test.
        QMetaObject::invokeMethod(page, "statusNamed", Q_RETURN_ARG(QVariant, value), Q_ARG(QVariant, status));
        page->setProperty("viewStatus", value);
        // qstrcmp compares the characters; == on two const char pointers would compare addresses.
        EXPECT_EQ(page->property("isActive").toBool(), qstrcmp(status, "Active") == 0);
    }
}

TEST_F(ChannelPageFramesTest, ChannelNavigationColumnPlacesItsButtonsAndChildren)
{
    auto scene = this->scene(R"(
        ChannelNavigationColumn {
            objectName: "column"
            height: 400
            previousButtonText: "Input Processing"
            nextButtonText: "Dynamics 1"
            Rectangle { objectName: "child"; anchors.fill: parent; color: "blue" }
        }
    )");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* column = scene->item("column");
    QQuickItem* previous = scene->item("navigationPreviousButton");
    QQuickItem* next = scene->item("navigationNextButton");
    QQuickItem* child = scene->item("child");
    ASSERT_TRUE(column && previous && next && child);

    // The document sets a height but no width, so the sizes are compared with each other. If the
    // column were 80 wide, the buttons would cover 0 to 80 and 320 to 400, leaving 240 for the
    // child.
    EXPECT_EQ(previous->y(), 0);
    EXPECT_EQ(previous->width(), column->width());
    EXPECT_EQ(previous->height(), previous->width()) << "square";
    EXPECT_EQ(next->y() + next->height(), column->height());
    EXPECT_EQ(next->height(), next->width());
    // Both buttons contain an item called "buttonText", so the search starts at the button and not
    // at the scene.
    EXPECT_EQ(textOf(ProgramViewScene::item(previous, "buttonText")), QStringLiteral("Input Processing"));
    EXPECT_EQ(textOf(ProgramViewScene::item(next, "buttonText")), QStringLiteral("Dynamics 1"));
    // A long label wraps inside its button rather than running past its edges.
    QQuickItem* longLabel = ProgramViewScene::item(previous, "buttonText");
    // Together with the lower bound below, this pins the label's left edge to the button's, within
    // half a pixel.
    EXPECT_LE(longLabel->mapToItem(previous, QPointF(0, 0)).x(), 0.5);
    EXPECT_LE(longLabel->property("contentWidth").toDouble(), previous->width());
    EXPECT_GE(longLabel->mapToItem(previous, QPointF(0, 0)).x(), -0.5);
    // The children fill the space between the buttons.
    EXPECT_EQ(child->mapToItem(column, QPointF(0, 0)).y(), previous->height());
    EXPECT_EQ(child->height(), column->height() - previous->height() - next->height());
    QQuickItem* background = scene->item("navigationBackground");
    ASSERT_TRUE(background);
    EXPECT_DOUBLE_EQ(background->opacity(), 0.5);

    // The spies count from here to the end of the test, so the later click on the hidden button
    // must leave the count at 1.
    QSignalSpy previousClicks(column, SIGNAL(previousButtonClicked()));
    QSignalSpy nextClicks(column, SIGNAL(nextButtonClicked()));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(previous));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(next));
    EXPECT_EQ(previousClicks.count(), 1);
    EXPECT_EQ(nextClicks.count(), 1);

    // A hidden button is gone and takes no clicks.
    column->setProperty("showNext", false);
    EXPECT_FALSE(next->isVisible());
    // The point is taken from the column, 5 pixels above its lower end (y = 395 of 400), where the
    // next button was before it was hidden.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::inWindow(column, QPointF(column->width() / 2, column->height() - 5)));
    EXPECT_EQ(nextClicks.count(), 1);
}

// The values are bound to the pass band, and the handlers write back while a handle or the centre
// is pressed. A change made to the pass band from C++ therefore moves the handles without being
// written back.
TEST_F(ChannelPageFramesTest, PassBandControlSliderEditsTheChannelsPassBand)
{
    auto scene = this->scene(R"(
        PassBandControlSlider {
            id: control
            objectName: "control"
            y: 100
            width: 600; height: 80
            property QtObject passBand: channels.at(0).eq.passBand
            lowValue: passBand.highPassFrequency
            highValue: passBand.lowPassFrequency
            onLowValueChanged: if (lowControlPressed || centerDragPressed) passBand.highPassFrequency = lowValue
            onHighValueChanged: if (highControlPressed || centerDragPressed) passBand.lowPassFrequency = highValue
        }
    )", QSize(600, 300));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* control = scene->item("control");
    QQuickItem* low = scene->item("dualSliderLowHandle");
    QQuickItem* high = scene->item("dualSliderHighHandle");
    ASSERT_TRUE(control && low && high);
    QObject* passBand = control->property("passBand").value<QObject*>();
    ASSERT_TRUE(passBand);

    // Over the editable range: 20 Hz and 20 kHz rest at the two ends.
    passBand->setProperty("highPassFrequency", 20);
    passBand->setProperty("lowPassFrequency", 20000);
    EXPECT_FLOAT_EQ(control->property("lowValue").toFloat(), 20);
    // The end positions are recorded and not computed, so the checks below test the direction of
    // movement and do not depend on the scale's formula.
    const double lowAtMinimum = low->x();
    const double highAtMaximum = high->x();
    passBand->setProperty("highPassFrequency", 200);
    EXPECT_GT(low->x(), lowAtMinimum);
    passBand->setProperty("lowPassFrequency", 2000);
    EXPECT_LT(high->x(), highAtMaximum);

    // Dragging the low handle reaches the pass band while it is pressed.
    const QPoint from = ControlScene::centreOf(low);
    scene->press(from);
    EXPECT_TRUE(control->property("lowControlPressed").toBool());
    scene->moveTo(from + QPoint(60, 0));
    scene->release();
    EXPECT_FALSE(control->property("lowControlPressed").toBool());
    // The drag started with the handle at 200, so 60 pixels to the right must give more than that.
    EXPECT_GT(passBand->property("highPassFrequency").toFloat(), 200);
    EXPECT_NEAR(passBand->property("highPassFrequency").toFloat(), control->property("lowValue").toFloat(), 0.5);

    // The groove look passes through, the clicks come out.
    control->setProperty("midGrooveColor", QColor(Qt::red));
    control->setProperty("highRectHeight", 9);
    EXPECT_EQ(scene->item("dualSliderMidGroove")->property("color").value<QColor>(), QColor(Qt::red));
    QSignalSpy highClicks(control, SIGNAL(highControlClicked()));
    // A press and release on one spot must come out as one click.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(high));
    EXPECT_EQ(highClicks.count(), 1);
}

} // namespace
