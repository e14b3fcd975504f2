/*
 * Drives a label that shows a number with a prefix, a scaled unit and a suffix, and reads back its
 * strings, font sizes, widths and change signals. Expected widths come from measuring the same
 * text with the label's own fonts, so the checks hold whatever font the machine provides. Each
 * test makes its own label, most of them without a window or QML engine. The last test loads the
 * label from QML and counts coloured pixels in a grabbed image.
 */
#include "components/items/QuickUnitLabel.h"

#include "tests/components/ComponentsTypes.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"
#include "tests/support/ui/WarningFreeQmlEngine.h"

#include <QFontMetrics>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

using Quorvel::QuickUnitLabel;
using Quorvel::Unit;

namespace {

// Takes the width of the bounding rectangle, not the advance width. The tests compare it exactly
// with the label's widths, so both sides have to measure the same way.
int measured(const QFont& font, const QString& text)
{
    return QFontMetrics(font).boundingRect(text).width();
}

TEST(QuickUnitLabelTest, ChoosesScaleAndPrecisionOfEachUnit)
{
    // One input with the two strings it must produce. The number and the unit are checked apart
    // because the scale chosen for one decides the other.
    struct Case
    {
        Unit::UnitType unit;
        double value;
        const char* valueString;
        const char* unitString;
        // A negative precision leaves the number of decimals to the label; zero or more fixes it.
        double precision = -1;
    };
    // With automatic precision the frequency rows keep three digits: 1250 is divided by 1000 and
    // shown as 1.25 kHz, 12500 as 12.5 kHz. Times below a second are multiplied by 1000, so 0.05
    // reads 50.0 ms, and percent takes a fraction, so 0.5 reads 50. The decibel floor is
    // inclusive: -90.0 is already "-inf" without a unit, while -89.9 is still a number. The last
    // row casts a number to the unit type and expects the same output as no unit.
    const Case cases[] = {
        {Unit::Decibel, -90.0, "-inf", ""},
        {Unit::Decibel, -120.0, "-inf", ""},
        {Unit::Decibel, -89.9, "-89.9", "dB"},
        {Unit::Decibel, 6.0, "6.00", "dB", 2},
        {Unit::Frequency, 250, "250", "Hz"},
        {Unit::Frequency, 1250, "1.25", "kHz"},
        {Unit::Frequency, 12500, "12.5", "kHz"},
        {Unit::Frequency, 2500000, "2.50", "MHz"},
        {Unit::Time, 0.005, "5.00", "ms"},
        {Unit::Time, 0.05, "50.0", "ms"},
        {Unit::Time, 0.5, "500", "ms"},
        {Unit::Time, 1.5, "1.5", "s"},
        {Unit::Metres, 3.24, "3.2", "Metres"},
        {Unit::Percent, 0.5, "50", "%"},
        {Unit::Percent, 0.5, "50.00", "%", 2},
        {Unit::Percent, 0.5, "50", "%", 0.9}, // truncated to 0 decimals
        {Unit::None, 3.0, "3.0", ""},
        {static_cast<Unit::UnitType>(9), 3.0, "3.0", ""},
    };
    for (const Case& c : cases) {
        // Names the failing row, since the expectations below share their lines between the rows.
        SCOPED_TRACE(testing::Message() << "unit " << c.unit << ", value " << c.value << ", precision "
                                        << c.precision);
        QuickUnitLabel label;
        label.setUnit(c.unit);
        label.setValuePrecision(c.precision);
        label.setValue(c.value);
        EXPECT_EQ(label.valueString(), QString::fromLatin1(c.valueString));
        EXPECT_EQ(label.unitString(), QString::fromLatin1(c.unitString));
    }
}

// A new label holds 0 and has no unit. Switching the option reformats at once, without a new
// value, and hiding affects zero alone: 0.5 is still shown, and going back to 0.0 empties the text
// again.
TEST(QuickUnitLabelTest, ZeroWithoutUnitIsShownOnlyWhenAsked)
{
    QuickUnitLabel label;
    EXPECT_EQ(label.valueString(), QStringLiteral("0.0"));
    label.setShowZeroValue(false);
    EXPECT_EQ(label.valueString(), QString());
    label.setValue(0.5);
    EXPECT_EQ(label.valueString(), QStringLiteral("0.5"));
    label.setValue(0.0);
    EXPECT_EQ(label.valueString(), QString());
    label.setShowZeroValue(true);
    EXPECT_EQ(label.valueString(), QStringLiteral("0.0"));
}

TEST(QuickUnitLabelTest, UnitHidesBelowItsThresholdAndTheFloorWaitsForTheNextValue)
{
    QuickUnitLabel label;
    label.setUnit(Unit::Decibel);
    // The threshold is compared with the value: -3 lies below 0 and loses its unit but keeps its
    // number, while 3 gets the unit back.
    label.setThresholdValueToShowUnit(0);
    label.setValue(-3);
    EXPECT_EQ(label.valueString(), QStringLiteral("-3.0"));
    EXPECT_EQ(label.unitString(), QString());
    label.setValue(3);
    EXPECT_EQ(label.unitString(), QStringLiteral("dB"));

    QSignalSpy limitChanged(&label, &QuickUnitLabel::dbInfLimitChanged);
    // At -50 the value is above the default floor but below the -40 set next. The new floor is
    // announced, yet the text stays "-50.0" until another value is set.
    label.setValue(-50);
    // Without lowering the threshold from 0 the unit would be hidden at -50, and the dB check
    // below would say nothing about the floor.
    label.setThresholdValueToShowUnit(-1000000.0);
    label.setDbInfLimit(-40.0f);
    EXPECT_EQ(limitChanged.count(), 1);
    EXPECT_EQ(label.valueString(), QStringLiteral("-50.0"));
    EXPECT_EQ(label.unitString(), QStringLiteral("dB"));
    // Within the float comparison's tolerance it is the same floor.
    label.setDbInfLimit(-40.0000001f);
    EXPECT_EQ(limitChanged.count(), 1);
    // The next value is judged by the new floor: -45 is under -40, so the number becomes "-inf"
    // and the unit goes away.
    label.setValue(-45);
    EXPECT_EQ(label.valueString(), QStringLiteral("-inf"));
    EXPECT_EQ(label.unitString(), QString());
}

TEST(QuickUnitLabelTest, PrefixAndSuffixSizesFollowTheUnitSizeWhileLocked)
{
    QuickUnitLabel label;
    QSignalSpy prefixSize(&label, &QuickUnitLabel::prefixTextSizeChanged);
    QSignalSpy suffixSize(&label, &QuickUnitLabel::suffixTextSizeChanged);
    EXPECT_TRUE(label.lockToUnitTextSize());
    // While locked, a size of its own is refused: the default 20 stays and no signal is sent.
    label.setPrefixTextSize(30);
    label.setSuffixTextSize(30);
    EXPECT_EQ(label.prefixTextSize(), 20);
    EXPECT_EQ(label.suffixTextSize(), 20);
    EXPECT_EQ(prefixSize.count(), 0);

    // One change of the unit size reaches the prefix and suffix and signals once for each. The
    // fonts are checked beside the size getters, because it is the fonts that text is measured
    // with. The value keeps its own size of 20.
    label.setUnitTextSize(14);
    for (const int size : {label.unitTextSize(), label.prefixTextSize(), label.suffixTextSize(),
                           label.unitFont().pixelSize(), label.prefixFont().pixelSize(),
                           label.suffixFont().pixelSize()})
        EXPECT_EQ(size, 14);
    EXPECT_EQ(label.valueTextSize(), 20);
    EXPECT_EQ(prefixSize.count(), 1);
    EXPECT_EQ(suffixSize.count(), 1);

    // Unlocked the sizes are free; locking again takes the unit's size back.
    label.setLockToUnitTextSize(false);
    label.setPrefixTextSize(30);
    // The unit goes to 10 but the prefix keeps 30 and the suffix the 14 it had when the lock was
    // released.
    label.setUnitTextSize(10);
    EXPECT_EQ(label.prefixTextSize(), 30);
    EXPECT_EQ(label.suffixTextSize(), 14);
    QSignalSpy locked(&label, &QuickUnitLabel::lockToUnitTextSizeChanged);
    // Locking copies the current unit size at once, to the fonts as well, without waiting for the
    // next change of the unit size.
    label.setLockToUnitTextSize(true);
    EXPECT_EQ(label.prefixTextSize(), 10);
    EXPECT_EQ(label.suffixTextSize(), 10);
    EXPECT_EQ(label.prefixFont().pixelSize(), 10);
    EXPECT_EQ(locked.count(), 1);
}

TEST(QuickUnitLabelTest, SizeIsTheRowOfTheFourMeasuredRuns)
{
    QuickUnitLabel label;
    label.setUnit(Unit::Frequency);
    label.setValue(1250);
    label.setPrefix(QStringLiteral("Freq"));
    label.setSuffix(QStringLiteral("!"));
    label.setValueTextSize(24);
    label.setUnitTextSize(12);

    // Reads the fonts from the label at each call, so it can be used again after the label has
    // changed. Only the prefix text differs between the calls.
    const auto expectRow = [&](const QString& prefix) {
        const int prefixWidth = measured(label.prefixFont(), prefix);
        // The value run is one pixel wider than its measured text.
        const int valueWidth = measured(label.valueFont(), QStringLiteral("1.25")) + 1;
        // The unit is measured with a trailing space, which keeps it apart from the suffix.
        const int unitWidth = measured(label.unitFont(), QStringLiteral("kHz "));
        const int suffixWidth = measured(label.suffixFont(), QStringLiteral("!"));
        EXPECT_EQ(label.prefixWidth(), prefixWidth);
        EXPECT_EQ(label.valueWidth(), valueWidth);
        EXPECT_EQ(label.unitWidth(), unitWidth);
        EXPECT_EQ(label.suffixWidth(), suffixWidth);
        EXPECT_EQ(label.width(), prefixWidth + valueWidth + unitWidth + suffixWidth);
        EXPECT_EQ(label.implicitWidth(), label.width());
        EXPECT_EQ(label.implicitHeight(), QFontMetrics(label.valueFont()).height());
        EXPECT_EQ(label.height(), QFontMetrics(label.valueFont()).height());
    };
    expectRow(QStringLiteral("Freq"));
    // The spacing adds one space to the measured prefix, and the total width grows with it.
    label.setPrefixSpacing(true);
    expectRow(QStringLiteral("Freq "));

    // A larger unit font makes the item as high as its line.
    label.setLockToUnitTextSize(false);
    // The unit font at 40 is now larger than the value font at 24. The actual height follows the
    // larger one, while the implicit height stays with the value font.
    label.setUnitTextSize(40);
    EXPECT_EQ(label.height(), QFontMetrics(label.unitFont()).height());
    EXPECT_EQ(label.implicitHeight(), QFontMetrics(label.valueFont()).height());
}

TEST(QuickUnitLabelTest, MoreDecimalsOrAnAppearingUnitWidenTheLabel)
{
    QuickUnitLabel label;
    label.setUnit(Unit::Decibel);
    label.setThresholdValueToShowUnit(0);
    label.setValue(-3);
    // The starting width covers "-3.0" alone, as -3 is below the threshold of 0 and the unit is
    // hidden.
    const qreal narrow = label.width();
    label.setValuePrecision(3);
    EXPECT_EQ(label.valueWidth(), measured(label.valueFont(), QStringLiteral("-3.000")) + 1);
    // -3 is above -10, so the unit appears. Both this and the precision change measure again
    // without a new value.
    label.setThresholdValueToShowUnit(-10);
    EXPECT_EQ(label.unitWidth(), measured(label.unitFont(), QStringLiteral("dB ")));
    EXPECT_GT(label.width(), narrow);
}

TEST(QuickUnitLabelTest, InvisibleLabelMeasuresWhenItBecomesVisible)
{
    QuickUnitLabel label;
    label.setUnit(Unit::Time);
    label.setValue(0.5);
    const qreal shownWidth = label.width();

    label.setVisible(false);
    // While hidden, the text follows the value but the geometry does not: the width is still that
    // of "500 ms", and the prefix set next keeps a width of 0.
    label.setValue(1.5);
    EXPECT_EQ(label.valueString(), QStringLiteral("1.5"));
    EXPECT_EQ(label.width(), shownWidth);
    label.setPrefix(QStringLiteral("Time"));
    EXPECT_EQ(label.prefixWidth(), 0);

    // Becoming visible catches up on what was skipped, both the value and the prefix.
    label.setVisible(true);
    const int expected = measured(label.prefixFont(), QStringLiteral("Time"))
                         + measured(label.valueFont(), QStringLiteral("1.5")) + 1
                         + measured(label.unitFont(), QStringLiteral("s "));
    EXPECT_EQ(label.width(), expected);
}

TEST(QuickUnitLabelTest, SettersSignalOnlyRealChanges)
{
    QuickUnitLabel label;
    QSignalSpy value(&label, &QuickUnitLabel::valueChanged);
    QSignalSpy unit(&label, &QuickUnitLabel::unitChanged);
    QSignalSpy prefix(&label, &QuickUnitLabel::prefixChanged);
    QSignalSpy precision(&label, &QuickUnitLabel::valuePrecisionChanged);
    QSignalSpy color(&label, &QuickUnitLabel::colorChanged);
    // The second pass repeats the same values, so a setter that signals without comparing would
    // count 2.
    for (int i = 0; i < 2; ++i) {
        label.setValue(1);
        label.setUnit(Unit::Metres);
        label.setPrefix(QStringLiteral("x"));
        // The precision is cut to whole decimals: 2.7 is stored as 2, and the later 2.2 gives 2
        // again, which is no change and sends no signal.
        label.setValuePrecision(2.7);
        label.setColor(Qt::red);
    }
    label.setValuePrecision(2.2);
    for (const QSignalSpy* spy : {&value, &unit, &prefix, &precision, &color})
        EXPECT_EQ(spy->count(), 1);
    EXPECT_EQ(label.valuePrecision(), 2.0);
}

TEST(QuickUnitLabelTest, QmlLabelPaintsItsTextInItsColour)
{
    // The types have to be registered before the engine loads the text, or its import would not
    // resolve.
    registerComponentsTypes();
    WarningFreeQmlEngine engine;
    SceneWindow window(QSize(300, 60));
    auto* label = qobject_cast<QuickUnitLabel*>(engine.load(
        "import QtQuick 2.5\nimport Quorvel.Components 3.0\n"
        "UnitLabel { unit: Unit.Decibel; value: -89.9; color: 'red'; valueTextSize: 30 }\n"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->valueString(), QStringLiteral("-89.9"));
    EXPECT_EQ(label->unitString(), QStringLiteral("dB"));
    window.add(label);
    ASSERT_TRUE(window.show());

    const QImage image = window.grab();
    int reddish = 0;
    for (int y = 0; y < int(label->height()); ++y)
        for (int x = 0; x < int(label->width()); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Glyph edges are blended with the black background, so pixels that are clearly red
            // are counted rather than those of the exact colour.
            reddish += (pixel.red() > 128 && pixel.green() < 64 && pixel.blue() < 64) ? 1 : 0;
        }
    // A low bound, because the exact number of red pixels depends on the font and its smoothing.
    EXPECT_GT(reddish, 20);
    // Nothing is drawn beyond the label.
    EXPECT_EQ(image.pixelColor(int(label->width()) + 5, 5), QColor(Qt::black));
}

} // namespace
