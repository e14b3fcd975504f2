/*
 * Stores the two block pointers and emits a change signal only when a setter receives a different
 * pointer.
 */
#include "ui/strip/Dynamics.h"

namespace UserInterface {

Dynamics::Dynamics(QObject* parent)
    : QObject(parent)
{
}

MultiDynamics* Dynamics::multiDynamics() const
{
    return m_multiDynamics;
}

void Dynamics::setMultiDynamics(MultiDynamics* dynamics)
{
    if (m_multiDynamics == dynamics)
        return;
    // Stored before the signal, so a slot that calls multiDynamics() gets the new block.
    m_multiDynamics = dynamics;
    emit multiDynamicsChanged();
}

KeyedDynamics* Dynamics::keyedDynamics() const
{
    return m_keyedDynamics;
}

void Dynamics::setKeyedDynamics(KeyedDynamics* dynamics)
{
    if (m_keyedDynamics == dynamics)
        return;
    m_keyedDynamics = dynamics;
    emit keyedDynamicsChanged();
}

} // namespace UserInterface
