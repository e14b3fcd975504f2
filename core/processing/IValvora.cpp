#include "core/processing/IValvora.h"

#include "core/console/IConsoleLimits.h"
#include "core/console/IConsoleState.h"

namespace KestruneCore {

IValvora::IValvora(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , enabledProperty(this, &IValvora::enabledChanged, DefaultEnabled,
                      [this](const bool& requested) { return tubeResourceCheck(requested); })
    , biasProperty(this, &IValvora::biasChanged, DefaultBias)
    , driveProperty(this, &IValvora::driveChanged, DefaultDrive)
{
}

// Runs for every write that reaches the clamp, before the comparison with the stored value,
// so that asking again for a resource already held is harmless. Without console limits (no
// console yet) there is nothing to account.
bool IValvora::tubeResourceCheck(bool requested)
{
    IConsoleState* state = consoleState();
    Kestrune::Core::IConsoleLimits* limits = state ? state->consoleLimits() : nullptr;
    if (!limits)
        return requested;
    m_consoleLimits = limits;
    if (!requested) {
        limits->deallocateLimit(this);
        return false;
    }
    return limits->allocateLimit(this);
}

void IValvora::releaseTubeResource()
{
    if (m_consoleLimits)
        m_consoleLimits->deallocateLimit(this);
}

} // namespace KestruneCore
