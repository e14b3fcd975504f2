/*
 * Checks the worksurface preferences page as a user meets it: layout, texts, icons, tile colours
 * and the effect of clicks. Each test loads the QML page into its own ProgramViewScene, finds
 * entries by object name and reads their parts through the helpers below. Clicks are followed in
 * two directions, into the fake settings or the recording session and back into the entry's
 * appearance. Colours change gradually, so tests wait for a tile to settle before they judge or
 * grab it.
 */
#include "tests/support/ui/FakeScreenSettings.h"
#include "tests/support/ui/FakeUiModel.h"
#include "tests/support/ui/NearColour.h"
#include "tests/support/ui/ProgramViewScene.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/settings/IConsoleSettings.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using Kestrune::UI::IConsoleSettings;

namespace {

// Bound of the waits for the short colour changes, generous for a loaded machine.
constexpr int kWaitMs = 10000;

// Reads a layout constant by property name. A misspelt name does not fail but gives 0, as an
// invalid QVariant converts to zero.
int metric(const char* name)
{
    return ConsoleMetrics::instance()->property(name).toInt();
}

// Looks up a colour of the palette by property name; an unknown name gives an invalid QColor, not
// an error.
QColor paletteColor(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}

// The page as the view stack shows it, on one screen.
const QVariantMap kShown{{"width", 1280}, {"height", 800}, {"visible", true}};

// The parts have the same object names in each entry, so the search starts at the entry and not at
// the scene.
QString entryText(QQuickItem* entry)
{
    return ProgramViewScene::item(entry, "menuItemText")->property("text").toString();
}

QString entrySubText(QQuickItem* entry)
{
    return ProgramViewScene::item(entry, "menuItemSubText")->property("text").toString();
}

// The icon tile's colour, once its colour change has finished.
bool tileSettlesOn(QQuickItem* entry, const QColor& color)
{
    QQuickItem* tile = ProgramViewScene::item(entry, "menuItemTile");
    // Polls while events are processed, which lets the colour change run, and returns as soon as
    // the colour matches. On a timeout it returns false, so callers have to check the result.
    return QTest::qWaitFor([&] { return tile->property("bgColor").value<QColor>() == color; }, kWaitMs);
}

// The tile's fill as drawn, beside the icon: the icon colour darkened.
QColor drawnTileFill(ProgramViewScene& scene, QQuickItem* entry)
{
    QQuickItem* tile = ProgramViewScene::item(entry, "menuItemTile");
    // Samples a point 10 units in from the tile's left edge at half its height, mapped to scene
    // coordinates because the grabbed image covers the window. Call it after tileSettlesOn(), or
    // it may catch a colour halfway through the change.
    return scene.grab().pixelColor(tile->mapToScene(QPointF(10, tile->height() / 2)).toPoint());
}

TEST(WorksurfacePreferencesTest, TwoColumnsOfEntriesWithTheirTexts)
{
    ProgramViewScene scene("WorksurfacePreferences.qml", kShown);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* view = scene.root();
    EXPECT_EQ(view->property("title").toString(), "Worksurface\nPreferences");
    EXPECT_EQ(view->property("titleColor").value<QColor>(), paletteColor("worksurfaceMenu"));

    QQuickItem* grid = scene.item("worksurfacePreferencesGrid");
    EXPECT_EQ(grid->position(), QPointF(metric("stripWidth"), metric("marginTop")));
    // The order of the rows matters: the index of an entry determines its expected place in the
    // grid.
    const struct
    {
        const char* name;
        const char* text;
        const char* subText;
    } entries[] = {
        {"faderModeEntry", "Fader mode (Protected)", "Press to change the fader mode to Free"},
        {"auxesToFadersEntry", "Aux sends on faders",
         "Touching an aux send assigns the whole row of sends to the faders"},
        {"disableSnapshotButtonsEntry", "Disable snapshot buttons",
         "Prevents 'Previous Snapshot' and 'Next Snapshot' hardware buttons from having any effect"},
        {"automixerWeightsOnFadersEntry", "AMM weights on faders",
         "Touching an amm channel block assigns the whole row of amm weights to the faders"},
        {"disableMasterMuteButtonEntry", "Disable master mute button",
         "Prevents master mute button (above master fader) from having any effect"},
    };
    // An entry spans four strips less a large margin on both sides. The positions below are
    // computed from the same metrics, so a changed metric moves the expectation along with the
    // page.
    const int width = metric("stripWidth") * 4 - 2 * metric("marginLarge");
    const int spacing = metric("stripMargin") * 2;
    const int height = metric("menuItemSize");
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(entries[i].name);
        QQuickItem* entry = scene.item(entries[i].name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->parentItem(), grid);
        EXPECT_EQ(entry->width(), width);
        // Entries fill the grid row by row: the remainder by 2 is the column and the quotient is
        // the row. Index 3 is therefore column 1 of row 1, and the fifth entry stands alone in
        // column 0 of row 2.
        EXPECT_EQ(entry->position(), QPointF((i % 2) * (width + spacing), (i / 2) * (height + spacing)));
        EXPECT_EQ(entryText(entry), entries[i].text);
        EXPECT_EQ(entrySubText(entry), entries[i].subText);
    }
}

TEST(WorksurfacePreferencesTest, TheFaderModeEntryTogglesTheSettingAndShowsItsPadlock)
{
    ProgramViewScene scene("WorksurfacePreferences.qml", kShown);
    ASSERT_TRUE(scene.isReady());
    FakeScreenSettings& settings = scene.engine().settings();
    QQuickItem* entry = scene.item("faderModeEntry");
    // Reads the setting anew on each call, so it shows the value after the latest click.
    const auto mode = [&] { return settings.property("faderMode").value<IConsoleSettings::FaderMode>(); };
    // Protected is the starting state, shown by a closed padlock on the coloured tile; Free shows
    // an open padlock on grey.
    EXPECT_EQ(entry->property("icon").toUrl(), QUrl("qrc:/img/common/padlock-closed"));
    EXPECT_TRUE(tileSettlesOn(entry, paletteColor("prefsMenu")));

    scene.click(entry);
    EXPECT_EQ(mode(), IConsoleSettings::Free);
    EXPECT_EQ(entryText(entry), "Fader mode (Free)");
    EXPECT_EQ(entrySubText(entry), "Press to change the fader mode to Protected");
    EXPECT_EQ(entry->property("icon").toUrl(), QUrl("qrc:/img/common/padlock-open"));
    EXPECT_TRUE(tileSettlesOn(entry, paletteColor("lightGrey")));

    scene.click(entry);
    EXPECT_EQ(mode(), IConsoleSettings::Protected);
    EXPECT_EQ(entryText(entry), "Fader mode (Protected)");

    // A change made elsewhere shows too.
    settings.setProperty("faderMode", QVariant::fromValue(IConsoleSettings::Free));
    EXPECT_EQ(entryText(entry), "Fader mode (Free)");
}

TEST(WorksurfacePreferencesTest, EachSwitchTogglesItsSessionPreferenceAndShowsItInItsIcon)
{
    ProgramViewScene scene("WorksurfacePreferences.qml", kShown);
    ASSERT_TRUE(scene.isReady());
    RecordingPreferenceSession& core = scene.engine().uiModel().session()->core;
    // Ties an entry to the field its click has to change and to the setter it has to go through.
    // The pointers lead into the session's core object, so they show the current value at each
    // check.
    const struct
    {
        const char* entry;
        bool* stored;
        const char* call;
    } switches[] = {
        {"auxesToFadersEntry", &core.auxesToFaders, "enableAuxesToFaders"},
        {"disableSnapshotButtonsEntry", &core.snapshotButtonsDisabled, "setDisableSnapshotButtons"},
        {"automixerWeightsOnFadersEntry", &core.weightsOnFaders, "setAutomixerWeightsOnFaders"},
        {"disableMasterMuteButtonEntry", &core.masterMuteButtonDisabled, "setDisableMasterMuteButton"},
    };
    const QColor on = paletteColor("prefsMenu");
    const QColor off = paletteColor("lightGrey");
    for (const auto& s : switches) {
        SCOPED_TRACE(s.entry);
        // Calls are collected per switch, so the comparison at the end of the round covers this
        // entry's two clicks alone.
        core.calls.clear();
        QQuickItem* entry = scene.item(s.entry);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->property("icon").toUrl(), QUrl("qrc:/img/common/cross"));
        // An assertion rather than an expectation: the pixel check that follows means nothing
        // while the tile is still changing.
        ASSERT_TRUE(tileSettlesOn(entry, off));
        // A factor of 120 divides the brightness by 1.2. The tolerance of 3 allows for rounding in
        // the drawn colour.
        EXPECT_TRUE(near(drawnTileFill(scene, entry), off.darker(120), 3));

        scene.click(entry);
        EXPECT_TRUE(*s.stored);
        EXPECT_EQ(entry->property("icon").toUrl(), QUrl("qrc:/img/common/checkmark"));
        ASSERT_TRUE(tileSettlesOn(entry, on));
        EXPECT_TRUE(near(drawnTileFill(scene, entry), on.darker(120), 3));

        scene.click(entry);
        EXPECT_FALSE(*s.stored);
        EXPECT_EQ(entry->property("icon").toUrl(), QUrl("qrc:/img/common/cross"));
        // One call per click, first with 1 and then with 0. A setter called twice, or with the
        // same value again, would break the comparison.
        EXPECT_EQ(core.calls, QStringList({QString("%1(1)").arg(s.call), QString("%1(0)").arg(s.call)}));
    }
    // The other switches stayed as they were.
    EXPECT_FALSE(core.auxesToFaders || core.snapshotButtonsDisabled || core.weightsOnFaders
                 || core.masterMuteButtonDisabled);
}

} // namespace
