#pragma once

#include "core/console/DataLoadScope.h"
#include "core/loading/RecordChangeBatch.h"
#include "core/loading/RecordWriteLock.h"

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace Kestrune::Core {

// Logs a record write that threw; the other targets are still written.
void reportFailedTargetWrite(const std::exception& failure);

// Kept writes are numbered in the order they are kept, across all objects: a write kept after
// keptWriteMark() has a greater number than the mark.
unsigned long long keptWriteMark();
unsigned long long nextKeptWriteSequence();

// The records one bound object writes into, shared by its binding and its store mappings.
// The lock is held while targets change and while values are written, so a write never
// sees half a change of targets; a change report that a copy holds back is made under it too.
template <typename EntityData>
class MappingData : public RecordWriteLock
{
public:
    // The session record; empty until the object's first bind.
    std::weak_ptr<EntityData> mainTarget;
    // Snapshot records: the recalled snapshot's, and those of snapshots under multi-edit.
    std::vector<std::weak_ptr<EntityData>> additionalTargets;
    // While set, the writes driven by the object's change signals are skipped: a recall
    // that sets several values of the object writes the recalled values itself.
    std::atomic<bool> signalWritesHeld{false};
    // While a multi-snapshot edit runs, the last write of each value source is kept as well:
    // it is written later into the members whose records were not in memory during the edit.
    std::atomic<bool> keepingWrites{false};
    struct KeptWrite
    {
        const void* source = nullptr;
        unsigned long long sequence = 0;
        std::function<void(EntityData&)> write;
    };
    std::vector<KeptWrite> keptWrites;

    // Keeps the write of a recalled object's value for the members of a multi-snapshot edit
    // that are written later; a later write of the same source replaces it. Called after
    // forEachTarget with a write that owns its value.
    template <typename MakeWrite>
    void keepWrite(DataLoadScope scope, const void* source, MakeWrite&& makeWrite)
    {
        if (scope != DataLoadScope::Recalled || !keepingWrites.load(std::memory_order_relaxed))
            return;
        std::function<void(EntityData&)> write = makeWrite();
        std::lock_guard<std::mutex> guard(lock);
        if (!keepingWrites.load())
            return;
        const unsigned long long sequence = nextKeptWriteSequence();
        for (auto& kept : keptWrites) {
            if (kept.source == source) {
                kept.sequence = sequence;
                kept.write = std::move(write);
                return;
            }
        }
        keptWrites.push_back({source, sequence, std::move(write)});
    }

    // The one place where records are written: the session record always, the snapshot
    // records only for a recalled object. A write runs inside a property notification or
    // a signal emission, so one record that throws must not stop the others or unwind
    // through the emitter.
    template <typename Write>
    void forEachTarget(DataLoadScope scope, Write&& write)
    {
        std::lock_guard<std::mutex> guard(lock);
        const RecordChangeBatch::LockedWrite locked(*this);
        writeTarget(mainTarget, write);
        if (scope != DataLoadScope::Recalled)
            return;
        for (const auto& target : additionalTargets)
            writeTarget(target, write);
    }

private:
    template <typename Write>
    static void writeTarget(const std::weak_ptr<EntityData>& target, Write& write)
    {
        const auto record = target.lock();
        if (!record)
            return;
        try {
            write(*record);
        } catch (const std::exception& failure) {
            reportFailedTargetWrite(failure);
        }
    }
};

} // namespace Kestrune::Core
