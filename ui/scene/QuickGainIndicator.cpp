#include "ui/scene/QuickGainIndicator.h"

#include "ui/scene/ConsoleColors.h"

#include <QSGNode>

namespace UserInterface {

namespace {
constexpr double kInitialValue = -150.0;

QColor paletteColor(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}
} // namespace

QuickGainIndicator::QuickGainIndicator(QQuickItem* parent)
    : QQuickItem(parent)
{
    m_drawing.value = kInitialValue;
    m_drawing.color = paletteColor("background");
    m_drawing.indicatorColor = paletteColor("lightText");
    m_drawing.gapColor = paletteColor("channelDarkBg");
    setFlag(ItemHasContents);
    updateZeroDbPosition();
    connect(this, &QQuickItem::widthChanged, this, &QuickGainIndicator::sizeChanged);
    connect(this, &QQuickItem::heightChanged, this, &QuickGainIndicator::scheduleUpdate);
}

double QuickGainIndicator::value() const
{
    return m_drawing.value;
}

QColor QuickGainIndicator::color() const
{
    return m_drawing.color;
}

QColor QuickGainIndicator::indicatorColor() const
{
    return m_drawing.indicatorColor;
}

QColor QuickGainIndicator::gapColor() const
{
    return m_drawing.gapColor;
}

int QuickGainIndicator::responseCurveType() const
{
    return m_drawing.responseCurveType;
}

void QuickGainIndicator::setValue(double value)
{
    if (m_drawing.value == value)
        return;
    m_drawing.value = value;
    emit valueChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setColor(const QColor& color)
{
    if (m_drawing.color == color)
        return;
    m_drawing.color = color;
    emit colorChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setIndicatorColor(const QColor& color)
{
    if (m_drawing.indicatorColor == color)
        return;
    m_drawing.indicatorColor = color;
    emit indicatorColorChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setGapColor(const QColor& color)
{
    if (m_drawing.gapColor == color)
        return;
    m_drawing.gapColor = color;
    emit gapColorChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setResponseCurveType(int type)
{
    if (m_drawing.responseCurveType == type)
        return;
    m_drawing.responseCurveType = type;
    // The 0 dB mark belongs to the law, so it moves with it.
    updateZeroDbPosition();
    emit responseCurveTypeChanged();
    scheduleUpdate();
}

void QuickGainIndicator::scheduleUpdate()
{
    if (isVisible())
        update();
    else
        m_updatePending = true;
}

void QuickGainIndicator::updateZeroDbPosition()
{
    m_drawing.updateZeroDbPosition(width());
}

void QuickGainIndicator::sizeChanged()
{
    updateZeroDbPosition();
    scheduleUpdate();
}

void QuickGainIndicator::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged && value.boolValue && m_updatePending)
        update();
}

QSGNode* QuickGainIndicator::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    m_updatePending = false;
    if (!isComponentComplete()) {
        delete oldNode;
        return nullptr;
    }
    return m_drawing.paint(oldNode, size());
}

} // namespace UserInterface
