/*
 * Drives the presets view and the dialog that adds a preset, and checks the results in the Preset
 * objects, the repository's rows, the opened dialogs and the files written. The view has one
 * accept button whose meaning follows the active picker: load by default, or export, update or
 * delete once the matching action is triggered. A typical test adds presets, calls showPresets(),
 * triggers an action, taps presets and clicks the accept button. showPresets() has to come first,
 * because the other helpers search below the root item it stores. Dialogs are answered through
 * their signals or methods, without a user.
 */
#include "core/console/IInputChannel.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IValvora.h"
#include "core/processing/MultiBandDynamicsMode.h"
#include "core/session/BinaryJson.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/QStringPrinter.h"
#include "tests/ui/views/SessionViewsFixture.h"
#include "ui/presets/FileOperationMonitor.h"
#include "ui/settings/NotificationCenter.h"
#include "ui/settings/Notifications.h"
#include "ui/strip/Channel.h"

#include "tests/support/display/TestShot.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using Kestrune::UI::Preset;

// Helpers that work the view as a user would, finding its parts by QML object name. They use the
// root of the scene shown last, so that scene must still be alive when they are called.
class PresetsViewTest : public SessionViewsFixture
{
protected:
    // Shows the view for a channel. Entries in more are inserted last and so replace a property of
    // the same name; the caller owns the scene, and m_root only points into it.
    std::unique_ptr<ProgramViewScene> showPresets(UserInterface::Channel* strip, const QVariantMap& more = {})
    {
        QVariantMap properties{{"channel", QVariant::fromValue<QObject*>(strip)}};
        for (auto it = more.begin(); it != more.end(); ++it)
            properties.insert(it.key(), it.value());
        auto scene = showSessionView("PresetsView.qml", shownView(properties));
        m_root = scene ? scene->root() : nullptr;
        return scene;
    }

    // Triggers a view action by its object name, without opening a menu. A picker action is a
    // toggle: triggering it a second time turns the picker off. If the action is missing, the
    // assertion leaves only this helper, and the test itself runs on.
    void trigger(const char* action)
    {
        QObject* found = m_root->findChild<QObject*>(QLatin1String(action));
        ASSERT_TRUE(found) << action;
        QMetaObject::invokeMethod(found, "trigger");
    }

    // A tap on the preset's button in the group list.
    void tapPreset(ProgramViewScene& scene, Preset* preset)
    {
        // Cells are matched by the Preset they show and not by name, so presets with the same name
        // in different groups cannot be confused.
        for (QQuickItem* cell : ControlScene::itemsNamed(m_root, QStringLiteral("presetCell"))) {
            if (cell->property("preset").value<QObject*>() == preset) {
                scene.click(ProgramViewScene::item(cell, "presetButtonArea"));
                return;
            }
        }
        // Reports a missing cell and returns; the test continues and its later checks will fail as
        // well.
        ADD_FAILURE() << "no cell of " << qPrintable(preset->name());
    }

    // The header of a listed group, once the list has laid out its rows.
    QQuickItem* headerOf(const QString& group) const
    {
        QQuickItem* header = nullptr;
        // The list creates its rows over several event loop turns, so the search is repeated for
        // up to two seconds. Hidden rows are passed over, since they may still carry a group's
        // name.
        QTest::qWaitFor(
            [&] {
                for (QQuickItem* item : ControlScene::itemsNamed(m_root, QStringLiteral("presetGroup"))) {
                    if (item->isVisible() && textOf(ProgramViewScene::item(item, "presetGroupName")) == group)
                        header = ProgramViewScene::item(item, "presetGroupHeaderArea");
                }
                return header != nullptr;
            },
            2000);
        if (!header)
            ADD_FAILURE() << "no group " << qPrintable(group);
        // Null when the group did not appear, with the failure already recorded; callers assert on
        // it before clicking.
        return header;
    }

    QStringList shownGroups() const
    {
        // Lets pending changes reach the list before it is read. Rows that are hidden or have no
        // height do not count as shown, which is how an emptied group drops out.
        QCoreApplication::processEvents();
        QStringList names;
        for (QQuickItem* group : ControlScene::itemsNamed(m_root, QStringLiteral("presetGroup"))) {
            if (group->isVisible() && group->height() > 0)
                names << textOf(ProgramViewScene::item(group, "presetGroupName"));
        }
        return names;
    }

    QString view(const char* name) const { return m_root->property(name).toString(); }
    QQuickItem* accept(ProgramViewScene& scene) const { return scene.item("presetAcceptButton"); }

    // Borrowed from the scene that showPresets() returned, and null until then.
    QQuickItem* m_root = nullptr;
};

// Goes through the pickers in one scene, since what matters is also how each one leaves the
// selection for the next.
TEST_F(PresetsViewTest, PickersSelectAsTheirModeAsksAndTheAcceptButtonFollows)
{
    Preset* kick = addPreset("Kick", "Drums");
    Preset* snare = addPreset("Snare", "Drums");
    Preset* vox = addPreset("Lead", "Vocals");
    auto scene = showPresets(channel(0));
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), "Presets");
    EXPECT_EQ(scene->root()->property("subtitle").toString(), channel(0)->name());
    QQuickItem* button = accept(*scene);

    // Loading takes one preset.
    EXPECT_EQ(view("acceptState"), "load");
    EXPECT_EQ(textOf(button), "Load");
    // With nothing selected there is nothing to load, so the button starts disabled.
    EXPECT_FALSE(enabledOf(button));
    // Two taps in load mode leave only the second preset selected: the selection moves and does
    // not grow.
    tapPreset(*scene, kick);
    tapPreset(*scene, snare);
    EXPECT_FALSE(kick->selected());
    EXPECT_TRUE(snare->selected());
    EXPECT_TRUE(enabledOf(button));

    // The export picker selects everything, and nothing once it is off again.
    trigger("exportPresetsAction");
    EXPECT_EQ(textOf(button), "Export");
    // Kick and Lead were not selected before, so all three being selected comes from the picker
    // and not from the earlier taps.
    EXPECT_TRUE(kick->selected() && snare->selected() && vox->selected());
    EXPECT_TRUE(enabledOf(button));
    trigger("exportPresetsAction");
    // Snare was selected before the picker was turned on, and that selection is not restored.
    EXPECT_FALSE(kick->selected() || snare->selected() || vox->selected());

    // The update picker moves its one selection; the delete picker adds to it.
    trigger("updatePresetAction");
    EXPECT_EQ(textOf(button), "Update");
    EXPECT_EQ(colorOf(button), ConsoleColors::instance()->darkGreen());
    tapPreset(*scene, kick);
    tapPreset(*scene, vox);
    EXPECT_FALSE(kick->selected());
    EXPECT_TRUE(vox->selected());
    trigger("deletePresetAction");
    // Turning on one picker turns off the other, and Lead's selection from the update picker must
    // not carry over, or it could be deleted by mistake.
    EXPECT_FALSE(scene->root()->property("updatePicker").toBool());
    EXPECT_EQ(textOf(button), "Delete");
    EXPECT_EQ(colorOf(button), ConsoleColors::instance()->darkRed());
    EXPECT_FALSE(vox->selected());
    EXPECT_FALSE(enabledOf(button));
    tapPreset(*scene, kick);
    tapPreset(*scene, vox);
    EXPECT_TRUE(kick->selected() && vox->selected());
    EXPECT_EQ(scene->root()->property("selectedCount").toInt(), 2);
    // A second tap on a selected preset takes it out again, so the count goes from 2 to 1 and only
    // Kick stays selected for the colour checks below.
    tapPreset(*scene, vox);
    EXPECT_EQ(scene->root()->property("selectedCount").toInt(), 1);

    // While a picker is on, a preset is framed grey unless selected, and filled when selected.
    QQuickItem* kickButton = nullptr;
    QQuickItem* voxButton = nullptr;
    // Finds the two buttons to compare: Kick is selected and Lead is not, while the delete picker
    // is still on.
    for (QQuickItem* cell : ControlScene::itemsNamed(m_root, QStringLiteral("presetCell"))) {
        QObject* shown = cell->property("preset").value<QObject*>();
        if (shown == kick)
            kickButton = ProgramViewScene::item(cell, "presetButton");
        else if (shown == vox)
            voxButton = ProgramViewScene::item(cell, "presetButton");
    }
    ASSERT_TRUE(kickButton && voxButton);
    // A preset's own colour counts only if it is valid and not fully transparent; otherwise the
    // palette's general preset colour is expected.
    const QColor inputColour = kick->color().isValid() && kick->color().alpha() > 0
                                   ? kick->color() : ConsoleColors::instance()->presetItem();
    EXPECT_EQ(colorOf(kickButton), inputColour);
    EXPECT_EQ(voxButton->property("border").value<QObject*>()->property("color").value<QColor>(),
              ConsoleColors::instance()->mediumGrey());

    // Becoming active clears the selection and the export picker.
    trigger("exportPresetsAction");
    // The view is shown as active from the start, so setting the same status again would change
    // nothing. It goes through the overlapped status first to make a real change back to active.
    scene->root()->setProperty("viewStatus", OverlappedStatus);
    scene->root()->setProperty("viewStatus", ActiveStatus);
    EXPECT_FALSE(scene->root()->property("exportPicker").toBool());
    EXPECT_FALSE(kick->selected() || snare->selected() || vox->selected());
}

TEST_F(PresetsViewTest, DeleteRemovesEverySelectedPresetAndEmptyGroupsGo)
{
    Preset* kick = addPreset("Kick", "Drums");
    addPreset("Snare", "Drums");
    Preset* vox = addPreset("Lead", "Vocals");
    auto scene = showPresets(channel(0));
    ASSERT_TRUE(scene->isReady());
    // Checked before the deletion, so that the later list shows a group that went away and not one
    // that was never laid out.
    EXPECT_EQ(shownGroups(), (QStringList{"Drums", "Vocals"}));
    trigger("deletePresetAction");
    tapPreset(*scene, kick);
    tapPreset(*scene, vox);
    scene->click(accept(*scene));
    // Two of three presets go with one press of the button. Drums keeps Snare and stays; Vocals
    // loses its only preset and disappears.
    EXPECT_EQ(presetRepository->rows.size(), 1u);
    EXPECT_TRUE(presetNamed("Snare", "Drums"));
    EXPECT_FALSE(presetNamed("Kick", "Drums"));
    EXPECT_EQ(shownGroups(), QStringList{"Drums"});
    // The picker switches itself off once the deletion is done, which brings the button back to
    // loading.
    EXPECT_FALSE(scene->root()->property("deletePicker").toBool());
}

// Loading has to copy what it can and report what it cannot. The preset asks for three limited
// kinds of processing at a moment when the console has none left.
TEST_F(PresetsViewTest, LoadingIntoTheChannelReportsEachKindThatRanOut)
{
    // Every Valvora, multiband compressor and dynamic equaliser of the console in use.
    const int limit = Kestrune::Core::ConsoleSettings::MaxValvoraCount;
    // One limit serves all three kinds: the first channels, as many as the limit, each switch on
    // one unit of every kind. Channel 0 is among them, so the preset taken from it below asks for
    // all three.
    for (int index = 0; index < limit; ++index) {
        session.inputs.at(index)->valvora()->setEnabled(true);
        session.inputs.at(index)->multiBandDynamics()->setMode(KestruneCore::MultiBandDynamicsMode::MultiBandCompressor);
        session.inputs.at(index)->equaliser()->band(1)->dynamicsEnabledProperty.setValue(
            true, false, Kestrune::Common::ValueChangeReason::Direct);
    }
    // Set before the preset is created, so that it becomes part of it. The value is easy to
    // recognise on the target later.
    channel(0)->setFaderGain(-7);
    uiPresets.create("Full", "Band", "", channel(0), Preset::ChannelScope);
    Preset* full = presetNamed("Full", "Band");
    ASSERT_TRUE(full);
    ASSERT_TRUE(full->asChannelCopyable());
    UserInterface::Channel* target = channel(30);
    auto scene = showPresets(target);
    ASSERT_TRUE(scene->isReady());
    tapPreset(*scene, full);
    scene->click(accept(*scene));
    // The fader arrives although three kinds were refused: a limit holds back that kind only and
    // not the rest of the preset.
    EXPECT_FLOAT_EQ(target->faderGain(), -7);

    // The notification centre is a QML singleton and every engine has its own instance, so it must
    // be fetched from this scene's engine by its type id.
    const int type = qmlTypeId("kestrune", 1, 0, "NotificationCenter");
    auto* center = scene->engine().singletonInstance<Kestrune::UI::NotificationCenter*>(type);
    ASSERT_TRUE(center);
    Kestrune::UI::Notifications* notifications = center->notifications();
    // An assertion and not an expectation, because the rows 0 to 2 are read below.
    ASSERT_EQ(notifications->rowCount(), 3);
    // Each row hands out its notification as an object through one role; the title and description
    // are properties of that object.
    auto notice = [notifications](int row, const char* what) {
        return notifications->data(notifications->index(row), Kestrune::UI::Notifications::NotificationRole)
            .value<QObject*>()
            ->property(what)
            .toString();
    };
    // The newest first.
    EXPECT_EQ(notice(2, "title"), "Failed to load Dynamic Equaliser");
    // Newest first means the last row was raised first, so the kinds are reported in the order
    // equaliser, multiband dynamics, Valvora.
    EXPECT_EQ(notice(2, "description"), "Dynamic Equaliser limit reached, unable to load preset to " + target->name());
    EXPECT_EQ(notice(1, "title"), "Failed to load Multiband Dynamics");
    EXPECT_EQ(notice(1, "description"),
              "Multiband Compressor limit reached, unable to load preset to " + target->name());
    EXPECT_EQ(notice(0, "title"), "Failed to load Valvora");
    EXPECT_EQ(notice(0, "description"), "Valvora limit reached, unable to load preset to " + target->name());
    // A load also ends the selection, even one that was only partly carried out.
    EXPECT_FALSE(full->selected());
}

// Carries one preset through a new name, a new group name and an update. Each step looks for the
// names the step before it has set.
TEST_F(PresetsViewTest, RenamingAndUpdatingGoThroughThePresetManager)
{
    Preset* kick = addPreset("Kick", "Drums");
    auto scene = showPresets(channel(0));
    ASSERT_TRUE(scene->isReady());
    trigger("renamePresetAction");
    // In rename mode a tap on a preset asks for a name and does not select it for loading.
    tapPreset(*scene, kick);
    QObject* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("text").toString(), "Set Preset Name");
    EXPECT_EQ(dialog->property("hintText").toString(), "Enter New Preset Name");
    EXPECT_EQ(dialog->property("inputText").toString(), "Kick");
    EXPECT_EQ(dialog->property("maximumLength").toInt(), 12);
    // An empty name is ignored, so the preset must still be found under its old one.
    enterText(dialog, QString());
    EXPECT_TRUE(presetNamed("Kick", "Drums"));
    // The dialog is fetched again without another tap on the preset, and this time it is answered
    // with a usable name.
    enterText(openedDialog(), "Kick In");
    EXPECT_TRUE(presetNamed("Kick In", "Drums"));

    QQuickItem* drums = headerOf("Drums");
    ASSERT_TRUE(drums);
    // Still in rename mode, a tap on a group's header asks for the group's name. The presets in it
    // move along, so Kick In is found in Kit afterwards.
    scene->click(drums);
    dialog = openedDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("text").toString(), "Set Group Name");
    EXPECT_EQ(dialog->property("hintText").toString(), "Enter New Group Name");
    EXPECT_EQ(dialog->property("maximumLength").toInt(), 12);
    enterText(dialog, "Kit");
    EXPECT_TRUE(presetNamed("Kick In", "Kit"));

    // Outside rename mode the header folds the group.
    trigger("renamePresetAction");
    // Looked up by the new name, which shows that the group itself was renamed.
    Kestrune::UI::PresetGroup* kit = groupNamed("Kit");
    ASSERT_TRUE(kit);
    EXPECT_TRUE(kit->expanded());
    QQuickItem* header = headerOf("Kit");
    ASSERT_TRUE(header);
    scene->click(header);
    EXPECT_FALSE(kit->expanded());
    // Unfolds the group again, because the update below needs to tap a cell inside it.
    scene->click(header);

    // Update replaces the preset with the channel's settings.
    Preset* before = presetNamed("Kick In", "Kit");
    trigger("updatePresetAction");
    tapPreset(*scene, before);
    scene->click(accept(*scene));
    EXPECT_FALSE(scene->root()->property("updatePicker").toBool());
    ASSERT_TRUE(presetNamed("Kick In", "Kit"));
    // Only the addresses are compared. The update puts a new Preset in the old one's place, so the
    // old pointer must not be read any more.
    EXPECT_NE(presetNamed("Kick In", "Kit"), before);
    // Still one row: the update replaces the stored preset and does not add another beside it.
    EXPECT_EQ(presetRepository->rows.size(), 1u);
}

// Creates two presets through the dialog, first with its defaults and then with a group typed by
// the user.
TEST_F(PresetsViewTest, NewPresetGoesToAnExistingOrANewGroup)
{
    addPreset("Kick", "Drums");
    addPreset("Lead", "Vocals");
    // A creation scope given to the view must travel on to the dialog and from there into the new
    // preset; it is checked at both places.
    auto scene = showPresets(channel(0), {{"creationScope", Preset::EqualiserScope}});
    ASSERT_TRUE(scene->isReady());
    trigger("newPresetAction");
    EXPECT_TRUE(views().calls().last().endsWith("Add Preset false"));
    EXPECT_EQ(views().openedProperties().last().value("presetCreationScope").toInt(), Preset::EqualiserScope);
    QObject* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    auto* item = qobject_cast<QQuickItem*>(dialog);
    QQuickItem* name = ProgramViewScene::item(item, "presetNameField");
    EXPECT_EQ(name->property("text").toString(), "New Preset");
    EXPECT_EQ(name->property("input").value<QObject*>()->property("maximumLength").toInt(), 12);
    QQuickItem* groups = ProgramViewScene::item(item, "presetGroupList");
    // The first listed group is preselected, so a preset can be created without choosing one.
    EXPECT_EQ(groups->property("currentText").toString(), "Drums");

    // With the new-group flag, the group field's text is the group.
    menuConsole->selectChannel(channel(2));
    // Creates with the fields left as they are: the name New Preset in the group Drums.
    QMetaObject::invokeMethod(dialog, "create");
    EXPECT_TRUE(presetNamed("New Preset", "Drums"));
    dialog = openedDialog();
    item = qobject_cast<QQuickItem*>(dialog);
    QQuickItem* newGroup = ProgramViewScene::item(item, "newGroupField");
    EXPECT_EQ(newGroup->property("text").toString(), "New group");
    // Sets the flag behind the round button directly; with it on, the typed group is used and the
    // selected one in the list is ignored.
    dialog->setProperty("_newGroup", true);
    newGroup->setProperty("text", "Brass");
    ProgramViewScene::item(item, "presetNameField")->setProperty("text", "Horns");
    QMetaObject::invokeMethod(dialog, "create");
    Preset* horns = presetNamed("Horns", "Brass");
    ASSERT_TRUE(horns);
    EXPECT_EQ(horns->creationScope(), Preset::EqualiserScope);
    // Brass was created last and is listed first, so the groups are in alphabetical order. The
    // check is repeated for a while because the list lays out the new row later.
    QTRY_COMPARE_WITH_TIMEOUT(shownGroups(), (QStringList{"Brass", "Drums", "Vocals"}), 2000);
}

// Writes a real file and reads it back, so the export supplies what the import needs and the order
// of the two halves matters.
TEST_F(PresetsViewTest, ImportAndExportUseTheFileDialogsAndTheWindowsMonitor)
{
    addPreset("Kick", "Drums");
    addPreset("Lead", "Vocals");
    auto scene = showPresets(channel(0));
    ASSERT_TRUE(scene->isReady());
    // Taken from the window that serves as the context object, since the view reports its progress
    // to the window's monitor and not to one of its own.
    auto* monitor = scene->engine().rootContext()->contextObject()->property("globalFileOperationMonitor")
                        .value<Kestrune::UI::FileOperationMonitor*>();
    ASSERT_TRUE(monitor);
    QObject* indicator = scene->object("presetCompletionIndicator");

    trigger("exportPresetsAction");
    // The picker has selected everything by itself, so both presets go into the file without a
    // tap.
    scene->click(accept(*scene));
    QObject* exportDialog = scene->object("presetExportDialog");
    EXPECT_EQ(exportDialog->property("defaultFileName").toString(), "exported_presets");
    EXPECT_EQ(exportDialog->property("fileType").toString(), ".preset");
    EXPECT_EQ(exportDialog->property("nameFilters").toStringList(), QStringList{"*.preset"});
    EXPECT_EQ(indicator->property("text").toString(), "Presets exported");
    // Chosen without a suffix: the export adds one, and "mine" becomes "mine.preset" on disk.
    const QString exported = sessionFolder.filePath("mine");
    chooseFile(exportDialog, QUrl::fromLocalFile(exported));
    EXPECT_TRUE(QFile::exists(exported + ".preset"));
    EXPECT_FALSE(scene->root()->property("exportPicker").toBool());
    EXPECT_EQ(monitor->progress(), 100);
    // The running timer stands for the tick that tells the user the operation has finished.
    EXPECT_TRUE(scene->object("indicatorTimer")->property("running").toBool());

    // Importing the file again adds its presets.
    trigger("importPresetsAction");
    QObject* importDialog = scene->object("presetImportDialog");
    EXPECT_EQ(importDialog->property("title").toString(), "Select Preset File");
    EXPECT_EQ(importDialog->property("nameFilters").toStringList(), QStringList{"Preset files (*.preset)"});
    EXPECT_TRUE(importDialog->property("selectExisting").toBool());
    EXPECT_EQ(indicator->property("text").toString(), "Presets imported");
    QObject* timer = scene->object("indicatorTimer");
    // Stopped by hand, since it may still run from the export. Only then does a running timer
    // further down prove that the import started it.
    QMetaObject::invokeMethod(timer, "stop");
    chooseFile(importDialog, QUrl::fromLocalFile(exported + ".preset"));
    // Each group had one preset and gets one more. An import adds presets even when the same name
    // is already in the group, and replaces nothing.
    EXPECT_EQ(groupNamed("Drums")->count(), 2);
    EXPECT_EQ(groupNamed("Vocals")->count(), 2);
    EXPECT_TRUE(timer->property("running").toBool());
    EXPECT_FALSE(monitor->failed());
}

// An import of a file that holds no presets, and an export into a place that cannot take a
// file, each say so in a message with the file and the reason; an import that leaves presets
// out names them. The tick of a completed operation stays hidden.
TEST_F(PresetsViewTest, AFailedImportOrExportShowsWhyAndNoTick)
{
    addPreset("Kick", "Drums");
    auto scene = showPresets(channel(0));
    ASSERT_TRUE(scene->isReady());
    QObject* timer = scene->object("indicatorTimer");
    QQuickItem* box = scene->item("indicatorBox");
    // The place where the tick would appear, in whole pixels of the scene. The picture taken
    // before any operation is the measure for the comparisons below.
    const QRect boxArea = QRectF(box->mapToScene(QPointF(0, 0)), box->size()).toRect();
    const QImage idle = scene->grab();

    const QString notes = sessionFolder.filePath("notes.preset");
    QFile text(notes);
    // The file has the right suffix and the wrong content, so the import can only refuse it after
    // reading it.
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("set list: intro, verse, chorus\n");
    text.close();
    // A folder no one can create a file in, root included: a regular file.
    const QString notAFolder = sessionFolder.filePath("notes.preset/mine");
    // A FIFO, chosen to be read or written, is told alike.
    const QString pipe = sessionFolder.filePath("pipe.preset");
    ASSERT_TRUE(ChosenFileFixtures::makeFifo(pipe));
    // One preset the session takes and two it cannot: one without settings, one of no kind.
    const QString some = sessionFolder.filePath("some.preset");
    // Builds one preset as it is stored in a file. Leaving out the settings drops the whole data
    // key and does not write an empty object.
    const auto preset = [](const char* name, int type, bool settings) {
        QJsonObject element{{"type", type}, {"subType", 0},  {"creationScope", 0},
                            {"name", name}, {"group", "Drums"}, {"notes", ""}};
        if (settings)
            element["data"] = QJsonObject{{"inputChannel", QJsonObject{{"name", "In"}}}};
        return element;
    };
    QFile someFile(some);
    ASSERT_TRUE(someFile.open(QIODevice::WriteOnly));
    // The three elements give the counts in the last message: Snare is taken, Hats has no data and
    // Overheads has type 70, so 1 of 3 is imported and 2 are left out.
    someFile.write(Kestrune::Core::BinaryJson::write(
        QJsonDocument(QJsonArray{preset("Snare", 0, true), preset("Hats", 0, false), preset("Overheads", 70, true)})));
    someFile.close();
    // Each case names the action, the file dialog, the chosen file and the exact message. The text
    // begins with the path actually used: an export to "/proc/mine" reports "/proc/mine.preset",
    // while the pipe already has the suffix and gets no second one.
    const struct
    {
        const char* action;
        const char* dialog;
        QString file;
        QString title;
        QString text;
    } cases[] = {
        {"importPresetsAction", "presetImportDialog", notes, "Presets Not Imported",
         notes + "\nThe file format of the file was not valid: it is not a preset file."},
        {"exportPresetsAction", "presetExportDialog", notAFolder, "Presets Not Exported",
         notAFolder + ".preset\nUnable to open file: Not a directory."},
        {"exportPresetsAction", "presetExportDialog", pipe, "Presets Not Exported",
         pipe + "\nUnable to open file: it is not a regular file."},
        {"importPresetsAction", "presetImportDialog", pipe, "Presets Not Imported",
         pipe + "\nUnable to open file: it is not a regular file."},
        // A folder that is there, but takes no file.
        {"exportPresetsAction", "presetExportDialog", "/proc/mine", "Presets Not Exported",
         "/proc/mine.preset\nUnable to open file: its folder takes no new files."},
        {"importPresetsAction", "presetImportDialog", some, "Presets Left Out",
         some + "\nSome presets were left out: 1 of 3 presets imported, 2 left out (\"Hats\" and \"Overheads\")."},
    };
    int shot = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Forgets the previous case's calls, so the last call read below must come from this one.
        views().clearCalls();
        // Export cases follow each other directly. As the action is a toggle, the picker has to be
        // off again after a failed export for this trigger to turn it on.
        trigger(c.action);
        // An export waits for the accept button before it asks for a file; an import does not use
        // that button.
        if (QByteArray(c.action) == "exportPresetsAction")
            scene->click(accept(*scene));
        chooseFile(scene->object(c.dialog), QUrl::fromLocalFile(c.file));
        ASSERT_FALSE(views().calls().isEmpty());
        EXPECT_TRUE(views().calls().last().endsWith(" " + c.title + " false")) << views().calls().last().toStdString();
        EXPECT_EQ(views().openedProperties().last().value("title").toString(), c.title);
        EXPECT_EQ(views().openedProperties().last().value("text").toString(), c.text);
        EXPECT_FALSE(timer->property("running").toBool()) << "no tick";

        // As drawn: the middle of the view as it was, without the tick; then the message.
        QTest::qWait(250);
        // Compares pixels and not just the timer, so a tick drawn by any other route would be
        // noticed too.
        EXPECT_TRUE(scene->grab().copy(boxArea) == idle.copy(boxArea)) << "a tick is drawn";
        auto* message = qobject_cast<QQuickItem*>(openedDialog());
        ASSERT_TRUE(message);
        // The dialog is created without a visual parent and would not be drawn. Placing it under
        // the view's root makes it part of the picture.
        message->setParentItem(scene->root());
        // The message is laid out for the console's two screens; this scene has one.
        message->setPosition(QPointF(0, 0));
        message->setSize(scene->root()->size());
        message->setProperty("viewStatus", ActiveStatus);
        message->setVisible(true);
        QQuickItem* frame = ProgramViewScene::item(message, "confirmFrame");
        QQuickItem* words = ProgramViewScene::item(message, "confirmText");
        // Its frame, centred between the two screens, is brought into the middle of this one.
        QTest::qWait(50);
        // Moves the message so that its frame is centred. The frame's centre is measured while the
        // message is at x 0, which makes it the offset inside the message: with a view 1280 wide
        // and a centre at 1280, x becomes 640 - 1280 = -640.
        message->setX(scene->root()->width() / 2 - frame->mapToScene(QPointF(frame->width() / 2, 0)).x());
        QTest::qWait(250);
        const QImage shown = scene->grab();
        // The pictures are numbered from 1 in the order of the cases.
        saveTestShot(shown, QStringLiteral("presets-file-failure-%1").arg(++shot));
        // A point 12 pixels in from the frame's corner shows its background, which proves that the
        // frame is drawn and where it is expected.
        EXPECT_EQ(shown.pixelColor(frame->mapToScene(QPointF(12, 12)).toPoint()),
                  ConsoleColors::instance()->property("channelLightBg").value<QColor>());
        EXPECT_EQ(words->property("text").toString(), c.text);
        // The text has to fit its item in both directions; half a pixel is allowed for fractions
        // in the text layout.
        EXPECT_LE(words->property("contentWidth").toReal(), words->width() + 0.5);
        EXPECT_LE(words->property("contentHeight").toReal(), words->height() + 0.5);
        // Its words are drawn: light text on the frame.
        const QRect area = QRectF(words->mapToScene(QPointF(0, 0)), words->size()).toRect();
        // Counts bright pixels in the text's area. The properties checked above would be right
        // even if the words were hidden or dark on dark; more than 200 light pixels show that they
        // are visible.
        int light = 0;
        for (int y = area.top(); y < area.bottom(); ++y) {
            for (int x = area.left(); x < area.right(); ++x)
                light += shown.pixelColor(x, y).lightness() > 200 ? 1 : 0;
        }
        EXPECT_GT(light, 200);
        // Removed before the next case, whose picture of the view must not have this message lying
        // over it.
        delete message;
    }
    // Kick from the start and Snare from the last file make two. The failed imports before it must
    // have added nothing.
    EXPECT_EQ(presetRepository->rows.size(), 2u) << "the one preset the last file could give";
}

// Shows the dialog alone in a window, without the presets view, because keyboard focus and real
// mouse clicks are what is tested.
TEST_F(PresetsViewTest, AddPresetDialogFocusesItsFieldsAndTogglesTheNewGroup)
{
    addPreset("Kick", "Drums");
    auto scene = sessionScene("AddPresetDialog { objectName: \"dialog\"; visible: true }", QSize(1280, 800));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* dialog = scene->item("dialog");
    EXPECT_EQ(textOf(scene->item("addPresetTitle")), "Add New Preset");
    QObject* name = scene->item("presetNameField")->property("input").value<QObject*>();
    ASSERT_TRUE(name);
    // Focus arrives some time after the window is shown, so it is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(name->property("activeFocus").toBool(), 1000);
    // The whole default name is selected, so the first key typed replaces it.
    EXPECT_EQ(name->property("selectedText").toString(), "New Preset");

    // The round button: a plus on green while off, an upright cross on dark red while on.
    QQuickItem* toggle = scene->item("newGroupToggle");
    EXPECT_EQ(colorOf(toggle), ConsoleColors::instance()->darkGreen());
    EXPECT_FALSE(scene->item("newGroupField")->isVisible());
    // A real click on the button, where the test of creating presets only sets the flag behind it.
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(toggle));
    EXPECT_TRUE(dialog->property("_newGroup").toBool());
    EXPECT_EQ(colorOf(toggle), ConsoleColors::instance()->darkRed());
    // The list of groups and the field for a new one take turns: only one of them is visible at a
    // time.
    EXPECT_FALSE(scene->item("presetGroupList")->isVisible());
    QObject* group = scene->item("newGroupField")->property("input").value<QObject*>();
    // The field takes the focus within the click itself, with its default text selected, so the
    // user can type the group's name at once.
    EXPECT_TRUE(group->property("activeFocus").toBool());
    EXPECT_EQ(group->property("selectedText").toString(), "New group");
    EXPECT_EQ(group->property("maximumLength").toInt(), 12);

    // Cancel closes without a preset.
    QSignalSpy closed(dialog, SIGNAL(closeView()));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("addPresetCancel")));
    // Exactly one signal, since a second one would ask the view stack to close twice.
    EXPECT_EQ(closed.count(), 1);
    // Only the preset from the start of the test is stored; the name and the new group left in the
    // dialog have no effect.
    EXPECT_EQ(presetRepository->rows.size(), 1u);
}

} // namespace
