#pragma once

#include <QColor>
#include <QSizeF>

class QSGNode;
class QSGSimpleRectNode;

namespace Common {

// The drawing of a gain indicator: a background, a level bar whose length follows a fader
// law and a mark just left of the law's 0 dB position. The scene's indicator and the one of
// the components plug-in draw through it; the plug-in compiles this file into its own
// library, so it uses nothing beyond Qt and the fader response curve.
class GainIndicatorDrawing
{
public:
    double value = 0.0; // dB
    QColor color;
    QColor indicatorColor;
    QColor gapColor;
    double zeroDbPosition = 0.0; // pixels
    int responseCurveType = 0;

    // Places the 0 dB mark for an item of this width.
    void updateZeroDbPosition(qreal width);

    // Each creates its node when given none, else reuses it, and returns it.
    QSGSimpleRectNode* drawBackground(QSGSimpleRectNode* node, const QSizeF& size) const;
    QSGSimpleRectNode* drawLevelBar(QSGSimpleRectNode* node, const QSizeF& size) const;
    QSGSimpleRectNode* drawZeroIndicator(QSGSimpleRectNode* node, const QSizeF& size) const;

    // A frame of an item of this size: the root with the background, the level bar and the
    // 0 dB mark, built on the first frame and updated on every later one. An empty item
    // draws nothing (the old root is deleted).
    QSGNode* paint(QSGNode* oldNode, const QSizeF& size) const;
};

} // namespace Common
