#pragma once

#include "worksurface/controls/ISoftwareControllerConnection.h"

#include <QMap>
#include <QStringList>

#include <functional>

namespace Kestrune::Worksurface {
class ISerialDataReceiver;
}

// Stands for the on-screen controls. Writes each frame from the host as
// "<section>: <frame bytes in hex>" in order and, when given one, calls onHandle with it,
// so a test can answer as a section would; writes to the host reach the section's
// registered receiver as bytes.
class RecordingControllerConnection : public Kestrune::Worksurface::ISoftwareControllerConnection
{
public:
    void addMessageHandler(Kestrune::Worksurface::ISoftwareSerialMessageHandler* handler) override;
    void removeMessageHandler(Kestrune::Worksurface::ISoftwareSerialMessageHandler* handler) override;
    void addSerialDataReceiver(unsigned char section, Kestrune::Worksurface::ISerialDataReceiver* receiver) override;
    void removeSerialDataReceiver(unsigned char section, Kestrune::Worksurface::ISerialDataReceiver* receiver) override;
    void write(unsigned char section, const Kestrune::Worksurface::SerialMessage& message) override;
    void write(unsigned char section, const Kestrune::Worksurface::UpdateMessage& message) override;
    void handle(unsigned char section, const Kestrune::Worksurface::SerialMessage& message) override;
    void requestLastMessageFor(unsigned char section, Kestrune::Worksurface::SerialMessageType type,
                               unsigned char deviceId) override;

    Kestrune::Worksurface::ISerialDataReceiver* receiver(unsigned char section) const
    {
        return receivers.value(section);
    }
    QStringList take();

    QStringList handled;
    QMap<unsigned char, Kestrune::Worksurface::ISerialDataReceiver*> receivers;
    QList<Kestrune::Worksurface::ISoftwareSerialMessageHandler*> handlers;
    std::function<void(unsigned char, const Kestrune::Worksurface::SerialMessage&)> onHandle;
};
