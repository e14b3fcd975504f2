#pragma once

#include "ui/io/Headphones.h"
#include "ui/io/PortModel.h"

#include <QObject>

#include <vector>

namespace UserInterface {

class PortUpdater;

// The root of the console's I/O for the scene ("ioModel"): its ports and the headphones.
class IOModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::Headphones* headphones READ headphones CONSTANT)
    Q_PROPERTY(UserInterface::PortModel* ports READ ports CONSTANT)

public:
    IOModel(PortModel* ports, std::vector<PortUpdater*> updaters, Headphones* headphones,
            QObject* parent = nullptr);

    Headphones* headphones() const;
    PortModel* ports() const;

private:
    Headphones* m_headphones;
    PortModel* m_ports;
    std::vector<PortUpdater*> m_updaters;
};

} // namespace UserInterface
