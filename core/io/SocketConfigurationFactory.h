#pragma once

#include "core/io/ISocketConfigurationFactory.h"

namespace KestruneCore {

// Turns one socket's details into a configuration on the local I/O port; the direction
// follows from the socket type.
class SocketConfigurationFactory : public ISocketConfigurationFactory
{
public:
    Kestrune::Core::SocketConfiguration
    createSocketConfiguration(const Kestrune::Core::SocketDetails& socketDetails,
                              const Common::OscAddress& cardAddress,
                              quint16 socketNumber) const override;
};

} // namespace KestruneCore
