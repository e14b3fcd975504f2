/*
 * Checks how a number and its unit become two texts, and which signals the formatter emits on the
 * way. A table covers the formatting rules with a fresh formatter for each case, and the tests
 * after it change one setting at a time to show that the texts follow at once. A recorder
 * connected to the formatter's signals checks their order and that unchanged texts stay silent.
 * The last test drives the same class from QML.
 */
#include "ui/scene/UnitFormatter.h"

#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using Kestrune::UI::Unit;
using Kestrune::UI::UnitFormatter;

namespace {

// Lower than any value in the table, so the threshold does not hide the unit.
constexpr double kNoThreshold = -1000000.0;

struct FormatCase
{
    Unit::UnitType unit;
    double value;
    // With -1 the unit picks the number of decimals; 0 or more fixes it.
    int precision;
    // In decibels, a value at or below this limit reads "-inf" and has no unit text.
    double dbInfLimit;
    // The unit text is left out for values below the threshold; a value equal to it still shows
    // its unit.
    double threshold;
    // When false, a zero without a unit becomes an empty text. Zero decibels still read "0.0".
    bool showZero;
    const char* valueString;
    const char* unitString;
};

TEST(UnitFormatterTest, FormatsValueAndUnitForEachUnit)
{
    // With precision -1, the scaled value decides the decimals before it is rounded: 9999 Hz is
    // 9.999 kHz, below 10, so it gets two decimals and reads "10.00", while 12.5 kHz gets one.
    // Times under a second are shown in milliseconds, so 0.05 becomes "50.0", and percentages are
    // multiplied by 100, so 0.256 becomes "26". Values that round to zero lose their minus sign.
    const FormatCase cases[] = {
        {Unit::Decibel, -0.04, -1, -90, kNoThreshold, true, "0.0", "dB"},
        {Unit::Decibel, -90, -1, -90, kNoThreshold, true, "-inf", ""},
        {Unit::Decibel, -89.9, -1, -90, kNoThreshold, true, "-89.9", "dB"},
        {Unit::Decibel, -100, -1, -110, kNoThreshold, true, "-100.0", "dB"},
        {Unit::Decibel, 0, -1, -90, kNoThreshold, false, "0.0", "dB"},
        {Unit::Decibel, -0.004, 2, -90, kNoThreshold, true, "0.00", "dB"},
        {Unit::Decibel, 6.25, 0, -90, kNoThreshold, true, "6", "dB"},
        {Unit::Frequency, 999, -1, -90, kNoThreshold, true, "999", "Hz"},
        {Unit::Frequency, 1000, -1, -90, kNoThreshold, true, "1.00", "kHz"},
        {Unit::Frequency, 9999, -1, -90, kNoThreshold, true, "10.00", "kHz"},
        {Unit::Frequency, 12500, -1, -90, kNoThreshold, true, "12.5", "kHz"},
        {Unit::Frequency, 2500000, -1, -90, kNoThreshold, true, "2.50", "MHz"},
        {Unit::Frequency, 1500, 0, -90, kNoThreshold, true, "2", "kHz"},
        {Unit::Time, 0.005, -1, -90, kNoThreshold, true, "5.00", "ms"},
        {Unit::Time, 0.05, -1, -90, kNoThreshold, true, "50.0", "ms"},
        {Unit::Time, 0.5, -1, -90, kNoThreshold, true, "500", "ms"},
        {Unit::Time, 1.5, -1, -90, kNoThreshold, true, "1.5", "s"},
        {Unit::Percent, 0.256, -1, -90, kNoThreshold, true, "26", "%"},
        {Unit::Metres, 3.403, -1, -90, kNoThreshold, true, "3.4", "Metres"},
        {Unit::Metres, 3.403, 2, -90, kNoThreshold, true, "3.40", "Metres"},
        {Unit::Metres, 0.5, -1, -90, 1, true, "0.5", ""},
        {Unit::None, 0, -1, -90, kNoThreshold, false, "", ""},
        {Unit::None, 0, -1, -90, kNoThreshold, true, "0.0", ""},
        {Unit::None, -0.04, -1, -90, kNoThreshold, true, "0.0", ""},
        {Unit::None, 2.25, 2, -90, kNoThreshold, false, "2.25", ""},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", value " << c.value << ", precision "
                                        << c.precision << ", limit " << c.dbInfLimit << ", threshold "
                                        << c.threshold << ", show zero " << c.showZero);
        // A new formatter for each case, so no setting is left over from the case before.
        UnitFormatter formatter;
        formatter.setValuePrecision(c.precision);
        formatter.setDbInfLimit(c.dbInfLimit);
        formatter.setThresholdValueToShowUnit(c.threshold);
        formatter.setShowZeroValue(c.showZero);
        formatter.setUnit(c.unit);
        // From another value, so that the value itself is a change.
        formatter.setValue(c.value + 1.0);
        formatter.setValue(c.value);
        EXPECT_EQ(formatter.valueString(), QString::fromUtf8(c.valueString));
        EXPECT_EQ(formatter.unitString(), QString::fromUtf8(c.unitString));
    }
}

TEST(UnitFormatterTest, StringsFollowLaterChangesOfLimitAndThreshold)
{
    UnitFormatter formatter;
    formatter.setUnit(Unit::Decibel);
    formatter.setValue(-100);
    // The limit a new formatter starts with lies at or above -100, as no limit has been set yet.
    EXPECT_EQ(formatter.valueString(), QStringLiteral("-inf"));
    EXPECT_EQ(formatter.unitString(), QString());
    // The value is not set again: changing the limit alone formats both texts anew.
    formatter.setDbInfLimit(-110);
    EXPECT_EQ(formatter.valueString(), QStringLiteral("-100.0"));
    EXPECT_EQ(formatter.unitString(), QStringLiteral("dB"));

    formatter.setUnit(Unit::Metres);
    formatter.setValue(0.5);
    formatter.setThresholdValueToShowUnit(1);
    EXPECT_EQ(formatter.unitString(), QString());
    // Now the value equals the threshold, which is enough for the unit to show.
    formatter.setThresholdValueToShowUnit(0.5);
    EXPECT_EQ(formatter.unitString(), QStringLiteral("Metres"));

    formatter.setUnit(Unit::None);
    formatter.setValue(0);
    formatter.setShowZeroValue(false);
    EXPECT_EQ(formatter.valueString(), QString());
    formatter.setShowZeroValue(true);
    EXPECT_EQ(formatter.valueString(), QStringLiteral("0.0"));
}

// Records the names of the formatter's signals in the order they arrive.
class SignalRecorder
{
public:
    // The lambdas hold a pointer to this recorder and stay connected as long as the formatter
    // lives. No setter may be called once the recorder is gone, so the tests declare it after the
    // formatter.
    explicit SignalRecorder(UnitFormatter& formatter)
    {
        using Signal = void (UnitFormatter::*)();
        const std::pair<const char*, Signal> signalList[] = {
            {"valueString", &UnitFormatter::valueStringChanged},
            {"unitString", &UnitFormatter::unitStringChanged},
            {"unit", &UnitFormatter::unitChanged},
            {"value", &UnitFormatter::valueChanged},
            {"valuePrecision", &UnitFormatter::valuePrecisionChanged},
            {"dbInfLimit", &UnitFormatter::dbInfLimitChanged},
            {"thresholdValueToShowUnit", &UnitFormatter::thresholdValueToShowUnitChanged},
            {"showZeroValue", &UnitFormatter::showZeroValueChanged},
        };
        for (const auto& [name, signal] : signalList) {
            // A lambda cannot capture a structured binding in C++17, so the name is copied into a
            // variable first.
            const QString recorded = QString::fromLatin1(name);
            QObject::connect(&formatter, signal, [this, recorded] { names << recorded; });
        }
    }

    // Hands over the names and starts again from empty, so each check sees just the signals since
    // the one before.
    QStringList takeNames()
    {
        QStringList taken = names;
        names.clear();
        return taken;
    }

    QStringList names;
};

TEST(UnitFormatterTest, SignalsComeInSetterOrderAndOnlyForChangedTexts)
{
    UnitFormatter formatter;
    SignalRecorder recorder(formatter);

    formatter.setUnit(Unit::Frequency);
    // A new unit announces the unit text before the value text; the other setters that change both
    // do it the other way round.
    EXPECT_EQ(recorder.takeNames(), (QStringList{"unit", "unitString", "valueString"}));
    formatter.setValue(999);
    EXPECT_EQ(recorder.takeNames(), (QStringList{"value", "valueString"}));
    formatter.setValue(1500);
    // 999 Hz becomes 1.50 kHz, so both texts change. The step to 1600 changes only the digits, and
    // the unit text stays silent.
    EXPECT_EQ(recorder.takeNames(), (QStringList{"value", "valueString", "unitString"}));
    formatter.setValue(1600);
    EXPECT_EQ(recorder.takeNames(), (QStringList{"value", "valueString"}));
    formatter.setValue(1600);
    EXPECT_EQ(recorder.takeNames(), QStringList());
    formatter.setValuePrecision(0);
    // With no decimals, 1.60 kHz reads "2".
    EXPECT_EQ(recorder.takeNames(), (QStringList{"valuePrecision", "valueString"}));
    formatter.setValuePrecision(0);
    EXPECT_EQ(recorder.takeNames(), QStringList());

    formatter.setUnit(Unit::Decibel);
    formatter.setValue(-95);
    // Throws away the signals of the two setters above, which only prepare the next check.
    recorder.takeNames();
    // -95 now lies above the limit, so "-inf" gives way to a number and the dB text comes back.
    formatter.setDbInfLimit(-100);
    EXPECT_EQ(recorder.takeNames(), (QStringList{"dbInfLimit", "valueString", "unitString"}));
    // -95 is below the new threshold of 0, so the unit text disappears while the number stays the
    // same.
    formatter.setThresholdValueToShowUnit(0);
    EXPECT_EQ(recorder.takeNames(), (QStringList{"thresholdValueToShowUnit", "unitString"}));
    formatter.setShowZeroValue(false);
    // The value is not zero, so neither text changes and just the setting itself is announced.
    EXPECT_EQ(recorder.takeNames(), QStringList{"showZeroValue"});
}

TEST(UnitFormatterTest, TinyNegativeValueBecomesZeroWithoutAnnouncingIt)
{
    UnitFormatter formatter;
    formatter.setUnit(Unit::Decibel);
    formatter.setValue(-20);
    SignalRecorder recorder(formatter);
    formatter.setValue(-0.04);
    // The getter returns the cleaned zero and not the -0.04 that was passed in. The value signal
    // still arrives once, for the step away from -20.
    EXPECT_EQ(formatter.value(), 0.0);
    EXPECT_EQ(recorder.takeNames(), (QStringList{"value", "valueString"}));
    EXPECT_EQ(formatter.valueString(), QStringLiteral("0.0"));
    // Negative zero compares equal to 0.0, so the check above cannot tell them apart and the sign
    // bit is tested as well.
    EXPECT_FALSE(std::signbit(formatter.value()));
}

TEST(UnitFormatterTest, PrecisionIsTruncatedTowardsZeroAndReadBackAsDouble)
{
    UnitFormatter formatter;
    EXPECT_EQ(formatter.property("valuePrecision").toDouble(), -1.0);
    formatter.setProperty("valuePrecision", 2.9);
    EXPECT_EQ(formatter.property("valuePrecision"), QVariant(2.0));
    // Cutting off the fraction gives -1; rounding down would give -2.
    formatter.setProperty("valuePrecision", -1.5);
    EXPECT_EQ(formatter.valuePrecision(), -1.0);
}

TEST(UnitFormatterQmlTest, QmlSetsTheUnitThroughTheEnumerationHolder)
{
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        import kestrune 1.0
        import Kestrune.Components 1.0
        Item {
            property alias valueText: formatter.valueString
            property alias unitText: formatter.unitString
            property alias precision: formatter.valuePrecision
            UnitFormatter { id: formatter; unit: Unit.Time; value: 0.05 }
            function setPrecision(p) { formatter.valuePrecision = p }
        })");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->property("valueText").toString(), QStringLiteral("50.0"));
    EXPECT_EQ(root->property("unitText").toString(), QStringLiteral("ms"));
    // Parameters of an untyped QML function are variants, so the number has to be passed as a
    // QVariant for the call to find it.
    QMetaObject::invokeMethod(root, "setPrecision", Q_ARG(QVariant, 2.9));
    EXPECT_EQ(root->property("precision").toDouble(), 2.0);
    // 2.9 is cut to 2 decimals, and the 50 ms that had one decimal before are formatted again at
    // once.
    EXPECT_EQ(root->property("valueText").toString(), QStringLiteral("50.00"));
}

} // namespace
