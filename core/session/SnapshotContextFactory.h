/*
 * Declares a factory that turns shared snapshot data into a context, which the caller owns through
 * a unique pointer.
 */
#pragma once

#include "core/session/ISnapshotContextFactory.h"

namespace KestruneCore {

class SnapshotContextFactory : public ISnapshotContextFactory
{
    Q_OBJECT

public:
    explicit SnapshotContextFactory(QObject* parent = nullptr);

    std::unique_ptr<ISnapshotContext> createSnapshotContext(const std::shared_ptr<ISnapshotData>& data) override;
};

} // namespace KestruneCore
