/*
 * Assembles the root I/O model from the port model, the headphones and one updater per port, using
 * the three factories it is given.
 */
#pragma once

#include "ui/io/IIOModelFactory.h"

#include <QObject>

namespace UserInterface {

class IHeadphonesFactory;
class IIODeviceFactory;
class IPortModelFactory;

class IOModelFactory : public QObject, public IIOModelFactory
{
    Q_OBJECT

public:
    IOModelFactory(IPortModelFactory* portModelFactory, IHeadphonesFactory* headphonesFactory,
                   IIODeviceFactory* deviceFactory, QObject* parent = nullptr);

    IOModel* createIOModel(std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> scanners,
                           QObject* parent) override;

private:
    IPortModelFactory* m_portModelFactory;
    IHeadphonesFactory* m_headphonesFactory;
    // Not used to create devices here, but passed on to each PortUpdater.
    IIODeviceFactory* m_deviceFactory;
};

} // namespace UserInterface
