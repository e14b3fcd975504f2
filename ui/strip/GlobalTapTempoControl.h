#pragma once

#include "ui/strip/TapTempoInterval.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QElapsedTimer;

namespace KestruneCore {
class IGlobalTapTempoControl;
}

namespace UserInterface {

// The session's global tap tempo, and the tap key that sets it: taps less than five
// seconds apart are averaged with the two intervals before them into a new tempo.
class GlobalTapTempoControl : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(int globalTapTempo READ globalTapTempo WRITE setGlobalTapTempo NOTIFY globalTapTempoChanged)
    Q_PROPERTY(bool ledFlashingEnabled READ ledFlashingEnabled WRITE enableLedFlashing NOTIFY
                   ledFlashingEnabledChanged)

public:
    // Monotonic milliseconds.
    using Clock = std::function<qint64()>;

    static constexpr qint64 SeriesTimeoutMs = 5000;

    explicit GlobalTapTempoControl(KestruneCore::IGlobalTapTempoControl* control, QObject* parent = nullptr);
    GlobalTapTempoControl(KestruneCore::IGlobalTapTempoControl* control, Clock clock, QObject* parent = nullptr);
    ~GlobalTapTempoControl() override;

    bool enabled() const;
    void setEnabled(bool enabled);
    int globalTapTempo() const;
    void setGlobalTapTempo(int tempo);
    bool ledFlashingEnabled() const;
    void enableLedFlashing(bool enabled);

public slots:
    // A press of the tap key (true) or its release (false).
    void touched(bool pressed);

signals:
    void enabledChanged();
    void globalTapTempoChanged();
    void ledFlashingEnabledChanged();

private:
    bool m_ledFlashingEnabled = true;
    KestruneCore::IGlobalTapTempoControl* m_control;
    std::unique_ptr<QElapsedTimer> m_monotonic;
    Clock m_clock;
    // Empty until the first tap.
    std::optional<qint64> m_lastTap;
    TapTempoInterval m_intervals;
};

} // namespace UserInterface
