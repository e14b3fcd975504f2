/*
 * Shows a row of GraphicEqualiserDelegate tiles over the fixture's equalisers and checks that each
 * aspect tested follows the model behind it. Changes are made on the core equalisers or on their
 * user interface items, and the result is read from named parts inside a tile. Tile, item and core
 * equaliser share one index from 0, and the tests rely on that to change one and look at another.
 */
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "tests/ui/qml/EffectViewFixture.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/strip/Gang.h"
#include "ui/strip/GraphicEqItem.h"

#include <gtest/gtest.h>

namespace {

// The tiles of the session's graphic equalisers in a row, the second one picked.
class GraphicEqualiserDelegateTest : public EffectViewFixture
{
protected:
    // Tile 1 is picked and tile 2 has showSafe off, so the row holds the cases the tests compare:
    // tile 0 has neither setting, tile 1 can show both frames, and tile 2 can be safe without a
    // frame.
    std::unique_ptr<ControlScene> showTiles()
    {
        return sceneOf(R"(
            Row {
                Repeater {
                    model: equalisers
                    GraphicEqualiserDelegate {
                        objectName: "geq" + index
                        width: 150; height: 120
                        picked: index === 1
                        showSafe: index !== 2
                    }
                }
            }
        )", QSize(1200, 200));
    }

    // Part names repeat in every tile, so the tile is found first and the search is then limited
    // to it.
    static QQuickItem* part(ControlScene& scene, int tile, const char* name)
    {
        return ProgramViewScene::item(scene.item(("geq" + std::to_string(tile)).c_str()), name);
    }

    // The border is a grouped property that holds an object of its own, so its colour is reached
    // in two steps through the property system.
    static QColor borderOf(QQuickItem* frame)
    {
        return frame->property("border").value<QObject*>()->property("color").value<QColor>();
    }

    UserInterface::GraphicEqItem* item(int index) const
    {
        return qobject_cast<UserInterface::GraphicEqItem*>(equalisers->itemAt(index));
    }
};

TEST_F(GraphicEqualiserDelegateTest, TilesAreNumberedAndShowTheirBandsMetersSafeStateAndPick)
{
    auto scene = showTiles();
    ASSERT_TRUE(scene->isReady());
    const ConsoleColors* colors = ConsoleColors::instance();
    // The index counts from 0 but the number shown counts from 1.
    EXPECT_EQ(textOf(ProgramViewScene::item(part(*scene, 0, "geqNumber"), "numberLabelText")), QStringLiteral("1"));
    EXPECT_EQ(textOf(ProgramViewScene::item(part(*scene, 3, "geqNumber"), "numberLabelText")), QStringLiteral("4"));

    QQuickItem* curve = part(*scene, 0, "geqTileCurve");
    EXPECT_EQ(curve->property("bandModel").value<QObject*>(), item(0)->bands());
    EXPECT_DOUBLE_EQ(curve->property("barWidth").toDouble(), 3);
    EXPECT_EQ(curve->property("bandColor").value<QColor>(), colors->geqHighlight());
    scene->item("geq0")->setProperty("active", true);
    EXPECT_EQ(curve->property("bandColor").value<QColor>(), colors->lightText());
    // The change is made on the core equaliser and read from the curve, so it tests the whole way
    // from the core to the tile.
    coreEqualisers->graphicEq(0)->setEnabled(false);
    EXPECT_FALSE(curve->isEnabled());
    coreEqualisers->graphicEq(0)->setEnabled(true);
    EXPECT_TRUE(curve->isEnabled());
    EXPECT_EQ(part(*scene, 0, "geqInputMeter")->property("model").value<QObject*>(), item(0)->inputMeter());
    EXPECT_EQ(part(*scene, 0, "geqOutputMeter")->property("model").value<QObject*>(), item(0)->outputMeter());

    // Picked: a white frame; safe: a padlock and, where shown, a frame in the safe colour.
    EXPECT_FALSE(part(*scene, 0, "geqFrame")->isVisible());
    EXPECT_TRUE(part(*scene, 1, "geqFrame")->isVisible());
    EXPECT_EQ(borderOf(part(*scene, 1, "geqFrame")), QColor(Qt::white));
    for (int tile : {1, 2})
        coreEqualisers->graphicEq(tile)->enableSafe(true);
    EXPECT_TRUE(part(*scene, 1, "geqPadlock")->isVisible());
    // Tile 1 is both picked and safe here: the safe colour replaces the white of the pick.
    EXPECT_EQ(borderOf(part(*scene, 1, "geqFrame")), colors->safe());
    EXPECT_TRUE(part(*scene, 2, "geqPadlock")->isVisible());
    EXPECT_FALSE(part(*scene, 2, "geqFrame")->isVisible()) << "the safe frame is not shown there";
    EXPECT_FALSE(part(*scene, 0, "geqPadlock")->isVisible());
}

TEST_F(GraphicEqualiserDelegateTest, AGangedEqualiserHasItsNumberOnTheGangColourWithALink)
{
    auto scene = showTiles();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* number = part(*scene, 0, "geqNumber");
    // An alpha of 0 means no gang colour: the number then stands on a transparent ground.
    EXPECT_EQ(number->property("color").value<QColor>().alpha(), 0);
    EXPECT_FALSE(part(*scene, 0, "geqGangLink")->isVisible());

    UserInterface::GraphicEqGang gang(gangManager.createGangForGraphicEqualiser(QStringLiteral("#ade96d")));
    ASSERT_TRUE(item(0)->assignToGang(&gang));
    EXPECT_EQ(number->property("color").value<QColor>(), QColor(QStringLiteral("#ade96d")));
    EXPECT_TRUE(part(*scene, 0, "geqGangLink")->isVisible());
    EXPECT_FALSE(part(*scene, 1, "geqGangLink")->isVisible());

    // The gang is local to this test while the equaliser belongs to the fixture, so the equaliser
    // leaves the gang before the gang is destroyed.
    item(0)->removeFromGang();
    EXPECT_FALSE(part(*scene, 0, "geqGangLink")->isVisible());
    EXPECT_EQ(number->property("color").value<QColor>().alpha(), 0);
}

} // namespace
