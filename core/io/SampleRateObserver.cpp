/*
 * Debounces the reported sample rate with two timers that never run together: a bad report arms
 * the fault timer unless a warning is already shown, a good one arms the recovery timer, and each
 * stops the other. The fault state changes only when a timer runs out, so short swings leave it
 * alone. Reports that arrive before initialiseObserver are kept in m_lastRate and judged again
 * once the timeouts are connected.
 */
#include "core/io/SampleRateObserver.h"

#include "core/console/NotificationCenter.h"

#include <QTimer>

namespace Kestrune::Core {

SampleRateObserver::SampleRateObserver(int startDelay, int interval, QObject* parent)
    : QObject(parent)
    , m_recoveryTimer(new QTimer(this))
    , m_faultTimer(new QTimer(this))
{
    m_recoveryTimer->setObjectName(QStringLiteral("recoveryTimer"));
    m_faultTimer->setObjectName(QStringLiteral("faultTimer"));
    m_recoveryTimer->setInterval(interval);
    m_faultTimer->setInterval(interval);
    // Until this fires the timers may already run, but their timeouts are not connected and change
    // nothing.
    QTimer::singleShot(startDelay, this, [this] { initialiseObserver(); });
}

SampleRateObserver::~SampleRateObserver()
{
    delete m_recoveryTimer;
    delete m_faultTimer;
}

// For example 48050 is in tolerance, 60000 is out because it lies between 48050 and 72000, and
// 95900 is in again.
bool SampleRateObserver::isOutOfTolerance(float sampleRate)
{
    // Strict comparisons throughout: a NaN compares false everywhere and so counts as in tolerance.
    return sampleRate < LowRateMinimum || (sampleRate > LowRateMaximum && sampleRate < MidRate)
        || (sampleRate > MidRate && sampleRate < HighRateMinimum) || sampleRate > HighRateMaximum;
}

bool SampleRateObserver::isInFaultState() const
{
    return m_fault;
}

void SampleRateObserver::onSampleRateChanged(float sample_rate)
{
    m_lastRate = sample_rate;
    evaluateLastRate();
}

void SampleRateObserver::clearWarningStatus()
{
    // Lowers the flag only; the next bad report is what starts a new fault run.
    m_warningShown = false;
}

void SampleRateObserver::initialiseObserver()
{
    // Drops runs started during the delay, so that the interval counts afresh from here.
    m_faultTimer->stop();
    m_recoveryTimer->stop();
    m_warningShown = false;
    connect(m_faultTimer, &QTimer::timeout, this, &SampleRateObserver::onFaultTimeout);
    connect(m_recoveryTimer, &QTimer::timeout, this, &SampleRateObserver::onRecoveryTimeout);
    // A rate of exactly 0 here means that nothing has been reported yet.
    if (m_lastRate == 0.0f)
        return;
    evaluateLastRate();
}

void SampleRateObserver::evaluateLastRate()
{
    if (!isOutOfTolerance(m_lastRate)) {
        // Calling start() on a running timer restarts it, so each further good report pushes the
        // end of a fault back.
        m_recoveryTimer->start();
        m_faultTimer->stop();
        return;
    }
    // Reports that stay bad must not postpone the warning: the run counts from the first.
    if (m_faultTimer->isActive())
        return;
    // Done before the warning check, so a bad report cancels a pending recovery even when no new
    // fault run starts.
    m_recoveryTimer->stop();
    if (m_warningShown)
        return;
    m_faultTimer->start();
}

void SampleRateObserver::onFaultTimeout()
{
    m_warningShown = true;
    m_fault = true;
    // A QTimer repeats by default; stopping it here keeps one run to one notification.
    m_faultTimer->stop();
    emit NotificationCenter::instance()->notifySampleRateFluctuation(m_lastRate);
}

void SampleRateObserver::onRecoveryTimeout()
{
    m_fault = false;
    m_recoveryTimer->stop();
}

} // namespace Kestrune::Core
