#pragma once

#include "ui/scene/enums/OverviewMode.h"

#include <QObject>

namespace Kestrune::UI {

// Interface state that several views share. Lives in the GUI thread.
class UiSharedViewState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(OverviewMode::_Mode overviewMode READ overviewMode WRITE setOverviewMode NOTIFY overviewModeChanged)
    // The row of the snapshot selected in the session menu, -1 for none.
    Q_PROPERTY(int selectedSnapshot READ selectedSnapshot WRITE setSelectedSnapshot NOTIFY selectedSnapshotChanged)

public:
    explicit UiSharedViewState(QObject* parent = nullptr);

    OverviewMode::_Mode overviewMode() const;
    // Leaving the editing modes (back to None) also announces overviewEditFinished.
    void setOverviewMode(OverviewMode::_Mode mode);
    int selectedSnapshot() const;
    void setSelectedSnapshot(int row);

signals:
    void overviewModeChanged();
    // The console overview left its editing mode.
    void overviewEditFinished();
    void selectedSnapshotChanged();

private:
    OverviewMode::_Mode m_overviewMode = OverviewMode::None;
    int m_selectedSnapshot = 0;
};

} // namespace Kestrune::UI
