/*
 * Assembles a surface from the settings, one section and one connection per index. The two halves
 * of an index meet in the handler and queue they are both given. The finished surface is then
 * wired to the optional singleton object, so that calibration can be started and observed from
 * there.
 */
#include "worksurface/surface/SurfaceFactory.h"

#include "worksurface/connection/ISectionConnection.h"
#include "worksurface/connection/RootSerialMessageHandler.h"
#include "worksurface/serial/SerialMessageQueue.h"
#include "worksurface/surface/ConnectionFactory.h"
#include "worksurface/surface/ISection.h"
#include "worksurface/surface/ISettings.h"
#include "worksurface/surface/SectionFactory.h"
#include "worksurface/surface/Surface.h"

namespace Kestrune::Worksurface {

SurfaceFactory::SurfaceFactory(std::unique_ptr<SectionFactory> sectionFactory,
                               std::unique_ptr<ConnectionFactory> connectionFactory)
    : m_sectionFactory(std::move(sectionFactory))
    , m_connectionFactory(std::move(connectionFactory))
{
}

SurfaceFactory::~SurfaceFactory() = default;

std::unique_ptr<ISurface> SurfaceFactory::create(const std::shared_ptr<ISettings>& settings, QObject* singleton) const
{
    std::vector<std::shared_ptr<ISection>> sections;
    std::vector<std::shared_ptr<ISectionConnection>> connections;
    for (quint8 index = 0; index < settings->sectionCount(); ++index) {
        // The section factory gets the handler by reference only; the connection factory is the
        // one given a share in its ownership.
        const auto handler = std::make_shared<RootSerialMessageHandler>();
        const auto queue = std::make_shared<SerialMessageQueue>();
        sections.push_back(m_sectionFactory->create(settings, *handler, queue, index));
        connections.push_back(m_connectionFactory->create(index, handler, queue, settings));
    }
    // Has to come before the lists are moved into the surface.
    if (sections.empty())
        return nullptr;

    auto surface = std::make_unique<Surface>(std::move(sections), std::move(connections));
    if (singleton) {
        // Matched by text at run time, since the singleton is known only as a QObject. Qt drops
        // both connections when either object is destroyed.
        QObject::connect(singleton, SIGNAL(startCalibration()), surface.get(), SLOT(calibrate()));
        QObject::connect(surface.get(), SIGNAL(isCalibratingChanged()), singleton, SIGNAL(isCalibratingChanged()));
    }
    return surface;
}

} // namespace Kestrune::Worksurface
