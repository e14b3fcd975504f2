/*
 * Declares a display-only meter control whose level and peak reach QML as properties. Host
 * messages and QML writes go through the same setters, and nothing is sent back to the host. The
 * device id follows from type and index, so a change to either makes the control ask for its last
 * levels again.
 */
#pragma once

#include "worksurface/bindings/MeterBinding.h"
#include "worksurface/controls/SurfaceControlBase.h"

namespace Kestrune::Worksurface {

// An on-screen master meter: the host sends the numbers of lit segments.
class MeterControl : public SurfaceControlBase
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::Worksurface::MeterBinding::MeterType meterType READ meterType WRITE setMeterType NOTIFY typeChanged)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int peak READ peak WRITE setPeak NOTIFY peakChanged)

public:
    using SurfaceControlBase::SurfaceControlBase;

    MeterBinding::MeterType meterType() const { return m_type; }
    void setMeterType(MeterBinding::MeterType type);
    int value() const { return m_value; }
    // Stored as 0 while inactive, like the peak; an active meter takes the number without a cap.
    void setValue(int value);
    int peak() const { return m_peak; }
    void setPeak(int peak);

    // Levels are consumed whether the meter is active or not.
    bool handle(unsigned char section, const SerialMessage& message) override;

signals:
    void typeChanged();
    void valueChanged();
    void peakChanged();

protected:
    quint8 deviceId() const override;
    void onControlIdChanged() override;
    void onActiveStatusChanged() override;

private:
    MeterBinding::MeterType m_type = MeterBinding::None;
    int m_value = 0;
    int m_peak = 0;
};

} // namespace Kestrune::Worksurface
