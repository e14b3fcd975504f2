#pragma once

#include "core/session/ISnapshotDataList.h"

#include <list>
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
    void snapshotChanged(unsigned long long snapshotId) override;

private:
    std::list<std::unique_ptr<ISnapshotContext>> m_contexts;
    int m_count = 0;
};

} // namespace KestruneCore
