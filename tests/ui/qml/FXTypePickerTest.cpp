/*
 * Tests the picker in which the user chooses an effect type for a slot. It shows a grid of groups;
 * a group with several types opens a second grid, and a group with one type is reported at once
 * through effectTypePicked. The picker only reports the choice, so the tests count signals and
 * never expect the slot to change. Some types need one of a limited number of delay engines, and
 * the later tests fill the other slots to see which cells stay usable.
 */
#include "core/effects/IEffect.h"
#include "tests/ui/qml/EffectViewFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Type = UserInterface::Effect::EffectType;

class FXTypePickerTest : public EffectViewFixture
{
protected:
    // Loads the picker for one slot and starts a fresh record of its picks. The spy needs a live
    // root object, so it is skipped if the view did not load; tests check isReady() before they
    // use picks.
    std::unique_ptr<ProgramViewScene> showPicker(int slot)
    {
        auto scene = showView("FXTypePicker.qml", {{"visible", true}, {"effectObject", objectValue(effect(slot))}});
        if (scene->root())
            picks = std::make_unique<QSignalSpy>(scene->root(), SIGNAL(effectTypePicked(QVariant)));
        return scene;
    }

    // Cells are found by object name, which is the grid's prefix and the index: "fxGroupCell" and
    // 5 give "fxGroupCell5".
    static QQuickItem* cell(ProgramViewScene& scene, const char* grid, int index)
    {
        return scene.item((std::string(grid) + std::to_string(index)).c_str());
    }
    static QString nameOf(QQuickItem* cell) { return textOf(ProgramViewScene::item(cell, "fxTypeName")); }
    // The count of engines left that a cell shows, or -1 if it shows none. This keeps "none left",
    // which is 0, apart from "not limited". A cell in a hidden grid also gives -1, because
    // isVisible() takes the parents into account.
    static int remainingOf(QQuickItem* cell)
    {
        return ProgramViewScene::item(cell, "fxTypeRemaining")->isVisible() ? cell->property("allocationsLeft").toInt()
                                                                            : -1;
    }

    // Fills slots from the last one down with delay-engine types until no engine is free.
    void useEveryDelayEngine()
    {
        // Works down from slot 7, so the low slots stay as the test set them up. The loop ends
        // because each chorus takes an engine, and it relies on the engines running out before the
        // slots do.
        for (int slot = 7; limitMonitor.freeSharcDelayCount() > 0; --slot)
            setType(slot, Type::Chorus_Vocal);
    }

    // Picks reported by the latest picker; showPicker() replaces it. Each entry holds one
    // argument, the type as a number.
    std::unique_ptr<QSignalSpy> picks;
};

TEST_F(FXTypePickerTest, TheGroupGridOffersSevenGroupsWithoutAPhaserAndReportsASingleGroupsTypeAtOnce)
{
    auto scene = showPicker(0);
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), QStringLiteral("Select Effect"));
    // The order matters beyond this test, because the others address groups by these positions: 2
    // is Delay, 4 is Chorus, 5 is Flanger.
    const QStringList names{"None", "Reverb...", "Delay...", "Enhancer", "Chorus...", "Flanger", "Stereo Thicken"};
    for (int index = 0; index < names.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(nameOf(cell(*scene, "fxGroupCell", index)), names.at(index));
    }
    // The names take indexes 0 to 6, so a cell 7 would be an eighth group.
    EXPECT_EQ(scene->root()->findChild<QObject*>(QStringLiteral("fxGroupCell7")), nullptr);
    // An empty slot's group is selected.
    EXPECT_TRUE(cell(*scene, "fxGroupCell", 0)->property("selected").toBool());

    scene->click(cell(*scene, "fxGroupCell", 6));
    ASSERT_EQ(picks->count(), 1);
    EXPECT_EQ(picks->first().first().toInt(), int(Type::StereoThicken));
    // "None" is reported like any other type, even though the slot is already empty.
    scene->click(cell(*scene, "fxGroupCell", 0));
    ASSERT_EQ(picks->count(), 2);
    EXPECT_EQ(picks->last().first().toInt(), int(Type::None));
}

TEST_F(FXTypePickerTest, AMultiTypeGroupShowsItsTypesBehindABackCellAndMarksTheSlotsType)
{
    setType(2, Type::TenTapDelay);
    auto scene = showPicker(2);
    ASSERT_TRUE(scene->isReady());
    QQuickItem* groups = scene->item("fxGroupGrid");
    QQuickItem* types = scene->item("fxTypeGrid");
    // The ten tap delay counts as one of the delays, so group 2 is the one marked.
    EXPECT_TRUE(cell(*scene, "fxGroupCell", 2)->property("selected").toBool());
    EXPECT_FALSE(cell(*scene, "fxGroupCell", 1)->property("selected").toBool());

    // Opening a group is not a choice: the grids change places and no signal is sent.
    scene->click(cell(*scene, "fxGroupCell", 2));
    EXPECT_EQ(picks->count(), 0);
    EXPECT_FALSE(groups->isVisible());
    EXPECT_TRUE(types->isVisible());
    // The way back takes cell 0, so the types of a group start at index 1.
    EXPECT_EQ(nameOf(cell(*scene, "fxTypeCell", 0)), QStringLiteral("Back"));
    EXPECT_EQ(cell(*scene, "fxTypeCell", 0)->property("iconSource").toUrl().toString(),
              QStringLiteral("qrc:/img/common/undo"));
    EXPECT_EQ(nameOf(cell(*scene, "fxTypeCell", 1)), QStringLiteral("Studio Delay"));
    EXPECT_EQ(nameOf(cell(*scene, "fxTypeCell", 2)), QStringLiteral("Ten Tap Delay"));
    EXPECT_TRUE(cell(*scene, "fxTypeCell", 2)->property("selected").toBool());
    EXPECT_FALSE(cell(*scene, "fxTypeCell", 1)->property("selected").toBool());

    scene->click(cell(*scene, "fxTypeCell", 1));
    ASSERT_EQ(picks->count(), 1);
    EXPECT_EQ(picks->first().first().toInt(), int(Type::Delay_StudioDelay));

    // The type grid is still open after a pick, so the way back can be clicked here. It must not
    // count as a second pick.
    scene->click(cell(*scene, "fxTypeCell", 0));
    EXPECT_EQ(picks->count(), 1);
    EXPECT_TRUE(groups->isVisible());

    // The reverbs: fifteen after the way back.
    scene->click(cell(*scene, "fxGroupCell", 1));
    EXPECT_EQ(nameOf(cell(*scene, "fxTypeCell", 15)), QStringLiteral("Vocal Plate"));
}

// A type that needs an engine is refused when none is free, but the rest of the picker has to stay
// usable.
TEST_F(FXTypePickerTest, WithoutAFreeDelayEngineItsTypesAreRefusedUnlessTheSlotHoldsOneAlready)
{
    useEveryDelayEngine();
    ASSERT_EQ(limitMonitor.freeSharcDelayCount(), 0);
    auto scene = showPicker(0);
    ASSERT_TRUE(scene->isReady());

    // The flanger is a group of a single type, so the group cell itself has to be refused. The
    // pointer is kept to see the same cell come back to life at the end.
    QQuickItem* flanger = cell(*scene, "fxGroupCell", 5);
    EXPECT_FALSE(flanger->isEnabled());
    EXPECT_EQ(remainingOf(flanger), 0);
    // The enhancer needs no delay engine, so its cell shows no count.
    EXPECT_EQ(remainingOf(cell(*scene, "fxGroupCell", 3)), -1);
    // Groups with several types can still be opened, even chorus, where every type is refused one
    // level down.
    for (int group : {1, 2, 4})
        EXPECT_TRUE(cell(*scene, "fxGroupCell", group)->isEnabled()) << group;
    // A click on a refused cell must not send a pick.
    scene->click(flanger);
    EXPECT_EQ(picks->count(), 0);

    scene->click(cell(*scene, "fxGroupCell", 4));
    for (int row : {1, 2, 3}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(cell(*scene, "fxTypeCell", row)->isEnabled());
        EXPECT_EQ(remainingOf(cell(*scene, "fxTypeCell", row)), 0);
    }
    EXPECT_TRUE(cell(*scene, "fxTypeCell", 0)->isEnabled());
    scene->click(cell(*scene, "fxTypeCell", 0));
    scene->click(cell(*scene, "fxGroupCell", 1));
    // Reverbs don't use the delay engines, so they stay enabled and show no count.
    EXPECT_TRUE(cell(*scene, "fxTypeCell", 1)->isEnabled());
    EXPECT_EQ(remainingOf(cell(*scene, "fxTypeCell", 1)), -1);

    // A freed engine enables them at once, with the count.
    setType(7, Type::None);
    // Goes back to the groups first: while their grid is hidden the flanger's count is not
    // visible, and remainingOf() would give -1 instead of 1.
    scene->click(cell(*scene, "fxTypeCell", 0));
    EXPECT_TRUE(flanger->isEnabled());
    EXPECT_EQ(remainingOf(flanger), 1);
}

TEST_F(FXTypePickerTest, ASlotHoldingADelayEngineTypeMaySwapItForAnother)
{
    // The flanger has to take its engine before the others are used up; the other way round, none
    // would be left for it.
    setType(0, Type::Flanger);
    useEveryDelayEngine();
    auto scene = showPicker(0);
    ASSERT_TRUE(scene->isReady());
    // No engine is free, but the slot can reuse the one it holds, so these types stay open to it.
    EXPECT_TRUE(cell(*scene, "fxGroupCell", 5)->isEnabled());
    scene->click(cell(*scene, "fxGroupCell", 2));
    scene->click(cell(*scene, "fxTypeCell", 2));
    ASSERT_EQ(picks->count(), 1);
    EXPECT_EQ(picks->first().first().toInt(), int(Type::TenTapDelay));
}

} // namespace
