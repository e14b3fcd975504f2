/*
 * Extends the address node of a channel's input with a further node for its left audio receiver.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IInputOscAddressBuilder : public IOscAddressBuilder
{
public:
    virtual IOscAddressBuilder* leftAudioReceiverAddressBuilder() = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IInputOscAddressBuilder, "IInputOscAddressBuilder")
