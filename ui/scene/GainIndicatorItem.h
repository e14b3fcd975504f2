#pragma once

#include "ui/scene/GainIndicatorDrawing.h"

#include <QColor>
#include <QQuickItem>

namespace Common {

// The item side of a gain indicator: its properties, the 0 dB mark that follows the width
// and the law, and the frame drawn by GainIndicatorDrawing. The scene's indicator and the one
// of the components plug-in derive from it; the plug-in compiles this file into its own
// library, so it uses nothing beyond Qt and the fader response curve.
class GainIndicatorItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor WRITE setIndicatorColor NOTIFY indicatorColorChanged)
    Q_PROPERTY(QColor gapColor READ gapColor WRITE setGapColor NOTIFY gapColorChanged)
    Q_PROPERTY(int responseCurveType READ responseCurveType WRITE setResponseCurveType
                   NOTIFY responseCurveTypeChanged)

public:
    double value() const;
    QColor color() const;
    QColor indicatorColor() const;
    QColor gapColor() const;
    // 0 the fader law, 1 the graphic-equaliser law, 2 the automixer weight law.
    int responseCurveType() const;
    // Where the 0 dB mark starts, in pixels.
    double zeroDbPosition() const;

    void setValue(double value);
    void setColor(const QColor& color);
    void setIndicatorColor(const QColor& color);
    void setGapColor(const QColor& color);
    // The 0 dB mark belongs to the law, so it moves with it at once.
    void setResponseCurveType(int type);

signals:
    void valueChanged();
    void colorChanged();
    void indicatorColorChanged();
    void gapColorChanged();
    void responseCurveTypeChanged();

protected:
    // Starts with the value and colours of the drawing.
    GainIndicatorItem(const GainIndicatorDrawing& initial, QQuickItem* parent);

    // Asks for a frame after a change of a property; by default at once.
    virtual void requestRepaint();
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void updateZeroDbPosition();

    GainIndicatorDrawing m_drawing;
};

} // namespace Common
