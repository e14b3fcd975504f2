/*
 * Hands out one shared default provider, or a new copy provider built from a source snapshot
 * together with that same default.
 */
#include "core/session/SnapshotDataProviderFactory.h"

#include "core/session/SnapshotDataCopyProvider.h"

namespace KestruneCore {

SnapshotDataProviderFactory::SnapshotDataProviderFactory(const std::shared_ptr<ISnapshotDataProvider>& defaultProvider,
                                                         QObject* parent)
    : QObject(parent)
    , m_defaultProvider(defaultProvider)
{
}

std::shared_ptr<ISnapshotDataProvider> SnapshotDataProviderFactory::defaultSnapshotProvider()
{
    // Callers share this one object, so a change made through one is seen by the others.
    return m_defaultProvider;
}

std::shared_ptr<ISnapshotDataProvider> SnapshotDataProviderFactory::copySnapshotDataProvider(ISnapshotContext* source)
{
    return std::make_shared<SnapshotDataCopyProvider>(source, m_defaultProvider);
}

} // namespace KestruneCore
