#pragma once

#include "worksurface/components/IFader.h"
#include "worksurface/tasks/ITask.h"

#include <QObject>

#include <chrono>
#include <memory>
#include <mutex>

namespace Kestrune::Worksurface {

class ISerialMessageSender;

// A motor fader of a section. In mode Protected the motor never fights the hand: host
// positions wait while the fader is touched or was moved by hand within the last 150 ms,
// and the last waiting one goes out when the hand lets go. In mode Free a newly bound fader
// ignores its own reports until it has settled. Its 50 ms task drives an unbound fader to
// rest and a locked one to its lock position.
class Fader : public QObject, public IFader, public ITask
{
    Q_OBJECT

public:
    static constexpr quint16 MaxPosition = 511;
    // No value yet: nothing sent, nothing pending.
    static constexpr quint16 NoPosition = 0xFFFF;
    static constexpr std::chrono::milliseconds HandMoveSettle{150};
    static constexpr std::chrono::milliseconds RestDelay{100};
    static constexpr std::chrono::milliseconds FreeHoldTime{301};
    static constexpr quint32 TaskIntervalMs = 50;

    Fader(quint8 id, quint8 sectionIndex, FaderType type, std::shared_ptr<ISerialMessageSender> sender,
          QObject* parent = nullptr);
    ~Fader() override;

    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;

    quint8 id() const override { return m_id; }
    quint8 sectionIndex() const override { return m_sectionIndex; }
    FaderType type() const override { return m_type; }
    bool touched() const override { return m_touched; }
    void sendPosition(quint16 position) override;
    void sendDetent(quint16 position) override;
    void sendBackstop(quint16 position) override;
    void sendMode(FaderMode mode) override;
    void setRestMode(RestMode mode) override;
    void setLockEnabled(bool enabled) override;
    void setLockPosition(quint16 position) override;
    std::weak_ptr<FaderHandle> takeHandle() override;
    void releaseHandle(FaderHandle* handle) override;

    void run() override;

private:
    // Sends p and keeps it as the position.
    void sendPositionNow(quint16 position);
    // The waiting host position, if any and not locked, goes out unless already there.
    void sendPendingPosition();
    void touchChanged(bool touched);

    const quint8 m_id;
    const quint8 m_sectionIndex;
    const FaderType m_type;
    const std::shared_ptr<ISerialMessageSender> m_sender;
    std::shared_ptr<FaderHandle> m_handle;
    std::chrono::steady_clock::time_point m_lastMove;
    std::chrono::steady_clock::time_point m_releaseTime;
    RestMode m_restMode = RestMode::ForceMinimum;
    quint16 m_position = NoPosition;
    quint16 m_pendingPosition = NoPosition;
    quint16 m_backstop = NoPosition;
    quint16 m_detent = NoPosition;
    FaderMode m_mode = FaderMode::Protected;
    bool m_touched = false;
    bool m_lockEnabled = false;
    quint16 m_lockPosition = 0;
    bool m_hold = false;
    mutable std::mutex m_mutex;
};

} // namespace Kestrune::Worksurface
