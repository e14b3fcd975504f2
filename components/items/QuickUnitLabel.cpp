/*
 * Paints a prefix, a value, a unit and a suffix side by side, each in its own font, and sizes the
 * item to fit them. A new value, for example, rebuilds the value and unit strings through the
 * UnitText helpers, measures the four runs again and asks for a repaint. Measuring is put off
 * while the label is hidden and made up for when it is shown. Painting relies on the stored
 * strings and widths and measures nothing itself, so a change to the text or a font has to go
 * through updateDimensions before the repaint.
 */
#include "components/items/QuickUnitLabel.h"

#include "ui/scene/UnitText.h"

#include <QFontMetrics>
#include <QPainter>

namespace Quorvel {

namespace {
constexpr int kDefaultTextSize = 20;
// The value run gets one pixel more than it measures, so that its last digit is not cut.
constexpr int kValueWidthExtra = 1;

// A size in pixels, unlike one in points, does not depend on the screen's resolution setting.
QFont fontOfSize(int pixelSize)
{
    QFont font;
    font.setPixelSize(pixelSize);
    return font;
}

// This is the width of the text's bounding rectangle, which can differ from the advance width, the
// distance to where following text would start.
int boundingWidth(const QFont& font, const QString& text)
{
    return QFontMetrics(font).boundingRect(text).width();
}
} // namespace

QuickUnitLabel::QuickUnitLabel(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_unitFont(fontOfSize(kDefaultTextSize))
    , m_valueFont(fontOfSize(kDefaultTextSize))
    , m_prefixFont(fontOfSize(kDefaultTextSize))
    , m_suffixFont(fontOfSize(kDefaultTextSize))
    , m_valueTextSize(kDefaultTextSize)
    , m_unitTextSize(kDefaultTextSize)
    , m_prefixTextSize(kDefaultTextSize)
    , m_suffixTextSize(kDefaultTextSize)
{
    // The strings come first because the measuring reads them.
    updateUnitString();
    updateValueString();
    updateDimensions();
}

double QuickUnitLabel::value() const
{
    return m_value;
}

Unit::UnitType QuickUnitLabel::unit() const
{
    return m_unit;
}

QString QuickUnitLabel::prefixText() const
{
    return m_prefixText;
}

QString QuickUnitLabel::suffixText() const
{
    return m_suffixText;
}

bool QuickUnitLabel::showZeroValue() const
{
    return m_showZeroValue;
}

int QuickUnitLabel::valueTextSize() const
{
    return m_valueTextSize;
}

int QuickUnitLabel::unitTextSize() const
{
    return m_unitTextSize;
}

int QuickUnitLabel::prefixTextSize() const
{
    return m_prefixTextSize;
}

int QuickUnitLabel::suffixTextSize() const
{
    return m_suffixTextSize;
}

QColor QuickUnitLabel::color() const
{
    return m_color;
}

bool QuickUnitLabel::prefixSpacingEnabled() const
{
    return m_prefixSpacingEnabled;
}

double QuickUnitLabel::thresholdValueToShowUnit() const
{
    return m_thresholdValueToShowUnit;
}

double QuickUnitLabel::valuePrecision() const
{
    return m_valuePrecision;
}

bool QuickUnitLabel::lockToUnitTextSize() const
{
    return m_lockToUnitTextSize;
}

float QuickUnitLabel::dbInfLimit() const
{
    return m_dbInfLimit;
}

QString QuickUnitLabel::valueString() const
{
    return m_valueString;
}

QString QuickUnitLabel::unitString() const
{
    return m_unitString;
}

int QuickUnitLabel::prefixWidth() const
{
    return m_prefixWidth;
}

int QuickUnitLabel::valueWidth() const
{
    return m_valueWidth;
}

int QuickUnitLabel::unitWidth() const
{
    return m_unitWidth;
}

int QuickUnitLabel::suffixWidth() const
{
    return m_suffixWidth;
}

QFont QuickUnitLabel::valueFont() const
{
    return m_valueFont;
}

QFont QuickUnitLabel::unitFont() const
{
    return m_unitFont;
}

QFont QuickUnitLabel::prefixFont() const
{
    return m_prefixFont;
}

QFont QuickUnitLabel::suffixFont() const
{
    return m_suffixFont;
}

void QuickUnitLabel::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
    // The unit string is rebuilt as well, since the value is one of its inputs.
    updateUnitString();
    updateValueString();
    updateDimensions();
    update();
}

void QuickUnitLabel::setUnit(Unit::UnitType unit)
{
    if (m_unit == unit)
        return;
    m_unit = unit;
    emit unitChanged();
    updateUnitString();
    updateValueString();
    updateDimensions();
    update();
}

void QuickUnitLabel::setPrefix(const QString& text)
{
    if (m_prefixText == text)
        return;
    m_prefixText = text;
    emit prefixChanged();
    // The prefix takes no part in the value and unit strings, so measuring again is enough.
    updateDimensions();
    update();
}

void QuickUnitLabel::setSuffix(const QString& text)
{
    if (m_suffixText == text)
        return;
    m_suffixText = text;
    emit suffixChanged();
    updateDimensions();
    update();
}

void QuickUnitLabel::setShowZeroValue(bool show)
{
    if (m_showZeroValue == show)
        return;
    m_showZeroValue = show;
    emit showZeroValueChanged();
    updateValueString();
    updateDimensions();
    update();
}

void QuickUnitLabel::setValueTextSize(int size)
{
    if (m_valueTextSize == size)
        return;
    m_valueTextSize = size;
    m_valueFont.setPixelSize(size);
    emit valueTextSizeChanged();
    updateValueString();
    updateDimensions();
    update();
}

void QuickUnitLabel::setUnitTextSize(int size)
{
    if (m_unitTextSize == size)
        return;
    m_unitTextSize = size;
    m_unitFont.setPixelSize(size);
    // The sizes are written directly because setPrefixTextSize and setSuffixTextSize return at
    // once while the lock is on.
    if (m_lockToUnitTextSize) {
        m_prefixTextSize = size;
        m_prefixFont.setPixelSize(size);
        m_suffixTextSize = size;
        m_suffixFont.setPixelSize(size);
        emit prefixTextSizeChanged();
        emit suffixTextSizeChanged();
    }
    emit unitTextSizeChanged();
    updateUnitString();
    updateDimensions();
    update();
}

void QuickUnitLabel::setPrefixTextSize(int size)
{
    // While locked, the requested size is dropped and not remembered, so it does not appear after
    // unlocking.
    if (m_lockToUnitTextSize || m_prefixTextSize == size)
        return;
    m_prefixTextSize = size;
    m_prefixFont.setPixelSize(size);
    emit prefixTextSizeChanged();
    updateDimensions();
    update();
}

void QuickUnitLabel::setSuffixTextSize(int size)
{
    if (m_lockToUnitTextSize || m_suffixTextSize == size)
        return;
    m_suffixTextSize = size;
    m_suffixFont.setPixelSize(size);
    emit suffixTextSizeChanged();
    updateDimensions();
    update();
}

void QuickUnitLabel::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    // A colour changes no widths, so a repaint is enough.
    update();
}

void QuickUnitLabel::setPrefixSpacing(bool enabled)
{
    if (m_prefixSpacingEnabled == enabled)
        return;
    m_prefixSpacingEnabled = enabled;
    emit prefixSpacingChanged();
    updateDimensions();
    update();
}

void QuickUnitLabel::setThresholdValueToShowUnit(double threshold)
{
    if (m_thresholdValueToShowUnit == threshold)
        return;
    m_thresholdValueToShowUnit = threshold;
    emit thresholdValueToShowUnitChanged();
    updateUnitString();
    // A unit that appears or goes changes the width of the label.
    updateDimensions();
    update();
}

void QuickUnitLabel::setValuePrecision(double precision)
{
    // The property is a double but only whole decimals count: 2.9 is stored as 2, and going from 2
    // to 2.5 is no change and emits nothing.
    const int decimals = static_cast<int>(precision);
    if (m_valuePrecision == decimals)
        return;
    m_valuePrecision = decimals;
    emit valuePrecisionChanged();
    updateValueString();
    // More or fewer decimals change the width of the label.
    updateDimensions();
    update();
}

void QuickUnitLabel::setLockToUnitTextSize(bool lock)
{
    if (m_lockToUnitTextSize == lock)
        return;
    if (lock) {
        // Still unlocked here, so the two setters take the unit's size.
        setPrefixTextSize(m_unitTextSize);
        setSuffixTextSize(m_unitTextSize);
    }
    // Unlocking brings back no earlier sizes; prefix and suffix keep the unit's size until they
    // are set again.
    m_lockToUnitTextSize = lock;
    emit lockToUnitTextSizeChanged();
}

void QuickUnitLabel::setDbInfLimit(float limit)
{
    if (qFuzzyCompare(m_dbInfLimit, limit))
        return;
    m_dbInfLimit = limit;
    emit dbInfLimitChanged();
}

// Both string updates take their settings from here, so the value and the unit are made under the
// same rules.
Common::UnitText::Rules QuickUnitLabel::rules() const
{
    Common::UnitText::Rules rules;
    rules.precision = m_valuePrecision;
    rules.dbInfLimit = m_dbInfLimit;
    rules.thresholdValueToShowUnit = m_thresholdValueToShowUnit;
    rules.showZeroValue = m_showZeroValue;
    return rules;
}

void QuickUnitLabel::updateUnitString()
{
    // staticMetaObject is not virtual, so the helper gets this class's name even when the label is
    // of a derived type.
    m_unitString = Common::UnitText::unitText(m_unit, m_value, rules(), staticMetaObject.className());
}

void QuickUnitLabel::updateValueString()
{
    m_valueString = Common::UnitText::valueText(m_unit, m_value, rules(), staticMetaObject.className());
}

// While the label is hidden only a flag is set, so many changes cost one measuring when it
// appears. Until then the stored widths and the item's size stay as they were.
void QuickUnitLabel::updateDimensions()
{
    if (!isVisible()) {
        m_dimensionsPending = true;
        return;
    }
    computeDimensions();
}

// Measuring and painting both take the prefix from here, so the width always matches the text
// drawn, including the space.
QString QuickUnitLabel::measuredPrefix() const
{
    return m_prefixSpacingEnabled ? m_prefixText + QLatin1Char(' ') : m_prefixText;
}

void QuickUnitLabel::computeDimensions()
{
    // Cleared here so that the next showing does not measure again without a new change.
    m_dimensionsPending = false;
    m_prefixWidth = boundingWidth(m_prefixFont, measuredPrefix());
    m_suffixWidth = boundingWidth(m_suffixFont, m_suffixText);
    // The added space is measured but not drawn, as paint uses the unit string without it. It is
    // added even when the unit string is empty.
    m_unitWidth = boundingWidth(m_unitFont, m_unitString + QLatin1Char(' '));
    m_valueWidth = boundingWidth(m_valueFont, m_valueString) + kValueWidthExtra;

    // Two heights are kept: the implicit one follows the value font alone and sets the line that
    // paint uses, while the item's height takes the tallest of the four fonts.
    const int lineHeight = QFontMetrics(m_valueFont).height();
    const int totalWidth = m_prefixWidth + m_valueWidth + m_unitWidth + m_suffixWidth;
    int height = 0;
    for (const QFont* font : {&m_unitFont, &m_valueFont, &m_prefixFont, &m_suffixFont})
        height = qMax(height, QFontMetrics(*font).height());

    setImplicitHeight(lineHeight);
    setImplicitWidth(totalWidth);
    // Width and height are set outright and not left to the implicit size, so a size given from
    // outside is replaced at the next measuring.
    setWidth(totalWidth);
    setHeight(height);
}

void QuickUnitLabel::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickPaintedItem::itemChange(change, data);
    // Only a label that has become visible with a measuring outstanding does any work here; one
    // that was hidden and shown without changes keeps its widths.
    if (change == ItemVisibleHasChanged && data.boolValue && m_dimensionsPending) {
        computeDimensions();
        update();
    }
}

void QuickUnitLabel::paint(QPainter* painter)
{
    // Nothing is painted until QML has finished setting up the item, when its initial properties
    // are in place.
    if (!isComponentComplete())
        return;
    // The four runs share this height and are aligned to its bottom, so texts of different sizes
    // line up along their lower edge.
    const qreal runHeight = implicitHeight();
    const int flags = Qt::AlignLeft | Qt::AlignBottom;
    painter->setPen(m_color);

    // Each run starts where the measured width of the one before it ends: widths of 10, 31 and 20
    // put the value at 10, the unit at 41 and the suffix at 61.
    qreal x = 0;
    painter->setFont(m_prefixFont);
    painter->drawText(QRectF(x, 0, m_prefixWidth, runHeight), flags, measuredPrefix());
    x += m_prefixWidth;
    painter->setFont(m_valueFont);
    painter->drawText(QRectF(x, 0, m_valueWidth, runHeight), flags, m_valueString);
    x += m_valueWidth;
    painter->setFont(m_unitFont);
    painter->drawText(QRectF(x, 0, m_unitWidth, runHeight), flags, m_unitString);
    x += m_unitWidth;
    painter->setFont(m_suffixFont);
    painter->drawText(QRectF(x, 0, m_suffixWidth, runHeight), flags, m_suffixText);
}

} // namespace Quorvel
