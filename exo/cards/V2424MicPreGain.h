#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// Mic-pre gains of a V2424 rack: an analogue gain code from a table of whole decibels 0
// to 60, corrected by a digital gain in half-decibel steps.

// The gain rounded to half a decibel within 0 to 60 dB; a NaN counts as 0 dB.
float quantiseV2424Gain(float gain);
// The analogue gain code of the table row of the quantised gain's whole decibels.
std::uint8_t v2424AnalogueGainCode(float gain);
// The digital gain code: bit 7 a negative gain, bits 1-6 whole decibels, bit 0 a half.
std::uint8_t GetCorrectedDigitalGain(float gain);
// A display text of exactly 8 bytes: cut, or padded with spaces.
std::string v2424LcdText(const std::string& text);

} // namespace Quorvel::EXO
