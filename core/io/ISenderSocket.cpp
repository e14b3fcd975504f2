/*
 * Passes a sender's console state and load scope on to CoreObject.
 */
#include "core/io/ISenderSocket.h"

namespace KestruneCore {

ISenderSocket::ISenderSocket(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope)
    : CoreObject(consoleState, loadScope, nullptr)
{
}

} // namespace KestruneCore
