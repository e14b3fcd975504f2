#pragma once

#include <QObject>
#include <QtGlobal>

#include <functional>
#include <vector>

namespace Kestrune::Core {

// Shared by everything that takes part in one session load: relays the snapshot preload
// progress and runs the registered tasks once the last holder lets go, so the recall of
// the default snapshot delays them until it has ended.
class SessionLoadContext : public QObject
{
    Q_OBJECT

public:
    SessionLoadContext();
    ~SessionLoadContext() override;

    void startSessionLoad();
    void snapshotPreloadStarted(quint16 total);
    void snapshotPreloadProgress(quint16 current);
    void snapshotPreloadFinished();
    void addRunTaskBeforeSessionLoadFinished(const std::function<void()>& task);
    // The program is shutting down: the data load leaves the snapshots it has not reached
    // yet and everything after them, which the file still holds as they were.
    void stop() { m_stopped = true; }
    bool stopped() const { return m_stopped; }

signals:
    void snapshotPreLoadingProgress(int current, int total);
    void snapshotPreLoadingFinished();

private:
    quint16 m_preloadTotal = 0;
    bool m_stopped = false;
    std::vector<std::function<void()>> m_tasks;
};

} // namespace Kestrune::Core
