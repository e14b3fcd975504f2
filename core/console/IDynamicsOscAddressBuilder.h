/*
 * Hands out the address builders for a channel's dynamics: three multiband processors with one
 * passband builder between them, and a keyed processor with its own.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IDynamicsProcessorOscAddressBuilder;
class IPassbandOscAddressBuilder;

class IDynamicsOscAddressBuilder : public IOscAddressBuilder
{
public:
    virtual IDynamicsProcessorOscAddressBuilder* firstMultiBandAddressBuilder() = 0;
    virtual IDynamicsProcessorOscAddressBuilder* secondMultiBandAddressBuilder() = 0;
    virtual IDynamicsProcessorOscAddressBuilder* thirdMultiBandAddressBuilder() = 0;
    virtual IPassbandOscAddressBuilder* multiBandPassbandAddressBuilder() = 0;
    virtual IDynamicsProcessorOscAddressBuilder* keyedAddressBuilder() = 0;
    virtual IPassbandOscAddressBuilder* keyedPassbandAddressBuilder() = 0;
};

} // namespace KestruneCore

// Lets qobject_cast find this interface on a QObject whose class lists it in Q_INTERFACES.
Q_DECLARE_INTERFACE(KestruneCore::IDynamicsOscAddressBuilder, "IDynamicsOscAddressBuilder")
