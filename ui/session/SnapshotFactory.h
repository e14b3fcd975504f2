#pragma once

#include "ui/session/ISnapshotFactory.h"

#include <QObject>

namespace UserInterface {

// Makes the current-snapshot view and relays the core snapshot's change signals to it.
class SnapshotFactory : public QObject, public ISnapshotFactory
{
    Q_OBJECT

public:
    using QObject::QObject;

    Snapshot* createSnapshot(KestruneCore::ISnapshot* snapshot, QObject* parent) override;
};

} // namespace UserInterface
