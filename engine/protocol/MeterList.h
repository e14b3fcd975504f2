#pragma once

#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IMeterList.h"

#include <QByteArray>
#include <QTimer>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <memory>
#include <unordered_map>

namespace Kestrune {
namespace Engine {
class IEngineMessageSender;
}
} // namespace Kestrune

namespace EMS {

class OscParser;

// The engine's meter subscriptions. Meters are numbered into consecutive slots; the engine
// is told which tap feeds each slot and how many slots there are, and streams blocks of
// slot levels back. A change of the table is re-sent on the next tick of the 100 ms timer,
// so a burst of subscriptions costs one transmission. Lives in the engine thread.
class MeterList : public IMeterList
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds SendInterval{100};
    // Level, peak and a 16-bit slot number.
    static constexpr int BlockEntrySize = 4;

    MeterList(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, OscParser* parser,
              QObject* parent = nullptr);
    ~MeterList() override;

    // The meter id of a console message: the hash of its engine address, cut at its first
    // zero byte.
    unsigned int meterId(const ConsoleMessage* message) const;
    static unsigned int meterIdOfPath(const QByteArray& path);

    void addMeter(EMS::ConsoleMessage* message, EMS::EngineMessage::EngineHeader header) override;
    void removeMeter(EMS::ConsoleMessage* message) override;
    void addMeter(unsigned int meterId, EMS::EngineMessage::EngineHeader header) override;
    void removeMeter(unsigned int meterId) override;
    void start() override;
    void stop() override;
    void receiveMeterData(const QByteArray& data) override;
    void receiveMeterCount(unsigned long count) override;

    // A meter block with the same level for every slot, handed back as if the engine had
    // sent it.
    void generateTestLevels(int level);

    bool isRunning() const { return m_timer.isActive(); }
    int meterCount() const { return int(m_meters.size()); }

signals:
    void simulateReceiveFromEngine(const EMS::EngineMessage& message);

public slots:
    void checkNeedsSending();

private:
    void sendCount(quint32 count);
    void sendList();
    static EngineMessage meterMessage(quint16 channel, quint8 parameter);

    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> m_sender;
    std::unordered_map<quint32, EngineMessage::EngineHeader> m_meters;
    std::unordered_map<quint16, quint32> m_slots;
    QTimer m_timer;
    OscParser* m_parser;
    bool m_countSent = false;
    std::atomic_bool m_needsSending{false};
    std::atomic_bool m_countConfirmed{false};
};

} // namespace EMS
