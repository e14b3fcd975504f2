/*
 * Gives model objects guarded access to the console state and a recall safe built from two flags.
 * The state's session-defaults signal runs the virtual reset, so a subclass override is reached
 * too.
 */
#include "core/console/CoreObject.h"

#include "core/console/IConsoleState.h"

namespace KestruneCore {

CoreObject::CoreObject(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : QObject(parent)
    , m_consoleState(consoleState)
    , m_consoleStateAlive(consoleState)
    , m_loadScope(loadScope)
{
    if (m_consoleState)
        connect(m_consoleState, &IConsoleState::setSessionDefaults, this, &CoreObject::setDefaults);
}

IConsoleState* CoreObject::consoleState() const
{
    // The QPointer turns null when the state is destroyed, which keeps the raw pointer from being
    // handed out afterwards.
    return m_consoleStateAlive ? m_consoleState : nullptr;
}

bool CoreObject::forceUpdate() const
{
    const IConsoleState* state = consoleState();
    return state && state->forceUpdate();
}

Kestrune::Core::DataLoadScope CoreObject::loadScope() const
{
    return m_loadScope;
}

bool CoreObject::safeEnabled() const
{
    return m_safe && !m_ignoreSafe;
}

void CoreObject::enableSafe(bool enabled)
{
    if (m_ignoreSafe || m_safe == enabled)
        return;
    m_safe = enabled;
    emit safeEnabledChanged();
}

void CoreObject::ignoreSafeEnabled(bool ignore)
{
    if (m_ignoreSafe == ignore)
        return;
    m_ignoreSafe = ignore;
    // With the safe off, the visible value is false before and after, so nothing is signalled.
    if (m_safe)
        emit safeEnabledChanged();
}

void CoreObject::setDefaults()
{
    // Ignoring must end first, because enableSafe returns early while it is on and a set safe
    // would survive the reset.
    ignoreSafeEnabled(false);
    enableSafe(false);
}

} // namespace KestruneCore
