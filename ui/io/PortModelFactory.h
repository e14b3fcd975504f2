/*
 * Implements the port model factory interface on top of PortFactory, which builds the individual
 * ports.
 */
#pragma once

#include "ui/io/IPortModelFactory.h"

#include <QObject>

namespace UserInterface {

class PortFactory;

class PortModelFactory : public QObject, public IPortModelFactory
{
    Q_OBJECT
    Q_INTERFACES(UserInterface::IPortModelFactory)

public:
    explicit PortModelFactory(PortFactory* portFactory, QObject* parent = nullptr);

    PortModel* createPortModel(std::vector<std::shared_ptr<Kestrune::Core::IPortScanner>> scanners,
                               QObject* parent) override;

private:
    // Used for every scanner in createPortModel, so it must not be null once scanners are passed.
    PortFactory* m_portFactory;
};

} // namespace UserInterface
