#pragma once

#include "ui/scene/GainIndicatorDrawing.h"

#include <QColor>
#include <QQuickItem>

namespace Quorvel {

// A gain in dB as a thin bar whose length follows a fader law, over a background, with a
// mark at the law's 0 dB position. It draws as the scene's own gain indicator does.
class QuickGainIndicator : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor WRITE setIndicatorColor NOTIFY indicatorColorChanged)
    Q_PROPERTY(QColor gapColor READ gapColor WRITE setGapColor NOTIFY gapColorChanged)
    Q_PROPERTY(int responseCurveType READ responseCurveType WRITE setResponseCurveType
                   NOTIFY responseCurveTypeChanged)

public:
    explicit QuickGainIndicator(QQuickItem* parent = nullptr);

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
    void setResponseCurveType(int type);

signals:
    void valueChanged();
    void colorChanged();
    void indicatorColorChanged();
    void gapColorChanged();
    void responseCurveTypeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    void updateZeroDbPosition();

    Common::GainIndicatorDrawing m_drawing;
};

} // namespace Quorvel
