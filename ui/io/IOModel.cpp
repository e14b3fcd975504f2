/*
 * Stores the ports, updaters and headphones it is given as plain pointers, without reparenting
 * them, and hands out ports and headphones.
 */
#include "ui/io/IOModel.h"

namespace UserInterface {

IOModel::IOModel(PortModel* ports, std::vector<PortUpdater*> updaters, Headphones* headphones, QObject* parent)
    : QObject(parent)
    , m_headphones(headphones)
    , m_ports(ports)
    , m_updaters(std::move(updaters))
{
}

Headphones* IOModel::headphones() const
{
    return m_headphones;
}

PortModel* IOModel::ports() const
{
    return m_ports;
}

} // namespace UserInterface
