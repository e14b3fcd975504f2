/*
 * Checks the components of the built Quorvel.Components module one by one, each in a
 * ComponentFilesScene of its own. A test writes a short QML body, makes sure the scene is ready,
 * then sets properties or sends input and reads the result back from items found by objectName.
 * Where order matters, the QML handlers note strings in the scene's recording view stack, which
 * also records the components' own calls, so a single list shows what came first. Expected colours
 * and sizes come mostly from the ConsoleColors and ConsoleMetrics singletons.
 */
#include "tests/support/ui/QtPrinters.h"
#include "tests/ui/qml/ComponentFilesScene.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"

#include <QJsonObject>
#include <QPluginLoader>
#include <QQuickItem>
#include <QSignalSpy>
#include <QQmlListReference>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Upper limit for a polled wait. The wait ends as soon as its condition holds, so the full time is
// spent when the condition is never met.
constexpr int kWaitMs = 2000;

// The property is looked up by name at run time, so a misspelt name gives an invalid colour and no
// compile error.
QColor palette(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}

// A name that does not exist reads as 0, so check the spelling when an expected size looks too
// small.
int metric(const char* name)
{
    return ConsoleMetrics::instance()->property(name).toInt();
}

TEST(ComponentFilesTest, ModuleNamesEveryFileUnderTwoPointZero)
{
    const char* const names[] = {"View",          "Dialog",        "ConfirmDialog",       "IPAddressDialog",
                                 "PortNumberDialog", "MenuItem",   "MenuHeader",          "ColorButton",
                                 "ColorButtonBackground", "IconTextButton", "CommonText", "Action",
                                 "InputDialog",   "InputLabel",    "SurfaceMasterMeter",  "NewConnectionDialog"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The component is created as the value of a property inside an Item. The scene needs an
        // item as its root, and this way the component itself may be of another kind.
        ComponentFilesScene scene(ComponentFilesScene::document(
            QByteArray("Item { width: 10; height: 10; property var component: ") + name + " {} }"));
        ASSERT_TRUE(scene.isReady());
        auto* object = scene.root()->property("component").value<QObject*>();
        ASSERT_NE(object, nullptr);
        // The engine adds a suffix of its own to the class name of a type written in QML, so the
        // name is searched for and not compared whole.
        EXPECT_TRUE(QString::fromLatin1(object->metaObject()->className()).contains(QLatin1String(name)))
            << object->metaObject()->className();
    }

    // metaData() reads the description embedded in the library without loading the plugin, so a
    // wrong IID or class name shows up apart from any loading trouble.
    QPluginLoader module(QStringLiteral(MIXDESK_QML_MODULES "/Quorvel/Components/libquorvelcomponents.so"));
    EXPECT_EQ(module.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral("Quorvel.Components"));
    EXPECT_EQ(module.metaData().value(QStringLiteral("className")).toString(), QStringLiteral("ComponentsPlugin"));
}

TEST(ComponentFilesTest, ViewStopsMouseInputAndTakesWheelsOnlyWithControl)
{
    // The MouseArea is declared before the View and so lies beneath it. Its counters show which
    // events get through the view.
    ComponentFilesScene scene(ComponentFilesScene::document(
        "Item { width: 200; height: 200\n"
        "  property int presses: 0; property int wheels: 0\n"
        "  MouseArea { anchors.fill: parent; onPressed: ++parent.presses; onWheel: ++parent.wheels }\n"
        "  View { id: view; objectName: 'view'; anchors.fill: parent }\n"
        "  property alias view: view }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* view = scene.item("view");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->property("viewMode").toInt(), 1);   // ViewMode.Floating
    EXPECT_EQ(view->property("viewStatus").toInt(), 0); // ViewStatus.Created
    EXPECT_EQ(view->property("titleColor").value<QColor>().alpha(), 0);
    EXPECT_EQ(view->property("backgroundColor").value<QColor>(), palette("background"));
    EXPECT_EQ(view->property("rotaryEventHandler").value<QObject*>(), view);

    // A hidden item receives no mouse events, so without this the presses would land in the area
    // below.
    view->setVisible(true);
    scene.click(view);
    // A hold is tried as well as a click, because a mouse area handles the two differently.
    // Neither may reach the area beneath.
    QTest::mousePress(&scene.window().window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::qWait(700); // past the press-and-hold time
    QTest::mouseRelease(&scene.window().window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(scene.root()->property("presses").toInt(), 0);

    // With Control held the view takes the wheel step and the counter stays at 0. Without it the
    // step goes on to the area below, which counts 1.
    EXPECT_TRUE(scene.wheel(QPointF(50, 50), Qt::ControlModifier));
    EXPECT_EQ(scene.root()->property("wheels").toInt(), 0);
    scene.wheel(QPointF(50, 50), Qt::NoModifier);
    EXPECT_EQ(scene.root()->property("wheels").toInt(), 1);

    // The signal carries a QVariant, and the string given to SIGNAL must name that type exactly or
    // the spy does not connect. Below, the first first() picks the emission and the second its
    // argument.
    QSignalSpy closed(view, SIGNAL(closeViewObject(QVariant)));
    QMetaObject::invokeMethod(view, "closeView");
    ASSERT_EQ(closed.count(), 1);
    EXPECT_EQ(closed.first().first().value<QObject*>(), view);
}

TEST(ComponentFilesTest, DialogSpansTheScreensAndCancelsOnATapOutsideItsContent)
{
    ComponentFilesScene scene(ComponentFilesScene::document(
                                  "Dialog { visible: true\n"
                                  "  Rectangle { objectName: 'content'; anchors.centerIn: parent; width: 100; height: 100 } }"),
                              QSize(400, 500), 2);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.root();
    EXPECT_EQ(dialog->property("viewMode").toInt(), 0); // ViewMode.Dialog
    // Two screens of 400 by 500 side by side make 800 by 500. The spacer takes the first screen
    // and the container the last, from 400 to 800.
    EXPECT_EQ(dialog->size(), QSizeF(800, 500));
    EXPECT_EQ(dialog->property("backgroundColor").value<QColor>(), palette("background"));
    EXPECT_DOUBLE_EQ(dialog->property("backgroundOpacity").toDouble(), 0.55);
    EXPECT_EQ(scene.item("leftSpacer")->width(), 400);
    QQuickItem* container = scene.item("dialogContainer");
    EXPECT_EQ(container->x(), 400);
    EXPECT_EQ(container->width(), 400);
    EXPECT_EQ(container->y(), metric("stripMargin"));
    // The margin above the container, the block below it and one more margin come off the 500.
    // With showBottomMargin off, further down, just the upper margin does.
    EXPECT_EQ(container->height(), 500 - metric("stripMargin") - metric("stripBlockHeightLarge") - metric("stripMargin"));
    // An item declared inside the Dialog is moved into the container, so "parent" in its anchors
    // means the container. Centred there, the content spans x from 550 to 650.
    EXPECT_EQ(scene.item("content")->parentItem(), container);

    // On the content nothing happens; on the last screen around it and on the others it cancels.
    scene.click(scene.item("content"));
    EXPECT_EQ(scene.viewStack().pops(), 0);
    // x = 450 is on the last screen but left of the content, and x = 100 is on the first screen.
    // Each click must pop once, which makes 2.
    scene.click(dialog, QPointF(450, 20));
    scene.click(dialog, QPointF(100, 250));
    EXPECT_EQ(scene.viewStack().pops(), 2);

    // The same two points are clicked again. The pop count is cumulative, so staying at 2 means
    // that neither click cancelled.
    dialog->setProperty("allowCancelling", false);
    scene.click(dialog, QPointF(450, 20));
    scene.click(dialog, QPointF(100, 250));
    EXPECT_EQ(scene.viewStack().pops(), 2);

    dialog->setProperty("dimViewStack", false);
    EXPECT_EQ(dialog->property("backgroundColor").value<QColor>().alpha(), 0);
    // In fullscreen the container starts at 0, where it started at 400 before, and so no longer
    // leaves the first screen free.
    dialog->setProperty("fullscreenContainer", true);
    dialog->setProperty("showBottomMargin", false);
    EXPECT_EQ(container->x(), 0);
    EXPECT_EQ(container->height(), 500 - metric("stripMargin"));
}

TEST(ComponentFilesTest, ConfirmDialogSignalsBeforeItClosesItself)
{
    // The handlers note their strings in the same recorder that receives the dialog's closeView
    // call, which makes the order between signal and closing visible.
    ComponentFilesScene scene(ComponentFilesScene::document(
        "ConfirmDialog { visible: true\n"
        "  onOkClicked: viewStack.note('ok'); onCancelClicked: viewStack.note('cancel') }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.root();
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Confirm"));
    EXPECT_EQ(dialog->property("text").toString(), QStringLiteral("Are you sure?"));
    QQuickItem* yes = scene.item("okButton");
    QQuickItem* no = scene.item("cancelButton");
    EXPECT_EQ(yes->property("text").toString(), QStringLiteral("Yes"));
    EXPECT_EQ(no->property("text").toString(), QStringLiteral("No"));
    EXPECT_TRUE(no->isVisible());

    scene.click(yes);
    scene.click(no);
    // Either button must signal first and close second. The recorder leaves the dialog in the
    // scene, so the second button can still be clicked after the first has asked for closing.
    EXPECT_EQ(scene.viewStack().calls(), (QStringList{"ok", "closeView", "cancel", "closeView"}));
    EXPECT_EQ(scene.viewStack().closedViews(), (QList<QObject*>{dialog, dialog}));

    dialog->setProperty("showCancelButton", false);
    EXPECT_FALSE(no->isVisible());
    EXPECT_TRUE(yes->isVisible());
}

TEST(ComponentFilesTest, InputDialogClosesBeforeHandingOverItsText)
{
    // Here closing is noted through the dialog's closeViewObject signal. The expected order is the
    // reverse of the ConfirmDialog's: closed first, then the text.
    ComponentFilesScene scene(ComponentFilesScene::document(
        "InputDialog { title: 'Name'; hintText: 'A name'; inputText: 'Drums'\n"
        "  onOkClicked: viewStack.note('ok ' + input); onCloseViewObject: viewStack.note('closed') }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.root();
    QQuickItem* field = scene.item("inputField");
    QQuickItem* error = scene.item("inputError");
    EXPECT_EQ(scene.item("inputHeading")->property("text").toString(), QStringLiteral("Name"));
    EXPECT_EQ(scene.item("inputHint")->property("text").toString(), QStringLiteral("A name"));
    // Becoming visible gives the field the focus.
    EXPECT_FALSE(field->hasActiveFocus());
    dialog->setVisible(true);
    EXPECT_TRUE(field->hasActiveFocus());

    EXPECT_FALSE(error->isVisible());
    // A text that is not empty is enough to show the error line; no separate switch is set.
    dialog->setProperty("errorText", QStringLiteral("Taken"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->property("color").value<QColor>(), palette("red"));

    scene.click(scene.item("doneButton"));
    EXPECT_EQ(scene.viewStack().calls(), (QStringList{"closed", "ok Drums"}));
    // Emptied so that the next list holds the results of the two keys alone.
    scene.viewStack().clearCalls();
    // Key events go to the item with the active focus, so the field is given it before each key.
    // Return and the keypad's Enter are separate key codes and must do the same.
    field->forceActiveFocus();
    scene.key(Qt::Key_Return);
    field->forceActiveFocus();
    scene.key(Qt::Key_Enter);
    EXPECT_EQ(scene.viewStack().calls(), (QStringList{"closed", "ok Drums", "closed", "ok Drums"}));

    // Cancel pops the stack, and only while cancelling is allowed.
    QQuickItem* cancel = scene.item("cancelButton");
    scene.click(cancel);
    EXPECT_EQ(scene.viewStack().pops(), 1);
    // Once cancelling is not allowed, the button must be both hidden and disabled.
    dialog->setProperty("allowCancelling", false);
    EXPECT_FALSE(cancel->isVisible());
    EXPECT_FALSE(cancel->property("enabled").toBool());
}

TEST(ComponentFilesTest, IpAddressDialogAcceptsOnlyAValidAddress)
{
    ComponentFilesScene scene(ComponentFilesScene::document(
        "IPAddressDialog { visible: true; address: '192.168.0.101'; onOkClicked: viewStack.note(address) }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.root();
    EXPECT_EQ(dialog->property("title").toString(), QStringLiteral("Set IP Address"));
    EXPECT_EQ(scene.item("inputHeading")->property("text").toString(), QStringLiteral("Enter IP address"));
    EXPECT_EQ(scene.item("inputHint")->property("text").toString(),
              QStringLiteral("IPv4 address (e.g. 192.168.0.101):"));
    // Four numbers of up to three digits and three dots: 4 * 3 + 3 = 15.
    EXPECT_EQ(dialog->property("maximumLength").toInt(), 15);
    QQuickItem* field = scene.item("inputField");
    QQuickItem* done = scene.item("doneButton");

    QMetaObject::invokeMethod(dialog, "selectLastOctet");
    EXPECT_EQ(field->property("selectedText").toString(), QStringLiteral("101"));
    EXPECT_TRUE(dialog->property("ipValid").toBool());
    EXPECT_TRUE(done->property("enabled").toBool());

    // One address with an octet missing, one with an octet above 255, and an empty one. The done
    // button has to follow ipValid each time.
    for (const char* address : {"192.168.0", "256.1.1.1", ""}) {
        dialog->setProperty("address", QString::fromLatin1(address));
        EXPECT_FALSE(dialog->property("ipValid").toBool()) << address;
        EXPECT_FALSE(done->property("enabled").toBool()) << address;
    }
    // Return does not take an invalid address either.
    field->forceActiveFocus();
    scene.key(Qt::Key_Return);
    // Nothing has been accepted so far in this test, so an empty list shows that Return was
    // ignored.
    EXPECT_TRUE(scene.viewStack().calls().isEmpty());

    // The dialog must recover from the invalid addresses. The handler reads the address itself, so
    // the single entry also shows which value was current at the click.
    dialog->setProperty("address", QStringLiteral("10.0.0.2"));
    scene.click(done);
    EXPECT_EQ(scene.viewStack().calls(), QStringList{"10.0.0.2"});
}

TEST(ComponentFilesTest, PortNumberDialogTakesOneTo65535AndSelectsItsTextWhenShown)
{
    ComponentFilesScene scene(ComponentFilesScene::document("PortNumberDialog { port: '8080' }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.root();
    EXPECT_EQ(scene.item("inputHint")->property("text").toString(), QStringLiteral("In the range 1-65535"));
    QQuickItem* done = scene.item("doneButton");
    // The values sit on both sides of each limit: 0 and 65536 just outside, 1 and 65535 just
    // inside. Empty text is invalid too.
    const std::pair<const char*, bool> ports[] = {{"0", false}, {"65536", false}, {"1", true}, {"65535", true}, {"", false}};
    for (const auto& [port, valid] : ports) {
        dialog->setProperty("port", QString::fromLatin1(port));
        EXPECT_EQ(dialog->property("portValid").toBool(), valid) << port;
        EXPECT_EQ(done->property("enabled").toBool(), valid) << port;
    }

    // The loop ended on an empty port, so a text is set again before the dialog is shown; showing
    // it is what selects the text.
    dialog->setProperty("port", QStringLiteral("8080"));
    dialog->setVisible(true);
    QQuickItem* field = scene.item("inputField");
    EXPECT_TRUE(field->hasActiveFocus());
    EXPECT_EQ(field->property("selectedText").toString(), QStringLiteral("8080"));
}

TEST(ComponentFilesTest, NewConnectionDialogHandsOverAddressAndPort)
{
    ComponentFilesScene scene(ComponentFilesScene::document(
        "NewConnectionDialog { visible: true; onOkClicked: viewStack.note(address + ':' + port) }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.root();
    QQuickItem* done = scene.item("doneButton");
    // With nothing filled in the button must be disabled, and the address and port set next have
    // to enable it.
    EXPECT_FALSE(done->property("enabled").toBool());
    dialog->setProperty("address", QStringLiteral("10.1.2.3"));
    dialog->setProperty("port", QStringLiteral("4000"));
    EXPECT_TRUE(dialog->property("ipValid").toBool());
    EXPECT_TRUE(done->property("enabled").toBool());
    scene.click(done);
    EXPECT_EQ(scene.viewStack().calls(), QStringList{"10.1.2.3:4000"});
    // At the top of the content, below its top margin.
    EXPECT_EQ(scene.item("connectionFrame")->y(), metric("marginExtraLarge") * 3);
}

TEST(ComponentFilesTest, ColorButtonTurnsItsArrowAndDarkensItsTextWhilePressed)
{
    ComponentFilesScene scene(ComponentFilesScene::document("ColorButton { width: 128; height: 128; text: 'Up' }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* button = scene.root();
    QQuickItem* icon = scene.item("buttonIcon");
    QQuickItem* text = scene.item("buttonText");
    QQuickItem* background = scene.item("buttonBackground");
    EXPECT_EQ(button->property("iconSource").toUrl(), QUrl(QStringLiteral("qrc:///Quorvel/components/img/nav-arrow")));
    EXPECT_DOUBLE_EQ(button->property("iconScale").toDouble(), 0.5);
    EXPECT_EQ(button->property("color").value<QColor>(), palette("lightGrey"));
    // The sizes scale with the button: 128 gives a background of 64, and the icon's 32 is
    // iconScale 0.5 of that.
    EXPECT_EQ(background->width(), 64);
    EXPECT_EQ(icon->width(), 32);
    EXPECT_EQ(icon->property("status").toInt(), 1); // Image.Ready: the arrow is in the resources
    EXPECT_EQ(icon->rotation(), 0);
    // The arrow is unrotated by default, and the down direction turns the same image by 180
    // degrees.
    button->setProperty("controlDirection", 1); // ControlDirection.ControlDown
    EXPECT_EQ(icon->rotation(), 180);

    EXPECT_EQ(text->property("color").value<QColor>(), palette("lightText"));
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), metric("fontSizeSmall") + 2);
    // Press and release are sent apart so that the pressed look can be read in between.
    scene.press(button);
    EXPECT_EQ(text->property("color").value<QColor>(), palette("darkText"));
    EXPECT_TRUE(background->property("dimmed").toBool());
    scene.release(button);
    EXPECT_EQ(text->property("color").value<QColor>(), palette("lightText"));
    // A mouse area's own enabled property, as QML sets it.
    button->setProperty("enabled", false);
    // Disabled shares the dark text with the pressed state, and the icon at half opacity is
    // checked as well.
    EXPECT_EQ(text->property("color").value<QColor>(), palette("darkText"));
    EXPECT_DOUBLE_EQ(icon->opacity(), 0.5);
}

TEST(ComponentFilesTest, ColorButtonBackgroundDarkensItsColourMoreWhenDimmed)
{
    ComponentFilesScene scene(ComponentFilesScene::document(
        "ColorButtonBackground { width: 50; height: 50; bgColor: '#3080c0' }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* background = scene.root();
    const QColor colour(0x30, 0x80, 0xc0);
    EXPECT_EQ(background->property("thickness").toInt(), 2);
    EXPECT_EQ(background->property("radius").toInt(), metric("stripMargin"));
    QObject* border = background->property("border").value<QObject*>();
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->property("width").toInt(), 2);
    EXPECT_EQ(border->property("color").value<QColor>(), colour);
    // darker(120) divides the brightness by 1.2 and darker(150) by 1.5. The strongest channel
    // here, 0xc0 or 192, goes to 160 and then 128, while the border keeps the full colour.
    EXPECT_EQ(background->property("color").value<QColor>(), colour.darker(120));
    background->setProperty("dimmed", true);
    EXPECT_EQ(background->property("color").value<QColor>(), colour.darker(150));
}

TEST(ComponentFilesTest, ButtonsAndMenuEntriesShowTheirStates)
{
    ComponentFilesScene scene(ComponentFilesScene::document(
        "Column {\n"
        "  IconTextButton { objectName: 'iconButton'; iconText: 'Mute'; checkable: true }\n"
        "  MenuItem { objectName: 'menuItem'; text: 'Save' }\n"
        "  MenuHeader { objectName: 'menuHeader'; text: 'Session' } }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* button = scene.item("iconButton");
    EXPECT_EQ(button->width(), metric("controlSizeExtraExtraLarge") - 2 * metric("marginLarge"));
    QQuickItem* buttonBackground = scene.item("iconTextButtonBackground");
    EXPECT_FALSE(button->property("highlighted").toBool());
    EXPECT_EQ(buttonBackground->property("color").value<QColor>(), palette("channelDarkBg"));
    // The button is highlighted while pressed or checked. The press highlights it before it is
    // checked, the release completes the click and checks it, and the next click clears both.
    scene.press(button);
    EXPECT_TRUE(button->property("highlighted").toBool());
    EXPECT_EQ(buttonBackground->property("color").value<QColor>(), palette("mediumGrey"));
    scene.release(button);
    EXPECT_TRUE(button->property("checked").toBool());
    EXPECT_TRUE(button->property("highlighted").toBool());
    scene.click(button);
    EXPECT_FALSE(button->property("highlighted").toBool());

    QQuickItem* item = scene.item("menuItem");
    QQuickItem* header = scene.item("menuHeader");
    EXPECT_EQ(item->size(), QSizeF(metric("stripWidth") * 2.5, metric("menuItemSize")));
    // The sub texts are hidden while empty and must appear once a text is set.
    EXPECT_FALSE(scene.item("menuItemSubText")->isVisible());
    EXPECT_FALSE(scene.item("menuHeaderSubText")->isVisible());
    item->setProperty("subText", QStringLiteral("to the working file"));
    header->setProperty("subText", QStringLiteral("current"));
    EXPECT_TRUE(scene.item("menuItemSubText")->isVisible());
    EXPECT_TRUE(scene.item("menuHeaderSubText")->isVisible());
    EXPECT_EQ(scene.item("menuItemSubText")->property("color").value<QColor>(), palette("darkText"));

    item->setProperty("enabled", false);
    // The opacity need not change at once, so it is polled. 0.5 has an exact binary form, which
    // makes the plain == reliable once the value is reached.
    EXPECT_TRUE(QTest::qWaitFor([&] { return item->opacity() == 0.5; }, kWaitMs));
}

TEST(ComponentFilesTest, ButtonsOfAnExclusiveGroupAreCheckedOneAtATime)
{
    // ExclusiveGroup comes from QtQuick.Controls 1, which document() does not import. The import
    // is added by replacing the exact first line that document() writes, so changing that line
    // breaks this test.
    ComponentFilesScene scene(ComponentFilesScene::document(
        "Row { ExclusiveGroup { id: group }\n"
        "  IconTextButton { objectName: 'first'; checkable: true; exclusiveGroup: group }\n"
        "  IconTextButton { objectName: 'second'; checkable: true; exclusiveGroup: group } }")
                                  .replace("import QtQuick 2.5\n", "import QtQuick 2.5\nimport QtQuick.Controls 1.4\n"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* first = scene.item("first");
    QQuickItem* second = scene.item("second");
    scene.click(first);
    EXPECT_TRUE(first->property("checked").toBool());
    scene.click(second);
    EXPECT_FALSE(first->property("checked").toBool());
    EXPECT_TRUE(second->property("checked").toBool());
}

TEST(ComponentFilesTest, SurfaceMasterMeterLightsSegmentsFromTheBottomInTheirZones)
{
    ComponentFilesScene scene(ComponentFilesScene::document("SurfaceMasterMeter { leftValue: 0; rightValue: 16 }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* meter = scene.root();
    // Collects the children named "segment" in child order and skips others. The position checks
    // below confirm that index 0 is the lowest one.
    const auto segments = [&](const char* column) {
        QList<QQuickItem*> found;
        for (QQuickItem* child : scene.item(column)->childItems())
            if (child->objectName() == QLatin1String("segment"))
                found << child;
        return found;
    };
    // The lambda dereferences the column without a check, so both columns are confirmed before it
    // is called.
    ASSERT_NE(scene.item("leftColumn"), nullptr);
    ASSERT_NE(scene.item("rightColumn"), nullptr);
    const QList<QQuickItem*> left = segments("leftColumn");
    const QList<QQuickItem*> right = segments("rightColumn");
    ASSERT_EQ(left.size(), 24);
    ASSERT_EQ(right.size(), 24);
    EXPECT_EQ(left[0]->size(), QSizeF(10, 10));
    // Segment 0 is drawn at the bottom, and the left column is on the left.
    EXPECT_GT(left[0]->mapToScene(QPointF()).y(), left[23]->mapToScene(QPointF()).y());
    EXPECT_LT(left[0]->mapToScene(QPointF()).x(), right[0]->mapToScene(QPointF()).x());

    const auto colourOf = [](QQuickItem* segment) { return segment->property("color").value<QColor>(); };
    // A segment is lit when its index is not above the value: 0 lights segment 0 alone, and 16
    // lights 0 to 16 and leaves 17 dark.
    EXPECT_EQ(colourOf(left[0]), QColor("blue"));
    EXPECT_EQ(colourOf(left[1]), palette("background"));
    // The indices stand at the zone borders: blue ends at 2, green runs from 3 to 14, and yellow
    // starts at 15.
    const std::pair<int, const char*> zones[] = {{0, "blue"}, {2, "blue"}, {3, "green"}, {14, "green"}, {15, "yellow"}, {16, "yellow"}};
    for (const auto& [segment, zone] : zones)
        EXPECT_EQ(colourOf(right[segment]), QColor(zone)) << segment;
    EXPECT_EQ(colourOf(right[17]), palette("background"));

    meter->setProperty("rightValue", 24);
    EXPECT_EQ(colourOf(right[21]), QColor("red"));
    EXPECT_EQ(colourOf(right[23]), QColor("red"));

    // The peak segment is drawn in its own colour even above the value, and still so when the
    // value rises past it to 10. With the peak at -1, segment 5 falls back to its zone's green.
    meter->setProperty("leftPeak", 5);
    EXPECT_EQ(colourOf(left[5]), palette("lightText"));
    meter->setProperty("leftValue", 10);
    EXPECT_EQ(colourOf(left[5]), palette("lightText"));
    meter->setProperty("leftPeak", -1);
    EXPECT_EQ(colourOf(left[5]), QColor("green"));
}

TEST(ComponentFilesTest, InputLabelAcceptsOnReturnAndEnterAndLetsFocusGo)
{
    ComponentFilesScene scene(ComponentFilesScene::document(
        "Item { width: 200; height: 40\n"
        "  InputLabel { objectName: 'label'; anchors.fill: parent; text: 'abc'\n"
        "    onAccepted: viewStack.note('accepted') } }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* label = scene.item("label");
    EXPECT_TRUE(label->property("closeVKBOnReturn").toBool());
    EXPECT_TRUE(label->clip());
    // Accepting drops the focus, so each round has to give it back before sending its key.
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        label->forceActiveFocus();
        ASSERT_TRUE(label->hasActiveFocus());
        scene.key(key);
        EXPECT_FALSE(label->hasActiveFocus()) << key;
    }
    EXPECT_EQ(scene.viewStack().calls(), (QStringList{"accepted", "accepted"}));

    label->forceActiveFocus();
    // Emits the signal directly with no key involved, to show that finishing the edit is enough to
    // let the focus go.
    QMetaObject::invokeMethod(label, "editingFinished");
    EXPECT_FALSE(label->hasActiveFocus());
}

TEST(ComponentFilesTest, CommonTextAndActionCarryTheirDefaults)
{
    ComponentFilesScene scene(ComponentFilesScene::document(
        "CommonText { text: '<b>bold</b>'; property var action: Action { text: 'Play'\n"
        "  subActions: [ Action { text: 'Loop' } ] } }"));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* text = scene.root();
    // The text contains tags so that it would look like rich text; the plain format keeps them as
    // literal characters.
    EXPECT_EQ(text->property("textFormat").toInt(), 0); // Text.PlainText
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), metric("fontSizeSmall"));
    EXPECT_EQ(text->property("color").value<QColor>(), palette("lightText"));

    QObject* action = text->property("action").value<QObject*>();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->property("highlightColor").value<QColor>().alpha(), 0);
    EXPECT_FALSE(action->property("highlightEnabled").toBool());
    EXPECT_FALSE(action->property("expanded").toBool());
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Play"));
    // A list property of a QML type is read from C++ through QQmlListReference, which gives its
    // count and elements.
    QQmlListReference subActions(action, "subActions");
    ASSERT_EQ(subActions.count(), 1);
    EXPECT_EQ(subActions.at(0)->property("text").toString(), QStringLiteral("Loop"));
}

} // namespace
