/*
 * Links general-purpose input pulses and the output state to snapshot recall. A pulse makes
 * gpiTriggered() ask the snapshot manager for a recall, and the manager's snapshotLoaded signal
 * then brings control to snapshotChanged(), which sets the output. Recalls started elsewhere reach
 * the output by the same signal.
 */
#include "core/session/GpioController.h"

#include "core/session/GpioSnapshotTrigger.h"
#include "core/session/GpoSnapshotBehaviour.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshot.h"
#include "core/session/ISnapshotManager.h"

namespace Kestrune::Core {

GpioController::GpioController(KestruneCore::ISession* session, KestruneCore::ISnapshotManager* snapshotManager)
    : m_session(session)
    , m_snapshotManager(snapshotManager)
{
    // Without a manager nothing is connected, and the output changes only through setOutput() and
    // onLoadSession().
    if (m_snapshotManager)
        connect(m_snapshotManager, &KestruneCore::ISnapshotManager::snapshotLoaded, this,
                &GpioController::snapshotChanged);
}

void GpioController::onLoadSession()
{
    // A newly loaded session starts with the output off; listeners are told even if it was off
    // before.
    m_output = false;
    emit outputChanged();
}

bool GpioController::input() const
{
    return false;
}

bool GpioController::output() const
{
    return m_output;
}

void GpioController::setOutput(bool output)
{
    m_output = output;
    emit outputChanged();
}

void GpioController::gpiTriggered()
{
    if (!m_session || !m_snapshotManager)
        return;
    const quint16 trigger = m_session->gpiSnapshotTrigger();
    // The enum's underlying type is 16 bits wide, so every stored number can be cast. A stored 12
    // matches no enumerator and recalls snapshot 12, while 65535 recalls the next one.
    switch (static_cast<GpioSnapshotTrigger>(trigger)) {
    case GpioSnapshotTrigger::GpiNone:
        return;
    case GpioSnapshotTrigger::GpiFirePrevious:
        m_snapshotManager->loadPreviousSnapshot();
        return;
    case GpioSnapshotTrigger::GpiFireNext:
        m_snapshotManager->loadNextSnapshot();
        return;
    default:
        // A number that is not in the list is ignored by the manager.
        m_snapshotManager->loadSnapshot(trigger);
        return;
    }
}

void GpioController::snapshotChanged()
{
    const KestruneCore::ISnapshot* current = m_session ? m_session->snapshot() : nullptr;
    if (!current)
        return;
    const GpoSnapshotBehaviour behaviour = current->gpoSnapshotBehaviour();
    // The output keeps the state an earlier snapshot or caller gave it, and no signal is sent.
    if (behaviour == GpoSnapshotBehaviour::GpoNone)
        return;
    m_output = behaviour == GpoSnapshotBehaviour::GpoOn;
    emit outputChanged();
}

} // namespace Kestrune::Core
