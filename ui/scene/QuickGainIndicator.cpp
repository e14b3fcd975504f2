#include "ui/scene/QuickGainIndicator.h"

#include "common/ClampToRange.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/FaderResponseCurve.h"

#include <QSGSimpleRectNode>

namespace UserInterface {

namespace {
constexpr double kPositionRange = Common::FaderResponseCurve::MaximumPosition;
// The mark sits just left of the 0 dB position.
constexpr double kZeroDbMarkOffset = 2.0;

enum ChildNode
{
    Background,
    LevelBar,
    ZeroDbMark
};

QColor paletteColor(const char* name)
{
    return ConsoleColors::instance()->property(name).value<QColor>();
}

float positionOf(double decibels, int curveType)
{
    return Common::FaderResponseCurve::instance().reverseConversion(
        static_cast<float>(decibels), static_cast<Common::FaderResponseCurve::ResponseCurveType>(curveType));
}
} // namespace

QuickGainIndicator::QuickGainIndicator(QQuickItem* parent)
    : QQuickItem(parent)
    , m_color(paletteColor("background"))
    , m_indicatorColor(paletteColor("lightText"))
    , m_gapColor(paletteColor("channelDarkBg"))
{
    setFlag(ItemHasContents);
    updateZeroDbPosition();
    connect(this, &QQuickItem::widthChanged, this, &QuickGainIndicator::sizeChanged);
    connect(this, &QQuickItem::heightChanged, this, &QuickGainIndicator::scheduleUpdate);
}

double QuickGainIndicator::value() const
{
    return m_value;
}

QColor QuickGainIndicator::color() const
{
    return m_color;
}

QColor QuickGainIndicator::indicatorColor() const
{
    return m_indicatorColor;
}

QColor QuickGainIndicator::gapColor() const
{
    return m_gapColor;
}

int QuickGainIndicator::responseCurveType() const
{
    return m_responseCurveType;
}

void QuickGainIndicator::setValue(double value)
{
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setColor(const QColor& color)
{
    if (m_color == color)
        return;
    m_color = color;
    emit colorChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setIndicatorColor(const QColor& color)
{
    if (m_indicatorColor == color)
        return;
    m_indicatorColor = color;
    emit indicatorColorChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setGapColor(const QColor& color)
{
    if (m_gapColor == color)
        return;
    m_gapColor = color;
    emit gapColorChanged();
    scheduleUpdate();
}

void QuickGainIndicator::setResponseCurveType(int type)
{
    if (m_responseCurveType == type)
        return;
    m_responseCurveType = type;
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
    m_zeroDbPosition = width() * positionOf(0.0, m_responseCurveType) / kPositionRange - kZeroDbMarkOffset;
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
    const QRectF bounds = boundingRect();
    if (!isComponentComplete() || bounds.width() <= 0 || bounds.height() <= 0) {
        delete oldNode;
        return nullptr;
    }

    QSGNode* root = oldNode;
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(new QSGSimpleRectNode);
        root->appendChildNode(new QSGSimpleRectNode);
        root->appendChildNode(new QSGSimpleRectNode);
    }
    auto* background = static_cast<QSGSimpleRectNode*>(root->childAtIndex(Background));
    auto* bar = static_cast<QSGSimpleRectNode*>(root->childAtIndex(LevelBar));
    auto* mark = static_cast<QSGSimpleRectNode*>(root->childAtIndex(ZeroDbMark));

    const qreal w = bounds.width();
    const qreal h = bounds.height();
    // Below the law's bottom (or not a number) there is no bar rather than one that grows
    // to the left of the item.
    const qreal barWidth = Kestrune::Common::clampToRange<qreal>(
        w * positionOf(m_value, m_responseCurveType) / kPositionRange, 0.0, w);

    background->setRect(0, 0, w, h);
    background->setColor(m_color);
    bar->setRect(0, 0, barWidth, h);
    bar->setColor(m_indicatorColor);
    mark->setRect(m_zeroDbPosition, 0, h / 2, h);
    mark->setColor(m_gapColor);

    root->markDirty(QSGNode::DirtyGeometry);
    m_updatePending = false;
    return root;
}

} // namespace UserInterface
