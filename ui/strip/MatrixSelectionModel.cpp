/*
 * Keeps the selected matrix sends together with a cached flag that tells whether at least one of
 * them is enabled. Sends enter and leave through addSelection, removeSelection and clear, which
 * connect or disconnect each send's enabledChanged signal along with the list update. The flag is
 * recomputed after each such change and whenever a selected send is switched.
 */
#include "ui/strip/MatrixSelectionModel.h"

#include "ui/strip/IMatrixBusSend.h"
#include "ui/strip/MatrixSelectionList.h"

#include <QtDebug>

namespace UserInterface {

MatrixSelectionModel::MatrixSelectionModel(QObject* parent)
    : QObject(parent)
    , m_selection(new MatrixSelectionList(this))
{
}

MatrixSelectionList* MatrixSelectionModel::currentSelection() const
{
    return m_selection;
}

bool MatrixSelectionModel::singleSelectionModeEnabled() const
{
    return m_singleSelectionMode;
}

void MatrixSelectionModel::setSingleSelectionMode(bool enabled)
{
    if (enabled == m_singleSelectionMode)
        return;
    // A single selected send fits the new mode and stays. With three selected there is no rule for
    // which to keep, so all go.
    if (enabled && m_selection->count() >= 2)
        clear();
    m_singleSelectionMode = enabled;
    emit singleSelectionModeEnabledChanged();
}

bool MatrixSelectionModel::hasEnabledSends() const
{
    return m_hasEnabledSends;
}

void MatrixSelectionModel::addSelection(IMatrixBusSend* send)
{
    if (!send)
        return;
    if (m_selection->contains(send)) {
        qWarning("Cannot add send to selection - send already added.");
        return;
    }
    connect(send, &IMatrixBusSend::enabledChanged, this, &MatrixSelectionModel::evaluateHasEnabledSends);
    // The new send is already connected but not yet in the list, so clear() leaves its connection
    // alone. When single mode is on, listeners hear currentSelectionChanged twice: for the emptied
    // list and after the append.
    if (m_singleSelectionMode)
        clear();
    m_selection->append(send);
    evaluateHasEnabledSends();
    emit currentSelectionChanged();
}

void MatrixSelectionModel::removeSelection(IMatrixBusSend* send)
{
    if (!send || !m_selection->contains(send)) {
        qWarning("Could not remove send from selection");
        return;
    }
    m_selection->remove(send);
    disconnect(send, &IMatrixBusSend::enabledChanged, this, &MatrixSelectionModel::evaluateHasEnabledSends);
    evaluateHasEnabledSends();
    emit currentSelectionChanged();
}

void MatrixSelectionModel::clear()
{
    // This must run before the list is emptied, because the list is the only record of which sends
    // are connected.
    for (IMatrixBusSend* send : m_selection->sends())
        disconnect(send, &IMatrixBusSend::enabledChanged, this, &MatrixSelectionModel::evaluateHasEnabledSends);
    m_selection->clear();
    evaluateHasEnabledSends();
    emit currentSelectionChanged();
}

void MatrixSelectionModel::evaluateHasEnabledSends()
{
    bool any = false;
    for (IMatrixBusSend* send : m_selection->sends()) {
        if (send->enabled()) {
            any = true;
            break;
        }
    }
    // Only a flip is announced: with two enabled sends, switching one off leaves the flag true and
    // emits nothing.
    if (any == m_hasEnabledSends)
        return;
    m_hasEnabledSends = any;
    emit hasEnabledSendsChanged();
}

} // namespace UserInterface
