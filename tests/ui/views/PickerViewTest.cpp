/*
 * Loads three picker screens from QML and checks what they let a user pick, how they show it and
 * what they hand back. A test builds its scene with showPicker, finds items by object name, clicks
 * them, then reads the result back through properties and signal spies. For the channel picker,
 * layOut has to run before showPicker, because the positions mirror the banks it fills. The
 * equaliser and slot pickers take their entries from models of the session instead and need no
 * banks. QML functions and lists travel as QVariant, which is what the free helpers wrap and
 * unwrap.
 */
#include "tests/support/ui/RecordingViewStack.h"
#include "tests/ui/views/LayoutViewFixture.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/strip/Effect.h"
#include "ui/strip/GraphicEqModel.h"
#include "ui/strip/IGraphicEqItem.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using UserInterface::Channel;

namespace {

// These numbers are written straight to the viewStatus property. Moving to the hidden one empties
// the picker, so a test that wants to keep its picks must leave the active status by another
// value.
constexpr int ViewStatusActive = 2;
constexpr int ViewStatusHidden = 5;

// Runs a QML function by name and returns its result. Functions written in QML take and return
// QVariant, so both argument and result are declared that way for the lookup to match. An invalid
// QVariant means no argument, so a null object has to be passed as a typed null pointer, which
// still makes a valid QVariant.
QVariant call(QObject* target, const char* function, const QVariant& argument = QVariant())
{
    QVariant result;
    const bool invoked = argument.isValid()
                             ? QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result),
                                                         Q_ARG(QVariant, argument))
                             : QMetaObject::invokeMethod(target, function, Q_RETURN_ARG(QVariant, result));
    // An unknown name or a wrong argument count fails here with the function's name, and the
    // caller then gets an invalid QVariant.
    EXPECT_TRUE(invoked) << function;
    return result;
}

// Keeps order and length, so comparing the result with an expected list also checks the order of
// the picks. An entry that holds no object becomes a null pointer.
QList<QObject*> objects(const QVariant& list)
{
    QList<QObject*> result;
    for (const QVariant& item : list.toList())
        result << item.value<QObject*>();
    return result;
}

// The OK button is a mouse area, whose own enabled flag hides the item's.
bool enabled(QObject* control)
{
    // A null control reads as disabled.
    return control && control->property("enabled").toBool();
}

void trigger(QObject* action)
{
    // ASSERT_TRUE leaves this helper only, not the test that called it, and it needs the helper to
    // return void.
    ASSERT_TRUE(action);
    QMetaObject::invokeMethod(action, "trigger");
}

class PickerViewTest : public LayoutViewFixture
{
protected:
    // Inputs 1-4 in bank 0, inputs 11 and 12 and the first control group in bank 1, an empty
    // bank 2, inputs 21 and 22 in the master bank (number 3) and inputs 31 and 32 unassigned.
    void layOut()
    {
        // The numbers are channel rows counted from 0, so row 0 is input 1 and row 10 is input 11.
        // The expected counts and orders in the tests follow from these calls, so a change here
        // has to be carried through to them.
        addBankWith(0, {0, 1, 2, 3});
        addBankWith(1, {10, 11, firstGroupRow()});
        addBank(2);
        console->setMasterBank(addBankWith(3, {20, 21}));
        console->unusedChannels()->appendRow(channel(30));
        console->unusedChannels()->appendRow(channel(31));
    }

    // Searches by type, so the tests need not know at which row the control groups start. Gives -1
    // when the list holds none.
    int firstGroupRow() const
    {
        for (int row = 0; row < channels->rowCount(); ++row) {
            if (channels->at(row)->type() == KestruneTypes::StripTypeControlGroup)
                return row;
        }
        return -1;
    }

    // Loads the picker with the given starting properties, forces it visible, and makes it active
    // once it exists. The caller owns the scene and must keep it alive as long as it uses items
    // found in it.
    std::unique_ptr<ProgramViewScene> showPicker(const char* file, const QVariantMap& properties = {})
    {
        QVariantMap initial = properties;
        initial.insert(QStringLiteral("visible"), true);
        auto scene = showLayout(file, initial);
        // A view that failed to load has no root. Skipping it here lets the test's own isReady
        // check report the failure.
        if (scene->root())
            scene->root()->setProperty("viewStatus", ViewStatusActive);
        return scene;
    }

    // The picker's face of the position holding that channel.
    static QQuickItem* faceOf(QQuickItem* root, const char* positionName, Channel* strip)
    {
        // Compares the channel object, not its name. A null strip would match the first empty
        // position.
        for (QQuickItem* position : named(root, positionName)) {
            QObject* shown = position->property("channel").value<QObject*>();
            if (shown == strip)
                return position->property("item").value<QQuickItem*>();
        }
        // The failure is not fatal: the test goes on with a null face. The message reads the
        // strip's name, so a strip that is not found must not be null.
        ADD_FAILURE() << "no position shows " << qPrintable(strip->name());
        return nullptr;
    }

    static QList<QObject*> picked(QQuickItem* root) { return objects(root->property("selectedItems")); }
};

// With a limit of 1 a new pick pushes out the old one; with a higher limit, a click beyond it is
// ignored.
TEST_F(PickerViewTest, SingleSelectionReplacesThePickAndALimitStopsFurtherPicks)
{
    layOut();
    auto scene = showPicker("ChannelPicker.qml", {{"maxSelectionCount", 1}});
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    // The signals are declared in QML and have no C++ member to point to, hence the string form
    // with QVariant as the parameter type.
    QSignalSpy pickedSpy(picker, SIGNAL(itemPicked(QVariant)));
    QSignalSpy removedSpy(picker, SIGNAL(itemRemoved(QVariant)));
    EXPECT_TRUE(picker->property("singleSelection").toBool());

    scene->click(faceOf(picker, "pickerPosition", channel(0)));
    scene->click(faceOf(picker, "pickerPosition", channel(1)));
    EXPECT_EQ(picked(picker), (QList<QObject*>{channel(1)}));
    ASSERT_EQ(removedSpy.count(), 1);
    EXPECT_EQ(removedSpy.at(0).at(0).value<QObject*>(), channel(0));
    // Both clicks count as picks, and the swap adds one removal for channel 0.
    EXPECT_EQ(pickedSpy.count(), 2);

    // Raising the limit keeps the pick already made, so channels 2 and 30 bring it to 3 and the
    // click on master channel 20 has no effect.
    picker->setProperty("maxSelectionCount", 3);
    EXPECT_FALSE(picker->property("singleSelection").toBool());
    scene->click(faceOf(picker, "pickerPosition", channel(2)));
    scene->click(faceOf(picker, "pickerUnassigned", channel(30)));
    scene->click(faceOf(picker, "pickerMasterPosition", channel(20)));
    EXPECT_EQ(picked(picker), (QList<QObject*>{channel(1), channel(2), channel(30)}));
    // The limit also holds for a direct call, which reports the refusal by returning false.
    EXPECT_FALSE(call(picker, "addItem", var(channel(3))).toBool());

    // A second click unpicks.
    scene->click(faceOf(picker, "pickerPosition", channel(2)));
    EXPECT_EQ(picked(picker), (QList<QObject*>{channel(1), channel(30)}));
    EXPECT_EQ(picker->property("selectionCount").toInt(), 2);
}

TEST_F(PickerViewTest, OkWaitsForAPickUnlessEmptyIsAllowedAndHandsThePicksOverOnce)
{
    layOut();
    auto scene = showPicker("ChannelPicker.qml", {{"allowEmptySelection", false}});
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    QQuickItem* ok = scene->item("pickerOkButton");
    QSignalSpy done(picker, SIGNAL(selectionDone(QVariant)));
    QSignalSpy closed(picker, SIGNAL(closeView()));
    EXPECT_FALSE(enabled(ok));
    // Clicking the disabled button must not emit anything, which the spy confirms.
    scene->click(ok);
    EXPECT_EQ(done.count(), 0);

    scene->click(faceOf(picker, "pickerPosition", channel(3)));
    scene->click(faceOf(picker, "pickerPosition", channel(0)));
    EXPECT_TRUE(enabled(ok));
    scene->click(ok);
    ASSERT_EQ(done.count(), 1);
    // The picks arrive in the order they were clicked, 3 before 0, not in bank order.
    EXPECT_EQ(objects(done.at(0).at(0)), (QList<QObject*>{channel(3), channel(0)}));
    EXPECT_EQ(closed.count(), 1);
    // OK turns itself off after handing over, so a second click cannot emit the selection again.
    EXPECT_FALSE(enabled(ok));
    scene->click(ok);
    EXPECT_EQ(done.count(), 1);

    picker->setProperty("allowEmptySelection", true);
    // With the picks cleared, an enabled OK after the next activation can come only from
    // allowEmptySelection.
    call(picker, "clearSelections");
    picker->setProperty("viewStatus", ViewStatusHidden);
    picker->setProperty("viewStatus", ViewStatusActive);
    EXPECT_TRUE(enabled(ok));
}

TEST_F(PickerViewTest, ClearSelectionAndDeactivationEmptyThePicker)
{
    layOut();
    auto scene = showPicker("ChannelPicker.qml");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    QObject* clear = picker->findChild<QObject*>(QStringLiteral("clearSelectionAction"));
    ASSERT_TRUE(clear);
    EXPECT_FALSE(clear->property("enabled").toBool());

    picker->setProperty("activeItem", var(channel(0)));
    picker->setProperty("excludedItems", QVariantList{var(channel(1))});
    scene->click(faceOf(picker, "pickerPosition", channel(2)));
    scene->click(faceOf(picker, "pickerPosition", channel(3)));
    EXPECT_TRUE(clear->property("enabled").toBool());
    // Created after the two picks and before the clear, so it counts one removal for each of them.
    QSignalSpy removed(picker, SIGNAL(itemRemoved(QVariant)));
    trigger(clear);
    EXPECT_EQ(removed.count(), 2);
    EXPECT_TRUE(picked(picker).isEmpty());
    EXPECT_FALSE(clear->property("enabled").toBool());

    // A fresh pick gives the hiding step something to empty. Hiding also resets the excluded and
    // active items set earlier, so they do not carry over to the next use.
    scene->click(faceOf(picker, "pickerPosition", channel(2)));
    picker->setProperty("viewStatus", ViewStatusHidden);
    EXPECT_TRUE(picked(picker).isEmpty());
    EXPECT_TRUE(picker->property("excludedItems").toList().isEmpty());
    EXPECT_EQ(picker->property("activeItem").value<QObject*>(), nullptr);
}

TEST_F(PickerViewTest, EmptyListedAndExcludedTypePositionsCannotBePickedAndAreDarkened)
{
    layOut();
    auto scene = showPicker("ChannelPicker.qml");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    picker->setProperty("excludedItems", QVariantList{var(channel(1)), var(channel(31))});
    picker->setProperty("excludedStripTypes", QVariantList{KestruneTypes::StripTypeControlGroup});

    // The typed null pointer makes a valid QVariant, so call passes it on as an argument instead
    // of looking for a version without one.
    EXPECT_TRUE(call(picker, "channelExcluded", QVariant::fromValue<QObject*>(nullptr)).toBool());
    EXPECT_TRUE(call(picker, "channelExcluded", var(channel(1))).toBool());
    EXPECT_TRUE(call(picker, "channelExcluded", var(channel(firstGroupRow()))).toBool());
    EXPECT_FALSE(call(picker, "channelExcluded", var(channel(2))).toBool());

    // Covers three cases: a listed channel in a bank, a listed unassigned channel, and a channel
    // excluded by its type alone.
    for (auto [name, strip] : {std::pair{"pickerPosition", channel(1)}, std::pair{"pickerUnassigned", channel(31)},
                               std::pair{"pickerPosition", channel(firstGroupRow())}}) {
        SCOPED_TRACE(qPrintable(strip->name()));
        QQuickItem* face = faceOf(picker, name, strip);
        ASSERT_TRUE(face);
        scene->click(face);
        EXPECT_TRUE(picked(picker).isEmpty());
        EXPECT_DOUBLE_EQ(ProgramViewScene::item(face, "pickerOverlay")->opacity(), 0.6);
    }
    // An empty position is excluded too.
    int emptyPositions = 0;
    for (QQuickItem* position : named(picker, "pickerPosition")) {
        if (!position->property("channel").value<QObject*>()) {
            ++emptyPositions;
            EXPECT_TRUE(position->property("item").value<QQuickItem*>()->property("excluded").toBool());
        }
    }
    // Three ordinary banks of ten positions make 30. Bank 0 fills four and bank 1 three, which
    // leaves 23. Master positions have another object name and are not counted.
    EXPECT_EQ(emptyPositions, 3 * 10 - 7);

    // The starting selection is darkened only while it is highlighted; a pick is framed.
    QQuickItem* face = faceOf(picker, "pickerPosition", channel(2));
    // The pick must exist before the view becomes active again, since that is when it turns into
    // the starting selection. The step away uses status 1 because the hidden status would empty
    // the picks.
    call(picker, "addItem", var(channel(2)));
    picker->setProperty("viewStatus", 1);
    picker->setProperty("viewStatus", ViewStatusActive);
    QQuickItem* overlay = ProgramViewScene::item(face, "pickerOverlay");
    EXPECT_DOUBLE_EQ(overlay->opacity(), 0.0);
    picker->setProperty("highlightOriginalSelection", true);
    // Half as dark as the 0.6 of an excluded channel, so the two states can be told apart.
    EXPECT_DOUBLE_EQ(overlay->opacity(), 0.3);
    EXPECT_TRUE(ProgramViewScene::item(face, "pickerFrame")->isVisible());
    EXPECT_FALSE(ProgramViewScene::item(faceOf(picker, "pickerPosition", channel(3)), "pickerFrame")->isVisible());
}

TEST_F(PickerViewTest, SelectAllPicksOneStripTypeInBankMasterAndUnassignedOrder)
{
    layOut();
    auto scene = showPicker("ChannelPicker.qml");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    picker->setProperty("excludedStripTypes", QVariantList{KestruneTypes::StripTypeControlGroup});
    picker->setProperty("excludedItems", QVariantList{var(channel(3))});

    // Bank 0 gives rows 0 to 2 because 3 is excluded, bank 1 gives 10 and 11, then come master
    // rows 20 and 21 and unassigned rows 30 and 31.
    call(picker, "selectAll", KestruneTypes::StripTypeInput);
    EXPECT_EQ(picked(picker), (QList<QObject*>{channel(0), channel(1), channel(2), channel(10), channel(11),
                                               channel(20), channel(21), channel(30), channel(31)}));

    call(picker, "clearSelections");
    picker->setProperty("excludedStripTypes", QVariantList());
    call(picker, "selectAll", KestruneTypes::StripTypeAll);
    // layOut places 4 + 3 + 2 + 2 = 11 channels. Clearing the picks and the excluded types leaves
    // excludedItems alone, so channel 3 is still missing and 10 remain.
    EXPECT_EQ(picked(picker).size(), 10);
    EXPECT_TRUE(picked(picker).contains(channel(firstGroupRow())));
}

TEST_F(PickerViewTest, PositionsOfTheCurrentLayerAndTheMasterBankKeepTheirSurfaceControls)
{
    layOut();
    auto scene = showPicker("ChannelPicker.qml");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    // With a master bank a layer of the M40 holds one bank: bank 0 on section 0.
    auto bindingsOf = [&](const char* positionName, Channel* strip) {
        for (QQuickItem* position : named(picker, positionName)) {
            if (position->property("channel").value<QObject*>() == strip)
                return position->findChild<QObject*>(QStringLiteral("positionBindings"));
        }
        // The cast gives both returns the same type, which the lambda needs to deduce its result.
        return static_cast<QObject*>(nullptr);
    };
    QObject* first = bindingsOf("pickerPosition", channel(1));
    QObject* secondBank = bindingsOf("pickerPosition", channel(10));
    QObject* master = bindingsOf("pickerMasterPosition", channel(21));
    ASSERT_TRUE(first && secondBank && master);
    auto binding = [](QObject* bindings, const char* name) { return bindings->property(name).value<QObject*>(); };

    // Channel 1 sits second in bank 0, so its fader is index 1 of section 0. Channel 10 is in bank
    // 1, outside the current layer, and its fader stays inactive.
    EXPECT_TRUE(binding(first, "fader")->property("active").toBool());
    EXPECT_EQ(binding(first, "fader")->property("sectionIndex").toInt(), 0);
    EXPECT_EQ(binding(first, "fader")->property("index").toInt(), 1);
    EXPECT_FALSE(binding(secondBank, "fader")->property("active").toBool());
    EXPECT_TRUE(binding(master, "muteButton")->property("active").toBool());
    EXPECT_EQ(binding(master, "muteButton")->property("index").toInt(), 1);

    // Calling faderMoved by name stands in for a move on the surface. The gain must reach the
    // channel, and a gain set on the channel must come back as the fader's value.
    QMetaObject::invokeMethod(binding(first, "fader"), "faderMoved", Q_ARG(double, -12.0));
    EXPECT_FLOAT_EQ(channel(1)->faderGain(), -12.0f);
    channel(1)->setFaderGain(-3.0f);
    EXPECT_FLOAT_EQ(binding(first, "fader")->property("value").toFloat(), -3.0f);
    QMetaObject::invokeMethod(binding(master, "muteButton"), "buttonPressed");
    EXPECT_TRUE(channel(21)->muteEnabled());
    EXPECT_TRUE(binding(master, "muteLed")->property("on").toBool());

    // The next layer takes over section 0.
    scene->engine().window()->property("channelView").value<QObject*>()->setProperty("currentLayerIndex", 1);
    // The layer is changed on the window's channel view, not on the picker. Bank 0 has to let go
    // of section 0 as bank 1 takes it, or two positions would answer to the same fader.
    EXPECT_FALSE(binding(first, "fader")->property("active").toBool());
    EXPECT_TRUE(binding(secondBank, "fader")->property("active").toBool());
    EXPECT_EQ(binding(secondBank, "fader")->property("sectionIndex").toInt(), 0);
}

TEST_F(PickerViewTest, GraphicEqualisersFillThreeRowsFiveColumnsAScreenAndExcludedOnesAreDimmed)
{
    auto scene = showPicker("GraphicEqualiserPicker.qml");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    EXPECT_EQ(picker->property("title").toString(), QStringLiteral("Pick Graphics EQs"));
    UserInterface::GraphicEqModel* model = uiSession->graphicEqModel();
    ASSERT_EQ(model->count(), 16);
    picker->setProperty("excludedItems", QVariantList{var(model->itemAt(0))});
    picker->setProperty("activeItem", var(model->itemAt(0)));

    QList<QQuickItem*> positions = named(picker, "equaliserPosition");
    ASSERT_EQ(positions.size(), 16);
    QQuickItem* grid = scene->item("equaliserGrid");
    const double columnWidth = grid->property("cellWidth").toDouble();
    // Five columns together span 1280, the width of one screen.
    EXPECT_DOUBLE_EQ(columnWidth * 5, 1280.0);
    // Filled top to bottom: the fourth equaliser starts the second column.
    EXPECT_DOUBLE_EQ(positions[1]->x(), positions[0]->x());
    EXPECT_GT(positions[1]->y(), positions[0]->y());
    // With three rows, index 3 is row 0 of column 1 (3 / 3 = 1, remainder 0), so it lines up with
    // index 0 one column further right.
    EXPECT_DOUBLE_EQ(positions[3]->x(), positions[0]->x() + columnWidth);
    EXPECT_DOUBLE_EQ(positions[3]->y(), positions[0]->y());

    // Here the excluded entry itself is faded, where the channel picker lays a dark overlay on
    // top.
    EXPECT_DOUBLE_EQ(positions[0]->opacity(), 0.7);
    scene->click(positions[0]);
    EXPECT_TRUE(picked(picker).isEmpty());
    scene->click(positions[4]);
    // Index 15 falls in column 5 counted from 0, the first one beyond the five that fill a screen.
    scene->click(positions[15]);
    EXPECT_EQ(picked(picker), (QList<QObject*>{model->itemAt(4), model->itemAt(15)}));
    EXPECT_TRUE(positions[4]->property("picked").toBool());
    scene->click(positions[4]);
    EXPECT_EQ(picked(picker), (QList<QObject*>{model->itemAt(15)}));
}

TEST_F(PickerViewTest, SlotPickerNumbersEightSlotsAndOffersOkOnlyForAChangedSelection)
{
    auto scene = showPicker("FXPicker.qml");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* picker = scene->root();
    EXPECT_EQ(picker->property("title").toString(), QStringLiteral("Pick Slots"));
    QList<QQuickItem*> slotItems = named(picker, "slotPosition");
    ASSERT_EQ(slotItems.size(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(textOf(ProgramViewScene::item(slotItems[i], "slotNumber")), QString::number(i + 1));
    // Two columns of four, filled top to bottom.
    EXPECT_DOUBLE_EQ(slotItems[3]->x(), slotItems[0]->x());
    EXPECT_DOUBLE_EQ(slotItems[4]->y(), slotItems[0]->y());
    EXPECT_GT(slotItems[4]->x(), slotItems[0]->x());

    QQuickItem* ok = scene->item("pickerOkButton");
    QSignalSpy selected(picker, SIGNAL(effectsSelected(QVariant)));
    EXPECT_FALSE(enabled(ok));
    scene->press(slotItems[2]);
    scene->release(slotItems[2]);
    EXPECT_TRUE(enabled(ok));
    QQuickItem* copyText = ProgramViewScene::item(slotItems[2], "slotCopyText");
    EXPECT_TRUE(copyText->isVisible());
    EXPECT_EQ(textOf(copyText), QStringLiteral("Copy to Rack Slot 3"));
    EXPECT_TRUE(ProgramViewScene::item(slotItems[2], "slotNumber")->property("font").value<QFont>().bold());
    // A second press takes the pick back. The selection then equals the one at the start, so OK
    // goes off again and the copy text disappears.
    scene->press(slotItems[2]);
    scene->release(slotItems[2]);
    EXPECT_FALSE(enabled(ok));
    EXPECT_FALSE(copyText->isVisible());

    // An excluded slot and a slot of an excluded effect type cannot be picked.
    UserInterface::EffectModel* effects = uiSession->effectModel();
    // The type is set while the picker is already open, and the exclusion by effect type must
    // still catch slot 5.
    effects->itemAt(5)->setType(UserInterface::Effect::Reverb_LargeHall);
    picker->setProperty("excludedItems", QVariantList{var(effects->itemAt(0))});
    picker->setProperty("excludedEffectTypes", QVariantList{UserInterface::Effect::Reverb_LargeHall});
    for (int slot : {0, 5}) {
        scene->press(slotItems[slot]);
        scene->release(slotItems[slot]);
    }
    // OK staying disabled shows that neither press changed the selection.
    EXPECT_FALSE(enabled(ok));
    // Slot 5 was refused and still has a bold number, so bold alone does not mean picked.
    EXPECT_TRUE(ProgramViewScene::item(slotItems[5], "slotNumber")->property("font").value<QFont>().bold());

    scene->press(slotItems[6]);
    scene->release(slotItems[6]);
    scene->click(ok);
    ASSERT_EQ(selected.count(), 1);
    // Only slot 6 is handed over, as the effect object itself and not as a slot number.
    EXPECT_EQ(objects(selected.at(0).at(0)), (QList<QObject*>{effects->itemAt(6)}));
    EXPECT_FALSE(enabled(ok));
}

} // namespace
