#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// A RAZID network set-up. Addresses hold the first dotted-decimal octet in the most
// significant byte.
struct ip_config
{
    std::uint32_t address = 0;
    std::uint32_t netmask = 0;
    std::uint32_t gateway = 0;
    bool dhcp = false;
};

} // namespace Quorvel::EXO
