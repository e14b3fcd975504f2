#pragma once

#include "ui/session/ISnapshotModelFactory.h"

#include <QObject>

namespace UserInterface {

class SnapshotDetailFactory;

// Makes the snapshot list of a session and keeps it in step with the core list: records
// added and removed, and emptied when a session load starts.
class SnapshotModelFactory : public QObject, public ISnapshotModelFactory
{
    Q_OBJECT

public:
    SnapshotModelFactory(SnapshotDetailFactory* detailFactory, QObject* parent = nullptr);

    SnapshotModel* createSnapshotModel(KestruneCore::ISession* session, QObject* parent) override;

private:
    SnapshotDetailFactory* m_detailFactory;
};

} // namespace UserInterface
