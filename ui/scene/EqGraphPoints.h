#pragma once

#include <QObject>
#include <QPointF>
#include <QVector>

class QTimer;

namespace UserInterface {

// The response of one band or pass filter of an EQ graph: one point per pixel column where
// it differs audibly from 0 dB (x the column, y the gain in dB), ordered by x. A change of
// size or parameters recalculates the points 5 ms later, however many changes came.
class EqGraphPoints : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(float height READ height WRITE setHeight NOTIFY heightChanged)

public:
    // The curve shapes of the gain formulas; not the numbering of the band shapes.
    enum CurveType
    {
        Bell = 1,
        HighShelf = 2,
        LowShelf = 3
    };
    Q_ENUM(CurveType)

    // The frequency axis of the graph, logarithmic from 8 Hz to 50 kHz.
    static constexpr float minFrequency = 8.0f;
    static constexpr float maxFrequency = 50000.0f;
    static constexpr int CalculationIntervalMs = 5;

    explicit EqGraphPoints(QObject* parent = nullptr);

    float width() const;
    void setWidth(float width);
    float height() const;
    void setHeight(float height);

    // Natural logarithm of the frequency ratio from one pixel column to the next.
    float octaveInterval() const;
    // The x from which valueAtX counts the points.
    float curveBeginOffset() const;

    int size() const;
    const QVector<QPointF>& points() const;
    // Point number i; (0, 0) with a warning outside the list.
    QPointF at(int i) const;
    // The gain this set adds at a pixel column; 0 where it has no point.
    float valueAtX(int x) const;

    bool calculationScheduled() const;

public slots:
    void scheduleCalculateBandPoints();
    virtual void calculateBandPoints();

signals:
    void widthChanged();
    void heightChanged();
    void pointsChanged();

protected:
    // dB per neper (20 / ln 10), in single precision as the gain formulas use it.
    static constexpr float DecibelsPerNeper = static_cast<float>(20.0 / 2.302585092994045684);
    // Curves end where they come within this many dB of 0 dB.
    static constexpr float AudibleGain = 0.1f;

    // The frequency in Hz at pixel column x.
    float frequencyAtX(float x) const;
    // Only a finite, positive width can be walked column by column.
    bool hasDrawableWidth() const;

    QVector<QPointF> m_points;
    float m_curveBeginOffset = 0.0f;

private slots:
    void updateOctaveInterval();

private:
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_octaveInterval = 0.0f;
    QTimer* m_calculationTimer;
};

} // namespace UserInterface
