/*
 * Appends the calling thread's QThread pointer on each save, under a mutex, so that a test can
 * compare it with the thread it expects.
 */
#pragma once

#include "core/session/ISessionManager.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <vector>

// Notes the thread of every save it is asked for.
class RecordingSessionManager : public Kestrune::Core::ISessionManager
{
public:
    void saveCurrentSession() override
    {
        QMutexLocker lock(&m_mutex);
        m_saves.push_back(QThread::currentThread());
    }

    // Returns a copy, so later saves don't change it.
    std::vector<QThread*> saves() const
    {
        QMutexLocker lock(&m_mutex);
        return m_saves;
    }

private:
    mutable QMutex m_mutex;
    std::vector<QThread*> m_saves;
};
