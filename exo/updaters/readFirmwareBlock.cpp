/*
 * Gathers a block of a firmware image from as many reads as it takes.
 */
#include "exo/updaters/readFirmwareBlock.h"

#include "exo/updaters/IExoFirmwareFile.h"

namespace Quorvel::EXO {

std::int64_t readFirmwareBlock(IExoFirmwareFile& file, char* buffer, std::int64_t count)
{
    std::int64_t total = 0;
    while (total < count && !file.atEnd()) {
        const std::int64_t n = file.read(buffer + total, count - total);
        // Without this stop, a read yielding nothing before the end would loop for ever.
        if (n <= 0)
            break;
        total += n;
    }
    return total;
}

} // namespace Quorvel::EXO
