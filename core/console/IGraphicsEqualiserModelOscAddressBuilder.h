#pragma once

#include "common/OscAddress.h"

#include <QtGlobal>

namespace KestruneCore {

class IGraphicsEqualiserOscAddressBuilder;

class IGraphicsEqualiserModelOscAddressBuilder
{
public:
    virtual ~IGraphicsEqualiserModelOscAddressBuilder() = default;

    virtual Common::OscAddress build() = 0;
    // The new builder is owned by this one.
    virtual IGraphicsEqualiserOscAddressBuilder* builderForEqualiser(quint16 equaliserNumber) = 0;
};

} // namespace KestruneCore
