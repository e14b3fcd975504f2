#pragma once

class QObject;

namespace KestruneCore {
class ISnapshot;
}

namespace UserInterface {

class Snapshot;

// Builds the scene's view of the session's current snapshot.
class ISnapshotFactory
{
public:
    virtual ~ISnapshotFactory() = default;

    virtual Snapshot* createSnapshot(KestruneCore::ISnapshot* snapshot, QObject* parent) = 0;
};

} // namespace UserInterface
