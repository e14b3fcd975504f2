#include "exo/cards/V2424MicPreGain.h"

#include <array>
#include <cmath>

namespace Quorvel::EXO {

namespace {

constexpr float MaximumGain = 60.0f;
constexpr std::size_t TableRows = 61;
constexpr std::uint8_t OutOfTableCode = 72;
constexpr std::size_t LcdTextSize = 8;
constexpr std::uint8_t NegativeBit = 0x80;
constexpr std::uint8_t HalfDecibelBit = 0x01;
// Below this the digital gain is negative and the row is rounded up.
constexpr float FirstUnityRow = 8.0f;

constexpr std::array<std::uint8_t, TableRows> AnalogueCodes = {
    72, 72,  72, 72,  72, 72, 72,  72, 72, 64,  64,  68,  40,  32, 36, 130, 2,   66,  104, 34,  100,
    134, 70, 38, 131, 35, 24, 20,  18, 18, 22,  19,  129, 33,  97, 69, 17,  88,  86,  48,  54,  81,
    49, 53,  53, 112, 23, 113, 87, 55, 55, 119, 119, 119, 119, 119, 119, 119, 119, 119, 119};

// The digital step of a row in whole decibels: -8 to -1 below row 8, +1 to +8 above 52.
int digitalStep(int row)
{
    if (row < 8)
        return row - 8;
    if (row > 52)
        return row - 52;
    return 0;
}

// Gains whose digital code is fixed, and their codes.
struct FixedCode
{
    float gain;
    std::uint8_t code;
};
constexpr FixedCode FixedCodes[] = {{9.5f, 0},  {28.5f, 0}, {43.5f, 0}, {49.5f, 0}, {51.5f, 0},
                                    {10.0f, 1}, {29.0f, 1}, {44.0f, 1}, {50.0f, 1}, {52.0f, 1},
                                    {10.5f, 2}, {29.5f, 2}, {44.5f, 2}, {50.5f, 2}, {52.5f, 2}};

} // namespace

float quantiseV2424Gain(float gain)
{
    if (std::isnan(gain) || gain < 0.0f)
        return 0.0f;
    if (gain > MaximumGain)
        return MaximumGain;
    return std::round(2.0f * gain) / 2.0f;
}

std::uint8_t v2424AnalogueGainCode(float gain)
{
    const auto row = static_cast<std::size_t>(quantiseV2424Gain(gain));
    return row < TableRows ? AnalogueCodes[row] : OutOfTableCode;
}

std::uint8_t GetCorrectedDigitalGain(float gain)
{
    const float q = quantiseV2424Gain(gain);
    for (const auto& fixed : FixedCodes) {
        if (q == fixed.gain)
            return fixed.code;
    }
    const bool negative = q < FirstUnityRow;
    const int row = static_cast<int>(negative ? std::ceil(q) : std::floor(q));
    auto code = static_cast<std::uint8_t>((negative ? NegativeBit : 0) + 2 * std::abs(digitalStep(row)));
    // Only a finite gain can carry a half decibel.
    if (std::isfinite(gain) && std::fmod(std::round(2.0 * static_cast<double>(gain)), 2.0) != 0.0)
        code |= HalfDecibelBit;
    return code;
}

std::string v2424LcdText(const std::string& text)
{
    std::string result = text.substr(0, LcdTextSize);
    result.resize(LcdTextSize, ' ');
    return result;
}

} // namespace Quorvel::EXO
