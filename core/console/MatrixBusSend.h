#pragma once

#include "core/console/IMatrixBusSend.h"

#include <atomic>

namespace KestruneCore {

class IBus;

// Matrix sends are never ganged, so they keep plain values and announce changes directly.
class MatrixBusSend : public IMatrixBusSend
{
    Q_OBJECT

public:
    static constexpr float MinimumGain = -90.0f;
    static constexpr float MaximumGain = 10.0f;
    static constexpr float DefaultGain = MinimumGain;
    static constexpr bool DefaultEnabled = false;

    MatrixBusSend(IConsoleState* consoleState, quint16 matrixInputNumber, IBus* bus, QObject* parent = nullptr);

    quint16 matrixInputNumber() const override;
    quint16 busId() const override;
    quint16 busNumber() const override;
    QString name() const override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    float gain() const override;
    void setGain(float gain) override;

    void setDefaults() override;

private:
    const quint16 m_matrixInputNumber;
    IBus* m_bus;
    // Written by the GUI thread and a recall worker, read by the scene in the GUI thread.
    std::atomic<bool> m_enabled{DefaultEnabled};
    std::atomic<float> m_gain{DefaultGain};
};

} // namespace KestruneCore
