#pragma once

#include <QObject>

#include <memory>

namespace KestruneCore {

class ISnapshotContext;
class ISnapshotData;

class ISnapshotContextFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISnapshotContextFactory() override = default;

    // A new context over the record, without QObject parent: the caller owns it.
    virtual std::unique_ptr<ISnapshotContext> createSnapshotContext(const std::shared_ptr<ISnapshotData>& data) = 0;
};

} // namespace KestruneCore
