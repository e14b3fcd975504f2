#pragma once

#include "tests/support/ui/QtPrinters.h"

#include <QColor>

#include <gtest/gtest.h>

#include <cstdlib>

// Textures may be filtered, so colours drawn from a gradient are compared with a tolerance
// on each channel.
inline testing::AssertionResult near(const QColor& actual, const QColor& expected, int tolerance = 12)
{
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << testing::PrintToString(actual) << " is not near "
                                       << testing::PrintToString(expected);
}
