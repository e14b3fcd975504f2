#include "core/session/SnapshotDataList.h"

#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotData.h"

#include <algorithm>

namespace KestruneCore {

SnapshotDataList::SnapshotDataList(QObject* parent)
    : ISnapshotDataList(parent)
{
}

SnapshotDataList::~SnapshotDataList() = default;

int SnapshotDataList::count() const
{
    return m_count;
}

void SnapshotDataList::add(std::unique_ptr<ISnapshotContext> context)
{
    if (!context)
        return;
    std::weak_ptr<ISnapshotData> data = context->data();
    if (data.expired())
        return;
    m_contexts.push_back(std::move(context));
    ++m_count;
    emit snapshotDataAdded(data);
}

void SnapshotDataList::remove(int number)
{
    auto found = std::find_if(m_contexts.begin(), m_contexts.end(),
                              [number](const auto& context) { return context->snapshotNumber() == number; });
    if (found == m_contexts.end())
        return;

    // Kept alive until the gap is closed, so receivers of the signal still see it.
    std::unique_ptr<ISnapshotContext> removed = std::move(*found);
    m_contexts.erase(found);
    --m_count;
    emit snapshotDataRemoved(removed->data());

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
    for (const auto& context : m_contexts)
        emit snapshotDataRemoved(context->data());
    m_contexts.clear();
    m_count = 0;
}

void SnapshotDataList::incrementSnapshotNumbersAfterIndex(int index)
{
    if (m_count < index)
        return;
    // Downwards, so no two snapshots ever share a number.
    for (int n = m_count; n >= index; --n) {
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
    for (const auto& context : m_contexts) {
        if (context->snapshotNumber() == number)
            return context.get();
    }
    return nullptr;
}

int SnapshotDataList::getNextSnapshotNumber() const
{
    int largest = 0;
    for (const auto& context : m_contexts)
        largest = std::max(largest, context->snapshotNumber());
    return largest + 1;
}

void SnapshotDataList::snapshotChanged(unsigned long long snapshotId)
{
    for (const auto& context : m_contexts) {
        if (context->snapshotId() == snapshotId)
            context->notifyDataHasUnsavedChanges();
    }
}

} // namespace KestruneCore
