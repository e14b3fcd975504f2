/*
 * Creates a new SnapshotDataList on every call and returns it as the interface, with the given
 * parent passed on.
 */
#include "core/session/SnapshotDataListFactory.h"

#include "core/session/SnapshotDataList.h"

namespace KestruneCore {

SnapshotDataListFactory::SnapshotDataListFactory(QObject* parent)
    : ISnapshotDataListFactory(parent)
{
}

ISnapshotDataList* SnapshotDataListFactory::createSnapshotDataList(QObject* parent)
{
    return new SnapshotDataList(parent);
}

} // namespace KestruneCore
