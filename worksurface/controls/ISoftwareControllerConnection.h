#pragma once

#include "worksurface/serial/SerialMessageType.h"

namespace Kestrune::Worksurface {

class ISerialDataReceiver;
class ISoftwareSerialMessageHandler;
class SerialMessage;
class UpdateMessage;

// The far end of every software serial link: it plays the sections' microcontrollers
// with on-screen controls. Messages "to the host" are made up by the controls as a
// section would send them; messages "from the host" are what the surface model writes.
class ISoftwareControllerConnection
{
public:
    virtual ~ISoftwareControllerConnection() = default;

    // Not owned.
    virtual void addMessageHandler(ISoftwareSerialMessageHandler* handler) = 0;
    // A control that goes away or changes connection takes itself out.
    virtual void removeMessageHandler(ISoftwareSerialMessageHandler* handler) = 0;
    // Replaces the receiver of the section; null removes it.
    virtual void addSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver) = 0;
    // Removes the section's receiver only if it is this one: the link of an old surface must
    // not cut off the new surface's link of the same section.
    virtual void removeSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver) = 0;
    // To the host, as bytes through the section's receiver; dropped without one.
    virtual void write(unsigned char section, const SerialMessage& message) = 0;
    virtual void write(unsigned char section, const UpdateMessage& message) = 0;
    // From the host.
    virtual void handle(unsigned char section, const SerialMessage& message) = 0;
    // Hands the last message of that key from the host to the controls once more.
    virtual void requestLastMessageFor(unsigned char section, SerialMessageType type, unsigned char deviceId) = 0;
};

} // namespace Kestrune::Worksurface
