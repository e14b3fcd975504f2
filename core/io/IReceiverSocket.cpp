/*
 * Passes a receiver's console state and load scope on to CoreObject.
 */
#include "core/io/IReceiverSocket.h"

namespace KestruneCore {

IReceiverSocket::IReceiverSocket(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope)
    : CoreObject(consoleState, loadScope, nullptr)
{
}

} // namespace KestruneCore
