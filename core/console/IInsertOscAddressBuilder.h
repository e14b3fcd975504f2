/*
 * Extends an insert's address node with the engine's id for the insert and a builder for its audio
 * receiver.
 */
#pragma once

#include "core/console/IOscAddressBuilder.h"

namespace KestruneCore {

class IInsertOscAddressBuilder : public IOscAddressBuilder
{
public:
    // 0 pre-processing, 1 post-processing, 2 recording.
    virtual quint8 engineInsertId() const = 0;
    virtual IOscAddressBuilder* createAudioReceiverAddressBuilder() = 0;
};

} // namespace KestruneCore
