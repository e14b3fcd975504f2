/*
 * Builds local socket configurations from socket details, working out the direction instead of
 * asking the caller for it.
 */
#include "core/io/SocketConfigurationFactory.h"

#include "core/io/HardwareSocket.h"

namespace KestruneCore {

Kestrune::Core::SocketConfiguration
SocketConfigurationFactory::createSocketConfiguration(const Kestrune::Core::SocketDetails& socketDetails,
                                                      const Common::OscAddress& cardAddress,
                                                      quint16 socketNumber) const
{
    // A sender type counts as an input, which later selects the "input" level in the socket's
    // address; any other type is treated as an output.
    const bool isInput = Kestrune::Core::HardwareSocket::isSenderSocket(socketDetails.socketType());
    return Kestrune::Core::SocketConfiguration(cardAddress, socketDetails, socketNumber, isInput);
}

} // namespace KestruneCore
