/*
 * Joins two roles in one object: the component holder that the surface queries, and a message
 * handler that takes in status replies. The components are made beforehand and moved in by the
 * constructor, so their lists do not change during the section's life. Only the version and
 * temperature change afterwards.
 */
#pragma once

#include "worksurface/connection/ISerialMessageHandler.h"
#include "worksurface/surface/ISection.h"

namespace Kestrune::Worksurface {

class ISectionInfo;

// A section: holds its components and answers the status replies of its hardware.
class Section : public ISection, public ISerialMessageHandler
{
public:
    // Gathers the parts while the section is being laid out, so they can be moved in together.
    struct Components
    {
        std::shared_ptr<IPot> headphonePot;
        std::vector<std::shared_ptr<IFader>> faders;
        std::vector<std::shared_ptr<IButton>> buttons;
        std::vector<std::shared_ptr<IRotary>> rotaries;
        std::vector<std::shared_ptr<ILed>> leds;
        std::vector<std::shared_ptr<IRgbLed>> rgbLeds;
        std::vector<std::shared_ptr<IMeter>> meters;
    };

    // The information object is not owned and may be null.
    Section(quint8 index, ISectionInfo* info, Components components);

    quint8 index() const override { return m_index; }
    int firmwareVersion() const override { return m_firmwareVersion; }
    int temperature() const override { return m_temperature; }
    // Null for a section that was built without the pot.
    std::shared_ptr<IPot> headphonePot() const override { return m_components.headphonePot; }
    const std::vector<std::shared_ptr<IFader>>& faders() const override { return m_components.faders; }
    const std::vector<std::shared_ptr<IButton>>& buttons() const override { return m_components.buttons; }
    const std::vector<std::shared_ptr<IRotary>>& rotaries() const override { return m_components.rotaries; }
    const std::vector<std::shared_ptr<ILed>>& leds() const override { return m_components.leds; }
    const std::vector<std::shared_ptr<IRgbLed>>& rgbLeds() const override { return m_components.rgbLeds; }
    const std::vector<std::shared_ptr<IMeter>>& meters() const override { return m_components.meters; }
    void setUpdating(bool updating) override;
    void setUpdateProgress(quint8 percent) override;
    void setFaderRestMode(IFader::RestMode mode) override;

    bool handle(const SerialMessage& message) override;
    void onEvent(SectionEvent event) override;

private:
    const quint8 m_index;
    // Must stay valid for as long as the section can receive messages or update reports.
    ISectionInfo* const m_info;
    // Version and temperature read 0 until the first status message has been handled.
    int m_firmwareVersion = 0;
    int m_temperature = 0;
    // Being const, it keeps the references returned by the accessors valid until the section is
    // destroyed.
    const Components m_components;
};

} // namespace Kestrune::Worksurface
