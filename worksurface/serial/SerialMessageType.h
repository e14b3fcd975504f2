#pragma once

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The type byte of a work-surface frame. The numbers are the sections' own.
enum class SerialMessageType : quint8
{
    Status = 0,
    Restart = 1,
    Error = 2,
    Calibration = 3,
    BootLoader = 4,
    // The only type whose length grows with its payload.
    EchoData = 5,
    LedBrightness = 6,
    FaderPosition = 7,
    FaderBackstop = 8,
    FaderDetent = 9,
    FaderMode = 10,
    Led = 11,
    RgbLed = 12,
    VuMeter = 13,
    PeakMeter = 14,
    LedFadeTime = 15,
    FaderTouch = 16,
    PotPosition = 17,
    RotarySteps = 18,
    RotaryTouch = 19,
    SwitchState = 20,
    BuzzFader = 21,
    OverBridgeBrightness = 22,
    // Marks a message that is no frame: a default, a failed decode or the reset.
    Invalid = 23,
};

} // namespace Kestrune::Worksurface
