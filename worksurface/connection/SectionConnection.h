#pragma once

#include "worksurface/connection/ISectionConnection.h"
#include "worksurface/serial/ISerialDataReceiver.h"
#include "worksurface/serial/SerialMessageParser.h"
#include "worksurface/tasks/ITask.h"
#include "worksurface/update/ISectionUpdaterListener.h"

#include <chrono>
#include <memory>
#include <mutex>

namespace Kestrune::Worksurface {

class ISectionUpdater;
class ISerialConnection;
class ISerialMessageHandler;
class ISerialMessageQueue;
class ITaskHandle;
class ITaskPool;
class Logger;

// The link to one section: runs the firmware check on every (re)connection, drains the
// section's queue every 50 ms, polls the status, watches for silence and restarts the link,
// and hands incoming frames to the section's handlers. Must be owned by a shared pointer:
// its task refers to it weakly.
class SectionConnection : public SerialMessageParser,
                          public ISectionConnection,
                          public ISerialDataReceiver,
                          public ISectionUpdaterListener,
                          public ITask,
                          public std::enable_shared_from_this<SectionConnection>
{
public:
    static constexpr quint32 TaskIntervalMs = 50;
    static constexpr int MaxMessagesPerPass = 20;
    static constexpr int BadDataLimit = 10;
    static constexpr std::chrono::milliseconds StatusInterval{2001};
    static constexpr std::chrono::milliseconds ConnectedGrace{10000};
    static constexpr std::chrono::milliseconds NoResponseAfter{10001};
    static constexpr std::chrono::milliseconds RestartAfter{20001};
    static constexpr std::chrono::milliseconds ResumeAfterReset{1000};

    SectionConnection(quint8 sectionIndex, std::shared_ptr<ISerialMessageHandler> handler,
                      std::shared_ptr<ISerialMessageQueue> queue, std::shared_ptr<ISerialConnection> serialConnection,
                      std::shared_ptr<ITaskPool> taskPool, std::unique_ptr<ISectionUpdater> updater,
                      std::shared_ptr<Logger> logger);
    ~SectionConnection() override;

    quint8 sectionIndex() const override { return m_sectionIndex; }
    ConnectionState state() const override { return m_state; }
    // Throws std::bad_weak_ptr for a connection not owned by a shared pointer.
    void connect() override;
    void disconnect() override;
    void calibrate() override;
    void restart() override;
    void send(const SerialMessage& message) override;
    void setConnectionStateListener(ISectionStateListener* listener) override;

    void handleData(const QByteArray& data) override;

    void updatingChanged() override;
    void updateProcessChanged(quint8 percent) override;
    void deliverMessage(const UpdateMessage& message) override;
    void updateError(UpdateError error) override;

    void run() override;

protected:
    void handle(const SerialMessage& message) override;
    void handleBadData(const QByteArray& data) override;

private:
    void setState(ConnectionState state);
    // Straight to the link, past the queue.
    void writeNow(const SerialMessage& message);
    void sendQueuedMessages();

    const quint8 m_sectionIndex;
    std::mutex m_mutex;
    const std::shared_ptr<ISerialMessageHandler> m_handler;
    const std::shared_ptr<ISerialMessageQueue> m_queue;
    const std::shared_ptr<ISerialConnection> m_serialConnection;
    const std::unique_ptr<ISectionUpdater> m_updater;
    const std::shared_ptr<Logger> m_logger;
    const std::shared_ptr<ITaskPool> m_taskPool;
    std::chrono::steady_clock::time_point m_resumeTime;
    ISectionStateListener* m_listener = nullptr;
    ConnectionState m_state = ConnectionState::Disconnected;
    std::chrono::steady_clock::time_point m_lastStatusRequest;
    std::chrono::steady_clock::time_point m_responseReference;
    // Registered once for the life of the connection, however often it reconnects.
    std::weak_ptr<ITaskHandle> m_task;
};

} // namespace Kestrune::Worksurface
