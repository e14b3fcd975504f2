#pragma once

#include "core/console/IChannelOscAddressBuilder.h"

namespace KestruneCore {

// The root of a solo channel's tree. A solo channel has no tube block, no recording insert and
// no bus sends: those three builders are null.
class ISoloChannelOscAddressBuilder : public IChannelOscAddressBuilder
{
public:
    virtual IOscAddressBuilder* soloInputAddressBuilder() = 0;
    virtual IOscAddressBuilder* soloOutputAddressBuilder() = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::ISoloChannelOscAddressBuilder, "ISoloChannelOscAddressBuilder")
