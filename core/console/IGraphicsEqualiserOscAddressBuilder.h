/*
 * Describes one graphic equaliser's place in the engine address tree, with separate addresses for
 * the equaliser, its audio input and its audio output.
 */
#pragma once

#include "common/OscAddress.h"

#include <QtGlobal>

namespace KestruneCore {

class IGraphicsEqualiserOscAddressBuilder
{
public:
    virtual ~IGraphicsEqualiserOscAddressBuilder() = default;

    virtual quint16 equaliserNumber() const = 0;
    virtual Common::OscAddress build() = 0;
    virtual Common::OscAddress buildAudioInput() = 0;
    virtual Common::OscAddress buildAudioOutput() = 0;
};

} // namespace KestruneCore
