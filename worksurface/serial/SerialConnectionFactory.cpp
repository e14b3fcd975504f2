/*
 * Decides for each section whether its bytes go to the on-screen controls or to a serial port. The
 * surface type in the settings makes the choice, and each call builds a new connection that shares
 * the one controller connection.
 */
#include "worksurface/serial/SerialConnectionFactory.h"

#include "worksurface/serial/HardwareSerialConnection.h"
#include "worksurface/serial/SoftwareSerialConnection.h"
#include "worksurface/surface/ISettings.h"

namespace Kestrune::Worksurface {

SerialConnectionFactory::SerialConnectionFactory(std::shared_ptr<ISettings> settings,
                                                 std::shared_ptr<ISoftwareControllerConnection> controllerConnection)
    : m_settings(std::move(settings))
    , m_controllerConnection(std::move(controllerConnection))
{
}

std::shared_ptr<ISerialConnection> SerialConnectionFactory::create(quint8 sectionIndex,
                                                                   const std::shared_ptr<ISettings>& settings)
{
    // Settings given with the call win over those from the constructor. With neither, the hardware
    // branch is taken with an empty port name.
    const auto& chosen = settings ? settings : m_settings;
    if (chosen && chosen->type() == SurfaceType::Software)
        return std::make_shared<SoftwareSerialConnection>(sectionIndex, m_controllerConnection);
    return std::make_shared<HardwareSerialConnection>(sectionIndex, chosen ? chosen->serialPortName(sectionIndex)
                                                                           : QString());
}

} // namespace Kestrune::Worksurface
