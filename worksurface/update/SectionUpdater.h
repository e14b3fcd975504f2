#pragma once

#include "worksurface/tasks/ITask.h"
#include "worksurface/update/ISectionUpdater.h"
#include "worksurface/update/ISectionUpdaterListener.h"
#include "worksurface/update/UpdateMessage.h"

#include <QFile>

#include <memory>

namespace Kestrune::Worksurface {

class ISettings;
class ITaskPool;
class Logger;

// Speaks the sections' serial boot-loader protocol: auto-baud, ping, download, data in
// 64-byte packets each followed by a status query, and reset. A section running its
// firmware answers the auto-baud bytes with NotBootLoader and the updater steps aside.
// Every failure ends with a reset and, a second later, a new auto-baud check.
class SectionUpdater : public ISectionUpdater
{
public:
    enum class UpdateState : quint8
    {
        WaitingForAcknowledge = 0,
        WaitingForStatus = 1,
        Failed = 3,
        Idle = 4,
    };

    static constexpr int DataBlockSize = 64;
    static constexpr quint32 AutoBaudDelayMs = 1000;

    // Sends the auto-baud bytes again once the section has restarted.
    class StartAutoUpdateTask : public ITask
    {
    public:
        explicit StartAutoUpdateTask(SectionUpdater& updater)
            : m_updater(updater)
        {
        }
        void run() override;

    private:
        SectionUpdater& m_updater;
    };

    SectionUpdater(std::shared_ptr<ITaskPool> taskPool, std::shared_ptr<ISettings> settings,
                   std::shared_ptr<Logger> logger);

    bool running() const override { return m_state != UpdateState::Idle; }
    bool updating() const override { return m_updating; }
    void startAutoUpdate(ISectionUpdaterListener* listener) override;
    void processData(const QByteArray& data) override;

    UpdateState state() const { return m_state; }

private:
    void send(const UpdateMessage& message);
    void setState(UpdateState state);
    void fail(UpdateError error);
    void acknowledged();
    void notAcknowledged();
    void receiveStatus(quint8 type);
    void startUpdating();
    void continueTransfer();
    void finishUpdating();
    void runAutoUpdateTask();

    std::shared_ptr<ITaskPool> m_taskPool;
    std::shared_ptr<ISettings> m_settings;
    std::shared_ptr<Logger> m_logger;
    bool m_updating = false;
    QByteArray m_receiveBuffer;
    QFile m_file;
    ISectionUpdaterListener* m_listener = nullptr;
    UpdateMessage m_lastPacket{UpdateMessageType::UnknownCommand};
    UpdateState m_state = UpdateState::Idle;
    quint8 m_retryCount = 0;
    std::shared_ptr<StartAutoUpdateTask> m_autoUpdateTask;
};

} // namespace Kestrune::Worksurface
