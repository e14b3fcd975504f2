/*
 * Gives output nodes a type of their own, with no members beyond those of the general address
 * node.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IOutputOscAddressBuilder : public IOscAddressBuilder
{
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IOutputOscAddressBuilder, "IOutputOscAddressBuilder")
