/*
 * Drives a firmware download to a section as a state machine fed by the section's reply bytes.
 * startAutoUpdate() sends an auto-baud probe; processData() splits what comes back into
 * acknowledgements and status packets, whose handlers choose the next message from the last one
 * sent. An acknowledged probe leads to Ping, Download and the data blocks, with a status request
 * after Download and after each block. Success and failure both end in finishUpdating(), which
 * resets the section and so leads to a new probe. m_lastPacket holds the message awaiting its
 * acknowledgement, for resending.
 */
#include "worksurface/update/SectionUpdater.h"

#include "worksurface/logging/Logger.h"
#include "worksurface/surface/ISettings.h"
#include "worksurface/tasks/ITaskPool.h"

namespace Kestrune::Worksurface {

namespace {

// processData() looks for these values where a packet's size byte would stand, so a packet with
// one of these sizes cannot be received.
constexpr quint8 Ack = 0xCC;
constexpr quint8 Nak = 0x33;
constexpr quint8 NotInBootLoader = 0xAA;
constexpr quint8 Filler = 0x00;
constexpr quint8 Padding = 0xFF;

quint8 byteAt(const QByteArray& bytes, int index)
{
    return static_cast<quint8>(bytes.at(index));
}

// Most significant byte first: 1024 becomes 00 00 04 00.
void appendBigEndian(ByteBuffer& buffer, quint32 value)
{
    const quint8 bytes[] = {quint8(value >> 24), quint8(value >> 16), quint8(value >> 8), quint8(value)};
    buffer.append(bytes, sizeof bytes);
}

} // namespace

void SectionUpdater::StartAutoUpdateTask::run()
{
    m_updater.runAutoUpdateTask();
}

SectionUpdater::SectionUpdater(std::shared_ptr<ITaskPool> taskPool, std::shared_ptr<ISettings> settings,
                               std::shared_ptr<Logger> logger)
    : m_taskPool(std::move(taskPool))
    , m_settings(std::move(settings))
    , m_logger(std::move(logger))
{
}

void SectionUpdater::startAutoUpdate(ISectionUpdaterListener* listener)
{
    // Kept as a raw pointer and called until the next start replaces it, so the listener must stay
    // alive that long.
    m_listener = listener;
    m_receiveBuffer.clear();
    m_updating = false;
    // An open file means a transfer in progress to continueTransfer(); closing it makes the next
    // one begin with Download again.
    if (m_file.isOpen())
        m_file.close();
    send(UpdateMessage(UpdateMessageType::AutoBaud));
}

void SectionUpdater::processData(const QByteArray& data)
{
    // Data may arrive cut anywhere, so bytes gather here until a packet is whole. A packet is its
    // size (counting itself), a checksum and the contents: the single content byte 41 arrives as
    // 03 41 41.
    m_receiveBuffer.append(data);
    while (!m_receiveBuffer.isEmpty()) {
        const quint8 size = byteAt(m_receiveBuffer, 0);
        m_receiveBuffer.remove(0, 1);
        switch (size) {
        case Ack:
            acknowledged();
            continue;
        case Nak:
            notAcknowledged();
            continue;
        case NotInBootLoader:
            m_logger->info(QStringLiteral("WS UPDATER: Received not in bootloader. Finished updating"));
            setState(UpdateState::Idle);
            return;
        // Skipping zero here also keeps the length computed below from becoming negative.
        case Filler:
            continue;
        default:
            break;
        }
        // The line settles while the auto-baud bytes go out: anything else is noise.
        if (m_lastPacket.type() == UpdateMessageType::AutoBaud)
            continue;
        const int length = size - 1;
        if (m_receiveBuffer.size() < length) {
            // The size byte goes back in front, so the next call starts at the same packet. After
            // 03 41 one of the two remaining bytes is still to come.
            m_receiveBuffer.prepend(static_cast<char>(size));
            return;
        }
        // There must be room for the checksum and a status byte.
        if (length < 2) {
            m_logger->warning(QStringLiteral("WS UPDATER: Invalid message lenght < 2. Skipping data."));
            continue;
        }
        // The sum wraps at 256 and leaves out the checksum itself, which is at index 0 now that
        // the size is removed.
        quint8 sum = 0;
        for (int i = 1; i < length; ++i)
            sum = static_cast<quint8>(sum + byteAt(m_receiveBuffer, i));
        if (sum != byteAt(m_receiveBuffer, 0)) {
            m_logger->warning(QStringLiteral("WS UPDATER: Invalid checksum skipping byte."));
            // Only the size byte is gone, so the search for a packet goes on at the very next
            // byte.
            continue;
        }
        const quint8 type = byteAt(m_receiveBuffer, 1);
        m_receiveBuffer.remove(0, length);
        receiveStatus(type);
    }
}

void SectionUpdater::send(const UpdateMessage& message)
{
    // Packet and state are set before delivery, so that a reply finds them in place. On a resend
    // the argument is m_lastPacket itself, so its assignment must cope with that.
    m_lastPacket = message;
    setState(UpdateState::WaitingForAcknowledge);
    if (m_listener)
        m_listener->deliverMessage(message);
}

void SectionUpdater::setState(UpdateState state)
{
    if (state == m_state)
        return;
    m_state = state;
    if (m_listener)
        m_listener->updatingChanged();
}

void SectionUpdater::fail(UpdateError error)
{
    if (m_listener)
        m_listener->updateError(error);
    // A failure also sends Reset, so the Failed state set by the callers soon gives way to
    // WaitingForAcknowledge.
    finishUpdating();
}

void SectionUpdater::acknowledged()
{
    // The retry limit applies to one message, not to the whole transfer.
    m_retryCount = 0;
    if (m_state != UpdateState::WaitingForAcknowledge)
        return;
    // Copied out first, because the next line clears the packet.
    const UpdateMessageType type = m_lastPacket.type();
    m_lastPacket = UpdateMessage(UpdateMessageType::UnknownCommand);
    switch (type) {
    case UpdateMessageType::AutoBaud:
        m_logger->info(QStringLiteral("WS UPDATER: Starting WS update"));
        startUpdating();
        break;
    case UpdateMessageType::Ping:
        m_logger->debug(QStringLiteral("WS UPDATER: Ping acknowledged start firmware load."));
        continueTransfer();
        break;
    case UpdateMessageType::GetStatus:
        m_logger->debug(QStringLiteral("WS UPDATER: Status message acknowledged. Waiting status reply."));
        // The acknowledgement only confirms the request; the result follows as a packet for
        // receiveStatus().
        setState(UpdateState::WaitingForStatus);
        break;
    case UpdateMessageType::Reset:
        m_logger->debug(QStringLiteral("WS UPDATER: Reset acknowledged register task for sending AutoBaud."));
        // The pool holds tasks weakly, so this member keeps the task alive until it is due.
        m_autoUpdateTask = std::make_shared<StartAutoUpdateTask>(*this);
        m_taskPool->addTask(AutoBaudDelayMs, m_autoUpdateTask);
        break;
    default:
        m_logger->debug(QStringLiteral("WS UPDATER: Message acknowledged requesting status."));
        // Download and data blocks come here: the next block waits until the section has reported
        // success for this one.
        send(UpdateMessage(UpdateMessageType::GetStatus));
        break;
    }
}

void SectionUpdater::notAcknowledged()
{
    if (m_state != UpdateState::WaitingForAcknowledge)
        return;
    // With a limit of 3 a message goes out up to four times; the fourth refusal in a row ends the
    // update.
    if (m_retryCount < m_settings->sectionUpdateRetryCount()) {
        m_logger->info(QStringLiteral("WS UPDATER: TIVA requests resending of last message."));
        ++m_retryCount;
        send(m_lastPacket);
        return;
    }
    setState(UpdateState::Failed);
    m_logger->error(QStringLiteral("WS UPDATER: Update failed. Unable to send message after %1 retries").arg(m_retryCount));
    fail(UpdateError::RetriesExhausted);
}

void SectionUpdater::receiveStatus(quint8 type)
{
    if (m_listener)
        m_listener->deliverMessage(UpdateMessage(UpdateMessageType::CommandAck));
    m_logger->debug(QStringLiteral("WS UPDATER: Received status message: %1.").arg(UpdateMessage::NameFor(type)));
    if (m_state != UpdateState::WaitingForStatus)
        return;
    if (type == static_cast<quint8>(UpdateMessageType::Success)) {
        continueTransfer();
        return;
    }
    setState(UpdateState::Failed);
    m_logger->error(QStringLiteral("WS UPDATER: Update aborted. Updater received error %1").arg(UpdateMessage::NameFor(type)));
    fail(UpdateError::TargetError);
}

void SectionUpdater::startUpdating()
{
    const QString fileName = m_settings->updateBinaryFileName();
    m_file.setFileName(fileName);
    if (!fileName.isEmpty() && m_file.exists()) {
        m_logger->info(QStringLiteral("WS UPDATER: Updating WS code from file: %1").arg(fileName));
        m_updating = true;
        // Announced by hand, because the state is still WaitingForAcknowledge and send() will not
        // report a change.
        if (m_listener)
            m_listener->updatingChanged();
        send(UpdateMessage(UpdateMessageType::Ping));
        return;
    }
    m_logger->warning(
        QStringLiteral("WS UPDATER: Unable to update the worksurface from file: %1. The file does not exist.").arg(fileName));
    setState(UpdateState::Failed);
    fail(UpdateError::FileError);
}

// Does one step per call: the first opens the file and announces its size, later ones send a
// block, and the one after the last block finishes.
void SectionUpdater::continueTransfer()
{
    if (!m_file.isOpen()) {
        if (!m_file.open(QIODevice::ReadOnly)) {
            setState(UpdateState::Failed);
            m_logger->error(QStringLiteral("WS UPDATER: Update error. Unable to open the firmware file for reading"));
            fail(UpdateError::FileError);
            return;
        }
        const qint64 size = m_file.size();
        m_logger->debug(QStringLiteral("WS UPDATER: Start loading firmware file of %1 bytes.").arg(size));
        // Rounded up to whole blocks, since the last one is padded. With blocks of 8 bytes, a file
        // of 20 would be announced as 24.
        const quint32 announced = static_cast<quint32>((size + DataBlockSize - 1) / DataBlockSize * DataBlockSize);
        ByteBuffer payload(8);
        appendBigEndian(payload, 0);
        appendBigEndian(payload, announced);
        send(UpdateMessage(UpdateMessageType::Download, std::move(payload)));
        if (m_listener)
            m_listener->updateProcessChanged(0);
        return;
    }
    // Reached only after the last block was reported successful. An empty file gets here straight
    // after Download.
    if (m_file.atEnd()) {
        finishUpdating();
        return;
    }
    QByteArray block = m_file.read(DataBlockSize);
    if (!m_file.isOpen() || block.isEmpty()) {
        setState(UpdateState::Failed);
        m_logger->error(QStringLiteral("WS UPDATER: Update error. Unable to read from file. The file is not open."));
        fail(UpdateError::FileError);
        return;
    }
    // Fills a short last block to full size; a full block gets nothing appended.
    block.append(QByteArray(DataBlockSize - block.size(), static_cast<char>(Padding)));
    ByteBuffer payload(DataBlockSize);
    payload.append(reinterpret_cast<const quint8*>(block.constData()), DataBlockSize);
    send(UpdateMessage(UpdateMessageType::SendData, std::move(payload)));

    const qint64 position = m_file.pos();
    const qint64 size = m_file.size();
    if (m_file.atEnd()) {
        if (m_listener)
            m_listener->updateProcessChanged(100);
        m_logger->debug(QStringLiteral("WS UPDATER: Firmware file loaded."));
    } else {
        // Rounds down, so 999 of 1000 bytes show as 99. The size is not zero here, as a block has
        // just been read.
        const int percent = static_cast<int>(position * 100 / size);
        if (m_listener)
            m_listener->updateProcessChanged(static_cast<quint8>(percent));
        m_logger->debug(
            QStringLiteral("WS UPDATER: Downloaded %1 of %2 bytes (%3%).").arg(position).arg(size).arg(percent));
    }
}

void SectionUpdater::finishUpdating()
{
    if (m_file.isOpen())
        m_file.close();
    // Cleared before the listener is told, so that it reads the new value.
    m_updating = false;
    if (m_listener)
        m_listener->updatingChanged();
    m_logger->debug(QStringLiteral("WS UPDATER: Finished updating. Reseting the microcontroller."));
    send(UpdateMessage(UpdateMessageType::Reset));
}

void SectionUpdater::runAutoUpdateTask()
{
    m_logger->debug(QStringLiteral("WS UPDATER: Run auto updater task after timeout."));
    // The pool holds the task while it runs.
    m_autoUpdateTask.reset();
    // Probes the section after its reset, also after a failed update. If it acknowledges from the
    // boot loader again, the whole update starts over.
    send(UpdateMessage(UpdateMessageType::AutoBaud));
}

} // namespace Kestrune::Worksurface
