#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QVector>

#include "ui/strip/Equaliser.h"

class QTimer;

namespace UserInterface {

class EqBandPoints;
class EqGraphPoints;
class EqPassFilterPoints;

// The curves of one channel equaliser in the pixel space of an EQ graph: the sum of all
// bands and enabled filters, both filters alone, and the enabled filters alone. Parameter
// changes are coalesced: the changed band recalculates 5 ms after its first change, and the
// curves are summed again 5 ms after the first band that recalculated.
class EqGraphModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::Equaliser* eqModel READ eqModel WRITE setEqModel NOTIFY eqModelChanged)
    Q_PROPERTY(float width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(float height READ height WRITE setHeight NOTIFY heightChanged)

public:
    // The axes of the graph: 8 Hz to 50 kHz, logarithmic, and -22 dB to +22 dB, linear.
    static constexpr float minFrequency = 8.0f;
    static constexpr float maxFrequency = 50000.0f;
    static constexpr float minGain = -22.0f;
    static constexpr float maxGain = 22.0f;
    static constexpr int UpdateIntervalMs = 5;

    explicit EqGraphModel(QObject* parent = nullptr);

    Equaliser* eqModel() const;
    // A null equaliser, or the one already shown, changes nothing.
    void setEqModel(Equaliser* equaliser);
    float width() const;
    void setWidth(float width);
    float height() const;
    void setHeight(float height);

    // One point set per band, in band order, and the two filter sets, high-pass first;
    // all are children of the model.
    const QList<EqBandPoints*>& bandPoints() const;
    const QList<EqPassFilterPoints*>& passFilterPoints() const;
    EqPassFilterPoints* highPassPoints() const;
    EqPassFilterPoints* lowPassPoints() const;

    // The curves in pixel coordinates (x column, y row), as the graph items draw them.
    const QVector<QPointF>& totalCurve() const;
    const QVector<QPointF>& passFilterCurve() const;
    const QVector<QPointF>& activePassFilterCurve() const;

    bool updateScheduled() const;

    Q_INVOKABLE float yCoordinateForGain(float gain, float graphHeight, float maximum, float minimum) const;
    Q_INVOKABLE float gainForYCoordinate(float y, float graphHeight, float maximum, float minimum) const;
    Q_INVOKABLE float xCoordinateForFrequency(float frequency, float graphWidth, float maximum, float minimum) const;
    Q_INVOKABLE float frequencyForXCoordinate(float x, float graphWidth, float maximum, float minimum) const;

    // The steps of updateGraph: sum the point sets column by column, give every curve a
    // point at both edges, and drop points within 0.1 pixel of the line through their
    // neighbours.
    void updateTotalCalculation();
    void ensureCurveHasStartAndEndPoints();
    static QVector<QPointF> simplifyCurve(const QVector<QPointF>& curve);

public slots:
    void scheduleUpdateGraph();
    void updateGraph();

signals:
    void eqModelChanged();
    void widthChanged();
    void heightChanged();
    void graphChanged();

private:
    void addPointSet(EqGraphPoints* points);
    void passSizeToPointSets();

    QPointer<Equaliser> m_eqModel;
    float m_width = 0.0f;
    float m_height = 0.0f;
    QList<EqBandPoints*> m_bandPoints;
    QList<EqPassFilterPoints*> m_passFilterPoints;
    EqPassFilterPoints* m_highPassPoints = nullptr;
    EqPassFilterPoints* m_lowPassPoints = nullptr;
    QVector<QPointF> m_totalCurve;
    QVector<QPointF> m_passFilterCurve;
    QVector<QPointF> m_activePassFilterCurve;
    QTimer* m_updateTimer;
};

} // namespace UserInterface
