/*
 * Sets up the shared base of the audio channels, with the equaliser ahead of the dynamics until
 * another order is set.
 */
#include "core/console/IAudioChannel.h"

namespace KestruneCore {

IAudioChannel::IAudioChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : IChannel(consoleState, loadScope, parent)
    , eqDynamicsOrderProperty(this, &IAudioChannel::eqDynamicsOrderChanged,
                              Kestrune::Core::EqDynamicsOrder::EqualiserFirst)
{
}

} // namespace KestruneCore
