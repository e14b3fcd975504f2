/*
 * Ties the equaliser's switch to enabledChanged and starts it off; bands and pass-band are left to
 * the implementation.
 */
#include "core/processing/IEqualiser.h"

namespace KestruneCore {

IEqualiser::IEqualiser(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , enabledProperty(this, &IEqualiser::enabledChanged, false)
{
}

} // namespace KestruneCore
