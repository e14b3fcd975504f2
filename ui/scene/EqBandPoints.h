#pragma once

#include "ui/scene/EqGraphPoints.h"

#include <QPointer>

namespace UserInterface {

class EqualiserBand;

// The response of one parametric band: a bell, a low shelf or a high shelf, with the
// columns where it lies within 0.1 dB of 0 dB left out.
class EqBandPoints : public EqGraphPoints
{
    Q_OBJECT

public:
    explicit EqBandPoints(EqualiserBand* band, QObject* parent = nullptr);

    EqualiserBand* band() const;

public slots:
    void calculateBandPoints() override;

private:
    // The gain of the band at column x, for a band amplitude A = 10^(g/20) - 1.
    float calculateGain(float x, float amplitude, CurveType type) const;
    // Walks left from the centre, mirrors the left half and, when the left half was cut by
    // the edge of the graph, continues right where the mirror ends.
    void calculateBellCurve(float centreX, float amplitude);
    void mirror();
    // Walks right from x0 until the gain becomes inaudible or the graph ends.
    void calculateRightOfPoint(float x0, float amplitude, CurveType type);
    // Walks left from the right edge until the gain becomes inaudible.
    void calculateHighShelf(float amplitude);

    QPointer<EqualiserBand> m_band;
    // The band's parameters as the walk reads them.
    float m_centreAngularFrequency = 0.0f;
    double m_q = 0.0;
};

} // namespace UserInterface
