#pragma once

class QObject;

namespace KestruneCore {
class ISession;
}

namespace UserInterface {

class SnapshotModel;

// Builds the snapshot list of a session.
class ISnapshotModelFactory
{
public:
    virtual ~ISnapshotModelFactory() = default;

    virtual SnapshotModel* createSnapshotModel(KestruneCore::ISession* session, QObject* parent) = 0;
};

} // namespace UserInterface
