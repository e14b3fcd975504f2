#pragma once

#include <QtGlobal>

#include <memory>

namespace Kestrune::Worksurface {

class ComponentFactory;
class ISection;
class ISectionInfoProvider;
class ISerialMessageHandlerRepository;
class ISerialMessageSender;
class ISettings;

// Lays out a section: the strips on every section, and on the master section the master
// strip, navigation buttons, side rotaries, headphone pot, meters and logos. Every
// component but the meters receives the section's messages, the section itself last.
class SectionFactory
{
public:
    // The provider is not owned.
    SectionFactory(ISectionInfoProvider* infoProvider, std::shared_ptr<ComponentFactory> componentFactory);

    std::shared_ptr<ISection> create(const std::shared_ptr<ISettings>& settings,
                                     ISerialMessageHandlerRepository& repository,
                                     const std::shared_ptr<ISerialMessageSender>& sender, quint8 sectionIndex) const;

private:
    ISectionInfoProvider* m_infoProvider;
    std::shared_ptr<ComponentFactory> m_componentFactory;
};

} // namespace Kestrune::Worksurface
