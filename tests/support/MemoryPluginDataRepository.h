/*
 * Keeps each plug-in's bytes by id, with one mutex over data and thread list, so saves may run on
 * another thread than loads and checks.
 */
#pragma once

#include "core/session/IPluginDataRepository.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <map>
#include <vector>

// Plug-in data kept in memory; notes the thread of every save.
class MemoryPluginDataRepository : public Kestrune::Core::IPluginDataRepository
{
public:
    std::string loadPluginData(quint16 pluginId) override
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_data.find(pluginId);
        // An id never saved reads the same as one saved with empty data.
        return found == m_data.end() ? std::string() : found->second;
    }

    void savePluginData(quint16 pluginId, const QByteArray& data) override
    {
        QMutexLocker lock(&m_mutex);
        m_data[pluginId] = data.toStdString();
        // Saves of the same id replace its bytes, but each adds an entry here.
        m_saveThreads.push_back(QThread::currentThread());
    }

    std::vector<QThread*> saveThreads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_saveThreads;
    }

private:
    mutable QMutex m_mutex;
    std::map<quint16, std::string> m_data;
    std::vector<QThread*> m_saveThreads;
};
