#pragma once

#include "worksurface/components/IPot.h"
#include "worksurface/tasks/ITask.h"

#include <deque>
#include <memory>

namespace Kestrune::Worksurface {

class ISerialMessageSender;
class ITaskHandle;
class ITaskPool;

// The headphone pot. It asks the section for its position every second until the first
// answer; afterwards the section reports each move. Readings that swing back and forth by
// one step are taken as jitter. Must be owned by a shared pointer: its request task refers
// to it weakly.
class Pot : public IPot, public ITask, public std::enable_shared_from_this<Pot>
{
public:
    static constexpr quint32 RequestIntervalMs = 1000;
    static constexpr quint32 ReleaseDelayMs = 100;
    static constexpr quint16 MaxPosition = 511;

    // The last readings, newest first, and the position taken from them.
    class PotPosition
    {
    public:
        static constexpr std::size_t MaxReadings = 8;

        // True when the reading becomes the new position.
        bool add(quint16 reading);
        quint16 position() const { return m_position; }

    private:
        std::deque<quint16> m_readings;
        quint16 m_position = 0;
    };

    Pot(quint8 id, quint8 ledId, quint8 sectionIndex, PotType type, std::shared_ptr<ISerialMessageSender> sender,
        std::shared_ptr<ITaskPool> taskPool);
    ~Pot() override;

    // Throws std::bad_weak_ptr for a pot not owned by a shared pointer.
    void startPotPositionRequest();

    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;

    quint8 id() const override { return m_id; }
    quint8 sectionIndex() const override { return m_sectionIndex; }
    PotType type() const override { return m_type; }
    quint16 potPosition() const override { return m_position.position(); }
    void sendPotColor(const QColor& color) override;
    std::weak_ptr<PotHandle> takeHandle() override;
    void releaseHandle(PotHandle* handle) override;

    void run() override;

private:
    void queueColor(quint32 delayMs = 0);

    const quint8 m_id;
    const quint8 m_ledId;
    const quint8 m_sectionIndex;
    const PotType m_type;
    const std::shared_ptr<ISerialMessageSender> m_sender;
    const std::shared_ptr<ITaskPool> m_taskPool;
    PotPosition m_position;
    std::shared_ptr<PotHandle> m_handle;
    QColor m_color{Qt::black};
    std::weak_ptr<ITaskHandle> m_requestTask;
};

} // namespace Kestrune::Worksurface
