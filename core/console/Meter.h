#pragma once

#include "core/console/IMeter.h"

#include <atomic>

namespace KestruneCore {

// A meter fed by the engine. Identical readings in a row are swallowed, but a steady level
// is still re-announced now and then so that late listeners catch up.
class Meter : public IMeter
{
    Q_OBJECT

public:
    // Identical readings swallowed before the next one is announced again.
    static constexpr quint8 MaxRepeatCount = 10;

    explicit Meter(quint64 id);

    quint64 id() const override;
    quint16 peakAndValue() const override;
    quint8 value() const override;
    void setValue(quint8 value) override;
    quint8 peak() const override;
    void setPeak(quint8 peak) override;
    void setValueAndPeakFrom(int valueAndPeak) override;
    void setValueAndPeak(quint8 value, quint8 peak) override;
    void reset() override;
    void resetToNewDefaultValue(quint8 defaultValue) override;

protected:
    void storeReading(quint8 value, quint8 peak);

private:
    const quint64 m_id;
    // Written by the engine thread while the interface reads them.
    std::atomic<quint8> m_default{0};
    std::atomic<quint8> m_value{0};
    std::atomic<quint8> m_peak{0};
    std::atomic<quint8> m_repeatCount{0};
};

} // namespace KestruneCore
