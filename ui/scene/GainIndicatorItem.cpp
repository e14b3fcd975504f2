/*
 * Wraps a GainIndicatorDrawing in a Qt Quick item. The drawing holds all displayed values; getters
 * read it, and setters change it, emit a signal and request a repaint, but only when the value
 * differs. The 0 dB mark depends on width and curve type, so it is recalculated when either
 * changes. Painting itself is passed on to the drawing with the item's current size.
 */
#include "ui/scene/GainIndicatorItem.h"

#include <QSGNode>

namespace Common {

GainIndicatorItem::GainIndicatorItem(const GainIndicatorDrawing& initial, QQuickItem* parent)
    : QQuickItem(parent)
    , m_drawing(initial)
{
    // Needed for Qt to call updatePaintNode.
    setFlag(ItemHasContents);
    // Replaces the mark position copied from the initial drawing, which may belong to another
    // width.
    updateZeroDbPosition();
    connect(this, &QQuickItem::widthChanged, this, &GainIndicatorItem::updateZeroDbPosition);
}

double GainIndicatorItem::value() const
{
    return m_drawing.value;
}

QColor GainIndicatorItem::color() const
{
    return m_drawing.color;
}

QColor GainIndicatorItem::indicatorColor() const
{
    return m_drawing.indicatorColor;
}

QColor GainIndicatorItem::gapColor() const
{
    return m_drawing.gapColor;
}

int GainIndicatorItem::responseCurveType() const
{
    return m_drawing.responseCurveType;
}

double GainIndicatorItem::zeroDbPosition() const
{
    return m_drawing.zeroDbPosition;
}

void GainIndicatorItem::setValue(double value)
{
    // A value that is not a number never equals itself, so setting it again notifies and repaints
    // each time.
    if (m_drawing.value == value)
        return;
    m_drawing.value = value;
    emit valueChanged();
    requestRepaint();
}

void GainIndicatorItem::setColor(const QColor& color)
{
    if (m_drawing.color == color)
        return;
    m_drawing.color = color;
    emit colorChanged();
    requestRepaint();
}

void GainIndicatorItem::setIndicatorColor(const QColor& color)
{
    if (m_drawing.indicatorColor == color)
        return;
    m_drawing.indicatorColor = color;
    emit indicatorColorChanged();
    requestRepaint();
}

void GainIndicatorItem::setGapColor(const QColor& color)
{
    if (m_drawing.gapColor == color)
        return;
    m_drawing.gapColor = color;
    emit gapColorChanged();
    requestRepaint();
}

void GainIndicatorItem::setResponseCurveType(int type)
{
    if (m_drawing.responseCurveType == type)
        return;
    m_drawing.responseCurveType = type;
    // Comes before the signal so that handlers already read the mark position of the new law.
    updateZeroDbPosition();
    emit responseCurveTypeChanged();
    requestRepaint();
}

void GainIndicatorItem::requestRepaint()
{
    update();
}

void GainIndicatorItem::updateZeroDbPosition()
{
    m_drawing.updateZeroDbPosition(width());
}

QSGNode* GainIndicatorItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (!isComponentComplete()) {
        // The old node must be freed here, because returning null does not delete it.
        delete oldNode;
        return nullptr;
    }
    return m_drawing.paint(oldNode, size());
}

} // namespace Common
