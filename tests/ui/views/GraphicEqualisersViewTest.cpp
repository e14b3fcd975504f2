/*
 * Loads the graphic equalisers view over real interface and core objects and works it from
 * outside, finding its items by object name and calling their functions and signals as the console
 * surface would. Each test builds a scene first, makes sure it is ready, then acts on the view and
 * reads the result from the equaliser models, or changes a model and reads the view. Pickers take
 * a detour: the view hands a component to the recording view stack, and the test makes the picker
 * from it, picks items and accepts. Selection is never set directly, so tests without a click work
 * on row 0, which the view selects at the start.
 */
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/GangViewFixture.h"
#include "ui/io/SenderSocket.h"
#include "ui/strip/GraphicEqBandModel.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/IGraphicEqBand.h"
#include "ui/strip/IGraphicEqItem.h"

#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

using UserInterface::IGraphicEqItem;

namespace {

// Plain numbers written to the root's viewStatus property. The left analyser is fed under the
// first and let go under the second.
constexpr int ViewStatusActive = 2;
constexpr int ViewStatusHidden = 5;

class GraphicEqualisersViewTest : public GangViewFixture
{
protected:
    // The scene's context properties point at members of this fixture, so a scene has to be
    // destroyed before the fixture. Holding it in a local of the test body ensures that.
    std::unique_ptr<ProgramViewScene> showView()
    {
        auto scene = std::make_unique<ProgramViewScene>("GraphicEqualisersView.qml", prepareGangs(),
                                                        QVariantMap{{"visible", true}});
        // The status is set after loading, and just if there is a root; a view that failed to load
        // is left for the caller's isReady assertion to report.
        if (scene->root())
            scene->root()->setProperty("viewStatus", ViewStatusActive);
        return scene;
    }

    // Rows count from zero, for equalisers and for their bands.
    IGraphicEqItem* equaliser(int row) const { return uiSession->graphicEqModel()->itemAt(row); }
    static UserInterface::IGraphicEqBand* band(IGraphicEqItem* item, int row) { return item->bands()->itemAt(row); }

    // The picker the view last opened through the view stack, made from its component.
    std::unique_ptr<QObject> openedPicker(ProgramViewScene& scene)
    {
        // Takes the latest entry, so an action must be triggered right before this call. With
        // nothing opened, the failure is recorded and null returned; callers assert on the pointer
        // before using it.
        const QVariantList opened = scene.engine().viewStack().openedItems();
        auto* component = opened.isEmpty() ? nullptr : qobject_cast<QQmlComponent*>(opened.last().value<QObject*>());
        if (!component) {
            ADD_FAILURE() << "no picker was opened";
            return nullptr;
        }
        // Creating in the component's own creation context lets the picker's bindings and handlers
        // reach the ids and properties of the view that declared it. Each call makes a fresh
        // picker, owned by the caller, so picks from an earlier one do not carry over.
        return std::unique_ptr<QObject>(component->create(component->creationContext()));
    }

    static void pick(QObject* picker, QObject* item, const char* function = "addItem")
    {
        // QML functions without type annotations appear to the meta-object system with QVariant
        // arguments and a QVariant return, so both are passed that way for the call to match. The
        // returned value is not used.
        QVariant changed;
        QMetaObject::invokeMethod(picker, function, Q_RETURN_ARG(QVariant, changed),
                                  Q_ARG(QVariant, QVariant::fromValue(item)));
    }

    static void trigger(QQuickItem* root, const char* name)
    {
        QObject* action = root->findChild<QObject*>(QLatin1String(name));
        // The assertion leaves just this helper; the calling test runs on after a missing action.
        ASSERT_TRUE(action) << name;
        QMetaObject::invokeMethod(action, "trigger");
    }

    static QString actionText(QQuickItem* root, const char* name)
    {
        QObject* action = root->findChild<QObject*>(QLatin1String(name));
        // A missing action gives an empty text, which then fails the caller's comparison instead
        // of dereferencing null.
        return action ? action->property("text").toString() : QString();
    }
};

TEST_F(GraphicEqualisersViewTest, TheSelectedEqualiserFeedsTheLeftAnalyserWhileTheViewIsActive)
{
    auto scene = showView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    EXPECT_EQ(root->property("title").toString(), QStringLiteral("Graphic Equalisers"));
    QList<QQuickItem*> tiles = named(root, "equaliserTile");
    ASSERT_EQ(tiles.size(), 16);
    // Tiles fill column by column: tile 1 lies below tile 0, and tile 3 starts the next column at
    // the same height, one fifth of 1280, or 256, to the right.
    EXPECT_DOUBLE_EQ(tiles[1]->x(), tiles[0]->x());
    EXPECT_DOUBLE_EQ(tiles[3]->x(), tiles[0]->x() + 1280.0 / 5);
    EXPECT_DOUBLE_EQ(tiles[3]->y(), tiles[0]->y());

    EXPECT_EQ(root->property("selectedEqualiser").value<QObject*>(), equaliser(0));
    EXPECT_EQ(leftAnalyser.source(), equaliser(0)->audioOutput());
    scene->click(tiles[5]);
    EXPECT_EQ(root->property("selectedEqualiser").value<QObject*>(), equaliser(5));
    EXPECT_EQ(leftAnalyser.source(), equaliser(5)->audioOutput());
    EXPECT_TRUE(scene->object("layerUpBinding")->property("active").toBool());
    EXPECT_TRUE(scene->object("layerDownBinding")->property("active").toBool());

    // The analyser must be released on the status change alone, while visible is still true. The
    // layer bindings are checked once visible is false as well.
    root->setProperty("viewStatus", ViewStatusHidden);
    EXPECT_EQ(leftAnalyser.source(), nullptr);
    root->setProperty("visible", false);
    EXPECT_FALSE(scene->object("layerUpBinding")->property("active").toBool());
}

TEST_F(GraphicEqualisersViewTest, CopyFlattenAndSafeActOnTheSelectedOrEveryEqualiser)
{
    auto scene = showView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    // Opposite gains in the same band make a copy, a missing copy and a flattened band all tell
    // apart: 6, -3 and 0.
    band(equaliser(0), 4)->setGain(6.0f);
    band(equaliser(2), 4)->setGain(-3.0f);

    trigger(root, "copyAction");
    EXPECT_TRUE(scene->engine().viewStack().calls().last().endsWith(QStringLiteral(" GEQ Picker false")));
    std::unique_ptr<QObject> picker = openedPicker(*scene);
    ASSERT_TRUE(picker);
    // The source of the copy is both the active item and the sole excluded one.
    EXPECT_EQ(picker->property("activeItem").value<QObject*>(), equaliser(0));
    EXPECT_EQ(picker->property("excludedItems").toList(), QVariantList{var(equaliser(0))});
    // Confirmed with nothing picked, nothing changes.
    QMetaObject::invokeMethod(picker.get(), "accept");
    EXPECT_FLOAT_EQ(band(equaliser(2), 4)->gain(), -3.0f);

    trigger(root, "copyAction");
    picker = openedPicker(*scene);
    pick(picker.get(), equaliser(2));
    pick(picker.get(), equaliser(3));
    QMetaObject::invokeMethod(picker.get(), "accept");
    EXPECT_FLOAT_EQ(band(equaliser(2), 4)->gain(), 6.0f);
    EXPECT_FLOAT_EQ(band(equaliser(3), 4)->gain(), 6.0f);

    trigger(root, "flattenAction");
    EXPECT_FLOAT_EQ(band(equaliser(0), 4)->gain(), 0.0f);
    // Row 2 keeps the 6 it got from the copy, which shows that flattening touches the selected
    // equaliser and that copies are independent of their source.
    EXPECT_FLOAT_EQ(band(equaliser(2), 4)->gain(), 6.0f);

    // The starting state is read, not assumed; the action must then bring all 16 rows to its
    // opposite, not just the selected one.
    const bool safe = equaliser(0)->safeEnabled();
    EXPECT_EQ(actionText(root, "safeAction"), safe ? QStringLiteral("Safe On") : QStringLiteral("Safe Off"));
    trigger(root, "safeAction");
    for (int row = 0; row < 16; ++row)
        EXPECT_EQ(equaliser(row)->safeEnabled(), !safe) << row;
    EXPECT_EQ(actionText(root, "safeAction"), !safe ? QStringLiteral("Safe On") : QStringLiteral("Safe Off"));
}

TEST_F(GraphicEqualisersViewTest, TheGangPickerFormsAndEditsTheSelectedEqualisersGang)
{
    auto scene = showView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    EXPECT_EQ(actionText(root, "gangAction"), QStringLiteral("Add Gang"));
    trigger(root, "gangAction");
    std::unique_ptr<QObject> picker = openedPicker(*scene);
    ASSERT_TRUE(picker);
    // The selected equaliser is already in the picker, so adding rows 4 and 6 forms a gang of
    // three.
    EXPECT_EQ(picker->property("selectedItems").toList(), QVariantList{var(equaliser(0))});
    pick(picker.get(), equaliser(4));
    pick(picker.get(), equaliser(6));
    QMetaObject::invokeMethod(picker.get(), "accept");
    ASSERT_TRUE(equaliser(0)->belongsToGang());
    const quint64 gangId = equaliser(0)->gangId();
    EXPECT_EQ(equaliser(4)->gangId(), gangId);
    EXPECT_EQ(equaliser(6)->gangId(), gangId);
    EXPECT_EQ(actionText(root, "gangAction"), QStringLiteral("Edit Gang"));

    trigger(root, "gangAction");
    picker = openedPicker(*scene);
    // Compared as an ordered list, so members must come in row order.
    EXPECT_EQ(picker->property("selectedItems").toList(),
              (QVariantList{var(equaliser(0)), var(equaliser(4)), var(equaliser(6))}));
    pick(picker.get(), equaliser(6), "removeItem");
    QMetaObject::invokeMethod(picker.get(), "accept");
    // Editing keeps the gang: row 4 still has the id noted before row 6 was removed.
    EXPECT_EQ(equaliser(4)->gangId(), gangId);
    EXPECT_FALSE(equaliser(6)->belongsToGang());
}

TEST_F(GraphicEqualisersViewTest, RotariesEnableAndTrimTheSelectedEqualiser)
{
    auto scene = showView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* enable = scene->item("enableRotary");
    QQuickItem* trim = scene->item("trimRotary");
    ASSERT_TRUE(enable && trim);
    // Enabled explicitly so that the press has a known state to turn over.
    equaliser(0)->setEnabled(true);
    EXPECT_EQ(enable->property("primaryHintText").toString(), QStringLiteral("Enabled"));
    EXPECT_EQ(enable->property("secondaryHintText").toString(), QStringLiteral("Click to disable"));
    QMetaObject::invokeMethod(enable, "rotaryPressed");
    EXPECT_FALSE(equaliser(0)->enabled());
    EXPECT_EQ(enable->property("primaryHintText").toString(), QStringLiteral("Disabled"));
    EXPECT_EQ(enable->property("secondaryHintText").toString(), QStringLiteral("Click to enable"));

    EXPECT_EQ(trim->property("primaryPrefixText").toString(), QStringLiteral("Trim"));
    const float before = equaliser(0)->outputTrim();
    // Five steps raise the trim by 1.0, so one step is 0.2. Measuring from the earlier value keeps
    // the check independent of the starting trim.
    QMetaObject::invokeMethod(trim, "primaryControlChanged", Q_ARG(int, 5));
    EXPECT_FLOAT_EQ(equaliser(0)->outputTrim(), before + 1.0f);
    EXPECT_FLOAT_EQ(trim->property("primaryValue").toFloat(), before + 1.0f);
}

TEST_F(GraphicEqualisersViewTest, VisibleBandsAreBoundToTheSurfaceFadersWithSoloAndMute)
{
    auto scene = showView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    EXPECT_EQ(scene->item("bandList")->property("count").toInt(), 32);
    QList<QQuickItem*> faders = named(root, "bandFader");
    // The lower bound guards the index 11 read below.
    ASSERT_GT(faders.size(), 12);
    EXPECT_FALSE(faders[0]->property("showScaleValues").toBool());
    EXPECT_TRUE(faders[1]->property("showScaleValues").toBool());
    EXPECT_TRUE(faders[11]->property("showScaleValues").toBool());
    EXPECT_EQ(faders[1]->property("scaleStep").toInt(), 4);

    QList<QQuickItem*> strips = named(root, "bandSurfaceStrip");
    ASSERT_EQ(strips.size(), 20);
    auto binding = [&](int strip, const char* name) {
        return strips[strip]->findChild<QObject*>(QLatin1String(name));
    };
    QObject* fader13 = binding(13, "bandSurfaceFader");
    // Strip 13 is fader 3 of section 1, counting ten faders to a section from zero.
    EXPECT_EQ(fader13->property("sectionIndex").toInt(), 1);
    EXPECT_EQ(fader13->property("index").toInt(), 3);
    EXPECT_EQ(fader13->property("conversionMode").toInt(), 1);
    EXPECT_DOUBLE_EQ(fader13->property("detent").toDouble(), 0.0);
    EXPECT_TRUE(fader13->property("active").toBool());

    // The first visible band is still 0 here, so strip 2 drives band 2. The binding is checked
    // both ways: fader to gain, then gain to fader.
    QMetaObject::invokeMethod(binding(2, "bandSurfaceFader"), "faderMoved", Q_ARG(double, 4.5));
    EXPECT_FLOAT_EQ(band(equaliser(0), 2)->gain(), 4.5f);
    band(equaliser(0), 2)->setGain(-2.0f);
    EXPECT_FLOAT_EQ(binding(2, "bandSurfaceFader")->property("value").toFloat(), -2.0f);

    // Solo flattens, a second press gives the gain back; a fader move in between forgets it.
    QObject* solo = binding(2, "bandSurfaceSolo");
    QMetaObject::invokeMethod(solo, "buttonPressed");
    EXPECT_FLOAT_EQ(band(equaliser(0), 2)->gain(), 0.0f);
    QMetaObject::invokeMethod(solo, "buttonPressed");
    EXPECT_FLOAT_EQ(band(equaliser(0), 2)->gain(), -2.0f);
    QMetaObject::invokeMethod(solo, "buttonPressed");
    QMetaObject::invokeMethod(binding(2, "bandSurfaceFader"), "faderMoved", Q_ARG(double, 3.0));
    // The gain has gone -2, 0, -2, 0 and then 3 by the fader. This press flattens the 3; had the
    // stored -2 survived the move, it would come back instead.
    QMetaObject::invokeMethod(solo, "buttonPressed");
    EXPECT_FLOAT_EQ(band(equaliser(0), 2)->gain(), 0.0f);

    // Scrolled on by twelve bands: the faders follow, and those past the last band rest at
    // the minimum unbound.
    root->setProperty("firstVisibleBand", 15);
    QMetaObject::invokeMethod(binding(0, "bandSurfaceFader"), "faderMoved", Q_ARG(double, 1.5));
    EXPECT_FLOAT_EQ(band(equaliser(0), 15)->gain(), 1.5f);
    // Strip n now serves band 15 + n. Strip 16 reaches band 31, the last of 32, while strip 19
    // would need band 34 and so has nothing to bind to.
    QObject* last = binding(19, "bandSurfaceFader");
    EXPECT_FALSE(last->property("active").toBool());
    EXPECT_DOUBLE_EQ(last->property("value").toDouble(), -12.0);
    EXPECT_TRUE(binding(16, "bandSurfaceFader")->property("active").toBool());

    // Free or protected as the settings say.
    EXPECT_EQ(fader13->property("mode").toInt(), 1);
    // The existing fader must follow the setting while the view stays open.
    scene->engine().settings().setProperty("faderMode", Kestrune::UI::IConsoleSettings::Free);
    EXPECT_EQ(fader13->property("mode").toInt(), 0);
}

TEST_F(GraphicEqualisersViewTest, ScrollingTheBandsSuspendsTheSurfaceFadersUntilTheListRests)
{
    auto scene = showView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    QQuickItem* list = scene->item("bandList");
    QObject* first = named(root, "bandSurfaceStrip").first()->findChild<QObject*>(QStringLiteral("bandSurfaceFader"));
    ASSERT_TRUE(first->property("active").toBool());

    const QPoint from = scene->windowPoint(list, QPointF(list->width() / 2, list->height() / 4));
    QTest::mousePress(&scene->view(), Qt::LeftButton, Qt::NoModifier, from);
    // Twenty moves of 30 pixels drag the list 600 pixels to the left. The button stays down
    // through the checks below, so the list still counts as moving.
    for (int step = 1; step <= 20; ++step)
        QTest::mouseMove(&scene->view(), from - QPoint(step * 30, 0), 10);
    EXPECT_TRUE(list->property("moving").toBool());
    EXPECT_FALSE(first->property("active").toBool());
    EXPECT_DOUBLE_EQ(first->property("value").toDouble(), -12.0);
    QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, from - QPoint(600, 0), 10);

    // After the release the list may glide on, so the test keeps the event loop running for up to
    // five seconds until it rests.
    QTRY_VERIFY_WITH_TIMEOUT(!list->property("moving").toBool(), 5000);
    // Where the list lands depends on the glide, so the band is read back rather than fixed; strip
    // 0 must then drive exactly that band.
    const int firstBand = root->property("firstVisibleBand").toInt();
    EXPECT_GT(firstBand, 0);
    EXPECT_TRUE(first->property("active").toBool());
    QMetaObject::invokeMethod(first, "faderMoved", Q_ARG(double, -4.0));
    EXPECT_FLOAT_EQ(band(equaliser(0), firstBand)->gain(), -4.0f);
}

TEST_F(GraphicEqualisersViewTest, AHeldMuteKeepsTheBandOutOfItsGang)
{
    auto scene = showView();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* root = scene->root();
    trigger(root, "gangAction");
    std::unique_ptr<QObject> picker = openedPicker(*scene);
    ASSERT_TRUE(picker);
    // Row 0 is in the picker from the start, so one pick is enough for a gang of two.
    pick(picker.get(), equaliser(1));
    QMetaObject::invokeMethod(picker.get(), "accept");
    ASSERT_EQ(equaliser(1)->gangId(), equaliser(0)->gangId());

    QList<QQuickItem*> strips = named(root, "bandSurfaceStrip");
    QObject* fader = strips[0]->findChild<QObject*>(QStringLiteral("bandSurfaceFader"));
    QObject* mute = strips[0]->findChild<QObject*>(QStringLiteral("bandSurfaceMute"));
    QMetaObject::invokeMethod(fader, "faderMoved", Q_ARG(double, 2.0));
    // Only a change from zero is required, which keeps the test free of how a gang works out the
    // follower's gain.
    const float followed = band(equaliser(1), 0)->gain();
    EXPECT_NE(followed, 0.0f);

    // The mute counts as held from this press until buttonReleased, so the move to 5 reaches row 0
    // and leaves row 1 at its earlier gain.
    QMetaObject::invokeMethod(mute, "buttonPressed");
    QMetaObject::invokeMethod(fader, "faderMoved", Q_ARG(double, 5.0));
    EXPECT_FLOAT_EQ(band(equaliser(0), 0)->gain(), 5.0f);
    EXPECT_FLOAT_EQ(band(equaliser(1), 0)->gain(), followed);

    QMetaObject::invokeMethod(mute, "buttonReleased");
    QMetaObject::invokeMethod(fader, "faderMoved", Q_ARG(double, 6.0));
    // Following resumes with the next move after the release; the value row 1 takes is left open.
    EXPECT_NE(band(equaliser(1), 0)->gain(), followed);
}

} // namespace
