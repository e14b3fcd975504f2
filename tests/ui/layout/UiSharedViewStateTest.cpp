/*
 * Checks when the shared view state announces a change of the selected snapshot or of the overview
 * mode, and in which order its signals come.
 */
#include "ui/layout/UiSharedViewState.h"

#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

using Kestrune::UI::UiSharedViewState;

TEST(UiSharedViewStateTest, TheSelectedSnapshotStartsAtTheFirstRowAndIsAnnouncedOnlyWhenItChanges)
{
    UiSharedViewState state;
    QSignalSpy changed(&state, &UiSharedViewState::selectedSnapshotChanged);
    EXPECT_EQ(state.selectedSnapshot(), 0);
    state.setSelectedSnapshot(0);
    EXPECT_EQ(changed.count(), 0);

    // Of the three calls, the repeated 4 is silent, which leaves two signals; -1 is accepted as a
    // value.
    for (const int row : {4, 4, -1}) {
        state.setSelectedSnapshot(row);
        EXPECT_EQ(state.selectedSnapshot(), row);
    }
    EXPECT_EQ(changed.count(), 2);
    // Writing through the Qt property announces the change just as the setter does.
    EXPECT_TRUE(state.setProperty("selectedSnapshot", 2));
    EXPECT_EQ(changed.count(), 3);
}

TEST(UiSharedViewStateTest, LeavingTheOverviewEditModesAnnouncesTheModeThenTheEndOfEditing)
{
    UiSharedViewState state;
    EXPECT_EQ(state.overviewMode(), OverviewMode::None);
    QStringList order;
    QObject::connect(&state, &UiSharedViewState::overviewModeChanged, [&] { order << "mode"; });
    QObject::connect(&state, &UiSharedViewState::overviewEditFinished, [&] { order << "finished"; });

    state.setOverviewMode(OverviewMode::None);
    EXPECT_TRUE(order.isEmpty());
    state.setOverviewMode(OverviewMode::Edit);
    EXPECT_EQ(order, QStringList{"mode"});
    state.setOverviewMode(OverviewMode::Edit);
    // Moving from one edit mode to another announces the mode but does not end the editing; only
    // the return to None does.
    state.setOverviewMode(OverviewMode::EditBanks);
    EXPECT_EQ(order, (QStringList{"mode", "mode"}));
    order.clear();
    state.setOverviewMode(OverviewMode::None);
    EXPECT_EQ(order, (QStringList{"mode", "finished"}));
    EXPECT_EQ(state.overviewMode(), OverviewMode::None);
}
