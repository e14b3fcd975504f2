#pragma once

#include <QString>

namespace Common {

// The two texts of a value in its unit: the number, scaled and rounded for the unit (Hz, kHz
// or MHz; ms or s; percent), and the unit text. Decibels at or below a floor read "-inf".
// Frequencies are in hertz, times in seconds, distances in metres and percentages as
// fractions. The scene's unit formatter and the components plug-in's unit label both format
// through it (their unit enumerations share these numbers); the plug-in compiles this file,
// so it uses Qt only. The texts are translated in the context the caller names.
class UnitText
{
public:
    enum Unit
    {
        None = 0,
        Decibel = 1,
        Frequency = 2,
        Time = 3,
        Metres = 4,
        Percent = 5
    };

    struct Rules
    {
        int precision = -1; // decimals; negative takes the unit's own
        double dbInfLimit = -90.0;
        double thresholdValueToShowUnit = -1000000.0;
        bool showZeroValue = true;
    };

    // Unknown units are shown as None.
    static QString valueText(int unit, double value, const Rules& rules, const char* context);
    static QString unitText(int unit, double value, const Rules& rules, const char* context);
};

} // namespace Common
