#pragma once

#include <QObject>

class QTimer;

namespace Kestrune::Core {

// Watches the sample rate the engine measures on its master clock. A rate that stays out
// of tolerance for one interval raises one user notification and a fault state; the fault
// ends one interval after the last report back in tolerance. A further notification needs
// clearWarningStatus first. Nothing takes effect before the start delay has passed, so the
// settling of the clock at start-up never warns.
class SampleRateObserver : public QObject
{
    Q_OBJECT

public:
    // The tolerance windows around the two nominal rates, in Hz; the gap between them is
    // split at MidRate, which itself counts as in tolerance.
    static constexpr float LowRateMinimum = 47950.0f;
    static constexpr float LowRateMaximum = 48050.0f;
    static constexpr float MidRate = 72000.0f;
    static constexpr float HighRateMinimum = 95900.0f;
    static constexpr float HighRateMaximum = 96100.0f;

    // Times in milliseconds.
    SampleRateObserver(int startDelay, int interval, QObject* parent);
    ~SampleRateObserver() override;

    static bool isOutOfTolerance(float sampleRate);

public slots:
    bool isInFaultState() const;
    void onSampleRateChanged(float sample_rate);
    void clearWarningStatus();

private:
    void initialiseObserver();
    void evaluateLastRate();
    void onFaultTimeout();
    void onRecoveryTimeout();

    QTimer* m_recoveryTimer;
    QTimer* m_faultTimer;
    float m_lastRate = 0.0f;
    bool m_warningShown = false;
    bool m_fault = false;
};

} // namespace Kestrune::Core
