/*
 * Wraps a record in a new context that belongs to the caller, who sees just the interface type.
 */
#include "core/session/SnapshotContextFactory.h"

#include "core/session/SnapshotContext.h"

namespace KestruneCore {

SnapshotContextFactory::SnapshotContextFactory(QObject* parent)
    : ISnapshotContextFactory(parent)
{
}

std::unique_ptr<ISnapshotContext> SnapshotContextFactory::createSnapshotContext(
    const std::shared_ptr<ISnapshotData>& data)
{
    return std::make_unique<SnapshotContext>(data);
}

} // namespace KestruneCore
