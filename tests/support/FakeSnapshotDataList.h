/*
 * Stands in for a snapshot list where code only listens to its signals. It stores nothing, so
 * look-ups give fixed answers whatever was added or announced before.
 */
#pragma once

#include "core/session/ISnapshotDataList.h"

#include <memory>

// A snapshot list that only announces the records a test hands it and counts the numbering
// checks asked of it.
class FakeSnapshotDataList : public KestruneCore::ISnapshotDataList
{
    Q_OBJECT

public:
    int count() const override { return 0; }
    // The context is taken by value and not kept, so it is destroyed with the parameter; a raw
    // pointer the caller kept to it then dangles.
    void add(std::unique_ptr<KestruneCore::ISnapshotContext>) override {}
    void remove(int) override {}
    void clear() override {}
    void incrementSnapshotNumbersAfterIndex(int) override {}
    void checkSnapshotNumbering() override
    {
        // Counted before the signal, so a slot already sees this check included.
        ++numberingChecks;
        emit snapshotNumberingChanged();
    }
    KestruneCore::ISnapshotContext* getByNumber(int) override { return nullptr; }
    int getNextSnapshotNumber() const override { return 1; }
    QString nameForNumber(int) const override { return QString(); }
    void snapshotChanged(unsigned long long) override {}

    void announceAdded(const std::shared_ptr<KestruneCore::ISnapshotData>& data) { emit snapshotDataAdded(data); }
    void announceRemoved(const std::shared_ptr<KestruneCore::ISnapshotData>& data) { emit snapshotDataRemoved(data); }

    int numberingChecks = 0;
};
