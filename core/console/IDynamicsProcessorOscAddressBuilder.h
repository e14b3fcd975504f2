/*
 * An address builder that can also report the number of the dynamics processor it stands for.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IDynamicsProcessorOscAddressBuilder : public IOscAddressBuilder
{
public:
    virtual quint16 processorNumber() const = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IDynamicsProcessorOscAddressBuilder, "IDynamicsProcessorOscAddressBuilder")
