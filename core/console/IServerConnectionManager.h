#pragma once

#include <QtGlobal>

namespace Kestrune {

// The register of network ports that plug-ins use, so that two never take the same.
class IServerConnectionManager
{
public:
    virtual ~IServerConnectionManager() = default;
    // False when the port is already reserved.
    virtual bool reservePort(quint16 port) = 0;
    virtual void releasePort(quint16 port) = 0;
};

} // namespace Kestrune
