#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// One firmware image as the updaters read it: from its first byte, `position` growing by
// what each `read` returns, `atEnd` once it reaches `size`.
class IExoFirmwareFile
{
public:
    virtual ~IExoFirmwareFile() = default;
    // Version of a microcontroller image.
    virtual std::uint32_t version() const = 0;
    // Version text of an FPGA image (its date); empty for microcontroller images.
    virtual std::string versionText() const = 0;
    virtual std::int64_t size() const = 0;
    virtual std::int64_t position() const = 0;
    virtual bool atEnd() const = 0;
    virtual std::int64_t read(char* buffer, std::int64_t count) = 0;
};

} // namespace Quorvel::EXO
