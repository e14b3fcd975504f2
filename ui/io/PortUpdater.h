#pragma once

#include <QObject>

namespace UserInterface {

class IIODeviceFactory;
class Port;

// Rebuilds a port's devices whenever its core port reports other devices (a card was
// plugged or removed).
class PortUpdater : public QObject
{
    Q_OBJECT

public:
    PortUpdater(Port* port, IIODeviceFactory* deviceFactory, QObject* parent = nullptr);

public slots:
    void updatePortContents();

private:
    Port* m_port;
    IIODeviceFactory* m_deviceFactory;
};

} // namespace UserInterface
