#pragma once

#include <QtGlobal>

namespace UserInterface {

// The last three tap intervals, averaged into a tempo.
class TapTempoInterval
{
public:
    // Fills every slot with the interval; the next slot stays.
    void initialize(qint64 interval);
    // Overwrites the oldest slot.
    void pushInterval(qint64 interval);
    // The mean of the three slots, rounded toward zero.
    int averageInterval() const;

private:
    qint64 m_intervals[3] = {0, 0, 0};
    quint64 m_next = 0;
};

} // namespace UserInterface
