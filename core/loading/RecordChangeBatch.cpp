#include "core/loading/RecordChangeBatch.h"

#include "core/loading/RecordWriteLock.h"

#include <QDebug>

#include <exception>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace Kestrune::Core {

namespace {

struct HeldReport
{
    void* listener;
    std::shared_ptr<void> record;
    RecordChangeBatch::Report report;
    // Empty for a record changed under no lock.
    std::shared_ptr<const RecordWriteLock> writeLock;
};

// Per thread; the list keeps its block between batches, so a recall allocates it once.
struct OpenBatches
{
    int depth = 0;
    std::vector<HeldReport> held;
};

thread_local OpenBatches openBatches;
// The lock under which this thread writes records now, if any.
thread_local const RecordWriteLock* lockedWrite = nullptr;

} // namespace

RecordChangeBatch::RecordChangeBatch()
{
    ++openBatches.depth;
}

RecordChangeBatch::~RecordChangeBatch()
{
    if (--openBatches.depth > 0)
        return;
    // Taken out first: a report runs with no batch open, and whatever it changes reports at once.
    std::vector<HeldReport> reports;
    reports.swap(openBatches.held);
    for (const HeldReport& held : reports) {
        try {
            // Another thread may write the record under its lock while the report reads it.
            std::unique_lock<std::mutex> guard;
            if (held.writeLock)
                guard = std::unique_lock<std::mutex>(held.writeLock->lock);
            held.report(held.listener, held.record);
        } catch (const std::exception& failure) {
            qWarning().noquote() << "RecordChangeBatch: a record's change report failed:" << failure.what();
        } catch (...) {
            qWarning().noquote() << "RecordChangeBatch: a record's change report failed";
        }
    }
    reports.clear();
    if (openBatches.held.empty())
        openBatches.held.swap(reports);
}

bool RecordChangeBatch::hold(void* listener, const std::shared_ptr<void>& record, Report report)
{
    if (openBatches.depth == 0)
        return false;
    std::vector<HeldReport>& held = openBatches.held;
    // Few records change per batch, and the latest one most often again.
    for (auto entry = held.rbegin(); entry != held.rend(); ++entry) {
        if (entry->record == record && entry->listener == listener)
            return true;
    }
    try {
        held.push_back({listener, record, report,
                        lockedWrite ? lockedWrite->weak_from_this().lock() : std::shared_ptr<const RecordWriteLock>()});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

RecordChangeBatch::LockedWrite::LockedWrite(const RecordWriteLock& lock) noexcept
    : m_previous(lockedWrite)
{
    lockedWrite = &lock;
}

RecordChangeBatch::LockedWrite::~LockedWrite()
{
    lockedWrite = m_previous;
}

} // namespace Kestrune::Core
