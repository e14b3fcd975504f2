/*
 * Checks the default parameter values that effectTypeDefaults returns for an effect type: whether
 * the type has a record, how many columns that record fills, and which QVariant type and value
 * selected columns hold. A filled column is a valid QVariant and an unused one stays invalid, so a
 * stored zero can be told apart from a column the effect does not have. A type without a record
 * answers with type None and no valid column.
 */
#include "core/effects/EffectTypeDefaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using KestruneCore::EffectType;
using KestruneCore::EffectTypeDefaults;
using KestruneCore::effectTypeDefaults;

namespace {

// Lets the tests loop over plain numbers, including ones that have no record, such as -1 or 1000.
EffectType typeAt(int value)
{
    return static_cast<EffectType>(value);
}

void expectEmptyRecord(const EffectTypeDefaults& record)
{
    EXPECT_EQ(record.type, EffectType::None);
    for (const QVariant& value : record.values)
        EXPECT_FALSE(value.isValid());
}

} // namespace

TEST(EffectTypeDefaults, WarmHallRecordHoldsItsSevenReverbColumnsAsFloats)
{
    const EffectTypeDefaults record = effectTypeDefaults(EffectType::Reverb_WarmHall);

    EXPECT_EQ(record.type, EffectType::Reverb_WarmHall);
    const std::vector<float> expected{ 0.0f, 0.0f, 64.7f, 5440.0f, 15396.0f, 2.7f, 1.0f };
    for (int column = 0; column < 7; ++column) {
        // The stored type is checked apart from the number, because toFloat would also convert an
        // int or a double and hide a wrong column type.
        EXPECT_EQ(record.values[column].userType(), QMetaType::Float) << column;
        EXPECT_EQ(record.values[column].toFloat(), expected[column]) << column;
    }
    for (int column = 7; column < EffectTypeDefaults::ColumnCount; ++column)
        EXPECT_FALSE(record.values[column].isValid()) << column;
}

TEST(EffectTypeDefaults, TypesWithoutARecordGiveTheEmptyRecord)
{
    for (int value : { 0, 16, 17, 20, 32, -1, 1000 }) {
        SCOPED_TRACE(value);
        expectEmptyRecord(effectTypeDefaults(typeAt(value)));
    }
}

TEST(EffectTypeDefaults, EveryOtherTypeFindsItsOwnRecordWithTheKindsColumnCount)
{
    struct Family
    {
        int first;
        int last;
        int columns;
    };
    // Each row holds the first type, the last type and the filled columns, with both ends
    // included: 1 to 15 with 7 columns gives 15 records and 105 values.
    const std::vector<Family> families{
        { 1, 15, 7 }, { 21, 23, 7 }, { 24, 24, 10 }, { 25, 27, 8 },
        { 28, 28, 5 }, { 29, 29, 3 }, { 30, 30, 3 }, { 31, 31, 7 },
    };
    int records = 0;
    int values = 0;
    for (const Family& family : families) {
        for (int value = family.first; value <= family.last; ++value) {
            SCOPED_TRACE(value);
            const EffectTypeDefaults record = effectTypeDefaults(typeAt(value));
            EXPECT_EQ(record.type, typeAt(value));
            int filled = 0;
            for (const QVariant& column : record.values)
                filled += column.isValid() ? 1 : 0;
            EXPECT_EQ(filled, family.columns);
            ++records;
            values += filled;
        }
    }
    // The rows add up to 15 + 3 + 1 + 3 + 1 + 1 + 1 + 1 = 26 records and 105 + 21 + 10 + 24 + 5 +
    // 3 + 3 + 7 = 178 values.
    EXPECT_EQ(records, 26);
    EXPECT_EQ(values, 178);
}

TEST(EffectTypeDefaults, EnhancerListenSwitchesAreBoolsAndTenTapCountsAndFrequenciesAreInts)
{
    const EffectTypeDefaults enhancer = effectTypeDefaults(EffectType::Enhancer);
    for (int column = 0; column < EffectTypeDefaults::ColumnCount; ++column) {
        const bool listenSwitch = column == 2 || column == 5 || column == 8;
        EXPECT_EQ(enhancer.values[column].userType(), listenSwitch ? int(QMetaType::Bool) : int(QMetaType::Float))
            << column;
    }
    EXPECT_FALSE(enhancer.values[2].toBool());
    EXPECT_EQ(enhancer.values[9].toFloat(), 4000.0f);

    const EffectTypeDefaults tenTap = effectTypeDefaults(EffectType::TenTapDelay);
    for (int column = 0; column < 7; ++column) {
        const bool isInt = column == 2 || column == 5 || column == 6;
        EXPECT_EQ(tenTap.values[column].userType(), isInt ? int(QMetaType::Int) : int(QMetaType::Float)) << column;
    }
    EXPECT_EQ(tenTap.values[2].toInt(), 5);
    EXPECT_EQ(tenTap.values[6].toInt(), 20000);
}

TEST(EffectTypeDefaults, VocalChorusKeepsItsNegativeZeroFeedback)
{
    const EffectTypeDefaults record = effectTypeDefaults(EffectType::Chorus_Vocal);
    EXPECT_EQ(record.values[2].toFloat(), 0.0f);
    // Negative zero compares equal to 0.0f, so the comparison above passes for both signs and only
    // the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(record.values[2].toFloat()));
    EXPECT_EQ(record.values[4].toFloat(), 1.0f);
}
