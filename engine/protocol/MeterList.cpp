/*
 * Keeps a table of meter ids with their engine taps and mirrors it to the engine as numbered
 * slots. Adding or removing a meter changes the table and raises a flag; start sends the slot
 * list, then the count, and its timer calls start again when the flag is up. Level blocks coming
 * back are translated from slot to meter id and emitted, but are dropped while a change is unsent
 * or the engine has not confirmed a count equal to the table's size.
 */
#include "engine/protocol/MeterList.h"

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/IEngineMessageSender.h"
#include "engine/protocol/OscParser.h"

#include <QHash>
#include <QString>

namespace EMS {

MeterList::MeterList(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, OscParser* parser,
                     QObject* parent)
    : IMeterList(parent)
    , m_sender(std::move(sender))
    , m_parser(parser)
{
    m_timer.setInterval(SendInterval);
    connect(&m_timer, &QTimer::timeout, this, &MeterList::checkNeedsSending);
}

MeterList::~MeterList() = default;

unsigned int MeterList::meterIdOfPath(const QByteArray& path)
{
    const int end = path.indexOf('\0');
    const QByteArray text = end < 0 ? path : path.left(end);
    // The seed is fixed at 0 so that equal addresses give equal ids wherever they are hashed.
    return qHash(QString::fromLatin1(text), 0);
}

unsigned int MeterList::meterId(const ConsoleMessage* message) const
{
    return meterIdOfPath(m_parser->oscPath(message));
}

void MeterList::addMeter(ConsoleMessage* message, EngineMessage::EngineHeader header)
{
    const QByteArray path = m_parser->oscPath(message);
    if (path.isEmpty())
        return;
    addMeter(meterIdOfPath(path), header);
}

void MeterList::removeMeter(ConsoleMessage* message)
{
    const unsigned int id = meterId(message);
    // Emitted before the table is consulted, so listeners get the reset even for an id that was
    // not subscribed.
    emit resetMeter(id);
    removeMeter(id);
}

void MeterList::addMeter(unsigned int meterId, EngineMessage::EngineHeader header)
{
    // emplace leaves an existing key alone, so without this a second subscription under the same
    // id would keep its old tap.
    m_meters.erase(meterId);
    m_needsSending.exchange(true);
    m_meters.emplace(meterId, header);
}

void MeterList::removeMeter(unsigned int meterId)
{
    const auto found = m_meters.find(meterId);
    if (found == m_meters.end())
        return;
    m_needsSending.exchange(true);
    m_meters.erase(found);
}

void MeterList::start()
{
    if (m_needsSending.load()) {
        // The engine is told of zero slots before the list changes under it, and the timer rests
        // until a new count goes out.
        if (m_countSent) {
            sendCount(0);
            m_countSent = false;
            m_timer.stop();
        }
        m_countConfirmed.exchange(false);
        sendList();
        m_needsSending.exchange(false);
    }
    if (!m_slots.empty()) {
        sendCount(quint32(m_slots.size()));
        m_countSent = true;
        m_timer.start(SendInterval);
    }
}

void MeterList::stop()
{
    sendCount(0);
    m_countSent = false;
    m_timer.stop();
}

void MeterList::checkNeedsSending()
{
    if (m_needsSending.load())
        start();
}

void MeterList::receiveMeterCount(unsigned long count)
{
    if (count == m_meters.size())
        m_countConfirmed.exchange(true);
}

void MeterList::receiveMeterData(const QByteArray& data)
{
    if (m_needsSending.load() || !m_countConfirmed.load() || data.size() < BlockEntrySize)
        return;
    const auto* bytes = reinterpret_cast<const quint8*>(data.constData());
    const int entries = data.size() / BlockEntrySize;
    for (int i = 0; i < entries; ++i) {
        const quint8* entry = bytes + i * BlockEntrySize;
        // Low byte first: the bytes 2C 01 name slot 300.
        const quint16 slot = quint16(entry[2] | (entry[3] << 8));
        const auto found = m_slots.find(slot);
        if (found != m_slots.end())
            emit sendMeterData(found->second, entry[0], entry[1]);
    }
}

void MeterList::generateTestLevels(int level)
{
    // Without this, receiveMeterData would discard the test block until a matching count had come
    // in.
    m_countConfirmed.exchange(true);
    QByteArray data;
    data.reserve(int(m_slots.size()) * BlockEntrySize);
    for (const auto& slot : m_slots) {
        data.append(char(quint8(level)));
        data.append(char(quint8(level + 1)));
        data.append(char(quint8(slot.first)));
        data.append(char(quint8(slot.first >> 8)));
    }
    EngineMessage block = meterMessage(0, EngineMessage::StreamerBlock);
    block.setData(data);
    emit simulateReceiveFromEngine(block);
}

EngineMessage MeterList::meterMessage(quint16 channel, quint8 parameter)
{
    return EngineMessage(channel, 0, EngineMessage::Meters, parameter, true);
}

void MeterList::sendCount(quint32 count)
{
    EngineMessage message = meterMessage(0, EngineMessage::Count);
    message.setValue(int(count));
    m_sender->sendMessage(message);
}

void MeterList::sendList()
{
    m_slots.clear();
    quint16 slot = 0;
    // The map has no defined order, so the slot's meter id is recorded as it is sent; a later list
    // may number the same meters differently.
    for (const auto& meter : m_meters) {
        EngineMessage message = meterMessage(slot, EngineMessage::Slot);
        message.setValue(meter.second);
        m_sender->sendMessage(message);
        m_slots.emplace(slot, meter.first);
        ++slot;
    }
}

} // namespace EMS
