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

signals:
    void snapshotPreLoadingProgress(int current, int total);
    void snapshotPreLoadingFinished();

private:
    quint16 m_preloadTotal = 0;
    std::vector<std::function<void()>> m_tasks;
};

} // namespace Kestrune::Core
