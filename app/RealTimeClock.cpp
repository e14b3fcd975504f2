/*
 * Holds the current time and renews it through a timer that tick() rearms on each call, the first
 * one coming from the constructor.
 */
#include "app/RealTimeClock.h"

RealTimeClock::RealTimeClock(QObject* parent)
    : RealTimeClock(&QDateTime::currentDateTime, parent)
{
}

RealTimeClock::RealTimeClock(TimeSource timeSource, QObject* parent)
    : QObject(parent)
    , m_timeSource(std::move(timeSource))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &RealTimeClock::tick);
    tick();
}

QDateTime RealTimeClock::dateTime() const
{
    return m_dateTime;
}

const QTimer& RealTimeClock::timer() const
{
    return m_timer;
}

// At 250 ms past the second the timer gets 1000 - 250 = 750 ms; computing this anew each time
// keeps delays from adding up.
void RealTimeClock::tick()
{
    m_dateTime = m_timeSource();
    // The next tick falls on the next full second.
    m_timer.start(TickInterval - m_dateTime.time().msec());
    emit dateTimeChanged();
}
