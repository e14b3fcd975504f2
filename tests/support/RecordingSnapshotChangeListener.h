#pragma once

#include "core/session/ISnapshotChangeListerner.h"

#include <QMutex>
#include <QMutexLocker>

#include <vector>

// Keeps the snapshot id of every change report, from whichever thread it came.
class RecordingSnapshotChangeListener : public KestruneCore::ISnapshotChangeListerner
{
public:
    void snapshotChanged(unsigned long long snapshotId) override
    {
        QMutexLocker lock(&m_mutex);
        m_changed.push_back(snapshotId);
    }

    std::vector<unsigned long long> changed() const
    {
        QMutexLocker lock(&m_mutex);
        return m_changed;
    }

private:
    mutable QMutex m_mutex;
    std::vector<unsigned long long> m_changed;
};
