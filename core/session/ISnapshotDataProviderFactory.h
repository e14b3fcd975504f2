#pragma once

#include <memory>

namespace KestruneCore {

class ISnapshotContext;
class ISnapshotDataProvider;

// Hands out the providers that name new snapshots.
class ISnapshotDataProviderFactory
{
public:
    virtual ~ISnapshotDataProviderFactory() = default;

    // The same provider on every call.
    virtual std::shared_ptr<ISnapshotDataProvider> defaultSnapshotProvider() = 0;
    // A new provider naming the snapshot after the source.
    virtual std::shared_ptr<ISnapshotDataProvider> copySnapshotDataProvider(ISnapshotContext* source) = 0;
};

} // namespace KestruneCore
