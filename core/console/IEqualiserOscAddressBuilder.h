#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IPassbandOscAddressBuilder;

class IEqualiserOscAddressBuilder : public IOscAddressBuilder
{
public:
    // Bands are numbered from 0 in the order of the calls.
    virtual IOscAddressBuilder* createNextEqualiserBandAddressBuilder() = 0;
    virtual IPassbandOscAddressBuilder* createPassbandAddressBuilder() = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IEqualiserOscAddressBuilder, "IEqualiserOscAddressBuilder")
