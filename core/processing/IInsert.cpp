/*
 * Binds the insert's switch and its two trims to their signals, starting switched off with both
 * trims at zero.
 */
#include "core/processing/IInsert.h"

namespace KestruneCore {

IInsert::IInsert(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , enabledProperty(this, &IInsert::enabledChanged, false)
    , sendTrimProperty(this, &IInsert::sendTrimChanged, 0.0f)
    , returnTrimProperty(this, &IInsert::returnTrimChanged, 0.0f)
{
}

} // namespace KestruneCore
