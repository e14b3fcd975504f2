#pragma once

class QObject;

namespace KestruneCore {

class ISnapshot;

// Makes the session's current-snapshot object.
class ISnapshotFactory
{
public:
    virtual ~ISnapshotFactory() = default;

    // A new, unbound snapshot object owned by the parent.
    virtual ISnapshot* createSnapshot(QObject* parent) = 0;
};

} // namespace KestruneCore
