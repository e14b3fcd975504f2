/*
 * Supplies the starting look of a gain indicator and holds back repaints while it is hidden.
 * Requests made while hidden set a pending flag, the change to visible turns that flag into an
 * update, and painting clears it.
 */
#include "ui/scene/QuickGainIndicator.h"

#include "ui/scene/ConsoleColors.h"

namespace UserInterface {

namespace {
constexpr double kInitialValue = -150.0;

QColor paletteColor(const char* name)
{
    // A name that the palette lacks yields an invalid QColor, not an error.
    return ConsoleColors::instance()->property(name).value<QColor>();
}

Common::GainIndicatorDrawing initialDrawing()
{
    Common::GainIndicatorDrawing drawing;
    drawing.value = kInitialValue;
    drawing.color = paletteColor("background");
    drawing.indicatorColor = paletteColor("lightText");
    drawing.gapColor = paletteColor("channelDarkBg");
    return drawing;
}
} // namespace

QuickGainIndicator::QuickGainIndicator(QQuickItem* parent)
    : Common::GainIndicatorItem(initialDrawing(), parent)
{
    // A size change of a hidden indicator is drawn when it is shown.
    connect(this, &QQuickItem::widthChanged, this, &QuickGainIndicator::requestRepaint);
    connect(this, &QQuickItem::heightChanged, this, &QuickGainIndicator::requestRepaint);
}

void QuickGainIndicator::requestRepaint()
{
    // However many requests arrive while hidden, they collapse into one frame.
    if (isVisible())
        update();
    else
        m_updatePending = true;
}

void QuickGainIndicator::itemChange(ItemChange change, const ItemChangeData& value)
{
    Common::GainIndicatorItem::itemChange(change, value);
    // The flag stays set here; it is cleared only once a frame is really painted.
    if (change == ItemVisibleHasChanged && value.boolValue && m_updatePending)
        update();
}

QSGNode* QuickGainIndicator::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data)
{
    m_updatePending = false;
    return Common::GainIndicatorItem::updatePaintNode(oldNode, data);
}

} // namespace UserInterface
