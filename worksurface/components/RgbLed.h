/*
 * Declares an RGB LED that remembers its last colour, so that repeats can be skipped and a section
 * reset can restore it. It lends one handle at a time.
 */
#pragma once

#include "worksurface/components/IRgbLed.h"

namespace Kestrune::Worksurface {

class ISerialMessageSender;

// An RGB logo LED: sends its colour on each change.
class RgbLed : public IRgbLed
{
public:
    static constexpr quint32 ReleaseDelayMs = 100;

    RgbLed(quint8 id, RgbLedType type, quint8 sectionIndex, std::shared_ptr<ISerialMessageSender> sender);
    ~RgbLed() override;

    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;

    quint8 id() const override { return m_id; }
    quint8 sectionIndex() const override { return m_sectionIndex; }
    RgbLedType type() const override { return m_type; }
    void setColor(const QColor& color) override;
    std::weak_ptr<RgbLedHandle> takeHandle() override;
    // Sets the LED to black even if the handle is not the one currently lent.
    void releaseHandle(RgbLedHandle* handle) override;

private:
    void queueColor(quint32 delayMs = 0);

    const quint8 m_id;
    const RgbLedType m_type;
    const quint8 m_sectionIndex;
    const std::shared_ptr<ISerialMessageSender> m_sender;
    // The strong reference; bindings get a weak one.
    std::shared_ptr<RgbLedHandle> m_handle;
    // Starts black, so setting black first sends nothing.
    QColor m_color{Qt::black};
};

} // namespace Kestrune::Worksurface
