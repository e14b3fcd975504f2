/*
 * Turns an FPGA update status into log text; a byte cast to the enum may match no case and then
 * falls through to the final return.
 */
#include "exo/updaters/FpgaUpdaterStatusReply.h"

namespace Quorvel::EXO {

std::string ToString(FpgaUpdaterStatusReply status)
{
    switch (status) {
    case FpgaUpdaterStatusReply::Success: return "Success";
    case FpgaUpdaterStatusReply::BadLength: return "Bad Length";
    case FpgaUpdaterStatusReply::FileChecksum: return "File Checksum";
    case FpgaUpdaterStatusReply::FileSize: return "File Size";
    case FpgaUpdaterStatusReply::FlashVerify: return "Flash Verify";
    }
    return "Unknown";
}

} // namespace Quorvel::EXO
