#pragma once

#include "engine/protocol/CoalescedWrites.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineMessageSender.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Common {
class ILogger;
}

namespace Kestrune {
namespace Engine {
class IEngineConnection;
class IEngineReceiveFilter;
class IEngineSendBuffer;
class IExoMessageSender;
} // namespace Engine
} // namespace Kestrune

namespace EMS {

class EngineConnection;

// The engine side's single way to the engine and back. Writes wait in an in-order queue
// or, when a newer value may replace an older one, in a map keyed by engine address;
// the send timer drains both into numbered, framed batches. The timer runs only while
// writes wait: the first write after a quiet spell starts it, a tick that finds nothing
// to send stops it. Received bytes are scanned
// for frames and handed on as messages. Lives in the engine thread; its queues are not
// locked, so other threads come in through postEngineMessage.
class EngineMessenger : public QObject, public Kestrune::Engine::IEngineMessageSender
{
    Q_OBJECT

public:
    using SendBufferFactory = std::function<std::shared_ptr<Kestrune::Engine::IEngineSendBuffer>(
        const std::shared_ptr<Kestrune::Engine::IEngineConnection>&)>;

    // A cold start waits this long for the engine's reset reply before it sends.
    static constexpr std::chrono::milliseconds ResetCheckInterval{2000};
    // Retry delay of a send cycle that finds no send buffer.
    static constexpr std::chrono::milliseconds NoSendBufferRetryInterval{10};
    // How long after the first tick that finds nothing to send the storage of the last burst
    // of writes goes back, so that writes in quick succession do not grow it anew each time.
    static constexpr std::chrono::milliseconds StorageReleaseDelay{5000};
    // Received bytes not yet consumed never exceed this; a chunk that would is dropped
    // with the whole buffer.
    static constexpr int MaximumReceiveBufferSize = 4096;
    // The smallest length byte a received frame may carry: the header and one data word.
    static constexpr int MinimumReceivedFrameWords = 4;

    EngineMessenger(bool warmBoot, const std::shared_ptr<Common::ILogger>& logger);
    ~EngineMessenger() override;

    void sendMessage(const EMS::EngineMessage& message) override;
    void clearAllPendingMessages(quint16 channel, EMS::EngineMessage::EngineModule module) override;

    void open();
    void close();
    void enableDataSending();
    void disableDataSending();
    void resetSequenceNumber();
    void installSendBuffer(const SendBufferFactory& factory);
    void installReceiveFilter(const std::shared_ptr<Kestrune::Engine::IEngineReceiveFilter>& filter);
    void addExoMessageSender(const std::weak_ptr<Kestrune::Engine::IExoMessageSender>& sender);

    void reportError(const EMS::EngineMessage& message, const QString& text, bool received);
    void resetEngine();
    void engineResetDone();
    void startEngineResetCheck() const;

signals:
    void messageReceived(const EMS::EngineMessage& message);
    void errorsReceived(int count);
    void errorsReported(int count);
    void statusMessage(QString status);
    void postEngineMessage(const EMS::EngineMessage& message);

public slots:
    void receiveData(const QByteArray& rawData);
    void sendMessagesToEngine();
    void checkEngineResetIsDone();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void scanReceiveBuffer();
    bool frameCandidateAt(int position) const;
    void disconnectConnection();
    std::shared_ptr<Kestrune::Engine::IEngineSendBuffer> createDefaultSendBuffer() const;
    bool hasPendingWrites() const;
    // Starts the send timer for a write just queued, unless it runs already or the connection
    // is not open.
    void wakeSendTimer();

    std::shared_ptr<Common::ILogger> m_logger;
    std::shared_ptr<Kestrune::Engine::IEngineSendBuffer> m_sendBuffer;
    std::shared_ptr<Kestrune::Engine::IEngineReceiveFilter> m_receiveFilter;
    std::vector<std::weak_ptr<Kestrune::Engine::IExoMessageSender>> m_exoSenders;
    QTimer m_sendTimer;
    QBasicTimer m_storageReleaseTimer;
    std::shared_ptr<EMS::EngineConnection> m_connection;
    QByteArray m_receiveBuffer;
    int m_receivedErrors = 0;
    int m_reportedErrors = 0;
    CoalescedWrites m_coalescedWrites;
    std::deque<EMS::EngineMessage> m_pendingQueue;
    bool m_open = false;
    std::atomic_bool m_sendingEnabled{false};
    std::atomic_bool m_resetInProgress;
    // Set while receiveData scans; a call from inside a signal it emits only appends.
    bool m_scanning = false;
};

} // namespace EMS
