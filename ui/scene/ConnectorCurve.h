#pragma once

#include <QPointF>
#include <QQuickItem>

class QSGNode;

namespace UserInterface {

// A dotted cubic Bezier curve inside the item: control points are fractions of the
// item's width and height, and each dot is a small soft diamond of its own.
class ConnectorCurve : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF p1 READ p1 WRITE setP1 NOTIFY p1Changed)
    Q_PROPERTY(QPointF p2 READ p2 WRITE setP2 NOTIFY p2Changed)
    Q_PROPERTY(QPointF p3 READ p3 WRITE setP3 NOTIFY p3Changed)
    Q_PROPERTY(QPointF p4 READ p4 WRITE setP4 NOTIFY p4Changed)
    Q_PROPERTY(int segmentCount READ segmentCount WRITE setSegmentCount NOTIFY segmentCountChanged)

public:
    explicit ConnectorCurve(QQuickItem* parent = nullptr);

    QPointF p1() const;
    QPointF p2() const;
    QPointF p3() const;
    QPointF p4() const;
    // The number of dots.
    int segmentCount() const;

    void setP1(const QPointF& p);
    void setP2(const QPointF& p);
    void setP3(const QPointF& p);
    void setP4(const QPointF& p);
    void setSegmentCount(int count);

signals:
    void p1Changed(const QPointF& p);
    void p2Changed(const QPointF& p);
    void p3Changed(const QPointF& p);
    void p4Changed(const QPointF& p);
    void segmentCountChanged(int count);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;

private:
    bool setPoint(QPointF& stored, const QPointF& p);
    // Creates the dot node when none is given, otherwise rewrites it in place.
    static QSGNode* drawPoint(QSGNode* dot, float x, float y);

    QPointF m_p1{0, 0};
    QPointF m_p2{1, 0};
    QPointF m_p3{0, 1};
    QPointF m_p4{1, 1};
    int m_segmentCount = 20;
};

} // namespace UserInterface
