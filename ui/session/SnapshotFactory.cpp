/*
 * Builds the view object over a core snapshot and chains the core's change signals to the view's
 * own signals, with no slot in between.
 */
#include "ui/session/SnapshotFactory.h"

#include "core/session/ISnapshot.h"
#include "ui/session/Snapshot.h"

namespace UserInterface {

Snapshot* SnapshotFactory::createSnapshot(KestruneCore::ISnapshot* snapshot, QObject* parent)
{
    auto* facade = new Snapshot(snapshot, parent);
    // The core's number appears in the view as indexInSession, so this is the one pair whose
    // signal names differ. Qt drops each connection when either object is destroyed.
    QObject::connect(snapshot, &KestruneCore::ISnapshot::numberChanged, facade, &Snapshot::indexInSessionChanged);
    QObject::connect(snapshot, &KestruneCore::ISnapshot::nameChanged, facade, &Snapshot::nameChanged);
    QObject::connect(snapshot, &KestruneCore::ISnapshot::noteChanged, facade, &Snapshot::noteChanged);
    QObject::connect(snapshot, &KestruneCore::ISnapshot::hasUnsavedChangesChanged, facade,
                     &Snapshot::hasUnsavedChangesChanged);
    QObject::connect(snapshot, &KestruneCore::ISnapshot::gpoSnapshotBehaviourChanged, facade,
                     &Snapshot::gpoSnapshotBehaviourChanged);
    return facade;
}

} // namespace UserInterface
