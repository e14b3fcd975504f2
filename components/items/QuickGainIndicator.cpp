/*
 * Sets the starting look of a gain bar, a value of -90 with black, white and dark grey colours,
 * and leaves the drawing to the base item.
 */
#include "components/items/QuickGainIndicator.h"

namespace Quorvel {

namespace {
Common::GainIndicatorDrawing initialDrawing()
{
    Common::GainIndicatorDrawing drawing;
    drawing.value = -90.0;
    drawing.color = QColor(0, 0, 0);
    drawing.indicatorColor = QColor(255, 255, 255);
    drawing.gapColor = QColor(40, 40, 40);
    return drawing;
}
} // namespace

QuickGainIndicator::QuickGainIndicator(QQuickItem* parent)
    : Common::GainIndicatorItem(initialDrawing(), parent)
{
}

} // namespace Quorvel
