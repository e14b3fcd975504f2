#pragma once

#include "core/console/IMeter.h"

#include <atomic>

namespace Kestrune::Core {

// The meter of the desktop setting: there is no engine, so readings never change it; one
// level stands for value, peak and default at once.
class DesktopMeter : public KestruneCore::IMeter
{
    Q_OBJECT

public:
    explicit DesktopMeter(quint64 id);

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

private:
    const quint64 m_id;
    std::atomic<quint8> m_level{0};
};

} // namespace Kestrune::Core
