/*
 * Holds the shared values and signals only real changes, so a binding that writes back the same
 * value sets off nothing further.
 */
#include "ui/layout/UiSharedViewState.h"

namespace Kestrune::UI {

UiSharedViewState::UiSharedViewState(QObject* parent)
    : QObject(parent)
{
}

OverviewMode::_Mode UiSharedViewState::overviewMode() const
{
    return m_overviewMode;
}

void UiSharedViewState::setOverviewMode(OverviewMode::_Mode mode)
{
    if (mode == m_overviewMode)
        return;
    // Stored before either signal, so a slot that reads the mode finds the new one.
    m_overviewMode = mode;
    emit overviewModeChanged();
    // An unchanged mode returned above, so None here means that another mode was left.
    if (mode == OverviewMode::None)
        emit overviewEditFinished();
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
