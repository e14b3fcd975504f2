#pragma once

#include <QColor>
#include <QPointer>
#include <QQuickItem>

#include "ui/strip/GraphicEqBandModel.h"

class QSGGeometryNode;
class QSGSimpleRectNode;

namespace UserInterface {

// The miniature of one graphic equaliser: a vertical bar per band from the 0 dB line, as
// long as the band's gain, over a background that shows whether this equaliser is being
// edited and a highlight behind the bands that are on the faders.
class GEQItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::GraphicEqBandModel* bandModel READ bandModel WRITE setBandModel NOTIFY bandModelChanged)
    Q_PROPERTY(int highlightMinIndex READ highlightMinIndex WRITE setHighlightMinIndex NOTIFY highlightMinIndexChanged)
    Q_PROPERTY(int highlightMaxIndex READ highlightMaxIndex WRITE setHighlightMaxIndex NOTIFY highlightMaxIndexChanged)
    Q_PROPERTY(int maxGain READ maxGain WRITE setMaxGain NOTIFY maxGainChanged)
    Q_PROPERTY(double barWidth READ barWidth WRITE setBarWidth NOTIFY barWidthChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor NOTIFY bandColorChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(QColor activeBackgroundColor READ activeColor WRITE setActiveColor NOTIFY activeColorChanged)
    Q_PROPERTY(QColor highlightColor READ highlightColor WRITE setHighlightColor NOTIFY highlightColorChanged)
    Q_PROPERTY(QColor disabledColor READ disabledColor WRITE setDisabledColor NOTIFY disabledColorChanged)
    Q_PROPERTY(double verticalOffset READ verticalOffset WRITE setVerticalOffset NOTIFY verticalOffsetChanged)
    Q_PROPERTY(double maxBandBarHeight READ maxBandBarHeight WRITE setMaxBandBarHeight NOTIFY maxBandBarHeightChanged)
    Q_PROPERTY(double leftMargin READ leftMargin WRITE setLeftMargin NOTIFY leftMarginChanged)
    Q_PROPERTY(double rightMargin READ rightMargin WRITE setRightMargin NOTIFY rightMarginChanged)
    Q_PROPERTY(double highlightBottomMargin READ highlightBottomMargin WRITE setHighlightBottomMargin
                   NOTIFY highlightBottomMarginChanged)

public:
    explicit GEQItem(QQuickItem* parent = nullptr);

    GraphicEqBandModel* bandModel() const;
    // The band count is taken from the model here; later row-count changes are not followed.
    void setBandModel(GraphicEqBandModel* model);
    int highlightMinIndex() const;
    void setHighlightMinIndex(int index);
    int highlightMaxIndex() const;
    void setHighlightMaxIndex(int index);
    int maxGain() const;
    void setMaxGain(int gain);
    double barWidth() const;
    void setBarWidth(double width);
    bool active() const;
    void setActive(bool active);
    QColor bandColor() const;
    void setBandColor(const QColor& color);
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& color);
    QColor activeColor() const;
    void setActiveColor(const QColor& color);
    QColor highlightColor() const;
    void setHighlightColor(const QColor& color);
    QColor disabledColor() const;
    void setDisabledColor(const QColor& color);
    double verticalOffset() const;
    void setVerticalOffset(double offset);
    double maxBandBarHeight() const;
    void setMaxBandBarHeight(double height);
    double leftMargin() const;
    void setLeftMargin(double margin);
    double rightMargin() const;
    void setRightMargin(double margin);
    double highlightBottomMargin() const;
    void setHighlightBottomMargin(double margin);

    // Twice the band count of the model, as it was when the model was set.
    int vertexCount() const;
    // Distance between two bands, in pixels.
    double bandSpacing() const;
    // Pixels per dB of gain.
    double gainScale() const;

public slots:
    void updateBandGain(const QModelIndex& topLeft, const QModelIndex& bottomRight);

signals:
    void bandModelChanged();
    void highlightMinIndexChanged();
    void highlightMaxIndexChanged();
    void maxGainChanged();
    void barWidthChanged();
    void activeChanged();
    void bandColorChanged();
    void backgroundColorChanged();
    void activeColorChanged();
    void highlightColorChanged();
    void disabledColorChanged();
    void verticalOffsetChanged();
    void maxBandBarHeightChanged();
    void leftMarginChanged();
    void rightMarginChanged();
    void highlightBottomMarginChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry) override;

    void updateLayoutParameters();
    void drawBackground(QSGSimpleRectNode* node) const;
    void drawHighlight(QSGSimpleRectNode* node) const;
    void drawGEQGainBars(QSGGeometryNode* node) const;

private:
    // Stores a layout value; when it changed, announces it, lays the bands out again and repaints.
    void setLayoutValue(double& field, double value, void (GEQItem::*changed)());

    QPointer<GraphicEqBandModel> m_bandModel;
    int m_highlightMinIndex = -1;
    int m_highlightMaxIndex = -1;
    int m_maxGain = 12;
    float m_barWidth = 6.0f;
    bool m_active = false;
    QColor m_bandColor = Qt::green;
    QColor m_backgroundColor = Qt::black;
    QColor m_activeColor = Qt::yellow;
    QColor m_highlightColor = Qt::transparent;
    QColor m_disabledColor = Qt::darkGray;
    double m_verticalOffset = 0.0;
    double m_maxBandBarHeight = 0.0;
    double m_leftMargin = 0.0;
    double m_rightMargin = 0.0;
    double m_highlightBottomMargin = 0.0;
    int m_vertexCount = 0;
    double m_bandSpacing = 0.0;
    double m_gainScale = 0.0;
};

} // namespace UserInterface
