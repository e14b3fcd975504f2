#pragma once

#include "worksurface/components/IRotary.h"
#include "worksurface/tasks/ITask.h"

#include <memory>
#include <mutex>

namespace Kestrune::Worksurface {

class ISerialMessageSender;
class ITaskHandle;
class ITaskPool;

// A rotary encoder. Its ring flashes through a repeating task of half the flash interval;
// a rotary may record one global binding, which it asks to take it back whenever a lent
// handle comes back. Must be owned by a shared pointer: the flash task refers to it weakly.
class Rotary : public IRotary, public ITask, public std::enable_shared_from_this<Rotary>
{
public:
    static constexpr quint32 ReleaseDelayMs = 100;

    Rotary(quint8 id, quint8 ledId, quint8 switchId, quint8 sectionIndex, RotaryType type,
           std::shared_ptr<ISerialMessageSender> sender, std::shared_ptr<ITaskPool> taskPool);
    ~Rotary() override;

    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;

    quint8 id() const override { return m_id; }
    quint8 sectionIndex() const override { return m_sectionIndex; }
    RotaryType type() const override { return m_type; }
    bool touched() const override { return m_touched; }
    bool pressed() const override { return m_pressed; }
    QColor color() const override;
    void sendColor(const QColor& color) override;
    bool flashEnabled() const override;
    void setFlashEnabled(bool enabled) override;
    quint32 flashInterval() const override;
    void setFlashInterval(quint32 intervalMs) override;
    std::weak_ptr<RotaryHandle> takeHandle() override;
    void releaseHandle(RotaryHandle* handle) override;
    int setGlobalBindingTarget(IGlobalRotaryBindingTarget* target) override;
    void clearGlobalBindingTarget(IGlobalRotaryBindingTarget* target) override;

    void run() override;

private:
    // Under the lock.
    void startOrStopFlashing();
    void queueColor(const QColor& color, quint32 delayMs = 0);

    const quint8 m_id;
    const quint8 m_ledId;
    const quint8 m_switchId;
    const quint8 m_sectionIndex;
    const RotaryType m_type;
    const std::shared_ptr<ISerialMessageSender> m_sender;
    const std::shared_ptr<ITaskPool> m_taskPool;
    IGlobalRotaryBindingTarget* m_globalTarget = nullptr;
    std::shared_ptr<RotaryHandle> m_handle;
    bool m_touched = false;
    bool m_pressed = false;
    // Set while the ring is dark in a flash.
    bool m_flashPhase = false;
    QColor m_color{Qt::black};
    quint32 m_flashInterval = 0;
    bool m_flashEnabled = false;
    std::weak_ptr<ITaskHandle> m_flashTask;
    mutable std::mutex m_mutex;
};

} // namespace Kestrune::Worksurface
