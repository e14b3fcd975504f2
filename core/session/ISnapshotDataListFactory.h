#pragma once

#include <QObject>

namespace KestruneCore {

class ISnapshotDataList;

class ISnapshotDataListFactory : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISnapshotDataListFactory() override = default;

    // A new, empty list owned by the parent.
    virtual ISnapshotDataList* createSnapshotDataList(QObject* parent) = 0;
};

} // namespace KestruneCore
