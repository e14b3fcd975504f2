#pragma once

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QVector>

#include "ui/scene/EqGraphModel.h"
#include "ui/strip/RtaSpectrumAnalyserModel.h"

class QSGGeometryNode;

namespace UserInterface {

// What the EQ graph items share: the curve model they draw, their colours and line width,
// the real-time analyser they may show, and the three ways of drawing: a soft half line
// along a curve, a fill under a curve and the analyser bars.
class AbstractEqItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::EqGraphModel* graphModel READ graphModel WRITE setGraphModel NOTIFY graphModelChanged)
    Q_PROPERTY(QColor curveColor READ curveColor WRITE setCurveColor NOTIFY curveColorChanged)
    Q_PROPERTY(float lineWidth READ lineWidth WRITE setLineWidth NOTIFY lineWidthChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY fillColorChanged)
    Q_PROPERTY(Kestrune::UI::RtaSpectrumAnalyserModel* rtaModel READ rtaModel WRITE setRtaModel NOTIFY rtaModelChanged)
    Q_PROPERTY(bool drawRta READ drawRta WRITE setDrawRta NOTIFY drawRtaChanged)
    Q_PROPERTY(QColor rtaColour READ rtaColour WRITE setRtaColour NOTIFY rtaColourChanged)
    Q_PROPERTY(int rtaBarWidth READ rtaBarWidth WRITE setRtaBarWidth NOTIFY rtaBarWidthChanged)

public:
    // The analyser bands shown: 2 to 31 of 32.
    static constexpr int RtaBarCount = 30;
    static constexpr int FirstRtaBand = 2;

    explicit AbstractEqItem(QQuickItem* parent = nullptr);

    EqGraphModel* graphModel() const;
    void setGraphModel(EqGraphModel* model);
    QColor curveColor() const;
    void setCurveColor(const QColor& color);
    float lineWidth() const;
    void setLineWidth(float width);
    QColor fillColor() const;
    void setFillColor(const QColor& color);
    Kestrune::UI::RtaSpectrumAnalyserModel* rtaModel() const;
    // The analyser is polled every frame while drawRta is set; nothing is connected.
    void setRtaModel(Kestrune::UI::RtaSpectrumAnalyserModel* model);
    bool drawRta() const;
    void setDrawRta(bool draw);
    QColor rtaColour() const;
    void setRtaColour(const QColor& color);
    int rtaBarWidth() const;
    void setRtaBarWidth(int width);

signals:
    void graphModelChanged();
    void curveColorChanged();
    void lineWidthChanged();
    void fillColorChanged();
    void rtaModelChanged();
    void drawRtaChanged();
    void rtaColourChanged();
    void rtaBarWidthChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override = 0;

    // One half of a line along the curve: opaque on the curve, fading to transparent
    // lineWidth / 2 away from it, below the curve for side true and above it for false.
    QSGGeometryNode* drawLineHalf(QSGGeometryNode* node, const QVector<QPointF>& curve, const QColor& colour,
                                  float lineWidth, bool side) const;
    // The area between the curve and the bottom of the item.
    QSGGeometryNode* drawFill(QSGGeometryNode* node, const QVector<QPointF>& curve, const QColor& colour) const;
    // The analyser bars, growing up from the middle line; all at zero height when hidden.
    QSGNode* drawRtaMovingBars(QSGNode* node, bool hide) const;

    // A line or fill child of a frame's root node; the items find their nodes by index.
    static QSGGeometryNode* geometryChildAt(QSGNode* root, int index);

private:
    QPointer<EqGraphModel> m_graphModel;
    QColor m_curveColor{255, 0, 0, 255};
    float m_lineWidth = 4.0f;
    QColor m_fillColor{255, 0, 0, 255};
    QPointer<Kestrune::UI::RtaSpectrumAnalyserModel> m_rtaModel;
    bool m_drawRta = false;
    QColor m_rtaColour{255, 255, 255, 70};
    int m_rtaBarWidth = 25;
};

} // namespace UserInterface
