/*
 * Keeps the link to one section alive and moves traffic both ways. connect() opens the link and
 * starts the updater, which gets the incoming bytes while it runs; when it ends, the state becomes
 * Connected and bytes go to the parser, which calls back handle() or handleBadData(). The
 * repeating run() polls the status, drains the queue while Connected and acts on silence. Received
 * data can arrive inside a call that already holds m_mutex, so the receiving methods do not lock
 * it.
 */
#include "worksurface/connection/SectionConnection.h"

#include "worksurface/connection/ISectionStateListener.h"
#include "worksurface/connection/ISerialMessageHandler.h"
#include "worksurface/logging/Logger.h"
#include "worksurface/serial/ISerialConnection.h"
#include "worksurface/serial/ISerialMessageQueue.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/tasks/ITaskHandle.h"
#include "worksurface/tasks/ITaskPool.h"
#include "worksurface/tasks/SteadyClock.h"
#include "worksurface/update/ISectionUpdater.h"
#include "worksurface/update/UpdateMessage.h"

namespace Kestrune::Worksurface {

SectionConnection::SectionConnection(quint8 sectionIndex, std::shared_ptr<ISerialMessageHandler> handler,
                                     std::shared_ptr<ISerialMessageQueue> queue,
                                     std::shared_ptr<ISerialConnection> serialConnection,
                                     std::shared_ptr<ITaskPool> taskPool, std::unique_ptr<ISectionUpdater> updater,
                                     std::shared_ptr<Logger> logger)
    : m_sectionIndex(sectionIndex)
    , m_handler(std::move(handler))
    , m_queue(std::move(queue))
    , m_serialConnection(std::move(serialConnection))
    , m_updater(std::move(updater))
    , m_logger(std::move(logger))
    , m_taskPool(std::move(taskPool))
    , m_resumeTime(SteadyClock::now())
{
    m_serialConnection->setSerialDataReceiver(this);
}

SectionConnection::~SectionConnection()
{
    // The serial connection is shared and can outlive this object, so its raw pointer back is
    // cleared.
    m_serialConnection->setSerialDataReceiver(nullptr);
}

void SectionConnection::connect()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_serialConnection->open())
        return;
    reset();
    m_serialConnection->connect();
    // Set before the updater starts, because updatingChanged() may already move the state on
    // within that call.
    setState(ConnectionState::Connecting);
    // On the software link the answer to the auto-baud bytes arrives within this call.
    m_updater->startAutoUpdate(this);
    if (m_task.expired())
        m_task = m_taskPool->addRepeatingTask(TaskIntervalMs, std::weak_ptr<SectionConnection>(shared_from_this()));
}

void SectionConnection::disconnect()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_serialConnection->open())
        m_serialConnection->disconnect();
    // The repeating task stays registered; in this state run() has nothing to do.
    setState(ConnectionState::Disconnected);
}

void SectionConnection::calibrate()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_state != ConnectionState::Connected)
        return;
    // The state comes before the write, since the answer may arrive within its flush and set
    // Connected, which must stay.
    setState(ConnectionState::Calibrating);
    writeNow(SerialMessage(SerialMessageType::Calibration, 0));
}

void SectionConnection::restart()
{
    std::lock_guard<std::mutex> lock(m_mutex);
}

void SectionConnection::send(const SerialMessage& message)
{
    m_queue->push(message);
}

void SectionConnection::setConnectionStateListener(ISectionStateListener* listener)
{
    m_listener = listener;
}

void SectionConnection::handleData(const QByteArray& data)
{
    // Any bytes count as a sign of life, even those meant for the updater or not forming a valid
    // frame.
    m_responseReference = SteadyClock::now();
    if (m_updater->running())
        m_updater->processData(data);
    else
        parse(data);
}

void SectionConnection::updatingChanged()
{
    if (m_updater->updating())
        setState(ConnectionState::Updating);
    else if (m_updater->running())
        setState(ConnectionState::Connecting);
    else
        setState(ConnectionState::Connected);
}

void SectionConnection::updateProcessChanged(quint8 percent)
{
    if (m_listener)
        m_listener->updateStateChanged(m_sectionIndex, percent);
}

void SectionConnection::deliverMessage(const UpdateMessage& message)
{
    m_serialConnection->write(message);
}

void SectionConnection::updateError(UpdateError)
{
}

void SectionConnection::run()
{
    const auto now = SteadyClock::now();
    // NoResponse is polled too, as a reply can bring a silent section back without a restart.
    if (now - m_lastStatusRequest >= StatusInterval
        && (m_state == ConnectionState::Connected || m_state == ConnectionState::NoResponse)) {
        std::lock_guard<std::mutex> lock(m_mutex);
        writeNow(SerialMessage(SerialMessageType::Status, 0));
        m_lastStatusRequest = now;
    }

    switch (m_state) {
    case ConnectionState::Resetting:
        if (m_resumeTime < now)
            setState(ConnectionState::Connected);
        break;
    case ConnectionState::Connected:
        // The reference lies 10000 ms ahead after entering Connected, so a section silent from the
        // start gets 20001 ms; after received data the limit is 10001 ms.
        if (now - m_responseReference < NoResponseAfter) {
            sendQueuedMessages();
        } else {
            m_logger->warning(
                QStringLiteral("Section %1 has not received response in timely manner. Setting state to NoResponse.")
                    .arg(m_sectionIndex));
            setState(ConnectionState::NoResponse);
        }
        break;
    case ConnectionState::NoResponse:
        // Counted from the same reference, so this falls 10000 ms after the limit that led to
        // NoResponse.
        if (now - m_responseReference >= RestartAfter) {
            m_logger->warning(
                QStringLiteral("Section %1 has not received response in long time. Restart the connection...")
                    .arg(m_sectionIndex));
            {
                // The inner scope frees m_mutex before connect() locks it again.
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_serialConnection->open())
                    m_serialConnection->disconnect();
                setState(ConnectionState::Disconnected);
            }
            connect();
        }
        break;
    default:
        break;
    }
}

void SectionConnection::sendQueuedMessages()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // With a pass every 50 ms, this caps the flow at about 400 messages a second; invalid
        // messages are dropped but count towards the 20.
        for (int i = 0; i < MaxMessagesPerPass && !m_queue->empty(); ++i) {
            const SerialMessage message = m_queue->pop();
            if (message.valid())
                m_serialConnection->write(message);
        }
        // On the software link the controls answer within the flush.
        m_serialConnection->flush();
    }
    // Called after the lock is gone, so a listener that calls disconnect() from here does not
    // deadlock on m_mutex.
    if (m_listener)
        m_listener->numberOfMessagesSent(m_serialConnection->messagesSent());
}

void SectionConnection::handle(const SerialMessage& message)
{
    // A message that some handler consumes shows that the section answers, and so ends NoResponse.
    if (m_handler->handle(message)) {
        setState(ConnectionState::Connected);
        return;
    }
    switch (message.type()) {
    case SerialMessageType::Error:
        m_logger->error(QStringLiteral("Received serial error from the section %1.").arg(m_sectionIndex));
        writeNow(SerialMessage::Reset());
        setState(ConnectionState::Resetting);
        m_resumeTime = SteadyClock::now() + ResumeAfterReset;
        // Anything passed to send() from here on stays queued until the state is Connected again,
        // normally a little over 1000 ms later.
        m_handler->onEvent(SectionEvent::Reset);
        break;
    case SerialMessageType::Calibration:
        m_logger->info(QStringLiteral("Calibration of section %1 done.").arg(m_sectionIndex));
        setState(ConnectionState::Connected);
        m_handler->onEvent(SectionEvent::CalibrationDone);
        break;
    case SerialMessageType::BootLoader:
        m_logger->error(QStringLiteral("Received bootloader from the section %1 but the section is not in bootloader mode.")
                            .arg(m_sectionIndex));
        break;
    case SerialMessageType::EchoData:
        m_logger->info(QStringLiteral("Echo from section %1").arg(m_sectionIndex));
        break;
    default:
        m_logger->error(QStringLiteral("Unable to handle unkown message from section %1. Device id: %2 message type: %3")
                            .arg(m_sectionIndex)
                            .arg(message.deviceId())
                            .arg(static_cast<int>(message.type())));
        break;
    }
}

void SectionConnection::handleBadData(const QByteArray& data)
{
    // Eleven bytes or more send an Error message to the section; ten or fewer are only logged.
    if (data.size() > BadDataLimit)
        writeNow(SerialMessage(SerialMessageType::Error, 0));
    m_logger->warning(QStringLiteral("Section %1 received bad data: '%2'")
                          .arg(m_sectionIndex)
                          .arg(QString::fromLatin1(data.toHex())));
}

void SectionConnection::setState(ConnectionState state)
{
    // An unchanged state ends here, so messages arriving while Connected do not push the reference
    // 10000 ms ahead each time.
    if (state == m_state)
        return;
    m_state = state;
    if (state == ConnectionState::Connected)
        m_responseReference = SteadyClock::now() + ConnectedGrace;
    if (m_listener)
        m_listener->connectionStateChanged(m_sectionIndex, state);
}

void SectionConnection::writeNow(const SerialMessage& message)
{
    // Going round the queue lets this work in states where run() does not drain it, such as
    // Calibrating.
    m_serialConnection->write(message);
    m_serialConnection->flush();
}

} // namespace Kestrune::Worksurface
