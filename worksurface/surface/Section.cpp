/*
 * Picks the status messages out of those offered to the section, keeps the version and temperature
 * they carry, and forwards them to the information object. Update state and progress go straight
 * to that object and are not stored here.
 */
#include "worksurface/surface/Section.h"

#include "worksurface/serial/SerialMessage.h"
#include "worksurface/surface/ISectionInfo.h"

namespace Kestrune::Worksurface {

Section::Section(quint8 index, ISectionInfo* info, Components components)
    : m_index(index)
    , m_info(info)
    , m_components(std::move(components))
{
}

void Section::setUpdating(bool updating)
{
    if (m_info)
        m_info->setUpdating(updating);
}

void Section::setUpdateProgress(quint8 percent)
{
    if (m_info)
        m_info->setUpdateProgress(percent);
}

void Section::setFaderRestMode(IFader::RestMode mode)
{
    for (const auto& fader : m_components.faders)
        fader->setRestMode(mode);
}

bool Section::handle(const SerialMessage& message)
{
    // Tested before any byte is read, so a message of another type leaves the stored values alone.
    if (message.type() != SerialMessageType::Status)
        return false;
    m_firmwareVersion = message.getByte(1);
    m_temperature = message.getByte(2);
    if (m_info)
        m_info->updateInfo(static_cast<unsigned char>(m_firmwareVersion), static_cast<unsigned char>(m_temperature));
    return true;
}

void Section::onEvent(SectionEvent)
{
}

} // namespace Kestrune::Worksurface
