/*
 * Checks the conversion between decibels and fader positions from 0 to 511, in both directions and
 * for three curves. Default is a bent curve, straight between fixed points, while GraphicsEq and
 * AmmWeight are single straight lines from -12 to 12 and from -100 to 20 dB. The static functions
 * and the member functions share these curves, but differ in how they treat positions out of
 * range. The directions are not exact inverses, because positions are cut to whole numbers.
 */
#include "worksurface/surface/ResponseCurve.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kestrune::Worksurface;

TEST(ResponseCurveTest, DecibelsToPositions)
{
    // 2.5 dB lies halfway between 0 dB at 400 and 5 dB at 460, so it gives 430. Fractions are cut
    // off: 0 dB on GraphicsEq is 12 / 24 * 511 = 255.5 and gives 255. Levels outside a curve end
    // at 0 or 511.
    const struct
    {
        ResponseCurve::ConversionMode mode;
        float dB;
        int position;
    } cases[] = {
        {ResponseCurve::Default, 0.0f, 400},       {ResponseCurve::Default, 10.0f, 511},
        {ResponseCurve::Default, 5.0f, 460},       {ResponseCurve::Default, -5.0f, 320},
        {ResponseCurve::Default, -10.0f, 260},     {ResponseCurve::Default, -20.0f, 190},
        {ResponseCurve::Default, -40.0f, 70},      {ResponseCurve::Default, -50.0f, 30},
        {ResponseCurve::Default, -60.0f, 5},       {ResponseCurve::Default, -150.0f, 0},
        {ResponseCurve::Default, -200.0f, 0},      {ResponseCurve::Default, 2.5f, 430},
        {ResponseCurve::GraphicsEq, 0.0f, 255},    {ResponseCurve::GraphicsEq, 12.0f, 511},
        {ResponseCurve::GraphicsEq, -12.0f, 0},    {ResponseCurve::GraphicsEq, 30.0f, 511},
        {ResponseCurve::AmmWeight, 20.0f, 511},    {ResponseCurve::AmmWeight, -100.0f, 0},
        {ResponseCurve::AmmWeight, -40.0f, 255},
    };
    ResponseCurve curve;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.dB);
        EXPECT_EQ(ResponseCurve::convertdBtoLinear(c.mode, c.dB), c.position);
        EXPECT_EQ(curve.dBtoLinearConversion(c.dB, c.mode), c.position);
    }
}

TEST(ResponseCurveTest, PositionsToDecibels)
{
    // Position 4 lies on the line from -150 dB at 0 to -60 dB at 5: -150 + 90 * 4 / 5 = -78.
    // Position 3 would be -96 on that line, but already reads as the bottom of the curve.
    const struct
    {
        ResponseCurve::ConversionMode mode;
        int position;
        float dB;
    } cases[] = {
        {ResponseCurve::Default, 3, -150.0f},      {ResponseCurve::Default, 0, -150.0f},
        {ResponseCurve::Default, 4, -78.0f},       {ResponseCurve::Default, 5, -60.0f},
        {ResponseCurve::Default, 30, -50.0f},      {ResponseCurve::Default, 400, 0.0f},
        {ResponseCurve::Default, 511, 10.0f},      {ResponseCurve::Default, 600, 10.0f},
        {ResponseCurve::Default, -20, -150.0f},    {ResponseCurve::GraphicsEq, 511, 12.0f},
        {ResponseCurve::GraphicsEq, 0, -12.0f},    {ResponseCurve::AmmWeight, 256, -40.0f},
        {ResponseCurve::AmmWeight, 511, 20.0f},    {ResponseCurve::AmmWeight, 0, -100.0f},
    };
    // The member function limits the position first, so 600 reads as 511. The static one further
    // down continues the last line: 10 + 89 * 5 / 51 = 18.725.
    ResponseCurve curve;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.position);
        EXPECT_FLOAT_EQ(curve.linearTodBConversion(c.position, c.mode), c.dB);
    }
    // 0 dB became 255 above, and 255 does not lead back to 0: -12 + 24 * 255 / 511 is about
    // -0.0235.
    EXPECT_NEAR(curve.linearTodBConversion(255, ResponseCurve::GraphicsEq), -0.0235f, 0.0005f);
    // The static conversion leaves positions above 511 as they are.
    EXPECT_NEAR(ResponseCurve::convertLinearTodB(600, ResponseCurve::Default), 18.725f, 0.001f);
    // Whole numbers, halves away from zero.
    for (int position = 0; position <= 511; ++position) {
        // One decibel spans a little over four positions here, so neighbours share a value: 255
        // and 256 both round to -40.
        const float dB = ResponseCurve::convertLinearTodB(static_cast<unsigned short>(position), ResponseCurve::AmmWeight);
        EXPECT_EQ(dB, std::trunc(dB));
    }
}
