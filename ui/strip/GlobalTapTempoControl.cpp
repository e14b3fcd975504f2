/*
 * Forwards the global tap tempo to the core and turns presses of the tap key into a tempo. The
 * first press of a series only seeds the interval average; each later one pushes the time since
 * the press before and writes the new average to the core. LED flashing is a switch held here
 * alone.
 */
#include "ui/strip/GlobalTapTempoControl.h"

#include "core/console/IGlobalTapTempoControl.h"

#include <QElapsedTimer>

namespace UserInterface {

// An empty clock makes the other constructor start its own timer.
GlobalTapTempoControl::GlobalTapTempoControl(KestruneCore::IGlobalTapTempoControl* control, QObject* parent)
    : GlobalTapTempoControl(control, Clock(), parent)
{
}

GlobalTapTempoControl::GlobalTapTempoControl(KestruneCore::IGlobalTapTempoControl* control, Clock clock,
                                             QObject* parent)
    : QObject(parent)
    , m_control(control)
    , m_clock(std::move(clock))
{
    if (!m_clock) {
        m_monotonic = std::make_unique<QElapsedTimer>();
        m_monotonic->start();
        // The lambda holds a bare pointer, which stays good because m_monotonic owns the timer as
        // long as this object lives.
        m_clock = [timer = m_monotonic.get()] { return timer->elapsed(); };
    }
    connect(m_control, &KestruneCore::IGlobalTapTempoControl::enabledChanged, this,
            &GlobalTapTempoControl::enabledChanged);
    connect(m_control, &KestruneCore::IGlobalTapTempoControl::globalTapTempoChanged, this,
            &GlobalTapTempoControl::globalTapTempoChanged);
}

// Defined here because the header only forward-declares QElapsedTimer, and the unique_ptr needs
// the full type to delete it.
GlobalTapTempoControl::~GlobalTapTempoControl() = default;

bool GlobalTapTempoControl::enabled() const
{
    return m_control->enabled();
}

void GlobalTapTempoControl::setEnabled(bool enabled)
{
    if (enabled != m_control->enabled())
        m_control->setEnabled(enabled);
}

int GlobalTapTempoControl::globalTapTempo() const
{
    return m_control->globalTapTempo();
}

void GlobalTapTempoControl::setGlobalTapTempo(int tempo)
{
    if (tempo != m_control->globalTapTempo())
        m_control->setGlobalTapTempo(tempo);
}

bool GlobalTapTempoControl::ledFlashingEnabled() const
{
    return m_ledFlashingEnabled;
}

void GlobalTapTempoControl::enableLedFlashing(bool enabled)
{
    if (m_ledFlashingEnabled == enabled)
        return;
    m_ledFlashingEnabled = enabled;
    emit ledFlashingEnabledChanged();
}

void GlobalTapTempoControl::touched(bool pressed)
{
    // Ignored presses leave m_lastTap alone, so the next counted interval runs from the last
    // accepted press.
    if (!pressed || !m_control->enabled())
        return;
    const qint64 now = m_clock();
    // No earlier tap counts as a long pause: the tap starts a new series.
    if (!m_lastTap || now - *m_lastTap > SeriesTimeoutMs) {
        // With the last tap at 1500, one at 6500 is exactly 5000 ms later and still counts; one at
        // 6501 starts anew and leaves the tempo as it is.
        m_intervals.initialize(m_control->globalTapTempo());
    } else {
        m_intervals.pushInterval(now - *m_lastTap);
        m_control->setGlobalTapTempo(m_intervals.averageInterval());
    }
    m_lastTap = now;
}

} // namespace UserInterface
