/*
 * Checks how a date is built from packed decimal bytes, one digit to a nibble, with the year
 * counted from 2000. A table compares the setter's result, the QDate part and the null state; the
 * other tests reuse one object after a failed set and pin the raw byte conversion.
 */
#include "engine/protocol/BinaryCodedDate.h"

#include <gtest/gtest.h>

using EMS::BinaryCodedDate;

namespace {

TEST(BinaryCodedDateTest, ReadsTwoDigitDecimalFields)
{
    struct Case
    {
        quint8 year, month, day;
        bool valid;
        QDate date;
    };
    const Case cases[] = {
        {0x19, 0x06, 0x24, true, QDate(2019, 6, 24)},
        {0x00, 0x01, 0x01, true, QDate(2000, 1, 1)},
        {0x24, 0x02, 0x29, true, QDate(2024, 2, 29)},
        {0x23, 0x02, 0x29, false, QDate()},
        {0x19, 0x13, 0x01, false, QDate()},
        {0x19, 0x00, 0x01, false, QDate()},
        {0x19, 0x06, 0x00, false, QDate()},
    };
    for (const Case& c : cases) {
        BinaryCodedDate date;
        EXPECT_EQ(date.setBinaryCodedDate(c.year, c.month, c.day), c.valid) << int(c.year) << " " << int(c.month);
        EXPECT_EQ(static_cast<const QDate&>(date), c.date) << int(c.year) << " " << int(c.month);
        EXPECT_EQ(date.isNull(), !c.valid);
    }
}

TEST(BinaryCodedDateTest, StartsNullAndFallsBackToNullOnAnImpossibleDate)
{
    BinaryCodedDate date;
    EXPECT_TRUE(date.isNull());
    EXPECT_FALSE(date.isValid());

    ASSERT_TRUE(date.setBinaryCodedDate(0x19, 0x06, 0x24));
    // The failed set also drops the date stored just before, so the object does not keep 24 June
    // 2019.
    EXPECT_FALSE(date.setBinaryCodedDate(0x19, 0x13, 0x01));
    EXPECT_TRUE(date.isNull());
}

TEST(BinaryCodedDateTest, NibblesAreNotChecked)
{
    EXPECT_EQ(BinaryCodedDate::bcdToByte(0x00), 0);
    EXPECT_EQ(BinaryCodedDate::bcdToByte(0x99), 99);
    // The high nibble counts ten times and the low one is added as it is: 1 * 10 + 10 = 20, and 15
    // * 10 + 15 = 165 for 0xFF.
    EXPECT_EQ(BinaryCodedDate::bcdToByte(0x1A), 20);
    EXPECT_EQ(BinaryCodedDate::bcdToByte(0xFF), 165);
}

} // namespace
