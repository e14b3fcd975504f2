#pragma once

#include <QObject>

#include <memory>

namespace KestruneCore {
class IMeter;
}

namespace UserInterface {

// A level meter as the scene reads it: the engine's raw meter bytes (0..255, half a
// decibel a step, 255 = 0 dB). Views re-read value and peak on meterStateChanged.
class IMeter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY meterStateChanged)
    Q_PROPERTY(int peak READ peak NOTIFY meterStateChanged)

public:
    using QObject::QObject;
    ~IMeter() override = default;

    virtual int value() const = 0;
    virtual int peak() const = 0;
    virtual void setTarget(std::weak_ptr<KestruneCore::IMeter> target) = 0;
    virtual void refreshMeterInternal() = 0;

    // Makes the meter announce its state again, so that views re-read it.
    Q_INVOKABLE void refreshMeter() { refreshMeterInternal(); }

signals:
    void meterStateChanged();
};

} // namespace UserInterface
