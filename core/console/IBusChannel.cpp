/*
 * Sets up the shared base of the bus strips, whose mode starts as Aux.
 */
#include "core/console/IBusChannel.h"

namespace KestruneCore {

IBusChannel::IBusChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : IGangableChannel(consoleState, loadScope, parent)
    , busModeProperty(this, &IBusChannel::busModeChanged, BusMode::Aux)
{
}

} // namespace KestruneCore
