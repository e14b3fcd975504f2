#pragma once

#include "common/OscAddress.h"

#include <QObject>

namespace KestruneCore {

// One node of the engine address tree while the console is assembled: the address of the node
// and the engine channel id of the channel it belongs to.
class IOscAddressBuilder
{
public:
    virtual ~IOscAddressBuilder() = default;

    virtual quint16 engineChannelId() const = 0;
    virtual Common::OscAddress build() = 0;
};

} // namespace KestruneCore

Q_DECLARE_INTERFACE(KestruneCore::IOscAddressBuilder, "IOscAddressBuilder")
