/*
 * Checks a label that draws prefix, value, unit and suffix in one row, each text with its own font
 * size. Expected widths and heights are measured with the same default font the label uses, so
 * they do not depend on which font the machine has. Property tests cover the sizes, the signals
 * and the implicit size. The drawing tests look for the first and last column with ink in a
 * grabbed window or a painted image, and so see where the text really lies.
 */
#include "ui/scene/ConsoleMetrics.h"
#include "ui/scene/QuickUnitLabel.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

using UserInterface::QuickUnitLabel;

namespace {

// Only the pixel size is set; the family stays the application's default, which has to be the
// label's family too for the measured widths to agree.
QFont fontOfSize(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

int widthOf(const QString& text, int pixelSize)
{
    return QFontMetrics(fontOfSize(pixelSize)).horizontalAdvance(text);
}

int heightOf(int pixelSize)
{
    return QFontMetrics(fontOfSize(pixelSize)).height();
}

// The columns of an image that hold ink (any pixel brighter than the black background).
std::pair<int, int> inkColumns(const QImage& image, const QRect& area)
{
    // Both stay at -1 when the area holds no ink, so a blank image fails the lower bounds of the
    // tests.
    int first = -1;
    int last = -1;
    for (int x = area.left(); x <= area.right(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // The limit leaves out faint edge pixels. Pure red still counts, as its grey value is
            // 255 * 11 / 32 = 87.
            if (qGray(image.pixel(x, y)) > 60) {
                if (first < 0)
                    first = x;
                last = x;
                // One bright pixel is enough for a column.
                break;
            }
        }
    }
    return {first, last};
}

void setTexts(QuickUnitLabel& label, const char* prefix, const char* value, const char* unit,
              const char* suffix)
{
    label.setPrefixText(QString::fromUtf8(prefix));
    label.setValueText(QString::fromUtf8(value));
    label.setUnitText(QString::fromUtf8(unit));
    label.setSuffixText(QString::fromUtf8(suffix));
}

TEST(QuickUnitLabelTest, FontsStartAtTheMediumSizeOfTheMetricsWhenMade)
{
    ConsoleMetrics* metrics = ConsoleMetrics::instance();
    QuickUnitLabel older;
    // The metrics are one shared object, so the change is undone right after the second label is
    // made and before anything is checked; other tests would otherwise start from 24.
    metrics->setProperty("fontSizeMedium", 24);
    QuickUnitLabel newer;
    metrics->reset();

    for (const char* size : {"prefixTextSize", "valueTextSize", "unitTextSize", "suffixTextSize"}) {
        SCOPED_TRACE(size);
        // The older label keeps 20 although the metrics changed during its life: the size is read
        // once, when the label is made.
        EXPECT_EQ(older.property(size).toInt(), 20);
        EXPECT_EQ(newer.property(size).toInt(), 24);
    }
}

TEST(QuickUnitLabelTest, EachSizeSetterChangesOnlyItsOwnFont)
{
    QuickUnitLabel label;
    QSignalSpy prefix(&label, &QuickUnitLabel::prefixTextSizeChanged);
    QSignalSpy value(&label, &QuickUnitLabel::valueTextSizeChanged);
    QSignalSpy unit(&label, &QuickUnitLabel::unitTextSizeChanged);
    QSignalSpy suffix(&label, &QuickUnitLabel::suffixTextSizeChanged);

    label.setPrefixTextSize(11);
    label.setValueTextSize(32);
    label.setUnitTextSize(14);
    label.setSuffixTextSize(12);
    // The same size again, which must not raise the count of one signal checked below.
    label.setValueTextSize(32);
    EXPECT_EQ(label.prefixTextSize(), 11);
    EXPECT_EQ(label.valueTextSize(), 32);
    EXPECT_EQ(label.unitTextSize(), 14);
    EXPECT_EQ(label.suffixTextSize(), 12);
    EXPECT_EQ(prefix.count(), 1);
    EXPECT_EQ(value.count(), 1);
    EXPECT_EQ(unit.count(), 1);
    EXPECT_EQ(suffix.count(), 1);

    LogCapture log;
    // A size below one pixel is refused with a warning, and the last valid size of 14 stays.
    label.setUnitTextSize(0);
    EXPECT_EQ(label.unitTextSize(), 14);
    EXPECT_EQ(unit.count(), 1);
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("UnitLabel: text size 0 ignored, it must be at least one pixel")));
}

TEST(QuickUnitLabelTest, ImplicitSizeIsTheRowOfTheFourMeasuredTexts)
{
    QuickUnitLabel label;
    label.setPrefixTextSize(14);
    label.setValueTextSize(32);
    label.setUnitTextSize(20);
    label.setSuffixTextSize(11);
    setTexts(label, "Gain ", "-12.5", "dB", " (post)");

    // The 1 is the gap between value and unit. The other texts join without one, and the spaces
    // inside prefix and suffix count as text.
    const int width = widthOf(QStringLiteral("Gain "), 14) + widthOf(QStringLiteral("-12.5"), 32) + 1
                      + widthOf(QStringLiteral("dB"), 20) + widthOf(QStringLiteral(" (post)"), 11);
    EXPECT_EQ(label.implicitWidth(), width);
    // The row is as high as its tallest font, here the value's.
    EXPECT_EQ(label.implicitHeight(), heightOf(32));

    // An empty prefix still counts, with a width of 0.
    label.setPrefixText(QString());
    EXPECT_EQ(label.implicitWidth(), width - widthOf(QStringLiteral("Gain "), 14));
    label.setValueText(QString());
    // The gap before the unit stays even when the value is empty.
    EXPECT_EQ(label.implicitWidth(), 1 + widthOf(QStringLiteral("dB"), 20) + widthOf(QStringLiteral(" (post)"), 11));
}

TEST(QuickUnitLabelTest, InvisibleLabelMeasuresWhenItBecomesVisible)
{
    QuickUnitLabel label;
    setTexts(label, "", "1.0", "dB", "");
    const QSizeF before(label.implicitWidth(), label.implicitHeight());

    // While hidden, the label puts off measuring. The new texts and size all differ from the old
    // ones, so a measurement made too early would show up as a signal.
    label.setVisible(false);
    QSignalSpy widthChanged(&label, &QQuickItem::implicitWidthChanged);
    QSignalSpy heightChanged(&label, &QQuickItem::implicitHeightChanged);
    label.setPrefixText(QStringLiteral("Send "));
    label.setValueText(QStringLiteral("-100.0"));
    label.setUnitText(QStringLiteral("kHz"));
    label.setValueTextSize(40);
    EXPECT_EQ(QSizeF(label.implicitWidth(), label.implicitHeight()), before);
    EXPECT_EQ(widthChanged.count(), 0);
    EXPECT_EQ(heightChanged.count(), 0);

    label.setVisible(true);
    // Four changes made while hidden end in a single measurement, with one signal for each
    // direction.
    EXPECT_EQ(widthChanged.count(), 1);
    EXPECT_EQ(heightChanged.count(), 1);
    EXPECT_EQ(label.implicitWidth(), widthOf(QStringLiteral("Send "), 20)
                                         + widthOf(QStringLiteral("-100.0"), 40) + 1
                                         + widthOf(QStringLiteral("kHz"), 20));
    EXPECT_EQ(label.implicitHeight(), heightOf(40));
}

// Shows a label that is wider than its text in a window with free space on both sides: the label
// covers x = 100 to 400 of 500. Ink that strays out of it is therefore visible, and left and right
// alignment give clearly different columns.
class UnitLabelWindowTest : public testing::Test
{
protected:
    static constexpr int kLabelX = 100;
    static constexpr int kLabelWidth = 300;

    void SetUp() override
    {
        label = new QuickUnitLabel;
        label->setX(kLabelX);
        label->setWidth(kLabelWidth);
        label->setHeight(40);
        label->setValueTextSize(32);
        setTexts(*label, "", "-12.5", "dB", "");
        window.add(label);
        // A failed assertion in SetUp keeps the test body from running, so no test grabs a window
        // that was not shown.
        ASSERT_TRUE(window.show());
    }

    int textWidth() const
    {
        return widthOf(QStringLiteral("-12.5"), 32) + 1 + widthOf(QStringLiteral("dB"), 20);
    }

    SceneWindow window{QSize(500, 60)};
    QuickUnitLabel* label = nullptr;
};

TEST_F(UnitLabelWindowTest, LeftAlignedTextStartsAtTheLeftEdge)
{
    const QImage image = window.grab();
    const auto [first, last] = inkColumns(image, QRect(0, 0, 500, 60));
    EXPECT_GE(first, kLabelX);
    // The 4 pixels allow for the empty space a glyph may have before its first ink.
    EXPECT_LE(first, kLabelX + 4);
    EXPECT_LE(last, kLabelX + textWidth());
}

TEST_F(UnitLabelWindowTest, RightAlignmentTakesEffectAtTheNextRepaint)
{
    label->setTextAlignment(Qt::AlignRight);
    label->setColor(QColor(255, 0, 0));
    // The changed alignment and colour reach the screen only with a new frame, so the image is
    // taken after one.
    ASSERT_TRUE(window.waitForFrame());
    const QImage image = window.grab();

    const auto [first, last] = inkColumns(image, QRect(0, 0, 500, 60));
    const int start = kLabelX + kLabelWidth - textWidth();
    EXPECT_GE(first, start);
    EXPECT_LE(first, start + 4);
    EXPECT_LE(last, kLabelX + kLabelWidth);
    EXPECT_GE(last, kLabelX + kLabelWidth - 6);

    // The pen is the label's colour.
    int reddest = 0;
    for (int x = first; x <= last; ++x) {
        for (int y = 0; y < 60; ++y) {
            const QRgb pixel = image.pixel(x, y);
            // Edge pixels are darker shades of the pen colour, so red varies but green stays near
            // zero. White left over from the old colour would fail here.
            EXPECT_LE(qGreen(pixel), 8);
            reddest = std::max(reddest, qRed(pixel));
        }
    }
    EXPECT_GT(reddest, 200);
}

TEST(QuickUnitLabelTest, RightAlignedTextWiderThanTheItemStartsLeftOfIt)
{
    QuickUnitLabel label;
    label.setTextAlignment(Qt::AlignRight);
    label.setValueTextSize(32);
    setTexts(label, "", "-100.0", "Metres", "");
    label.setWidth(60);
    label.setHeight(40);
    const int total = widthOf(QStringLiteral("-100.0"), 32) + 1 + widthOf(QStringLiteral("Metres"), 20);
    // The test means nothing unless the text is wider than the item, which depends on the font.
    ASSERT_GT(total, 60);

    // Paint into an image wide enough to show what lies left of the item.
    constexpr int kOrigin = 300;
    QImage image(kOrigin + 100, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.translate(kOrigin, 0);
    label.paint(&painter);
    painter.end();

    const auto [first, last] = inkColumns(image, image.rect());
    // The right end of the text stays at the item's right edge, so the start is 60 - total, a
    // negative place in the item. A text of 160 pixels would start 100 pixels left of it.
    EXPECT_GE(first, kOrigin + 60 - total);
    EXPECT_LE(first, kOrigin + 60 - total + 4);
    EXPECT_LT(first, kOrigin);
    EXPECT_LE(last, kOrigin + 60);
}

} // namespace
