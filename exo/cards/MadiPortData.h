#pragma once

#include "exo/cards/MadiDevice.h"
#include "exo/cards/MadiFormat.h"
#include "exo/cards/MadiPort.h"

#include <cstdint>

namespace Quorvel::EXO {

// The state of one MADI port: what it transmits, what it receives and what is plugged
// into it.
class MadiPortData
{
public:
    explicit MadiPortData(MadiPort port);

    const MadiFormat& transmitMadiFormat() const { return m_format; }
    MadiTransmitMode transmitMode() const { return m_format.transmitMode(); }
    void configureMadiFormat(MadiTransmitMode mode, unsigned int cardSampleRate);
    bool setConsoleSampleRate(ConsoleSampleRate rate, unsigned int cardSampleRate);

    // The card's report of its transmit settings; each may re-derive the mode.
    void setTransmitMode(bool autoMode, std::uint8_t signalCount, MadiTransmitSampleRate rate);
    void setSmuxEnabled(bool on);
    void setPassThroughEnabled(bool on);

    void setReceiveSignalCount(std::uint8_t count) { m_receiveSignalCount = count; }
    void setReceiveInHighSpeedMode(bool on) { m_receiveInHighSpeedMode = on; }
    void setDeviceType(MadiDevice device) { m_deviceType = device; }
    void setDeviceTypeSetCount(std::uint8_t count) { m_deviceTypeSetCount = count; }
    std::uint8_t receiveSignalCount() const { return m_receiveSignalCount; }
    bool receiveInHighSpeedMode() const { return m_receiveInHighSpeedMode; }
    MadiDevice deviceType() const { return m_deviceType; }
    std::uint8_t deviceTypeSetCount() const { return m_deviceTypeSetCount; }
    MadiPort port() const { return m_port; }

private:
    MadiFormat m_format;
    std::uint8_t m_receiveSignalCount = 0;
    bool m_receiveInHighSpeedMode = false;
    MadiDevice m_deviceType = MadiDevice::NoDevice;
    std::uint8_t m_deviceTypeSetCount = 0;
    MadiPort m_port;
};

} // namespace Quorvel::EXO
