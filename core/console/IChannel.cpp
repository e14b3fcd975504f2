#include "core/console/IChannel.h"

namespace KestruneCore {

namespace {

// Channel signals cross from the recall worker to the GUI thread; their argument types must
// be known by name before the first queued emission.
void registerChannelMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<KestruneCore::GangingMode>("KestruneCore::GangingMode");
        qRegisterMetaType<Kestrune::Core::ChannelMode>("Kestrune::Core::ChannelMode");
        qRegisterMetaType<KestruneCore::SoloBusType>("KestruneCore::SoloBusType");
        qRegisterMetaType<std::chrono::milliseconds>("std::chrono::milliseconds");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

// The accessors are virtual; the properties call them only on reads and writes, after the
// implementation is complete.
IChannel::IChannel(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope, QObject* parent)
    : ISoloable(consoleState, loadScope, parent)
    , faderGainProperty(this, &IChannel::faderGainChanged, &IChannel::gainPropertySetter,
                        &IChannel::gainPropertyGangDeltaSetter, &IChannel::gainPropertyGetter)
    , crossfadeTimeProperty(this, &IChannel::crossfadeTimeChanged, std::chrono::milliseconds(0))
    , stereoModeProperty(this, &IChannel::stereoModeChanged, &IChannel::audioModeSetter, &IChannel::audioModeGetter)
{
    registerChannelMetaTypes();
}

} // namespace KestruneCore
