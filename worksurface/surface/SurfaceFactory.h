#pragma once

#include <memory>

class QObject;

namespace Kestrune::Worksurface {

class ConnectionFactory;
class ISettings;
class ISurface;
class SectionFactory;

// Builds the surface model of the settings: per section one root message handler and one
// queue, shared by the section and its connection.
class SurfaceFactory
{
public:
    SurfaceFactory(std::unique_ptr<SectionFactory> sectionFactory, std::unique_ptr<ConnectionFactory> connectionFactory);
    ~SurfaceFactory();

    // Null for settings without sections. The singleton's startCalibration() reaches the
    // surface's calibrate(), the surface's isCalibratingChanged() the singleton's signal of
    // that name.
    std::unique_ptr<ISurface> create(const std::shared_ptr<ISettings>& settings, QObject* singleton) const;

private:
    std::unique_ptr<SectionFactory> m_sectionFactory;
    std::unique_ptr<ConnectionFactory> m_connectionFactory;
};

} // namespace Kestrune::Worksurface
