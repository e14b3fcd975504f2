/*
 * Hands out the address builders for the blocks of a channel, from its input through inserts,
 * equaliser and dynamics to its sends and output. Most blocks get a builder interface of their
 * own, while Valvora and pan get the general one.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IInputOscAddressBuilder;
class IOutputOscAddressBuilder;
class IInsertOscAddressBuilder;
class IChannelBusSendsAddressBuilder;
class IEqualiserOscAddressBuilder;
class IDynamicsOscAddressBuilder;

// The root of one channel's address tree. Every call makes a new builder owned by this one.
class IChannelOscAddressBuilder : public IOscAddressBuilder
{
public:
    // As a repeated call does not return the earlier builder, a caller that needs the same one
    // again has to keep the pointer.
    virtual IInputOscAddressBuilder* inputAddressBuilder() = 0;
    virtual IOscAddressBuilder* valvoraOscAddressBuilder() = 0;
    virtual IOutputOscAddressBuilder* outputAddressBuilder() = 0;
    virtual IInsertOscAddressBuilder* preProcessingInsertOscBuilder() = 0;
    virtual IInsertOscAddressBuilder* postProcessingInsertOscBuilder() = 0;
    virtual IInsertOscAddressBuilder* recordingInsertOscBuilder() = 0;
    virtual IOscAddressBuilder* panAddressBuilder() = 0;
    virtual IChannelBusSendsAddressBuilder* channelBusSendsAddressBuilder() = 0;
    virtual IEqualiserOscAddressBuilder* equaliserAddressBuilder() = 0;
    virtual IDynamicsOscAddressBuilder* dynamicsAddressBuilder() = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IChannelOscAddressBuilder, "IChannelOscAddressBuilder")
