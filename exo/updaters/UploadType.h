#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The Optocore module image an upload sends.
enum class UploadType : std::uint8_t
{
    Image0 = 0,
    Image1 = 1,
};

} // namespace Quorvel::EXO
