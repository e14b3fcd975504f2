/*
 * Translates an element's kind, type and index into the device id used within a section. Each kind
 * has a number range of its own starting at 0, so fader 3, mute button 3 and underscreen rotary 3
 * share id 3 and the kind has to be known as well. Numbered elements pass through indexed(), which
 * refuses an index beyond the count; single elements have a fixed id and ignore the index.
 */
#include "worksurface/components/DeviceIdMap.h"

namespace Kestrune::Worksurface {

namespace {

constexpr quint8 StripCount = 10;
constexpr quint8 SideRotaryCount = 6;

// index + offset for an index below the count, else no element.
quint8 indexed(quint8 index, quint8 count, quint8 offset)
{
    // With count 10 and offset 21, index 9 gives 30 and index 10 gives NoComponent.
    return index < count ? static_cast<quint8>(index + offset) : DeviceIdMap::NoComponent;
}

} // namespace

quint8 DeviceIdMap::deviceId(FaderType type, quint8 index)
{
    switch (type) {
    case FaderType::Fader:
        return indexed(index, StripCount, 0);
    case FaderType::MasterFader:
        return 10;
    default:
        return NoComponent;
    }
}

// The ranges adjoin without overlap: mute 0 to 9, solo 10 to 19, master mute 20, underscreen
// rotaries 21 to 30, side rotaries 31 to 36, then single buttons 37 to 42. A type not listed, such
// as MasterSolo, has no element.
quint8 DeviceIdMap::deviceId(ButtonType type, quint8 index)
{
    switch (type) {
    case ButtonType::Mute:
        return indexed(index, StripCount, 0);
    case ButtonType::Solo:
        return indexed(index, StripCount, 10);
    case ButtonType::MasterMute:
        return 20;
    case ButtonType::NextSnapsthot:
        return 39;
    case ButtonType::PreviousSnapshot:
        return 38;
    case ButtonType::LayerUp:
        return 40;
    case ButtonType::LayerDown:
        return 42;
    case ButtonType::Spillset:
        return 37;
    case ButtonType::Overview:
        return 41;
    case ButtonType::UnderscreenRotary:
        return indexed(index, StripCount, 21);
    case ButtonType::SideRotary:
        return indexed(index, SideRotaryCount, 31);
    default:
        return NoComponent;
    }
}

// Equal to the button ids up to 20; above that the rotaries are absent, so the single LEDs sit 16
// lower, as with Spillset at 21 instead of 37.
quint8 DeviceIdMap::deviceId(LedType type, quint8 index)
{
    switch (type) {
    case LedType::MuteButton:
        return indexed(index, StripCount, 0);
    case LedType::SoloButton:
        return indexed(index, StripCount, 10);
    case LedType::MasterMuteButton:
        return 20;
    case LedType::NextSnapsthotButton:
        return 23;
    case LedType::PreviousSnapshotButton:
        return 22;
    case LedType::LayerUpButton:
        return 24;
    case LedType::LayerDownButton:
        return 26;
    case LedType::SpillsetButton:
        return 21;
    case LedType::OverviewButton:
        return 25;
    default:
        return NoComponent;
    }
}

quint8 DeviceIdMap::deviceId(RgbLedType type, quint8 index)
{
    switch (type) {
    case RgbLedType::UnderscreenRotaryButton:
        return indexed(index, StripCount, 0);
    case RgbLedType::SideRotaryButton:
        return indexed(index, SideRotaryCount, 10);
    case RgbLedType::NameLogo:
    case RgbLedType::MainLogo:
    case RgbLedType::HeadphoneLogo:
    case RgbLedType::SnapshotLogo:
    case RgbLedType::DashboardLogo:
    case RgbLedType::OverviewLogo:
        // Follows the ten and six rotary LEDs: NameLogo gives 16, HeadphoneLogo 18, which is
        // PotLedId, and OverviewLogo 21. It needs the logo enumerators to stay consecutive and in
        // this order.
        return static_cast<quint8>(16 + static_cast<int>(type) - static_cast<int>(RgbLedType::NameLogo));
    default:
        return NoComponent;
    }
}

quint8 DeviceIdMap::deviceId(RotaryType type, quint8 index)
{
    switch (type) {
    case RotaryType::UnderScreen:
        return indexed(index, StripCount, 0);
    case RotaryType::SideRotary:
        return indexed(index, SideRotaryCount, 10);
    default:
        return NoComponent;
    }
}

quint8 DeviceIdMap::deviceId(PotType type, quint8)
{
    return type == PotType::Headphone ? 0 : NoComponent;
}

quint8 DeviceIdMap::deviceId(MeterType type, quint8)
{
    switch (type) {
    case MeterType::MasterLeft:
        return 0;
    case MeterType::MasterRight:
        return 1;
    default:
        return NoComponent;
    }
}

quint8 DeviceIdMap::rotaryLedId(RotaryType type, quint8 index)
{
    return deviceId(type == RotaryType::UnderScreen ? RgbLedType::UnderscreenRotaryButton
                    : type == RotaryType::SideRotary ? RgbLedType::SideRotaryButton
                                                     : RgbLedType::None,
                    index);
}

// Side rotary 2 turns as device 12 but presses as switch 33.
quint8 DeviceIdMap::rotarySwitchId(RotaryType type, quint8 index)
{
    return deviceId(type == RotaryType::UnderScreen ? ButtonType::UnderscreenRotary
                    : type == RotaryType::SideRotary ? ButtonType::SideRotary
                                                     : ButtonType::None,
                    index);
}

} // namespace Kestrune::Worksurface
