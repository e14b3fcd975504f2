/*
 * Makes a new heap Snapshot per call, passing the parent on.
 */
#include "core/session/SnapshotFactory.h"

#include "core/session/Snapshot.h"

namespace KestruneCore {

ISnapshot* SnapshotFactory::createSnapshot(QObject* parent)
{
    return new Snapshot(parent);
}

} // namespace KestruneCore
