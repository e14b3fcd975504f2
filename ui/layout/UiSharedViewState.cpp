#include "ui/layout/UiSharedViewState.h"

namespace Kestrune::UI {

UiSharedViewState::UiSharedViewState(QObject* parent)
    : QObject(parent)
{
}

int UiSharedViewState::selectedSnapshot() const
{
    return m_selectedSnapshot;
}

void UiSharedViewState::setSelectedSnapshot(int row)
{
    if (row == m_selectedSnapshot)
        return;
    m_selectedSnapshot = row;
    emit selectedSnapshotChanged();
}

} // namespace Kestrune::UI
