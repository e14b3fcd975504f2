/*
 * Tests the QML notification area in a live scene: notifications go in through the UI and core
 * notification centers, taps act on the rows they produce, and the tests read back row texts,
 * heights and visibility. SetUp builds the scene first, because the area and the UI center are
 * both looked up in it. The area's listHeight property gives its target height at once while the
 * items animate towards it, so tests call settle before tapping. Expected heights are computed
 * from the console metrics, not written as pixels.
 */
#include "core/console/NotificationCenter.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/display/TestShot.h"
#include "tests/ui/views/PreferenceViewsFixture.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/settings/NotificationCenter.h"
#include "ui/settings/Notifications.h"

#include <QColor>
#include <QImage>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class NotificationAreaTest : public PreferenceViewsFixture
{
protected:
    // The center is fetched through the scene's own engine, since a QML singleton exists once for
    // each engine; another engine would give a center this area does not listen to.
    void SetUp() override
    {
        scene = sceneWith("NotificationArea { objectName: \"area\" }");
        ASSERT_TRUE(scene->isReady());
        area = scene->item("area");
        const int type = qmlTypeId("kestrune", 1, 0, "NotificationCenter");
        center = scene->engine().singletonInstance<Kestrune::UI::NotificationCenter*>(type);
        ASSERT_TRUE(center);
        // A plain row is 2.15 large controls high and an expanded one 3 extra large controls, so
        // the expectations follow the metrics if the control sizes change.
        rowHeight = 2.15 * ConsoleMetrics::instance()->property("controlSizeLarge").toDouble();
        expandedHeight = 3 * ConsoleMetrics::instance()->property("controlSizeExtraLarge").toDouble();
    }

    // Numbering restarts at 0 on each call, so two calls of add(1) both produce "Title 0". Without
    // a detail the row cannot be expanded.
    void add(int count, const QString& detail = QString())
    {
        for (int i = 0; i < count; ++i)
            center->addGeneralNotification(QStringLiteral("Title %1").arg(i), QStringLiteral("Text"), detail);
    }

    // The rows the list has made, newest first.
    QList<QQuickItem*> rows() const
    {
        // Sorting by y makes index 0 the top row, whatever order the items are found in. Rows that
        // were acknowledged and folded can still be among them.
        QList<QQuickItem*> made = ControlScene::itemsNamed(area, QStringLiteral("notificationRow"));
        std::sort(made.begin(), made.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return made;
    }

    void click(QQuickItem* item) { tap(*scene, item); }

    // The height the list is heading for, which changes at once with the notifications; the list
    // item's own height only follows.
    double listHeight() const { return area->property("listHeight").toDouble(); }

    // Waits for the height animations to end, so that taps land where the rows are.
    void settle()
    {
        // The list reaching its target height does not show that the rows have stopped moving, so
        // a fixed wait comes after it.
        QQuickItem* list = scene->item("notificationList");
        QTRY_COMPARE_WITH_TIMEOUT(list->height(), listHeight(), 3000);
        QTest::qWait(600);
    }

    std::unique_ptr<ControlScene> scene;
    // Both pointers are borrowed from the scene and its engine, and must not be used once the
    // scene is gone.
    QQuickItem* area = nullptr;
    Kestrune::UI::NotificationCenter* center = nullptr;
    double rowHeight = 0;
    double expandedHeight = 0;
};

TEST_F(NotificationAreaTest, GrowsToFiveRowsAndOffersClearAllAboveThree)
{
    EXPECT_FALSE(area->isVisible());
    QQuickItem* bar = scene->item("clearAllBar");
    QQuickItem* list = scene->item("notificationList");

    // Six notifications exceed the limit, so the list stops at the height of five rows.
    add(6);
    EXPECT_TRUE(area->isVisible());
    EXPECT_DOUBLE_EQ(listHeight(), 5 * rowHeight);
    QTRY_COMPARE_WITH_TIMEOUT(list->height(), 5 * rowHeight, 3000);
    EXPECT_TRUE(bar->isVisible());

    // Acknowledged rows fold to nothing; three left are three rows without the bar.
    for (int i = 0; i < 3; ++i) {
        // The row folded in the previous round has moved the others, so a tap without this wait
        // could land on the wrong place.
        settle();
        QQuickItem* first = rows().front();
        // Looks for the topmost row still shown, skipping those already folded to zero height.
        for (QQuickItem* row : rows()) {
            if (row->isVisible()) {
                first = row;
                break;
            }
        }
        click(ProgramViewScene::item(first, "notificationCross"));
        QTRY_COMPARE_WITH_TIMEOUT(first->height(), 0.0, 3000);
        EXPECT_FALSE(first->isVisible());
    }
    // 6 - 3 = 3 are still active, which is not above three, so the bar goes.
    EXPECT_EQ(center->notifications()->activeNotificationCount(), 3);
    EXPECT_DOUBLE_EQ(listHeight(), 3 * rowHeight);
    EXPECT_FALSE(bar->isVisible());

    // The bar acknowledges all; with none active the area hides.
    add(1);
    // The added notification makes 3 + 1 = 4, so the bar is back.
    ASSERT_TRUE(bar->isVisible());
    settle();
    click(ProgramViewScene::item(bar, "clearAllArea"));
    EXPECT_EQ(center->notifications()->activeNotificationCount(), 0);
    EXPECT_FALSE(area->isVisible());
}

TEST_F(NotificationAreaTest, RowsShowTheirKindAndExpandOnlyWithDetail)
{
    // Newer rows go on top, so these four end up in reverse: the plain one is row 0, the one with
    // detail row 1, the failed update an error in row 2 and the started rack update a warning in
    // row 3.
    Kestrune::Core::NotificationCenter::instance()->notifyRackUpdateStarted(1);
    Kestrune::Core::NotificationCenter::instance()->notifyTivaUpdateFinished(2, false);
    add(1, QStringLiteral("More to read"));
    add(1);
    ASSERT_EQ(rows().size(), 4);
    settle();
    const QString plain = textOf(ProgramViewScene::item(rows().at(0), "notificationTitle"));
    const QString detailed = textOf(ProgramViewScene::item(rows().at(1), "notificationTitle"));
    const QString error = textOf(ProgramViewScene::item(rows().at(2), "notificationTitle"));
    const QString warning = textOf(ProgramViewScene::item(rows().at(3), "notificationTitle"));
    EXPECT_EQ(plain, QStringLiteral("Title 0"));
    EXPECT_TRUE(error.startsWith(QStringLiteral("<font color=\"#ff0000\">Error</font> : "))) << error.toStdString();
    EXPECT_TRUE(warning.startsWith(QStringLiteral("<font color=\"#ff0000\">Warning</font> : "))) << warning.toStdString();
    EXPECT_EQ(textOf(ProgramViewScene::item(rows().at(1), "notificationDescription")), QStringLiteral("Text"));

    // Only a row with detail expands; a second tap collapses it.
    click(ProgramViewScene::item(rows().at(0), "notificationTextArea"));
    EXPECT_FALSE(area->property("expandedShown").toBool());
    QQuickItem* row = rows().at(1);
    settle();
    click(ProgramViewScene::item(row, "notificationTextArea"));
    EXPECT_TRUE(area->property("expandedShown").toBool());
    EXPECT_TRUE(ProgramViewScene::item(row, "notificationDetail")->isVisible());
    // One of the four rows is swapped for an expanded one, which leaves three plain heights plus
    // the expanded height.
    EXPECT_DOUBLE_EQ(listHeight(), 4 * rowHeight + expandedHeight - rowHeight);
    QTRY_COMPARE_WITH_TIMEOUT(row->height(), expandedHeight, 3000);
    click(ProgramViewScene::item(row, "notificationTextArea"));
    EXPECT_FALSE(area->property("expandedShown").toBool());
    EXPECT_DOUBLE_EQ(listHeight(), 4 * rowHeight);

    // The cross of an expanded row acknowledges and collapses it.
    click(ProgramViewScene::item(row, "notificationTextArea"));
    QTRY_COMPARE_WITH_TIMEOUT(row->height(), expandedHeight, 3000);
    click(ProgramViewScene::item(row, "notificationCross"));
    EXPECT_FALSE(area->property("expandedShown").toBool());
    // Both the extra height and the row itself are gone from the target: 4 - 1 = 3 plain rows.
    EXPECT_DOUBLE_EQ(listHeight(), 3 * rowHeight);
    QTRY_COMPARE_WITH_TIMEOUT(row->height(), 0.0, 3000);
}

// A card update refused for its file says why in the row, not to try again.
TEST_F(NotificationAreaTest, ARefusedFirmwareFileIsShownWithTheReason)
{
    const QString reason = QStringLiteral("it holds nothing but its version marker (\"version\", one separating byte "
                                          "and the version): there is nothing to write to a card.");
    // Emitting the core center's signal directly produces the row without running a card update.
    emit Kestrune::Core::NotificationCenter::instance()->notifyTivaUpdateRefused(1, "/media/usb/marker.bin", reason);
    ASSERT_EQ(rows().size(), 1);
    settle();
    QQuickItem* row = rows().front();
    QQuickItem* description = ProgramViewScene::item(row, "notificationDescription");
    // The text shows only the file name: "/media/usb/marker.bin" becomes "marker.bin".
    EXPECT_EQ(textOf(description), "EXO card could not be updated to a new CPU version. The file \"marker.bin\" cannot be "
                                   "used: " + reason);
    EXPECT_TRUE(textOf(ProgramViewScene::item(row, "notificationTitle")).endsWith("EXO 1: CPU update failed"));

    // The whole text is drawn inside its row: its last line is not cut off.
    const QImage image = scene->grab();
    saveTestShot(image, QStringLiteral("notification-firmware-refused"));
    // Both rectangles are mapped to scene coordinates, so that they can be compared with each
    // other and used as pixel positions in the grabbed image.
    const QRectF shown = description->mapRectToScene(QRectF(0, 0, description->width(), description->height()));
    const QRectF inRow = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
    EXPECT_LE(shown.bottom(), inRow.bottom()) << "the description ends below its row";
    bool drawn = false;
    // The pixel just inside the bottom right corner serves as the background; one pixel of another
    // color within the description is enough to count as drawn text.
    const QColor background = image.pixelColor(int(shown.right()) - 1, int(shown.bottom()) - 1);
    for (int y = int(shown.top()); y < int(shown.bottom()) && !drawn; ++y)
        for (int x = int(shown.left()); x < int(shown.right()) && !drawn; ++x)
            drawn = image.pixelColor(x, y) != background;
    EXPECT_TRUE(drawn);
}

} // namespace
