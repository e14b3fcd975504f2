/*
 * Sets up the automixer's properties with their change signals and starting values: both mixers
 * off, both floors at the default limit. No parent is passed on, so the creator must see to its
 * lifetime.
 */
#include "core/processing/IAutomixer.h"

namespace Kestrune::Core {

IAutomixer::IAutomixer(KestruneCore::IConsoleState* consoleState)
    : CoreObject(consoleState, DataLoadScope::Recalled, nullptr)
    , mixerAEnabled(this, &IAutomixer::mixerAEnabledChanged, false)
    , mixerBEnabled(this, &IAutomixer::mixerBEnabledChanged, false)
    , mixerAFloor(this, &IAutomixer::mixerAFloorChanged, Limits::Automixer::Floor::Default)
    , mixerBFloor(this, &IAutomixer::mixerBFloorChanged, Limits::Automixer::Floor::Default)
{
}

} // namespace Kestrune::Core
