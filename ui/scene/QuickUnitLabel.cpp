/*
 * Turns property writes into measured and painted text. The text and size setters go through
 * setText() or setTextSize(), which reach the part's data through part(), store the value, emit
 * the signal and hand over to textChanged(). That either measures at once or leaves a pending flag
 * for itemChange() to work off. measure() fills the stored widths and heights,
 * updateImplicitSize() combines them, and paint() places the parts by the same stored widths, so a
 * part has to be measured before it is painted.
 */
#include "ui/scene/QuickUnitLabel.h"

#include "ui/scene/ConsoleMetrics.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace UserInterface {

namespace {
// Room for the value's last glyph, which font metrics tend to cut by a pixel.
constexpr int kValueExtraWidth = 1;
// A width or height below this counts as not given, and paint() then uses the implicit size
// instead.
constexpr qreal kNoSize = 0.1;

// The size is looked up by property name at run time, so renaming fontSizeMedium would not show up
// as a compile error. It is read while a label is constructed; a later change of the metric does
// not reach existing labels.
QFont metricsFont()
{
    QFont font;
    font.setPixelSize(ConsoleMetrics::instance()->property("fontSizeMedium").toInt());
    return font;
}
} // namespace

// m_unitFont is declared before the other fonts and is therefore built first, whatever the order
// of this list. The other three copy it, so moving it below them in the class would make them copy
// an unconstructed font.
QuickUnitLabel::QuickUnitLabel(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_unitFont(metricsFont())
    , m_valueFont(m_unitFont)
    , m_prefixFont(m_unitFont)
    , m_suffixFont(m_unitFont)
{
}

QString QuickUnitLabel::prefixText() const
{
    return m_prefixText;
}

QString QuickUnitLabel::valueText() const
{
    return m_valueText;
}

QString QuickUnitLabel::unitText() const
{
    return m_unitText;
}

QString QuickUnitLabel::suffixText() const
{
    return m_suffixText;
}

int QuickUnitLabel::prefixTextSize() const
{
    return m_prefixFont.pixelSize();
}

int QuickUnitLabel::valueTextSize() const
{
    return m_valueFont.pixelSize();
}

int QuickUnitLabel::unitTextSize() const
{
    return m_unitFont.pixelSize();
}

int QuickUnitLabel::suffixTextSize() const
{
    return m_suffixFont.pixelSize();
}

QColor QuickUnitLabel::color() const
{
    return m_color;
}

Qt::Alignment QuickUnitLabel::textAlignment() const
{
    return m_textAlignment;
}

void QuickUnitLabel::setPrefixText(const QString& text)
{
    setText(Prefix, text, &QuickUnitLabel::prefixTextChanged);
}

void QuickUnitLabel::setValueText(const QString& text)
{
    setText(Value, text, &QuickUnitLabel::valueTextChanged);
}

void QuickUnitLabel::setUnitText(const QString& text)
{
    setText(UnitPart, text, &QuickUnitLabel::unitTextChanged);
}

void QuickUnitLabel::setSuffixText(const QString& text)
{
    setText(Suffix, text, &QuickUnitLabel::suffixTextChanged);
}

void QuickUnitLabel::setPrefixTextSize(int size)
{
    setTextSize(Prefix, size, &QuickUnitLabel::prefixTextSizeChanged);
}

void QuickUnitLabel::setValueTextSize(int size)
{
    setTextSize(Value, size, &QuickUnitLabel::valueTextSizeChanged);
}

void QuickUnitLabel::setUnitTextSize(int size)
{
    setTextSize(UnitPart, size, &QuickUnitLabel::unitTextSizeChanged);
}

void QuickUnitLabel::setSuffixTextSize(int size)
{
    setTextSize(Suffix, size, &QuickUnitLabel::suffixTextSizeChanged);
}

void QuickUnitLabel::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    // A hidden label can skip the repaint, since itemChange() calls update() when it is shown.
    if (isVisible())
        update();
}

void QuickUnitLabel::setTextAlignment(Qt::Alignment alignment)
{
    if (m_textAlignment == alignment)
        return;
    m_textAlignment = alignment;
    emit textAlignmentChanged();
}

// Maps a part to pointers to its members, so that the helpers need no switch of their own.
// PartCount is not a real part; it shares the suffix return so that every path returns something.
QuickUnitLabel::Text QuickUnitLabel::part(Part which)
{
    switch (which) {
    case Prefix:
        return {&m_prefixText, &m_prefixFont, &m_prefixWidth, &m_prefixHeight, &m_prefixMeasurePending};
    case Value:
        return {&m_valueText, &m_valueFont, &m_valueWidth, &m_valueHeight, &m_valueMeasurePending};
    case UnitPart:
        return {&m_unitText, &m_unitFont, &m_unitWidth, &m_unitHeight, &m_unitMeasurePending};
    case Suffix:
    case PartCount:
        break;
    }
    return {&m_suffixText, &m_suffixFont, &m_suffixWidth, &m_suffixHeight, &m_suffixMeasurePending};
}

void QuickUnitLabel::setText(Part which, const QString& text, void (QuickUnitLabel::*changed)())
{
    QString& stored = *part(which).text;
    if (stored == text)
        return;
    stored = text;
    // The signal goes out before the part is measured, so a directly connected slot sees the new
    // text but still the old implicit size.
    emit(this->*changed)();
    textChanged(which);
}

void QuickUnitLabel::setTextSize(Part which, int size, void (QuickUnitLabel::*changed)())
{
    QFont& font = *part(which).font;
    if (font.pixelSize() == size)
        return;
    // A refused size leaves the font, the signal and the measurements untouched.
    if (size <= 0) {
        qWarning("UnitLabel: text size %d ignored, it must be at least one pixel", size);
        return;
    }
    font.setPixelSize(size);
    emit(this->*changed)();
    textChanged(which);
}

void QuickUnitLabel::textChanged(Part which)
{
    if (isVisible()) {
        // The order matters: updateImplicitSize() reads what measure() has just stored.
        measure(which);
        updateImplicitSize();
        update();
        return;
    }
    *part(which).measurePending = true;
    // Flags collect changes, so ten new values set while hidden cost one measurement on showing.
    m_dimensionsDirty = true;
}

// Uses the advance width and the full font height, not the bounds of the drawn glyphs. An advance
// of 42 is stored as 43 for the value and as 42 for the other parts. The height depends on the
// font alone, so a part emptied after use still counts towards the label's height.
void QuickUnitLabel::measure(Part which)
{
    const Text text = part(which);
    const QFontMetrics metrics(*text.font);
    int width = metrics.horizontalAdvance(*text.text);
    if (which == Value)
        width += kValueExtraWidth;
    *text.width = static_cast<quint16>(width);
    *text.height = static_cast<quint16>(metrics.height());
    *text.measurePending = false;
}

// Widths add up and the largest height wins: parts 10, 31, 12 and 0 wide and 16, 24, 16 and 0 high
// give 53 by 24.
void QuickUnitLabel::updateImplicitSize()
{
    const quint16 width = m_prefixWidth + m_valueWidth + m_unitWidth + m_suffixWidth;
    const quint16 height = std::max({m_prefixHeight, m_valueHeight, m_unitHeight, m_suffixHeight});
    if (static_cast<quint16>(implicitHeight()) != height)
        setImplicitHeight(height);
    if (static_cast<quint16>(implicitWidth()) != width)
        setImplicitWidth(width);
    m_dimensionsDirty = false;
}

void QuickUnitLabel::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    // boolValue is the new visibility; being hidden needs no work.
    if (change != ItemVisibleHasChanged || !value.boolValue)
        return;
    for (Part which : {Prefix, Suffix, UnitPart, Value}) {
        if (*part(which).measurePending)
            measure(which);
    }
    if (m_dimensionsDirty)
        updateImplicitSize();
    update();
}

// The box reaches from the item's top to the given height, so texts of different sizes share a
// bottom edge rather than a baseline.
void QuickUnitLabel::drawPart(QPainter* painter, Part which, qreal x, qreal height)
{
    const Text text = part(which);
    painter->setFont(*text.font);
    painter->drawText(QRectF(x, 0, *text.width, height), Qt::AlignBottom, *text.text);
}

void QuickUnitLabel::paint(QPainter* painter)
{
    if (!isComponentComplete() || !isVisible())
        return;
    painter->setPen(m_color);
    const qreal h = height() < kNoSize ? implicitHeight() : height();
    const qreal w = width() < kNoSize ? implicitWidth() : width();

    qreal x = 0;
    // Only exactly AlignRight shifts the row; any other value, also AlignRight combined with a
    // vertical flag, starts at the left edge. With a width of 100 and parts of 10, 31, 12 and 0
    // the row starts at 47. The cast drops fractions so that the row starts on a whole pixel.
    if (m_textAlignment == Qt::AlignRight)
        x = static_cast<int>(w - m_suffixWidth - m_unitWidth - m_valueWidth - m_prefixWidth);

    if (!m_prefixText.isEmpty())
        drawPart(painter, Prefix, x, h);
    x += m_prefixWidth;
    drawPart(painter, Value, x, h);
    x += m_valueWidth;
    drawPart(painter, UnitPart, x, h);
    x += m_unitWidth;
    if (!m_suffixText.isEmpty())
        drawPart(painter, Suffix, x, h);
}

} // namespace UserInterface
