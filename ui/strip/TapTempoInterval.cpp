/*
 * Keeps three intervals in a ring and averages them: pushing 600 after initialize(500) gives (600
 * + 500 + 500) / 3 = 533.
 */
#include "ui/strip/TapTempoInterval.h"

namespace UserInterface {

void TapTempoInterval::initialize(qint64 interval)
{
    for (qint64& slot : m_intervals)
        slot = interval;
}

void TapTempoInterval::pushInterval(qint64 interval)
{
    m_intervals[m_next] = interval;
    m_next = (m_next + 1) % 3;
}

int TapTempoInterval::averageInterval() const
{
    return int((m_intervals[0] + m_intervals[1] + m_intervals[2]) / 3);
}

} // namespace UserInterface
