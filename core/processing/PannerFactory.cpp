/*
 * Creates panners, taking the engine channel id from the address builder and the rest from the
 * caller.
 */
#include "core/processing/PannerFactory.h"

#include "core/console/IOscAddressBuilder.h"
#include "core/processing/Panner.h"

namespace Kestrune::Core {

IPanner* PannerFactory::createPanner(KestruneCore::IOscAddressBuilder* builder,
                                     KestruneCore::IConsoleState* consoleState, quint16 parentId,
                                     quint16 channelNumber, KestruneCore::ChannelType channelType, PanType panType,
                                     QObject* parent)
{
    // The builder must not be null; a panner created without a parent has to be deleted by the
    // caller.
    return new Panner(consoleState, parentId, builder->engineChannelId(), channelNumber, channelType, panType, parent);
}

} // namespace Kestrune::Core
