#pragma once

#include "worksurface/serial/ISerialConnection.h"

#include <QStringList>

// A section link that records what the host does with it, in order: "connect",
// "disconnect", "frame <bytes>" for each frame written, "packet <bytes>" for each
// boot-loader packet and "flush"; bytes in two-digit hex separated by spaces. Bytes from
// the section are given to the registered receiver by the test.
class RecordingSerialConnection : public Kestrune::Worksurface::ISerialConnection
{
public:
    bool open() const override { return isOpen; }
    quint64 messagesSent() const override { return frames; }
    void setSerialDataReceiver(Kestrune::Worksurface::ISerialDataReceiver* r) override { receiver = r; }
    void connect() override;
    void disconnect() override;
    void write(const Kestrune::Worksurface::SerialMessage& message) override;
    void write(const Kestrune::Worksurface::UpdateMessage& message) override;
    void flush() override { calls << "flush"; }

    // Feeds bytes from the section.
    void receive(const QByteArray& bytes);
    QStringList take();

    bool isOpen = false;
    quint64 frames = 0;
    Kestrune::Worksurface::ISerialDataReceiver* receiver = nullptr;
    QStringList calls;
};
