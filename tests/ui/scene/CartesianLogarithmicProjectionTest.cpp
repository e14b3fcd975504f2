/*
 * Checks the mapping between pixel positions and values on a logarithmic axis, in both directions,
 * and its behaviour when a bound is zero. The static functions are called directly first, then
 * through the object that QML finds in its context. Arguments run value or pixel, view width,
 * maximum, minimum; swapping the last two compiles without complaint.
 */
#include "ui/scene/CartesianLogarithmicProjection.h"

#include "tests/support/ui/QmlTestEngine.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Projection = CartesianLogarithmicProjection;

TEST(CartesianLogarithmicProjectionTest, MapsPixelsAndValuesBothWays)
{
    struct Case
    {
        float x;
        float value;
        float viewWidth;
        float maxValue;
        float minValue;
    };
    // Row one by hand: the interval is ln(50000 / 8) / 1000 = 0.0087403 per pixel, and ln(1000 /
    // 8) = 4.8283 divided by that gives pixel 552.417.
    const Case cases[] = {
        {552.417f, 1000.0f, 1000.0f, 50000.0f, 8.0f},
        {0.0f, 8.0f, 1000.0f, 50000.0f, 8.0f},          // the left end is the minimum
        {1000.0f, 50000.0f, 1000.0f, 50000.0f, 8.0f},   // the right end the maximum
        {0.0f, 20.0f, 300.0f, 20000.0f, 20.0f},
        {100.0f, 200.0f, 300.0f, 20000.0f, 20.0f},      // a decade every 100 pixels
        {300.0f, 20000.0f, 300.0f, 20000.0f, 20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << ", value " << c.value);
        EXPECT_NEAR(Projection::xForLogValue(c.value, c.viewWidth, c.maxValue, c.minValue), c.x, 1e-3);
        // The tolerance scales with the value, because a fixed one would be too strict for floats
        // near 50000 or too loose near 8.
        EXPECT_NEAR(Projection::logValueForX(c.x, c.viewWidth, c.maxValue, c.minValue), c.value,
                    c.value * 1e-5);
    }
    EXPECT_NEAR(Projection::logarithmicInterval(1000.0f, 50000.0f, 8.0f), std::log(6250.0) / 1000.0, 1e-8);
}

TEST(CartesianLogarithmicProjectionTest, ZeroBoundFlattensTheAxisAndKeepsPixelsFinite)
{
    // The rows zero the maximum, the minimum and then both, since the logarithm of their ratio is
    // not finite in any of these cases.
    for (const auto& [maxValue, minValue] : {std::pair{0.0f, 8.0f}, {50000.0f, 0.0f}, {0.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << "max " << maxValue << ", min " << minValue);
        EXPECT_EQ(Projection::logarithmicInterval(1000.0f, maxValue, minValue), 0.0f);
        for (const float x : {0.0f, 250.0f, 1000.0f})
            EXPECT_EQ(Projection::logValueForX(x, 1000.0f, maxValue, minValue), minValue) << x;
        // A pixel position of infinity or NaN would reach the EQ graph and the sliders.
        for (const float value : {8.0f, 1000.0f, 0.0f})
            EXPECT_EQ(Projection::xForLogValue(value, 1000.0f, maxValue, minValue), 0.0f) << value;
    }
}

TEST(CartesianLogarithmicProjectionTest, QmlCallsTheContextProjection)
{
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        Item {
            property real x1000: cartesianLogarithmicProjection.xForLogValue(1000, 1000, 50000, 8)
            property real atLeft: cartesianLogarithmicProjection.logValueForX(0, 1000, 50000, 8)
        })");
    ASSERT_NE(root, nullptr);
    EXPECT_NEAR(root->property("x1000").toDouble(), 552.417, 1e-3);
    EXPECT_NEAR(root->property("atLeft").toDouble(), 8.0, 1e-5);
}

} // namespace
