/*
 * Supplies the base constructor of matrix bus sends, which fixes their load scope to Recalled.
 */
#include "core/console/IMatrixBusSend.h"

namespace KestruneCore {

IMatrixBusSend::IMatrixBusSend(IConsoleState* consoleState, QObject* parent)
    : CoreObject(consoleState, Kestrune::Core::DataLoadScope::Recalled, parent)
{
}

} // namespace KestruneCore
