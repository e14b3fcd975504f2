/*
 * Pins the engine effect number the convertor returns for the 32 model types, and the number it
 * falls back to for values outside them.
 */
#include "engine/connector/CoreEngineTypeConvertor.h"

#include <gtest/gtest.h>

using KestruneCore::EffectType;
using UserInterface::CoreEngineTypeConvertor;

namespace {

TEST(CoreEngineTypeConvertorTest, EveryModelTypeLoadsItsEngineEffect)
{
    const CoreEngineTypeConvertor convertor;
    // Model types 0..31 in order; the three choruses share one engine effect.
    const int engineTypes[] = {0,  65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 80, 81, 82, 83,  84,
                               90, 91, 92, 93, 94, 100, 101, 10, 3, 12, 12, 12, 9, 18, 102, 11};
    // The index is the model type: 24 gives 3, and 25 to 27 give 12.
    for (int type = 0; type <= 31; ++type) {
        SCOPED_TRACE(type);
        EXPECT_EQ(convertor.convertToEngineType(static_cast<EffectType>(type)), engineTypes[type]);
    }
}

TEST(CoreEngineTypeConvertorTest, ATypeOutsideTheModelUnloadsTheSlot)
{
    const CoreEngineTypeConvertor convertor;
    // One below the range, the first value above it, and one far beyond.
    for (int type : {-1, 32, 1000}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(convertor.convertToEngineType(static_cast<EffectType>(type)), EMS::ConsoleMessage::NoEffect);
    }
}

} // namespace
