#pragma once

#include "worksurface/controls/ISoftwareControllerConnection.h"
#include "worksurface/serial/SerialMessage.h"

#include <QList>
#include <QMap>

namespace Kestrune::Worksurface {

// The on-screen sections: what the host writes to a section goes to the controls, what the
// controls make up goes back into the section's link as bytes, as from the wire. The last
// message of each element is kept, so that a control made later shows the current state.
class QmlControllerConnection : public ISoftwareControllerConnection
{
public:
    static constexpr quint8 StatusMarker = 0x0A;
    static constexpr quint8 FirmwareVersion = 0x22;
    // An emulated section without its own control reports this plus its index as temperature.
    static constexpr quint8 BaseTemperature = 55;

    void addMessageHandler(ISoftwareSerialMessageHandler* handler) override;
    void removeMessageHandler(ISoftwareSerialMessageHandler* handler) override;
    void addSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver) override;
    void removeSerialDataReceiver(unsigned char section, ISerialDataReceiver* receiver) override;
    void write(unsigned char section, const SerialMessage& message) override;
    void write(unsigned char section, const UpdateMessage& message) override;
    void handle(unsigned char section, const SerialMessage& message) override;
    void requestLastMessageFor(unsigned char section, SerialMessageType type, unsigned char deviceId) override;

    // Forgets the receivers, before a new surface registers its links.
    void reset();

private:
    struct LastMessage
    {
        quint8 section;
        quint8 deviceId;
        SerialMessageType type;
        SerialMessage message;
    };

    void dispatch(unsigned char section, const SerialMessage& message);

    QList<ISoftwareSerialMessageHandler*> m_handlers;
    QMap<quint8, ISerialDataReceiver*> m_receivers;
    QList<LastMessage> m_lastMessages;
};

} // namespace Kestrune::Worksurface
