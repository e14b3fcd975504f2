#pragma once

#include "worksurface/bindings/SurfaceConnection.h"
#include "worksurface/controls/QmlControllerConnection.h"
#include "worksurface/serial/SerialMessage.h"

#include "tests/support/worksurface/BytesReceiver.h"

#include <map>
#include <memory>

// The on-screen controller connection with the host's end of sections 0 to 2; controls are
// made as QML makes them.
class ControlFixture
{
public:
    ControlFixture()
    {
        for (unsigned char section = 0; section < 3; ++section)
            controller->addSerialDataReceiver(section, &host[section]);
    }

    // classBegin, the connection, the properties, componentComplete.
    template <typename Control, typename Setup>
    std::unique_ptr<Control> make(Setup setup)
    {
        auto control = std::make_unique<Control>();
        control->classBegin();
        control->setConnection(&connection);
        setup(*control);
        control->componentComplete();
        return control;
    }

    // What the host writes to a section.
    void fromHost(unsigned char section, Kestrune::Worksurface::SerialMessageType type, quint8 device,
                  std::initializer_list<quint8> payload = {})
    {
        controller->handle(section, Kestrune::Worksurface::SerialMessage(type, device, payload));
    }

    std::shared_ptr<Kestrune::Worksurface::QmlControllerConnection> controller =
        std::make_shared<Kestrune::Worksurface::QmlControllerConnection>();
    Kestrune::Worksurface::SurfaceConnection connection{controller};
    std::map<unsigned char, BytesReceiver> host;
};
