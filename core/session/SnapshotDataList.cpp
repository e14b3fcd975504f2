/*
 * Owns the snapshot contexts and keeps their numbers in order as snapshots come and go. Lookups go
 * by the number each context reports, not by its place in the list. Methods that change the list
 * do so under the mutex and emit their signals after releasing it, so a receiver can call back
 * into the list without a deadlock.
 */
#include "core/session/SnapshotDataList.h"

#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotData.h"

#include <algorithm>
#include <vector>

namespace KestruneCore {

SnapshotDataList::SnapshotDataList(QObject* parent)
    : ISnapshotDataList(parent)
{
}

SnapshotDataList::~SnapshotDataList() = default;

int SnapshotDataList::count() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

void SnapshotDataList::add(std::unique_ptr<ISnapshotContext> context)
{
    if (!context)
        return;
    // Taken before the context is moved into the list, since the signal needs it afterwards. A
    // context whose data has expired is dropped here, unannounced.
    std::weak_ptr<ISnapshotData> data = context->data();
    if (data.expired())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_contexts.push_back(std::move(context));
        ++m_count;
    }
    emit snapshotDataAdded(data);
}

void SnapshotDataList::remove(int number)
{
    // Kept alive until the gap is closed, so receivers of the signal still see it.
    std::unique_ptr<ISnapshotContext> removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto found = std::find_if(m_contexts.begin(), m_contexts.end(),
                                  [number](const auto& context) { return context->snapshotNumber() == number; });
        if (found == m_contexts.end())
            return;
        removed = std::move(*found);
        m_contexts.erase(found);
        --m_count;
    }
    // At this point the count is already lower, but the later snapshots still have their old
    // numbers.
    emit snapshotDataRemoved(removed->data());

    // Closes the gap upwards: with 1, 2, 3, 4 and 2 removed, 3 becomes 2 and 4 becomes 3, and the
    // walk stops when no 5 is found.
    for (int k = number;; ++k) {
        ISnapshotContext* next = getByNumber(k + 1);
        if (!next)
            break;
        if (auto data = next->data().lock())
            data->setNumber(static_cast<quint16>(k));
    }
}

void SnapshotDataList::clear()
{
    // Kept alive while their removal is announced.
    std::list<std::unique_ptr<ISnapshotContext>> removed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        removed.swap(m_contexts);
        m_count = 0;
    }
    for (const auto& context : removed)
        emit snapshotDataRemoved(context->data());
}

// Makes room at the index, which is itself moved: with three snapshots and index 2, 3 becomes 4
// and 2 becomes 3, leaving 2 free. The count serves as the highest number, so numbering must run
// from 1 without gaps.
void SnapshotDataList::incrementSnapshotNumbersAfterIndex(int index)
{
    const int last = count();
    if (last < index)
        return;
    // Downwards, so no two snapshots ever share a number.
    for (int n = last; n >= index; --n) {
        ISnapshotContext* context = getByNumber(n);
        if (!context)
            continue;
        if (auto data = context->data().lock())
            data->setNumber(static_cast<quint16>(n + 1));
    }
}

void SnapshotDataList::checkSnapshotNumbering()
{
    emit snapshotNumberingChanged();
}

ISnapshotContext* SnapshotDataList::getByNumber(int number)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return findByNumber(number);
}

// The caller must hold the mutex. It is not recursive, so methods that have locked it call this
// and not getByNumber.
ISnapshotContext* SnapshotDataList::findByNumber(int number) const
{
    for (const auto& context : m_contexts) {
        if (context->snapshotNumber() == number)
            return context.get();
    }
    return nullptr;
}

// One above the largest number in use, so gaps are not filled: 1, 2, 5 gives 6, and an empty list
// gives 1.
int SnapshotDataList::getNextSnapshotNumber() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int largest = 0;
    for (const auto& context : m_contexts)
        largest = std::max(largest, context->snapshotNumber());
    return largest + 1;
}

QString SnapshotDataList::nameForNumber(int number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const ISnapshotContext* found = findByNumber(number);
    return found ? found->snapshotName() : QString();
}

void SnapshotDataList::snapshotChanged(unsigned long long snapshotId)
{
    // Changed on the GUI thread only, so the contexts found stay alive while they are told.
    std::vector<ISnapshotContext*> changed;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto& context : m_contexts) {
            if (context->snapshotId() == snapshotId)
                changed.push_back(context.get());
        }
    }
    for (ISnapshotContext* context : changed)
        context->notifyDataHasUnsavedChanges();
}

} // namespace KestruneCore
