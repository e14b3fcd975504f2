#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// What the MADI card tells its listener about a connected rack.
struct MadiRackInfo
{
    std::uint8_t codeDateFirst = 0;
    std::uint8_t codeDateSecond = 0;
    std::uint16_t codeDateYear = 0;
    float psuA5V = 0.0f;
    float psuA7V = 0.0f;
    float psuA15V = 0.0f;
    float psuAMinus15V = 0.0f;
    float psuB5V = 0.0f;
    float psuB7V = 0.0f;
    float psuB15V = 0.0f;
    float psuBMinus15V = 0.0f;
};

} // namespace Quorvel::EXO
