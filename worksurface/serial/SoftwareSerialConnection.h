#pragma once

#include "worksurface/serial/ISerialConnection.h"
#include "worksurface/serial/SerialMessageParser.h"

#include <QByteArray>

#include <memory>

namespace Kestrune::Worksurface {

class ISoftwareControllerConnection;

// The link of a section played by the on-screen controls. Frames take the same road as on
// the wire: serialised on write, parsed again at flush and handed to the controls; the
// auto-baud check is answered as by a section running its firmware. The controls may
// answer within flush, so flush takes its bytes out before it parses them.
class SoftwareSerialConnection : public SerialMessageParser, public ISerialConnection
{
public:
    SoftwareSerialConnection(quint8 sectionIndex, std::shared_ptr<ISoftwareControllerConnection> controller);

    bool open() const override { return m_open; }
    quint64 messagesSent() const override { return m_messagesSent; }
    void setSerialDataReceiver(ISerialDataReceiver* receiver) override;
    void connect() override;
    void disconnect() override;
    void write(const SerialMessage& message) override;
    void write(const UpdateMessage& message) override;
    void flush() override;

protected:
    void handle(const SerialMessage& message) override;
    void handleBadData(const QByteArray& data) override;

private:
    const quint8 m_sectionIndex;
    bool m_open = false;
    const std::shared_ptr<ISoftwareControllerConnection> m_controller;
    ISerialDataReceiver* m_receiver = nullptr;
    QByteArray m_pending;
    quint64 m_messagesSent = 0;
};

} // namespace Kestrune::Worksurface
