#pragma once

#include "worksurface/serial/ISerialConnectionFactory.h"

namespace Kestrune::Worksurface {

class ISoftwareControllerConnection;

// A software link to the on-screen controls for a Software surface, otherwise the
// section's serial port named by the settings.
class SerialConnectionFactory : public ISerialConnectionFactory
{
public:
    SerialConnectionFactory(std::shared_ptr<ISettings> settings,
                            std::shared_ptr<ISoftwareControllerConnection> controllerConnection);

    std::shared_ptr<ISerialConnection> create(quint8 sectionIndex, const std::shared_ptr<ISettings>& settings) override;

private:
    std::shared_ptr<ISettings> m_settings;
    std::shared_ptr<ISoftwareControllerConnection> m_controllerConnection;
};

} // namespace Kestrune::Worksurface
