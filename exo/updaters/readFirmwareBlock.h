#pragma once

#include <cstdint>

namespace Quorvel::EXO {

class IExoFirmwareFile;

// Reads up to `count` bytes, reading on after a short read until the block is full or
// the file has nothing more: a block cut short in the middle of an image would shift
// every later byte on the card. Returns the number of bytes read.
std::int64_t readFirmwareBlock(IExoFirmwareFile& file, char* buffer, std::int64_t count);

} // namespace Quorvel::EXO
