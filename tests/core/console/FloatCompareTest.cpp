/*
 * Runs a table of float pairs through the tolerant comparison, asking for equality and difference
 * as separate questions.
 */
#include "core/console/FloatCompare.h"

#include <gtest/gtest.h>

#include <limits>

using Kestrune::FloatCompare;

namespace {

// Both answers can be false, at the exact tolerance or with a NaN, so each row states both.
struct Case
{
    float a;
    float b;
    bool equal;
    bool different;
};

TEST(FloatCompareTest, ToleranceIsOneThousandthExclusiveOnBothSides)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.0f, 1.0f, true, false},
        {1.0f, 1.0009f, true, false},
        {1.0f, 1.0011f, false, true},
        {-18.0f, -17.0f, false, true},
        // Exactly the tolerance apart in single precision.
        {0.0f, 0.001f, false, false},
        {nan, 1.0f, false, false},
        {1.0f, nan, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(FloatCompare::AreEqual(c.a, c.b), c.equal);
        EXPECT_EQ(FloatCompare::AreDifferent(c.a, c.b), c.different);
        // Swapping the operands must not change the answer.
        EXPECT_EQ(FloatCompare::AreDifferent(c.b, c.a), c.different);
    }
}

} // namespace
