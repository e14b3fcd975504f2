#include "engine/protocol/EngineMessenger.h"

#include "engine/protocol/DefaultEngineReceiveFilter.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineConnection.h"
#include "engine/protocol/IExoMessageSender.h"

#include <QDebug>
#include <QTimerEvent>
#include <QtEndian>

#include <algorithm>

namespace EMS {

namespace {

constexpr quint64 SequenceBits = 0xFFFF;
constexpr int FrameSyncOffset = 2;
constexpr auto ReportPrefix = "EngineMessenger ERROR: ";

// The engine address without the frame sequence: a newer overridable write to the same
// address replaces the pending one.
quint64 coalescingKey(EngineMessage::EngineHeader header)
{
    return quint64(header) & ~SequenceBits;
}

quint32 readWord(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

// Holds the scanning flag for one receiveData call, also when a receiver throws.
class ScanGuard
{
public:
    explicit ScanGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~ScanGuard() { m_flag = false; }
    ScanGuard(const ScanGuard&) = delete;
    ScanGuard& operator=(const ScanGuard&) = delete;

private:
    bool& m_flag;
};

} // namespace

EngineMessenger::EngineMessenger(bool warmBoot, const std::shared_ptr<Common::ILogger>& logger)
    : m_logger(logger)
    , m_connection(new EngineConnection, [](EngineConnection* connection) { connection->deleteLater(); })
    , m_resetInProgress(!warmBoot)
{
    // A child, so that the messenger's thread owns it with the messenger.
    m_sendTimer.setParent(this);
    m_sendBuffer = createDefaultSendBuffer();
    m_receiveFilter = std::make_shared<Kestrune::Engine::DefaultEngineReceiveFilter>();

    connect(&m_sendTimer, &QTimer::timeout, this, &EngineMessenger::sendMessagesToEngine);
    qRegisterMetaType<EMS::EngineMessage>("EMS::EngineMessage");
    connect(this, &EngineMessenger::postEngineMessage, this, &EngineMessenger::sendMessage, Qt::QueuedConnection);

    startEngineResetCheck();
}

EngineMessenger::~EngineMessenger()
{
    m_sendTimer.stop();
    disconnectConnection();
}

std::shared_ptr<Kestrune::Engine::IEngineSendBuffer> EngineMessenger::createDefaultSendBuffer() const
{
    return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(
        std::static_pointer_cast<Kestrune::Engine::IEngineConnection>(m_connection));
}

void EngineMessenger::disconnectConnection()
{
    m_connection->close();
    disconnect(m_connection.get(), &EngineConnection::dataReceived, nullptr, nullptr);
}

void EngineMessenger::open()
{
    m_sendTimer.stop();
    disconnectConnection();
    connect(m_connection.get(), &EngineConnection::dataReceived, this, &EngineMessenger::receiveData);
    m_connection->open();
    m_open = true;
    if (hasPendingWrites())
        m_sendTimer.start(m_sendBuffer->writeInterval());
}

void EngineMessenger::close()
{
    m_open = false;
    m_sendTimer.stop();
    disconnectConnection();
}

bool EngineMessenger::hasPendingWrites() const
{
    return !m_pendingQueue.empty() || !m_coalescedWrites.empty();
}

void EngineMessenger::wakeSendTimer()
{
    // A full interval from now: the writes that follow within it go out in the same batch,
    // and a send never comes sooner than an interval after the one before, whose tick found
    // nothing more and stopped the timer.
    if (m_open && !m_sendTimer.isActive())
        m_sendTimer.start(m_sendBuffer ? m_sendBuffer->writeInterval() : NoSendBufferRetryInterval);
}

void EngineMessenger::sendMessage(const EngineMessage& message)
{
    const EngineMessage::EngineHeader header = message.header();
    const EngineMessage::EngineModule module = header.module();
    const quint8 parameter = header.parameter();

    // Effect modules and the system module (all but three of its parameters) rely on
    // every write arriving, in order.
    if (module == EngineMessage::FXsend || module == EngineMessage::FXcontrol) {
        m_pendingQueue.push_back(message);
        wakeSendTimer();
        return;
    }
    if (module == EngineMessage::System) {
        if (parameter == EngineMessage::Reset)
            return; // resets go out only through resetEngine
        if (!message.isSampleRateRequest() && parameter != EngineMessage::KeepAlive
            && parameter != EngineMessage::StatusBlock) {
            m_pendingQueue.push_back(message);
            wakeSendTimer();
            return;
        }
    }

    const quint64 key = coalescingKey(header);
    if (message.canBeOverriden()) {
        m_coalescedWrites.put(key, message);
    } else {
        // The queue drains first, so a pending overridable write to this address would
        // otherwise overtake the newer value.
        m_pendingQueue.push_back(message);
        m_coalescedWrites.erase(key);
    }
    wakeSendTimer();
}

void EngineMessenger::clearAllPendingMessages(quint16 channel, EngineMessage::EngineModule module)
{
    const auto matches = [channel, module](const EngineMessage& message) {
        return message.hasChannelAndModule(channel, module);
    };
    m_pendingQueue.erase(std::remove_if(m_pendingQueue.begin(), m_pendingQueue.end(), matches),
                         m_pendingQueue.end());
    m_coalescedWrites.eraseIf(matches);
}

void EngineMessenger::enableDataSending()
{
    m_sendingEnabled.store(true);
}

void EngineMessenger::disableDataSending()
{
    m_sendingEnabled.store(false);
}

void EngineMessenger::resetSequenceNumber()
{
    m_sendBuffer->resetSequenceNumber(0);
}

void EngineMessenger::installSendBuffer(const SendBufferFactory& factory)
{
    if (!factory) {
        qWarning() << "EngineMessenger: no send buffer factory given; the current send buffer stays";
        return;
    }

    const quint16 sequenceNumber = m_sendBuffer ? m_sendBuffer->currentSequenceNumber() : 0;
    std::shared_ptr<Kestrune::Engine::IEngineSendBuffer> buffer =
        factory(std::static_pointer_cast<Kestrune::Engine::IEngineConnection>(m_connection));
    m_sendBuffer = buffer ? std::move(buffer) : createDefaultSendBuffer();
    m_sendBuffer->resetSequenceNumber(sequenceNumber);
}

void EngineMessenger::installReceiveFilter(const std::shared_ptr<Kestrune::Engine::IEngineReceiveFilter>& filter)
{
    if (filter)
        m_receiveFilter = filter;
    else
        m_receiveFilter = std::make_shared<Kestrune::Engine::DefaultEngineReceiveFilter>();
}

void EngineMessenger::addExoMessageSender(const std::weak_ptr<Kestrune::Engine::IExoMessageSender>& sender)
{
    m_exoSenders.push_back(sender);
}

void EngineMessenger::sendMessagesToEngine()
{
    // Nothing waits: the timer sleeps until the next write wakes it, and a while later the
    // storage of the last burst goes back.
    if (!hasPendingWrites()) {
        m_sendTimer.stop();
        if (!m_storageReleaseTimer.isActive())
            m_storageReleaseTimer.start(int(StorageReleaseDelay.count()), this);
        return;
    }
    // Writes wait for sending to be allowed: the timer goes on asking.
    if (!m_sendingEnabled.load() || m_resetInProgress.load())
        return;

    m_sendTimer.stop();
    if (!m_sendBuffer) {
        m_sendTimer.start(NoSendBufferRetryInterval);
        return;
    }

    while (!m_pendingQueue.empty() && m_sendBuffer->hasSpace()) {
        m_sendBuffer->append(m_pendingQueue.front());
        m_pendingQueue.pop_front();
    }
    m_coalescedWrites.takeInOrder([this] { return m_sendBuffer->hasSpace(); },
                                  [this](const EngineMessage& message) { m_sendBuffer->append(message); });
    m_sendBuffer->flush();
    // The next tick sends what came meanwhile, or finds nothing and stops the timer.
    if (m_open)
        m_sendTimer.start(m_sendBuffer->writeInterval());
}

void EngineMessenger::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_storageReleaseTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_storageReleaseTimer.stop();
    // A start-up or recall burst grows the coalesced writes to every parameter of the console,
    // storage a quiet console would keep for nothing. Writes pending by now keep it; the tick
    // that finds them sent starts the delay again.
    m_coalescedWrites.releaseStorage();
}

void EngineMessenger::receiveData(const QByteArray& rawData)
{
    m_receiveBuffer.append(rawData);
    // A receiver of our signals that feeds bytes back only adds them; the running scan
    // reaches them, and positions it holds stay valid.
    if (m_scanning)
        return;

    ScanGuard guard(m_scanning);
    scanReceiveBuffer();
}

bool EngineMessenger::frameCandidateAt(int position) const
{
    const int available = m_receiveBuffer.size() - position;
    if (available < EngineMessage::FrameHeaderSize)
        return false;
    const auto* bytes = reinterpret_cast<const uchar*>(m_receiveBuffer.constData()) + position;
    const int words = bytes[0];
    return words >= MinimumReceivedFrameWords && bytes[FrameSyncOffset] == EngineMessage::FrameSyncByte1
           && bytes[FrameSyncOffset + 1] == EngineMessage::FrameSyncByte2
           && available >= (words + 1) * EngineMessage::FrameWordSize;
}

void EngineMessenger::scanReceiveBuffer()
{
    int position = 0;
    for (;;) {
        // Checked on every step: bytes fed back from a receiver join the buffer mid-scan.
        if (m_receiveBuffer.size() > MaximumReceiveBufferSize) {
            const QString text = QStringLiteral("Buffer was too big: %1 data ignored.").arg(m_receiveBuffer.size());
            m_receiveBuffer.clear();
            reportError(EngineMessage(), text, true);
            return;
        }
        if (position >= m_receiveBuffer.size())
            return;
        if (!frameCandidateAt(position)) {
            ++position;
            continue;
        }

        const int words = uchar(m_receiveBuffer.at(position));
        const int frameSize = (words + 1) * EngineMessage::FrameWordSize;
        const QByteArray frame = m_receiveBuffer.mid(position, frameSize);

        quint32 sum = 0;
        for (int i = 0; i < words; ++i)
            sum += readWord(frame, i * EngineMessage::FrameWordSize);
        const quint32 checksum = readWord(frame, words * EngineMessage::FrameWordSize);
        if (sum != checksum) {
            reportError(EngineMessage(), QStringLiteral("Invalid checksum %1 != %2").arg(sum).arg(checksum), true);
            ++position;
            continue;
        }

        // The consumed bytes leave the buffer before any signal goes out, so that a
        // receiver feeding data back cannot make the scan cut the wrong bytes.
        const EngineMessage message(frame);
        if (!message.isValid()) {
            m_receiveBuffer.remove(0, position + 1);
            reportError(message, QStringLiteral("Invalid engine message: %1").arg(QString::fromLatin1(m_receiveBuffer.toHex())),
                        true);
        } else {
            const QByteArray leadingBytes = m_receiveBuffer.left(position);
            m_receiveBuffer.remove(0, position + frameSize);

            if (m_receiveFilter->receiveEnabledFor(message))
                emit messageReceived(message);

            const EngineMessage::SequenceErrorInfo sequenceError = message.sequenceErrorInfo();
            if (sequenceError.isSequenceError) {
                reportError(message,
                            QStringLiteral("Engine reported sequence error. The sequence received was %2 when the last known sequence was %1 Current sequency number is: %3")
                                .arg(sequenceError.lastKnownSequence)
                                .arg(sequenceError.receivedSequence)
                                .arg(m_sendBuffer->currentSequenceNumber()),
                            true);
            }
            if (!leadingBytes.isEmpty()) {
                reportError(message,
                            QStringLiteral("Rx data error from engine: %1 ignored")
                                .arg(QString::fromLatin1(leadingBytes.toHex())),
                            true);
            }
        }

        if (message.hasErrorStatusCode())
            reportError(message, QStringLiteral("Engine reports error: %1").arg(message.description()), false);
        position = 0;
    }
}

void EngineMessenger::reportError(const EngineMessage& message, const QString& text, bool received)
{
    if (received) {
        ++m_receivedErrors;
        emit errorsReceived(m_receivedErrors);
    } else {
        ++m_reportedErrors;
        emit errorsReported(m_reportedErrors);
    }
    m_receiveFilter->receiveError(message, text, unsigned(m_receivedErrors) + unsigned(m_reportedErrors));
    emit statusMessage(QLatin1String(ReportPrefix) + text);
    qWarning() << "EngineMessenger ERROR:" << text;
}

void EngineMessenger::resetEngine()
{
    EngineMessage reset(0, 0, EngineMessage::System, EngineMessage::Reset, true);
    reset.setStatusCode(EngineMessage::NoAckRequired);
    reset.setValue(0);

    m_resetInProgress.store(true);
    m_pendingQueue.clear();
    m_coalescedWrites.clear();

    m_sendBuffer->append(reset);
    m_sendBuffer->flush();
    m_sendBuffer->resetSequenceNumber(0);
    startEngineResetCheck();
}

void EngineMessenger::engineResetDone()
{
    m_resetInProgress.store(false);
    qDebug() << "Engine reset done. Ready to receive data.";
}

void EngineMessenger::startEngineResetCheck() const
{
    QTimer::singleShot(ResetCheckInterval, this, &EngineMessenger::checkEngineResetIsDone);
}

void EngineMessenger::checkEngineResetIsDone()
{
    if (!m_resetInProgress.load())
        return;
    qWarning() << "Engine did not respond to the reset command in timely manner. Clearing the reset state.";
    m_resetInProgress.store(false);
    qDebug() << "Engine reset done. Ready to receive data.";
}

} // namespace EMS
