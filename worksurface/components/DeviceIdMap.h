#pragma once

#include "worksurface/components/ButtonType.h"
#include "worksurface/components/FaderType.h"
#include "worksurface/components/LedType.h"
#include "worksurface/components/MeterType.h"
#include "worksurface/components/PotType.h"
#include "worksurface/components/RgbLedType.h"
#include "worksurface/components/RotaryType.h"

#include <QtGlobal>

namespace Kestrune::Worksurface {

// The device id a section gives the element of a kind, type and index. The component
// factory names its components with it, the surface finds them by it and a handle tells
// with it whether it stands for an element. A combination without element maps to
// NoComponent, which no component carries.
class DeviceIdMap
{
public:
    static constexpr quint8 NoComponent = 255;
    // The headphone pot reports its position as device 0 and shows its colour on the
    // logo LED it sits in.
    static constexpr quint8 PotLedId = 18;

    static quint8 deviceId(FaderType type, quint8 index);
    static quint8 deviceId(ButtonType type, quint8 index);
    static quint8 deviceId(LedType type, quint8 index);
    static quint8 deviceId(RgbLedType type, quint8 index);
    // The rotary's own id: its steps and touches.
    static quint8 deviceId(RotaryType type, quint8 index);
    static quint8 deviceId(PotType type, quint8 index);
    static quint8 deviceId(MeterType type, quint8 index);

    // The ring around a rotary and its push switch.
    static quint8 rotaryLedId(RotaryType type, quint8 index);
    static quint8 rotarySwitchId(RotaryType type, quint8 index);
};

} // namespace Kestrune::Worksurface
