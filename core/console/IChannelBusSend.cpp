#include "core/console/IChannelBusSend.h"

namespace KestruneCore {

// The accessors are virtual; the properties call them only on reads and writes, after the
// implementation is complete.
IChannelBusSend::IChannelBusSend(IConsoleState* consoleState, Kestrune::Core::DataLoadScope loadScope,
                                 QObject* parent)
    : CoreObject(consoleState, loadScope, parent)
    , gainProperty(this, &IChannelBusSend::gainChanged, &IChannelBusSend::gainPropertySetter,
                   &IChannelBusSend::gainPropertyGangDeltaSetter, &IChannelBusSend::gainPropertyGetter)
    , enabledProperty(this, &IChannelBusSend::enabledChanged, &IChannelBusSend::enabledPropertySetter,
                      &IChannelBusSend::enabledPropertyGetter)
    , positionProperty(this, &IChannelBusSend::busSendPositionChanged, &IChannelBusSend::positionPropertySetter,
                       &IChannelBusSend::positionPropertyGetter)
{
}

} // namespace KestruneCore
