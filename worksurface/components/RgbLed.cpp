/*
 * Keeps the colour of an RGB LED and queues it to the sender when it changes, and again after a
 * section reset. Giving a handle back turns the stored colour black.
 */
#include "worksurface/components/RgbLed.h"

#include "worksurface/components/LentHandle.h"
#include "worksurface/components/RgbLedHandle.h"
#include "worksurface/serial/ISerialMessageSender.h"

namespace Kestrune::Worksurface {

RgbLed::RgbLed(quint8 id, RgbLedType type, quint8 sectionIndex, std::shared_ptr<ISerialMessageSender> sender)
    : m_id(id)
    , m_type(type)
    , m_sectionIndex(sectionIndex)
    , m_sender(std::move(sender))
{
}

RgbLed::~RgbLed()
{
    // A handle awaiting its deferred deletion would otherwise keep a dangling pointer.
    if (m_handle)
        m_handle->detach();
}

bool RgbLed::handle(const SerialMessage&)
{
    return false;
}

void RgbLed::onEvent(SectionEvent event)
{
    if (event == SectionEvent::Reset)
        queueColor();
}

void RgbLed::setColor(const QColor& color)
{
    // After a release the stored colour is already black, so a new binding that sets black queues
    // nothing and the delayed black stands.
    if (color == m_color)
        return;
    m_color = color;
    queueColor();
}

std::weak_ptr<RgbLedHandle> RgbLed::takeHandle()
{
    // The local copy holds the old handle until its release() has returned.
    if (const auto lent = std::exchange(m_handle, {}))
        lent->release();
    m_handle = makeLentHandle<RgbLedHandle>(this);
    return m_handle;
}

void RgbLed::releaseHandle(RgbLedHandle* handle)
{
    if (m_handle.get() == handle)
        m_handle.reset();
    // Delayed, so that the next binding's colour replaces it while it waits.
    m_color = QColor(Qt::black);
    queueColor(ReleaseDelayMs);
}

void RgbLed::queueColor(quint32 delayMs)
{
    m_sender->sendRgbLedColour(m_id, m_color.rgb(), false, delayMs);
}

} // namespace Kestrune::Worksurface
