#pragma once

#include <functional>
#include <memory>

namespace KestruneCore {

class ISnapshotContext;
class ISnapshotDataProvider;

// Makes one new snapshot holding the live console's values.
class ISnapshotCreator
{
public:
    virtual ~ISnapshotCreator() = default;

    // The provider gives the new snapshot its name and note; made is told the new snapshot's
    // id before its records are made. Empty when no record could be made.
    virtual std::unique_ptr<ISnapshotContext> createSnapshot(
        int number, const std::shared_ptr<ISnapshotDataProvider>& provider,
        const std::function<void(unsigned long long)>& made = {}) = 0;
};

} // namespace KestruneCore
