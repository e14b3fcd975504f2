/*
 * Lets callers obtain snapshots through an interface without naming Snapshot.
 */
#pragma once

#include "core/session/ISnapshotFactory.h"

namespace KestruneCore {

class SnapshotFactory : public ISnapshotFactory
{
public:
    ISnapshot* createSnapshot(QObject* parent) override;
};

} // namespace KestruneCore
