/*
 * Passes property reads and writes straight to the core snapshot, converting only the number and
 * the trigger. The setters emit no signal themselves. The core object is not owned and is used
 * without a check, so it must be non-null and outlive the use of these properties.
 */
#include "ui/session/Snapshot.h"

#include "core/session/ISnapshot.h"

#include <QtGlobal>

namespace UserInterface {

using Trigger = Kestrune::UI::GpioSnapshotBehaviourTypeClass::GpoSnapshotTrigger;

Snapshot::Snapshot(KestruneCore::ISnapshot* core, QObject* parent)
    : QObject(parent)
    , m_core(core)
{
}

int Snapshot::indexInSession() const
{
    return m_core->number();
}

void Snapshot::setIndexInSession(int index)
{
    // The cast wraps modulo 65536: 65537 arrives as 1, and -1 as 65535.
    m_core->setNumber(static_cast<quint16>(index));
}

QString Snapshot::name() const
{
    return m_core->name();
}

void Snapshot::setName(const QString& name)
{
    m_core->setName(name);
}

QString Snapshot::note() const
{
    return m_core->note();
}

void Snapshot::setNote(const QString& note)
{
    m_core->setNote(note);
}

bool Snapshot::hasUnsavedChanges() const
{
    return m_core->hasUnsavedChanges();
}

Trigger Snapshot::gpoSnapshotBehaviour() const
{
    return static_cast<Trigger>(m_core->gpoSnapshotBehaviour());
}

void Snapshot::setGpoSnapshotBehaviour(Trigger behaviour)
{
    m_core->setGpoSnapshotBehaviour(static_cast<Kestrune::Core::GpoSnapshotBehaviour>(static_cast<quint8>(behaviour)));
}

} // namespace UserInterface
