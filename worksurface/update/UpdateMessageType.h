#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The packets of the sections' serial boot loader. 0x41 has no name of its own.
enum class UpdateMessageType : quint8
{
    Ping = 0x20,
    Download = 0x21,
    Run = 0x22,
    GetStatus = 0x23,
    SendData = 0x24,
    Reset = 0x25,
    CommandNak = 0x33,
    Success = 0x40,
    UnknownCommand = 0x41,
    InvalidCommand = 0x42,
    InvalidAddress = 0x43,
    FlashFailure = 0x44,
    CRCheckFailure = 0x45,
    AutoBaud = 0x55,
    NotBootLoader = 0xAA,
    CommandAck = 0xCC,
};

} // namespace Kestrune::Worksurface
