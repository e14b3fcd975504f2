#pragma once

#include "ui/io/IIODeviceModelFactory.h"

#include <QObject>

namespace UserInterface {

class IIODeviceFactory;

// The devices of a port as first shown: no inserts or side chains, the matrix hidden.
class IODeviceModelFactory : public QObject, public IIODeviceModelFactory
{
    Q_OBJECT
    Q_INTERFACES(UserInterface::IIODeviceModelFactory)

public:
    explicit IODeviceModelFactory(IIODeviceFactory* deviceFactory, QObject* parent = nullptr);

    IODeviceModel* createIODeviceModel(Kestrune::Core::IPort* port, QObject* parent) override;

private:
    IIODeviceFactory* m_deviceFactory;
};

} // namespace UserInterface
