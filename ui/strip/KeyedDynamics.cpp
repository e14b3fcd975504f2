/*
 * Drives a core keyed dynamics block from Qt properties: calls go straight to the core, and the
 * processor, side chain and passband facades are handed in ready-made. The mode is the one value
 * checked on the way, because core and facade have separate enums joined by number.
 */
#include "ui/strip/KeyedDynamics.h"

#include "core/processing/IKeyedDynamics.h"

namespace UserInterface {

KeyedDynamics::KeyedDynamics(KestruneCore::IKeyedDynamics* dynamics, DynamicsProcessor* processor,
                             ReceiverSocket* sideChain, Passband* passband, QObject* parent)
    : QObject(parent)
    , m_dynamics(dynamics)
    , m_processor(processor)
    , m_sideChain(sideChain)
    , m_passband(passband)
{
}

KeyedDynamics::KeyedDynamicsMode KeyedDynamics::mode() const
{
    const auto mode = static_cast<int>(m_dynamics->mode());
    // Bindings get only declared values: a core mode outside 0 to 2, such as 3, reads as Gate.
    return mode >= KeyedCompressor && mode <= Ducker ? static_cast<KeyedDynamicsMode>(mode) : Gate;
}

void KeyedDynamics::setMode(KeyedDynamicsMode mode)
{
    // A value outside the enum is dropped and the core keeps its present mode.
    if (mode < KeyedCompressor || mode > Ducker)
        return;
    m_dynamics->setMode(static_cast<KestruneCore::KeyedDynamicsMode>(mode));
}

QString KeyedDynamics::modeName() const
{
    // Switches on the raw core number and not on mode(), so an unknown mode gets an empty name
    // instead of "Gate".
    switch (static_cast<int>(m_dynamics->mode())) {
    case KeyedCompressor:
        return tr("Comp");
    case Gate:
        return tr("Gate");
    case Ducker:
        return tr("Ducker");
    default:
        return QString();
    }
}

DynamicsProcessor* KeyedDynamics::processor() const
{
    return m_processor;
}

ReceiverSocket* KeyedDynamics::sideChain() const
{
    return m_sideChain;
}

Passband* KeyedDynamics::passband() const
{
    return m_passband;
}

bool KeyedDynamics::enabled() const
{
    return m_dynamics->enabled();
}

void KeyedDynamics::setEnabled(bool enabled)
{
    m_dynamics->setEnabled(enabled);
}

bool KeyedDynamics::safeEnabled() const
{
    return m_dynamics->safeEnabled();
}

void KeyedDynamics::enableSafe(bool enabled)
{
    m_dynamics->enableSafe(enabled);
}

bool KeyedDynamics::sideChainEnabled() const
{
    return m_dynamics->sideChainEnabled();
}

void KeyedDynamics::enableSideChain(bool enabled)
{
    m_dynamics->enableSideChain(enabled);
}

void KeyedDynamics::clear()
{
    m_dynamics->setDefaults();
}

} // namespace UserInterface
