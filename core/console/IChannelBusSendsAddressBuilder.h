/*
 * Extends the general address builder with a method that makes, for a given bus, the builder for
 * its send.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IBus;

class IChannelBusSendsAddressBuilder : public IOscAddressBuilder
{
public:
    virtual IOscAddressBuilder* createChannelSendAddressBuilderFor(IBus* bus) = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IChannelBusSendsAddressBuilder, "IChannelBusSendsAddressBuilder")
