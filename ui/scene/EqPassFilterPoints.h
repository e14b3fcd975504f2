#pragma once

#include "ui/scene/EqGraphPoints.h"

#include <QPointer>

namespace UserInterface {

class Passband;

// The response of the high-pass or the low-pass filter of a pass band, from the edge of the
// graph to where the filter comes within 0.1 dB of 0 dB. The points are kept whether or
// not the filter is on; the graph model decides what to show.
class EqPassFilterPoints : public EqGraphPoints
{
    Q_OBJECT

public:
    enum PassFilterMode
    {
        LowPassFilter = 0,
        HighPassFilter = 1
    };
    Q_ENUM(PassFilterMode)

    EqPassFilterPoints(Passband* passband, PassFilterMode mode, QObject* parent = nullptr);

    Passband* passband() const;
    PassFilterMode mode() const;
    // The pixel column of the cut-off frequency.
    float xForFrequency() const;

    float calculateLowPassFilter(float x) const;
    float calculateHighPassFilter(float x) const;

public slots:
    void calculateBandPoints() override;

private slots:
    void updateXforFrequency();

private:
    void calculateLowPassPoints();
    void calculateHighPassPoints();

    QPointer<Passband> m_passband;
    const PassFilterMode m_mode;
    float m_xForFrequency = 0.0f;
};

} // namespace UserInterface
