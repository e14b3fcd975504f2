/*
 * Declares the IPannerFactory implementation, which has no state of its own, so one instance can
 * create panners for different channels and types.
 */
#pragma once

#include "core/processing/IPannerFactory.h"

namespace Kestrune::Core {

class PannerFactory : public IPannerFactory
{
public:
    IPanner* createPanner(KestruneCore::IOscAddressBuilder* builder, KestruneCore::IConsoleState* consoleState,
                          quint16 parentId, quint16 channelNumber, KestruneCore::ChannelType channelType,
                          PanType panType, QObject* parent) override;
};

} // namespace Kestrune::Core
