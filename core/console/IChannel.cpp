#include "core/console/IChannel.h"

namespace KestruneCore {

// The accessors are virtual; the properties call them only on reads and writes, after the
// implementation is complete.
IChannel::IChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : ISoloable(consoleState, loadScope, parent)
    , faderGainProperty(this, &IChannel::faderGainChanged, &IChannel::gainPropertySetter,
                        &IChannel::gainPropertyGangDeltaSetter, &IChannel::gainPropertyGetter)
    , crossfadeTimeProperty(this, &IChannel::crossfadeTimeChanged, std::chrono::milliseconds(0))
    , stereoModeProperty(this, &IChannel::stereoModeChanged, &IChannel::audioModeSetter, &IChannel::audioModeGetter)
{
}

} // namespace KestruneCore
