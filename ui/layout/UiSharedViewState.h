#pragma once

#include <QObject>

namespace Kestrune::UI {

// Interface state that several views share. Lives in the GUI thread.
class UiSharedViewState : public QObject
{
    Q_OBJECT
    // The row of the snapshot selected in the session menu, -1 for none.
    Q_PROPERTY(int selectedSnapshot READ selectedSnapshot WRITE setSelectedSnapshot NOTIFY selectedSnapshotChanged)

public:
    explicit UiSharedViewState(QObject* parent = nullptr);

    int selectedSnapshot() const;
    void setSelectedSnapshot(int row);

signals:
    // The console overview left its editing mode.
    void overviewEditFinished();
    void selectedSnapshotChanged();

private:
    int m_selectedSnapshot = 0;
};

} // namespace Kestrune::UI
