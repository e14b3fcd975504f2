#pragma once

#include <QObject>

namespace KestruneCore {

// One level reading of the engine: an 8-bit value and an 8-bit peak.
class IMeter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IMeter() override = default;

    virtual quint64 id() const = 0;
    // The value in the low byte, the peak in the high byte.
    virtual quint16 peakAndValue() const = 0;
    virtual quint8 value() const = 0;
    virtual void setValue(quint8 value) = 0;
    virtual quint8 peak() const = 0;
    virtual void setPeak(quint8 peak) = 0;
    // Value from bits 0-7, peak from bits 8-15.
    virtual void setValueAndPeakFrom(int valueAndPeak) = 0;
    virtual void setValueAndPeak(quint8 value, quint8 peak) = 0;
    virtual void reset() = 0;
    virtual void resetToNewDefaultValue(quint8 defaultValue) = 0;

signals:
    void meterStateChanged(quint8 newValue, quint8 newPeak);
};

} // namespace KestruneCore
