/*
 * Supplies the base constructor of input channels, which ties both automixer properties to their
 * change signals and starts them at mixer off and weight 0.
 */
#include "core/console/IInputChannel.h"

namespace KestruneCore {

IInputChannel::IInputChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : IGangableChannel(consoleState, loadScope, parent)
    , automixModeProperty(this, &IInputChannel::automixModeChanged, Kestrune::Core::AutomixerMode::MixerOff)
    , automixWeightProperty(this, &IInputChannel::automixWeightChanged, 0.0f)
{
}

} // namespace KestruneCore
