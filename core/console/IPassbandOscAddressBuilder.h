#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

// A pair of filters; the pair itself has no node of its own.
class IPassbandOscAddressBuilder : public IOscAddressBuilder
{
public:
    virtual IOscAddressBuilder* highPassFilterOscAddressBuilder() = 0;
    virtual IOscAddressBuilder* lowPassFilterOscAddressBuilder() = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IPassbandOscAddressBuilder, "IPassbandOscAddressBuilder")
