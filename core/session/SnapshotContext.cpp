/*
 * Tracks loading, creation and the mark of unsaved changes for one snapshot record. loading() is
 * true while a load or a creation runs, and a creation also shields the first load after it from
 * being cancelled. Without a record the id and number are 0 and changes to the mark do nothing.
 */
#include "core/session/SnapshotContext.h"

#include "core/session/ISnapshotData.h"

namespace KestruneCore {

SnapshotContext::SnapshotContext(const std::shared_ptr<ISnapshotData>& data)
    : m_data(data)
{
}

unsigned long long SnapshotContext::snapshotId() const
{
    return m_data ? m_data->id() : 0;
}

int SnapshotContext::snapshotNumber() const
{
    return m_data ? static_cast<int>(m_data->number()) : 0;
}

QString SnapshotContext::snapshotName() const
{
    return m_data ? m_data->name() : QString();
}

bool SnapshotContext::loading() const
{
    return m_loadInProgress || m_creationInProgress;
}

void SnapshotContext::notifyDataHasUnsavedChanges()
{
    if (m_data)
        m_data->setHasUnsavedChanges(true);
}

void SnapshotContext::saveSnapshot()
{
    // Sent while the mark is still as it was; directly connected receivers run before it is
    // cleared.
    emit savingSnapshot();
    if (m_data)
        m_data->setHasUnsavedChanges(false);
}

void SnapshotContext::startSnapshotLoad(bool keepUnsavedChanges)
{
    m_loadInProgress = true;
    // Cleared before the signal, so directly connected receivers find the mark already in its new
    // state.
    if (!keepUnsavedChanges && m_data)
        m_data->setHasUnsavedChanges(false);
    emit loadingSnapshot();
}

void SnapshotContext::endSnapshotLoad()
{
    m_loadInProgress = false;
    m_firstLoadPending = false;
}

void SnapshotContext::cancelSnapshotLoad()
{
    // The recall that follows a creation runs to its end.
    if (!m_firstLoadPending)
        m_loadInProgress = false;
}

void SnapshotContext::startSnapshotCreation()
{
    m_creationInProgress = true;
    m_firstLoadPending = true;
}

void SnapshotContext::endSnapshotCreation()
{
    // Leaves m_firstLoadPending set: only endSnapshotLoad() clears it, so a cancel after this
    // point is still ignored.
    m_creationInProgress = false;
}

SnapshotContextSignals* SnapshotContext::snapshotContextSignals()
{
    return this;
}

std::weak_ptr<ISnapshotData> SnapshotContext::data()
{
    return m_data;
}

} // namespace KestruneCore
