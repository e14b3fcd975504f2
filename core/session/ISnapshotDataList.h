#pragma once

#include "core/session/ISnapshotChangeListerner.h"

#include <QObject>

#include <memory>

namespace KestruneCore {

class ISnapshotContext;
class ISnapshotData;

// The snapshots of the open session, owned as contexts in the order they were added.
// Numbers belong to the records; the list keeps them contiguous only through its
// renumbering operations. Changed on the GUI thread only; the count and the names may be
// read from any thread.
class ISnapshotDataList : public QObject, public ISnapshotChangeListerner
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISnapshotDataList() override = default;

    virtual int count() const = 0;
    virtual void add(std::unique_ptr<ISnapshotContext> context) = 0;
    // Removes the snapshot with that number and closes the gap it leaves.
    virtual void remove(int number) = 0;
    virtual void clear() = 0;
    // Frees the number index by moving it and every later number up by one.
    virtual void incrementSnapshotNumbersAfterIndex(int index) = 0;
    virtual void checkSnapshotNumbering() = 0;
    virtual ISnapshotContext* getByNumber(int number) = 0;
    virtual int getNextSnapshotNumber() const = 0;
    // A copy of the name of the snapshot with that number; empty when none has it.
    virtual QString nameForNumber(int number) const = 0;

signals:
    void snapshotNumberingChanged();
    void snapshotDataAdded(const std::weak_ptr<KestruneCore::ISnapshotData>& data);
    void snapshotDataRemoved(const std::weak_ptr<KestruneCore::ISnapshotData>& data);
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(std::weak_ptr<KestruneCore::ISnapshotData>)
