#include "ui/layout/UiSharedViewState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::UI::UiSharedViewState;

TEST(UiSharedViewStateTest, TheSelectedSnapshotStartsAtTheFirstRowAndIsAnnouncedOnlyWhenItChanges)
{
    UiSharedViewState state;
    QSignalSpy changed(&state, &UiSharedViewState::selectedSnapshotChanged);
    EXPECT_EQ(state.selectedSnapshot(), 0);
    state.setSelectedSnapshot(0);
    EXPECT_EQ(changed.count(), 0);

    for (const int row : {4, 4, -1}) {
        state.setSelectedSnapshot(row);
        EXPECT_EQ(state.selectedSnapshot(), row);
    }
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(state.setProperty("selectedSnapshot", 2));
    EXPECT_EQ(changed.count(), 3);
}
