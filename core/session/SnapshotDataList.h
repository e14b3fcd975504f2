#pragma once

#include "core/session/ISnapshotDataList.h"

#include <list>
#include <mutex>
#include <memory>

namespace KestruneCore {

class SnapshotDataList : public ISnapshotDataList
{
    Q_OBJECT

public:
    explicit SnapshotDataList(QObject* parent = nullptr);
    ~SnapshotDataList() override;

    int count() const override;
    void add(std::unique_ptr<ISnapshotContext> context) override;
    void remove(int number) override;
    void clear() override;
    void incrementSnapshotNumbersAfterIndex(int index) override;
    void checkSnapshotNumbering() override;
    ISnapshotContext* getByNumber(int number) override;
    int getNextSnapshotNumber() const override;
    QString nameForNumber(int number) const override;
    void snapshotChanged(unsigned long long snapshotId) override;

private:
    ISnapshotContext* findByNumber(int number) const;

    // Guards the contexts and the count: plug-ins read the count and names from their own
    // thread. Signals go out after it is released.
    mutable std::mutex m_mutex;
    std::list<std::unique_ptr<ISnapshotContext>> m_contexts;
    int m_count = 0;
};

} // namespace KestruneCore
