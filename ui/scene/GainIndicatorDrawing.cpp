/*
 * Builds and refreshes the scene graph nodes of a horizontal gain indicator. paint creates a root
 * with three rectangles on the first frame and later updates the same nodes through the same draw
 * functions. Bar length and 0 dB mark both come from the shared fader curve, with the law named in
 * each call. paint uses the stored mark position as it is, so updateZeroDbPosition must be called
 * after a change of width or law.
 */
#include "ui/scene/GainIndicatorDrawing.h"

#include "common/ClampToRange.h"
#include "ui/scene/FaderResponseCurve.h"

#include <QSGSimpleRectNode>

namespace Common {

namespace {
// A double, so that positions are divided without losing fractions.
constexpr double kPositionRange = FaderResponseCurve::MaximumPosition;
// The mark sits just left of the 0 dB position.
constexpr double kZeroDbMarkOffset = 2.0;
constexpr double kZeroDbMarkWidthPerHeight = 0.5;

// The order must match the appendChildNode calls in paint, because rectAt casts by index.
enum ChildNode
{
    Background,
    LevelBar,
    ZeroDbMark
};

float positionOf(double decibels, int curveType)
{
    // An unknown curve type gives position 0, hence an empty bar.
    return FaderResponseCurve::instance().reverseConversion(
        static_cast<float>(decibels), static_cast<FaderResponseCurve::ResponseCurveType>(curveType));
}

QSGSimpleRectNode* rectAt(QSGNode* root, ChildNode child)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(child));
}

QSGSimpleRectNode* orNew(QSGSimpleRectNode* node)
{
    return node ? node : new QSGSimpleRectNode;
}
} // namespace

void GainIndicatorDrawing::updateZeroDbPosition(qreal width)
{
    // The default law has 0 dB at position 400, so a width of 511 puts the mark at 398.
    zeroDbPosition = width * positionOf(0.0, responseCurveType) / kPositionRange - kZeroDbMarkOffset;
}

QSGSimpleRectNode* GainIndicatorDrawing::drawBackground(QSGSimpleRectNode* node, const QSizeF& size) const
{
    node = orNew(node);
    node->setColor(color);
    node->setRect(0, 0, size.width(), size.height());
    return node;
}

QSGSimpleRectNode* GainIndicatorDrawing::drawLevelBar(QSGSimpleRectNode* node, const QSizeF& size) const
{
    node = orNew(node);
    node->setColor(indicatorColor);
    // Below the law's bottom (or not a number) there is no bar rather than one that grows
    // to the left of the item.
    const qreal barWidth = Kestrune::Common::clampToRange<qreal>(
        size.width() * positionOf(value, responseCurveType) / kPositionRange, 0.0, size.width());
    // At a width of 511 under the default law, -25 dB gives 160 pixels; levels above +10 dB fill
    // the whole width.
    node->setRect(0, 0, barWidth, size.height());
    return node;
}

QSGSimpleRectNode* GainIndicatorDrawing::drawZeroIndicator(QSGSimpleRectNode* node, const QSizeF& size) const
{
    node = orNew(node);
    node->setColor(gapColor);
    // The mark is half as wide as the item is high.
    node->setRect(zeroDbPosition, 0, size.height() * kZeroDbMarkWidthPerHeight, size.height());
    return node;
}

QSGNode* GainIndicatorDrawing::paint(QSGNode* oldNode, const QSizeF& size) const
{
    if (size.width() <= 0 || size.height() <= 0) {
        // Deleting the root also frees the child rectangles, which belong to it.
        delete oldNode;
        return nullptr;
    }
    QSGNode* root = oldNode;
    if (!root) {
        root = new QSGNode;
        // Passing null makes each function create its node, which the root then owns.
        root->appendChildNode(drawBackground(nullptr, size));
        root->appendChildNode(drawLevelBar(nullptr, size));
        root->appendChildNode(drawZeroIndicator(nullptr, size));
    } else {
        drawBackground(rectAt(root, Background), size);
        drawLevelBar(rectAt(root, LevelBar), size);
        drawZeroIndicator(rectAt(root, ZeroDbMark), size);
    }
    root->markDirty(QSGNode::DirtyGeometry);
    return root;
}

} // namespace Common
