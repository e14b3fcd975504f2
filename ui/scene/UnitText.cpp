/*
 * Both functions are stateless and pick a case by unit, then a range by size. The range limits
 * have to agree between them: valueText starts dividing by 1000 exactly where unitText changes
 * from Hz to kHz, and likewise for MHz and for milliseconds.
 */
#include "ui/scene/UnitText.h"

#include <QCoreApplication>

namespace Common {

namespace {
constexpr double kKilo = 1000.0;
constexpr double kMega = 1000000.0;
// Frequencies keep two decimals in kHz up to here, then one.
constexpr double kFrequencyFewerDecimals = 10000.0;
constexpr double kSecond = 1.0;
constexpr double kTenMilliseconds = 0.01;
constexpr double kHundredMilliseconds = 0.1;
constexpr double kPercent = 100.0;

QString fixed(double number, int defaultDecimals, const UnitText::Rules& rules)
{
    // A precision of 0 is a real setting: no decimals.
    const int decimals = rules.precision >= 0 ? rules.precision : defaultDecimals;
    return QString::number(number, 'f', decimals);
}
} // namespace

QString UnitText::valueText(int unit, double v, const Rules& rules, const char* context)
{
    switch (unit) {
    case Decibel:
        return v > rules.dbInfLimit ? fixed(v, 1, rules) : QCoreApplication::translate(context, "-inf");
    // By default 2500 reads "2.50" and 12500 reads "12.5", both in kHz.
    case Frequency:
        if (v < kKilo)
            return fixed(v, 0, rules);
        if (v < kFrequencyFewerDecimals)
            return fixed(v / kKilo, 2, rules);
        if (v < kMega)
            return fixed(v / kKilo, 1, rules);
        return fixed(v / kMega, 2, rules);
    // By default 0.005 reads "5.00", 0.025 "25.0" and 0.5 "500", all in ms; 2 reads "2.0" in s.
    case Time:
        if (v < kTenMilliseconds)
            return fixed(v * kKilo, 2, rules);
        if (v < kHundredMilliseconds)
            return fixed(v * kKilo, 1, rules);
        if (v < kSecond)
            return fixed(v * kKilo, 0, rules);
        return fixed(v, 1, rules);
    case Metres:
        return fixed(v, 1, rules);
    case Percent:
        return fixed(v * kPercent, 0, rules);
    default:
        // showZeroValue counts in this case only. The comparison is exact, so 0.01 still reads
        // "0.0" at one decimal.
        return (v == 0.0 && !rules.showZeroValue) ? QString() : fixed(v, 1, rules);
    }
}

QString UnitText::unitText(int unit, double v, const Rules& rules, const char* context)
{
    // Tested before the unit, so below the threshold a number stands without unit text.
    if (v < rules.thresholdValueToShowUnit)
        return QString();
    switch (unit) {
    case Decibel:
        // No unit follows "-inf".
        return v > rules.dbInfLimit ? QCoreApplication::translate(context, "dB") : QString();
    case Frequency:
        return QCoreApplication::translate(context, v < kKilo ? "Hz" : v < kMega ? "kHz" : "MHz");
    case Time:
        return QCoreApplication::translate(context, v < kSecond ? "ms" : "s");
    case Metres:
        return QCoreApplication::translate(context, "Metres");
    case Percent:
        return QCoreApplication::translate(context, "%");
    default:
        return QString();
    }
}

} // namespace Common
