#pragma once

#include "worksurface/serial/FaderMode.h"

#include <QtGlobal>

namespace Kestrune::Worksurface {

// What the components of a section send to its hardware; device is the component's id.
class ISerialMessageSender
{
public:
    virtual ~ISerialMessageSender() = default;

    virtual void sendFaderPosition(quint8 device, quint16 position) = 0;
    virtual void sendFaderBackstop(quint8 device, quint16 position) = 0;
    virtual void sendFaderDetent(quint8 device, quint16 position) = 0;
    virtual void sendFaderMode(quint8 device, FaderMode mode) = 0;
    // delayMs holds the message back, for release and flash effects.
    virtual void sendLedBrightness(quint8 device, quint8 brightness, bool flag, quint32 delayMs) = 0;
    virtual void sendRgbLedColour(quint8 device, quint32 colour, bool flag, quint32 delayMs) = 0;
    virtual void sendPotPositionRequest(quint8 device) = 0;
    virtual void sendMeterLevel(quint8 device, quint8 level) = 0;
    virtual void sendMeterPeak(quint8 device, quint8 peak) = 0;
};

} // namespace Kestrune::Worksurface
