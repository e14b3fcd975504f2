#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

class ISerialDataReceiver;
class SerialMessage;
class UpdateMessage;

// The byte link to one section. Frames are gathered until flush, so a pass of the section
// connection costs one write; boot-loader packets go out at once.
class ISerialConnection
{
public:
    virtual ~ISerialConnection() = default;

    virtual bool open() const = 0;
    // Frames written since creation.
    virtual quint64 messagesSent() const = 0;
    // Not owned; null unregisters.
    virtual void setSerialDataReceiver(ISerialDataReceiver* receiver) = 0;
    virtual void connect() = 0;
    virtual void disconnect() = 0;
    virtual void write(const SerialMessage& message) = 0;
    virtual void write(const UpdateMessage& message) = 0;
    virtual void flush() = 0;
};

} // namespace Kestrune::Worksurface
