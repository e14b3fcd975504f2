#pragma once

#include <QDate>
#include <QtGlobal>

namespace EMS {

// The date form in which the engine reports the build dates of its code: two-digit
// binary-coded decimal year (after 2000), month and day. Starts as the null date.
class BinaryCodedDate : public QDate
{
public:
    BinaryCodedDate() = default;

    // False, leaving the null date, when the digits name no real date.
    bool setBinaryCodedDate(quint8 year, quint8 month, quint8 day);

    // Nibbles above 9 are taken at face value (0x1A reads as 20).
    static quint8 bcdToByte(quint8 bcd);
};

} // namespace EMS
