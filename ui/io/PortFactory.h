/*
 * Creates Port objects together with their device models, so callers need only supply a scanner
 * and a parent.
 */
#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class IPortScanner;
}

namespace UserInterface {

class IIODeviceModelFactory;
class Port;

class PortFactory : public QObject
{
    Q_OBJECT

public:
    explicit PortFactory(IIODeviceModelFactory* deviceModelFactory, QObject* parent = nullptr);

    Port* createPortFor(const std::shared_ptr<Kestrune::Core::IPortScanner>& scanner, QObject* parent);

private:
    // Dereferenced on each createPortFor call, so it has to outlive this factory's use.
    IIODeviceModelFactory* m_deviceModelFactory;
};

} // namespace UserInterface
