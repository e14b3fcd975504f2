/*
 * Drives the update overlay and its per-screen layer in real QML scenes and checks what a user
 * would see. The first tests load the overlay alone: progress and version go in as properties, and
 * texts, visibility, animations and the hide signal are read back by object name. The layer tests
 * then set section properties and watch the loaders create and drop overlays. Order matters in
 * both groups: the fades run in the event loop, so a test must wait before it grabs pixels or
 * expects the hide signal.
 */
#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/NearColour.h"
#include "tests/support/ui/ProgramViewScene.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The loops property of a QML animation reads back as this when it repeats without end.
constexpr int kInfiniteLoops = -1;
// Bounds of the waits for the short fades, generous for a loaded machine.
constexpr int kWaitMs = 10000;

// The lookup goes by property name at run time, so a misspelt name does not fail to compile; it
// yields an invalid variant and thus 0.
int metric(const char* name)
{
    return ConsoleMetrics::instance()->property(name).toInt();
}

// An unknown name gives an invalid colour here, not an error.
QColor paletteColor(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}

// A missing item reads as an empty string, so the comparison in the test fails instead of the
// program crashing on a null pointer.
QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QString();
}

// The wait keeps processing events, which is what lets the animation advance. The exact comparison
// works because the fade ends on precisely 1.0. The item must not be null and must outlive the
// wait; the result is false when the time runs out.
bool fadedIn(QQuickItem* item)
{
    return QTest::qWaitFor([item] { return item->opacity() == 1.0; }, kWaitMs);
}

TEST(SectionUpdateIndicatorTest, CoversTheScreenFadingInAndSpinsUntilComplete)
{
    ProgramViewScene scene("SectionUpdateIndicator.qml");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.root();
    // No properties were passed in, so these are the component's own defaults.
    EXPECT_EQ(indicator->property("progress").toInt(), 0);
    EXPECT_EQ(indicator->property("version").toInt(), 0);
    EXPECT_FALSE(indicator->property("complete").toBool());
    EXPECT_EQ(indicator->size(), QSizeF(1280, 800));

    QObject* fadeIn = scene.object("sectionUpdateFadeIn");
    EXPECT_EQ(fadeIn->property("from").toReal(), 0.0);
    EXPECT_EQ(fadeIn->property("to").toReal(), 1.0);
    EXPECT_EQ(fadeIn->property("duration").toInt(), metric("fastTime"));
    // The fade has to be over before the grab further down, since a half transparent overlay would
    // give blended colours.
    EXPECT_TRUE(fadedIn(indicator));

    QQuickItem* spinner = scene.item("sectionUpdateSpinner");
    QObject* spin = scene.object("sectionUpdateSpin");
    EXPECT_TRUE(spinner->isVisible());
    EXPECT_EQ(spinner->width(), metric("stripWidth"));
    EXPECT_EQ(spinner->property("source").toUrl(), QUrl("qrc:/img/common/rotary"));
    EXPECT_TRUE(spin->property("running").toBool());
    EXPECT_EQ(spin->property("duration").toInt(), 2000);
    EXPECT_EQ(spin->property("loops").toInt(), kInfiniteLoops);
    // Only the difference is fixed: one full turn per loop, so the picture does not jump when the
    // loop restarts, whatever angle it starts from.
    EXPECT_EQ(spin->property("to").toReal() - spin->property("from").toReal(), 360.0);
    EXPECT_EQ(textOf(scene.item("sectionUpdateText")), "Updating Section");
    EXPECT_FALSE(scene.item("sectionUpdateCheckmark")->isVisible());
    EXPECT_FALSE(scene.item("sectionUpdateVersion")->isVisible());
    // The countdown to hiding belongs to the completed state and must not run during an update.
    EXPECT_FALSE(scene.object("sectionUpdateHideTimer")->property("running").toBool());

    // The close button sits in its square at the top right.
    QQuickItem* close = scene.item("sectionUpdateClose");
    QQuickItem* closeImage = scene.item("sectionUpdateCloseImage");
    EXPECT_EQ(close->width(), metric("stripWidth") * 0.75);
    EXPECT_EQ(close->height(), close->width());
    // The button's own top right corner has to land on the corner of the 1280 pixel wide scene.
    EXPECT_EQ(close->mapToScene(QPointF(close->width(), 0)), QPointF(1280, 0));
    // A third of the strip width need not be a whole number, hence the comparison that tolerates
    // rounding.
    EXPECT_DOUBLE_EQ(closeImage->width(), metric("stripWidth") / 3.0);
    EXPECT_EQ(closeImage->property("source").toUrl(), QUrl("qrc:/img/common/close"));

    // The whole screen is in the background colour but for the spinner, the texts and the close mark.
    const QImage image = scene.grab();
    // The top right corner is left out because the close button is there; a point right of the
    // middle takes its place.
    for (const QPoint& corner : {QPoint(2, 2), QPoint(2, 797), QPoint(1277, 797), QPoint(1100, 400)}) {
        SCOPED_TRACE(corner.x());
        EXPECT_TRUE(near(image.pixelColor(corner), paletteColor("background"), 2));
    }
}

TEST(SectionUpdateIndicatorTest, ProgressOfAHundredShowsTheCompletionAndVersion)
{
    struct Case
    {
        int progress;
        int version;
        bool complete;
        QString text;
        bool versionShown;
        QString versionLine;
    };
    // 99 is the last value that still counts as updating. A version of 0 means that none is known,
    // so the completion appears without a version line.
    const Case cases[] = {
        {99, 7, false, "Updating Section", false, {}},
        {100, 7, true, "Updating Complete", true, "New code version: V7"},
        {100, 0, true, "Updating Complete", false, {}},
    };
    for (const Case& c : cases) {
        // Folds both inputs into one number for the failure message: progress 99 with version 7
        // reads 9907.
        SCOPED_TRACE(c.progress * 100 + c.version);
        // Each case gets a new scene that starts with its values, so completion must also work
        // when 100 is there from the start and not reached by a change.
        ProgramViewScene scene("SectionUpdateIndicator.qml", {{"progress", c.progress}, {"version", c.version}});
        ASSERT_TRUE(scene.isReady());
        QQuickItem* indicator = scene.root();
        EXPECT_EQ(indicator->property("complete").toBool(), c.complete);
        EXPECT_EQ(textOf(scene.item("sectionUpdateText")), c.text);
        EXPECT_EQ(scene.item("sectionUpdateCheckmark")->isVisible(), c.complete);
        EXPECT_EQ(scene.item("sectionUpdateSpinner")->isVisible(), !c.complete);
        EXPECT_EQ(scene.object("sectionUpdateSpin")->property("running").toBool(), !c.complete);
        QQuickItem* versionLine = scene.item("sectionUpdateVersion");
        EXPECT_EQ(versionLine->isVisible(), c.versionShown);
        if (c.versionShown) {
            EXPECT_EQ(textOf(versionLine), c.versionLine);
        }

        QObject* timer = scene.object("sectionUpdateHideTimer");
        // Starting out complete must start the countdown as well.
        EXPECT_EQ(timer->property("running").toBool(), c.complete);
        EXPECT_EQ(timer->property("interval").toInt(), 5000);
        EXPECT_FALSE(timer->property("repeat").toBool());
    }
}

TEST(SectionUpdateIndicatorTest, TheTimerFadesItOutAndThenItAsksToBeHidden)
{
    // Starting below 100 makes the later step to 100 a real change of the property.
    ProgramViewScene scene("SectionUpdateIndicator.qml", {{"progress", 40}});
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.root();
    // The signal is declared in QML and has no C++ member to point to, so the spy needs the string
    // form.
    QSignalSpy hidden(indicator, SIGNAL(hide()));

    // Reaching 100 starts the timer; it fires as it would five seconds later.
    indicator->setProperty("progress", 100);
    QObject* timer = scene.object("sectionUpdateHideTimer");
    ASSERT_TRUE(timer->property("running").toBool());
    // Emitting the signal by hand runs its handler but does not stop the timer itself. That it is
    // stopped at the end of the test is therefore the overlay's doing.
    QMetaObject::invokeMethod(timer, "triggered");
    QObject* fadeOut = scene.object("sectionUpdateFadeOut");
    EXPECT_TRUE(fadeOut->property("running").toBool());
    // The signal has to come after the fade; if it came now, an owner that unloads the overlay on
    // it would cut the fade off.
    EXPECT_EQ(hidden.count(), 0);
    EXPECT_EQ(scene.object("sectionUpdateFadeOutOpacity")->property("duration").toInt(), metric("fastTime"));
    ASSERT_TRUE(hidden.wait(kWaitMs));
    EXPECT_EQ(indicator->opacity(), 0.0);
    EXPECT_FALSE(timer->property("running").toBool());
    EXPECT_EQ(hidden.count(), 1);
}

TEST(SectionUpdateIndicatorTest, TheCloseButtonHidesItAtOnceAndNothingBelowIsReached)
{
    ProgramViewScene scene("SectionUpdateIndicator.qml", {{"progress", 100}, {"version", 3}});
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.root();
    QSignalSpy hidden(indicator, SIGNAL(hide()));

    // A press anywhere else is taken by the overlay's full-size mouse area and does nothing.
    QQuickItem* blocker = scene.item("sectionUpdateBlocker");
    EXPECT_EQ(blocker->size(), indicator->size());
    EXPECT_TRUE(blocker->isEnabled());
    scene.click(scene.item("sectionUpdateText"));
    // The second click goes to an empty spot at the bottom left, straight through the window and
    // not through an item.
    QTest::mouseClick(&scene.view(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 790));
    EXPECT_EQ(hidden.count(), 0);
    // A hide signal would only follow after the fade, so its count alone could not show that the
    // clicks started nothing.
    EXPECT_FALSE(scene.object("sectionUpdateFadeOut")->property("running").toBool());

    QQuickItem* closeArea = scene.item("sectionUpdateCloseArea");
    QQuickItem* closeImage = scene.item("sectionUpdateCloseImage");
    EXPECT_DOUBLE_EQ(closeImage->opacity(), 0.9);
    // Press and release are sent apart so that the dimmed state between them can be seen; the fade
    // is checked after the release.
    scene.press(closeArea);
    EXPECT_DOUBLE_EQ(closeImage->opacity(), 0.5);
    scene.release(closeArea);
    EXPECT_DOUBLE_EQ(closeImage->opacity(), 0.9);
    EXPECT_TRUE(scene.object("sectionUpdateFadeOut")->property("running").toBool());
    // The hide sequence replaces the timer's.
    EXPECT_FALSE(scene.object("sectionUpdateHideTimer")->property("running").toBool());
    ASSERT_TRUE(hidden.wait(kWaitMs));
    EXPECT_EQ(hidden.count(), 1);
}

TEST(SectionUpdateLayerTest, OneScreenSizedLoaderPerScreenFollowsItsSection)
{
    ProgramViewScene scene("SectionUpdateLayer.qml");
    ASSERT_TRUE(scene.isReady());
    // The count changes while the scene is alive, so the layer has to create its loaders and widen
    // in response.
    scene.engine().settings().setProperty("numberOfScreens", 3);
    EXPECT_EQ(scene.root()->size(), QSizeF(3 * 1280, 800));
    QQuickItem* loaders[3];
    for (int screen = 0; screen < 3; ++screen) {
        SCOPED_TRACE(screen);
        loaders[screen] = scene.item(qPrintable(QString("sectionUpdateLoader%1").arg(screen)));
        ASSERT_NE(loaders[screen], nullptr);
        // Screens lie side by side: screen 2 starts at 2 * 1280 = 2560.
        EXPECT_EQ(loaders[screen]->position(), QPointF(screen * 1280, 0));
        EXPECT_EQ(loaders[screen]->size(), QSizeF(1280, 800));
        EXPECT_FALSE(loaders[screen]->property("active").toBool());
        EXPECT_EQ(loaders[screen]->property("section").value<QObject*>(), scene.section(screen));
    }

    // The middle screen's section starts an update; the overlay shows its progress.
    QObject* section = scene.section(1);
    ASSERT_NE(section, nullptr);
    // Version and progress are set before the flag, so the overlay finds them when it is created.
    section->setProperty("version", 4);
    section->setProperty("updateProgress", 30);
    section->setProperty("updating", true);
    EXPECT_FALSE(loaders[0]->property("active").toBool());
    EXPECT_FALSE(loaders[2]->property("active").toBool());
    ASSERT_TRUE(loaders[1]->property("active").toBool());
    auto* overlay = loaders[1]->property("item").value<QQuickItem*>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->mapToScene(QPointF(0, 0)), QPointF(1280, 0));
    EXPECT_EQ(overlay->size(), QSizeF(1280, 800));
    EXPECT_EQ(overlay->property("progress").toInt(), 30);
    // These changes come after creation and reach the overlay only if it stays bound to the
    // section.
    section->setProperty("updateProgress", 100);
    section->setProperty("version", 5);
    EXPECT_TRUE(overlay->property("complete").toBool());
    EXPECT_EQ(overlay->property("version").toInt(), 5);

    // The section is done updating, but the completion stays until the overlay hides.
    section->setProperty("updating", false);
    EXPECT_TRUE(loaders[1]->property("active").toBool());
    // Emitting the signal directly skips the fade and tests just the loader's answer to it. The
    // overlay pointer must not be used after this.
    QMetaObject::invokeMethod(overlay, "hide");
    EXPECT_FALSE(loaders[1]->property("active").toBool());
    EXPECT_EQ(loaders[1]->property("item").value<QObject*>(), nullptr);

    // The next update brings it back.
    section->setProperty("updateProgress", 0);
    // The flag was false since the end of the last update, so this is a change the loader can
    // react to.
    section->setProperty("updating", true);
    EXPECT_TRUE(loaders[1]->property("active").toBool());
}

TEST(SectionUpdateLayerTest, ASectionAlreadyUpdatingIsShownAndScreensWithoutSectionStayEmpty)
{
    ProgramViewScene scene("SectionUpdateLayer.qml");
    ASSERT_TRUE(scene.isReady());
    scene.section(0)->setProperty("updating", true);
    // Screens added later see their section's state at once; the module has three sections.
    scene.engine().settings().setProperty("numberOfScreens", 4);
    // The loaders are looked up after the count has changed, since they exist per screen.
    QQuickItem* first = scene.item("sectionUpdateLoader0");
    QQuickItem* fourth = scene.item("sectionUpdateLoader3");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(first->property("active").toBool());
    // Sections 0 to 2 exist, so the fourth screen, index 3, gets none and its loader has to cope
    // with null.
    EXPECT_EQ(fourth->property("section").value<QObject*>(), nullptr);
    EXPECT_FALSE(fourth->property("active").toBool());
}

} // namespace
