/*
 * Shows the level and the peak that the host sends for one meter. handle() passes both through the
 * public setters, which turn any number into 0 while the meter is inactive. A new type or an
 * activation requests both last messages again, and they come back through handle().
 */
#include "worksurface/controls/MeterControl.h"

#include "worksurface/components/DeviceIdMap.h"
#include "worksurface/serial/SerialMessage.h"

namespace Kestrune::Worksurface {

void MeterControl::setMeterType(MeterBinding::MeterType type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
    onControlIdChanged();
}

void MeterControl::setValue(int value)
{
    if (!active())
        value = 0;
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged();
}

void MeterControl::setPeak(int peak)
{
    if (!active())
        peak = 0;
    if (m_peak == peak)
        return;
    m_peak = peak;
    emit peakChanged();
}

bool MeterControl::handle(unsigned char section, const SerialMessage& message)
{
    if (!forMySection(section) || message.deviceId() != deviceId() || deviceId() == DeviceIdMap::NoComponent)
        return false;
    if (message.type() == SerialMessageType::VuMeter) {
        // While inactive a level of 12 is stored as 0 and still consumed; the connection keeps it
        // for the replay on activation.
        setValue(message.getByte(0));
        return true;
    }
    if (message.type() == SerialMessageType::PeakMeter) {
        setPeak(message.getByte(0));
        return true;
    }
    return false;
}

quint8 MeterControl::deviceId() const
{
    return DeviceIdMap::deviceId(MeterType(m_type), elementIndex());
}

void MeterControl::onControlIdChanged()
{
    // Level and peak are kept as separate messages under one device id, so each needs its own
    // request.
    requestLastMessageFor(SerialMessageType::VuMeter, deviceId());
    requestLastMessageFor(SerialMessageType::PeakMeter, deviceId());
}

void MeterControl::onActiveStatusChanged()
{
    if (active()) {
        onControlIdChanged();
        return;
    }
    setPeak(0);
    setValue(0);
}

} // namespace Kestrune::Worksurface
