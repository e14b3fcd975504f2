#pragma once

#include "worksurface/components/ILed.h"
#include "worksurface/tasks/ITask.h"

#include <memory>
#include <mutex>

namespace Kestrune::Worksurface {

class ISerialMessageSender;
class ITaskHandle;
class ITaskPool;

// A button LED. It flashes through a repeating task of half the flash interval while it is
// on. Must be owned by a shared pointer: the flash task refers to it weakly.
class Led : public ILed, public ITask, public std::enable_shared_from_this<Led>
{
public:
    static constexpr quint32 FlashDelayMs = 100;
    static constexpr quint32 ReleaseDelayMs = 100;

    Led(quint8 id, quint8 sectionIndex, LedType type, std::shared_ptr<ISerialMessageSender> sender,
        std::shared_ptr<ITaskPool> taskPool);
    ~Led() override;

    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;

    quint8 id() const override { return m_id; }
    quint8 sectionIndex() const override { return m_sectionIndex; }
    LedType type() const override { return m_type; }
    void sendOn(bool on) override;
    void setLedBrightness(quint8 brightness) override;
    bool flashEnabled() const override;
    void setFlashEnabled(bool enabled) override;
    quint32 flashInterval() const override;
    void setFlashInterval(quint32 intervalMs) override;
    std::weak_ptr<LedHandle> takeHandle() override;
    void releaseHandle(LedHandle* handle) override;

    void run() override;

private:
    // Under the lock.
    void startOrStopFlashing();
    bool flashing() const { return m_flashEnabled && m_flashInterval > 0 && m_on; }
    void queueBrightness(quint8 brightness, quint32 delayMs = 0);

    const quint8 m_id;
    const quint8 m_sectionIndex;
    const LedType m_type;
    const std::shared_ptr<ISerialMessageSender> m_sender;
    const std::shared_ptr<ITaskPool> m_taskPool;
    bool m_on = false;
    quint8 m_brightness = 255;
    quint32 m_flashInterval = 0;
    bool m_flashEnabled = false;
    // Set while the LED is dark in a flash.
    bool m_flashPhase = false;
    std::shared_ptr<LedHandle> m_handle;
    std::weak_ptr<ITaskHandle> m_flashTask;
    mutable std::mutex m_mutex;
};

} // namespace Kestrune::Worksurface
