/*
 * Declares the factory for snapshot lists, so that callers need to know only the list interface.
 */
#pragma once

#include "core/session/ISnapshotDataListFactory.h"

namespace KestruneCore {

class SnapshotDataListFactory : public ISnapshotDataListFactory
{
    Q_OBJECT

public:
    explicit SnapshotDataListFactory(QObject* parent = nullptr);

    ISnapshotDataList* createSnapshotDataList(QObject* parent) override;
};

} // namespace KestruneCore
