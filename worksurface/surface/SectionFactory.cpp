/*
 * Builds a section in one pass: it asks the component factory for each element, registers those
 * that take messages with the repository, and collects them in the lists the section will own.
 * Strip elements come first, then the extras of the master section, and last the section itself,
 * which is created from the finished lists. An element the component factory does not supply is
 * left out without stopping the rest.
 */
#include "worksurface/surface/SectionFactory.h"

#include "worksurface/components/IButton.h"
#include "worksurface/components/ILed.h"
#include "worksurface/components/IMeter.h"
#include "worksurface/components/IPot.h"
#include "worksurface/components/IRgbLed.h"
#include "worksurface/components/IRotary.h"
#include "worksurface/connection/ISerialMessageHandlerRepository.h"
#include "worksurface/surface/ComponentFactory.h"
#include "worksurface/surface/ISectionInfoProvider.h"
#include "worksurface/surface/ISettings.h"
#include "worksurface/surface/Section.h"

#include <utility>

namespace Kestrune::Worksurface {

namespace {

// The navigation buttons of the master section with their LEDs, in the order they are made.
constexpr std::pair<LedType, ButtonType> NavigationButtons[] = {
    {LedType::LayerDownButton, ButtonType::LayerDown},
    {LedType::LayerUpButton, ButtonType::LayerUp},
    {LedType::NextSnapsthotButton, ButtonType::NextSnapsthot},
    {LedType::PreviousSnapshotButton, ButtonType::PreviousSnapshot},
    {LedType::OverviewButton, ButtonType::Overview},
    {LedType::SpillsetButton, ButtonType::Spillset},
};

// The order here is the order in which the logos are registered and listed.
constexpr RgbLedType Logos[] = {RgbLedType::NameLogo,     RgbLedType::MainLogo,      RgbLedType::HeadphoneLogo,
                                RgbLedType::SnapshotLogo, RgbLedType::DashboardLogo, RgbLedType::OverviewLogo};

} // namespace

SectionFactory::SectionFactory(ISectionInfoProvider* infoProvider, std::shared_ptr<ComponentFactory> componentFactory)
    : m_infoProvider(infoProvider)
    , m_componentFactory(std::move(componentFactory))
{
}

// Needs a non-null settings object and component factory, as both are dereferenced at once. With
// the values of Settings, a plain section asks for 10 faders, 20 buttons with 20 LEDs and 10
// rotaries; the master section asks for 11 faders, 27 buttons with 27 LEDs and 16 rotaries, plus
// its pot, 2 meters and 6 logos.
std::shared_ptr<ISection> SectionFactory::create(const std::shared_ptr<ISettings>& settings,
                                                 ISerialMessageHandlerRepository& repository,
                                                 const std::shared_ptr<ISerialMessageSender>& sender,
                                                 quint8 sectionIndex) const
{
    const ComponentFactory& factory = *m_componentFactory;
    Section::Components components;

    // These helpers capture by reference, so they fill the local lists and must not be used after
    // those lists are moved into the section.
    const auto addFader = [&](FaderType type, quint8 index) {
        if (auto fader = factory.create(sender, sectionIndex, type, index)) {
            // Registration must come before the move, which leaves the local pointer null.
            repository.add(fader);
            components.faders.push_back(std::move(fader));
        }
    };
    const auto addRotary = [&](RotaryType type, quint8 index) {
        if (auto rotary = factory.create(sender, sectionIndex, type, index)) {
            repository.add(rotary);
            components.rotaries.push_back(std::move(rotary));
        }
    };
    // The LED is made first, the button handed the messages first.
    const auto addButtonWithLed = [&](LedType ledType, ButtonType buttonType, quint8 index) {
        auto led = factory.create(sender, sectionIndex, ledType, index);
        auto button = factory.create(sender, sectionIndex, buttonType, index);
        // Button and LED are tested separately, so one is still added when the other could not be
        // made.
        if (button) {
            repository.add(button);
            components.buttons.push_back(std::move(button));
        }
        if (led) {
            repository.add(led);
            components.leds.push_back(std::move(led));
        }
    };

    for (quint8 strip = 0; strip < settings->stripCount(); ++strip) {
        addFader(FaderType::Fader, strip);
        addButtonWithLed(LedType::MuteButton, ButtonType::Mute, strip);
        addButtonWithLed(LedType::SoloButton, ButtonType::Solo, strip);
        addRotary(RotaryType::UnderScreen, strip);
    }

    // Settings gives 1 for an M40 and 2 for an M60. For an unknown mode it gives 255, so sections
    // 0 to 2 get no master elements.
    if (sectionIndex == settings->masterSectionIndex()) {
        for (quint8 strip = 0; strip < settings->masterStripCount(); ++strip) {
            addFader(FaderType::MasterFader, strip);
            addButtonWithLed(LedType::MasterMuteButton, ButtonType::MasterMute, strip);
        }
        // Each navigation button has a type of its own, so index 0 is enough to tell them apart.
        for (const auto& [ledType, buttonType] : NavigationButtons)
            addButtonWithLed(ledType, buttonType, 0);
        for (quint8 rotary = 0; rotary < settings->masterSideRotaries(); ++rotary)
            addRotary(RotaryType::SideRotary, rotary);
        // The assignment is also the test: without a pot the member stays null and nothing is
        // registered.
        if ((components.headphonePot = factory.create(sender, sectionIndex, PotType::Headphone)))
            repository.add(components.headphonePot);
        // Meters are listed so that handles can be lent, but are not registered for messages.
        for (MeterType type : {MeterType::MasterLeft, MeterType::MasterRight})
            if (auto meter = factory.create(sender, sectionIndex, type))
                components.meters.push_back(std::move(meter));
        for (RgbLedType type : Logos) {
            if (auto logo = factory.create(sender, sectionIndex, type, 0)) {
                repository.add(logo);
                components.rgbLeds.push_back(std::move(logo));
            }
        }
    }

    // Without a provider, or without an object for this index, the section gets null and skips its
    // reports to the scene.
    ISectionInfo* info = m_infoProvider ? m_infoProvider->getForSection(sectionIndex) : nullptr;
    // The component lists are moved from here on and must not be read again in this function.
    auto section = std::make_shared<Section>(sectionIndex, info, std::move(components));
    repository.add(section);
    return section;
}

} // namespace Kestrune::Worksurface
