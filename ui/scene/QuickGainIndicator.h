#pragma once

#include "ui/scene/GainIndicatorDrawing.h"

#include <QColor>
#include <QQuickItem>

namespace UserInterface {

// A level (a send, an automixer weight, a member gain) drawn as a thin bar whose length
// follows a fader law, over a background, with a mark at the law's 0 dB position.
class QuickGainIndicator : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(QColor indicatorColor READ indicatorColor WRITE setIndicatorColor
                   NOTIFY indicatorColorChanged)
    Q_PROPERTY(QColor gapColor READ gapColor WRITE setGapColor NOTIFY gapColorChanged)
    Q_PROPERTY(int responseCurveType READ responseCurveType WRITE setResponseCurveType
                   NOTIFY responseCurveTypeChanged)

public:
    explicit QuickGainIndicator(QQuickItem* parent = nullptr);

    double value() const;
    QColor color() const;
    QColor indicatorColor() const;
    QColor gapColor() const;
    int responseCurveType() const;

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
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // Repaints now when visible; an invisible indicator repaints when it is shown.
    void scheduleUpdate();
    void updateZeroDbPosition();
    void sizeChanged();

    Common::GainIndicatorDrawing m_drawing;
    bool m_updatePending = false;
};

} // namespace UserInterface
