#pragma once

#include "core/console/ChannelType.h"
#include "core/processing/PanType.h"

#include <QtGlobal>

class QObject;

namespace KestruneCore {
class IConsoleState;
class IOscAddressBuilder;
} // namespace KestruneCore

namespace Kestrune::Core {

class IPanner;

// Builds the panner of a channel or of a bus send; shared by the channel and bus-send factories.
class IPannerFactory
{
public:
    virtual ~IPannerFactory() = default;

    virtual IPanner* createPanner(KestruneCore::IOscAddressBuilder* builder, KestruneCore::IConsoleState* consoleState,
                                  quint16 parentId, quint16 channelNumber, KestruneCore::ChannelType channelType,
                                  PanType panType, QObject* parent) = 0;
};

} // namespace Kestrune::Core
