/*
 * Decodes binary-coded decimal bytes into a calendar date: a year byte of 0x24 becomes 2000 + 24 =
 * 2024.
 */
#include "engine/protocol/BinaryCodedDate.h"

namespace EMS {

namespace {
constexpr int FirstYear = 2000;
}

bool BinaryCodedDate::setBinaryCodedDate(quint8 year, quint8 month, quint8 day)
{
    return setDate(FirstYear + bcdToByte(year), bcdToByte(month), bcdToByte(day));
}

quint8 BinaryCodedDate::bcdToByte(quint8 bcd)
{
    return quint8(10 * (bcd >> 4) + (bcd & 0x0F));
}

} // namespace EMS
