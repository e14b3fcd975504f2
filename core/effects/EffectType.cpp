/*
 * Answers questions about an effect type from its numeric value alone: the kind that serves it,
 * the texts shown for it and whether it needs a delay-effect resource. The name table, the ranges
 * in effectTypeKind and the resource mask each encode the enumeration's numbering separately, so a
 * new or renumbered type has to be entered in all three.
 */
#include "core/effects/EffectType.h"

#include <array>
#include <cstdint>

namespace KestruneCore {

namespace {

struct TypeNames
{
    const char* name;
    const char* groupName;
    const char* commonGroup;
};

// Indexed by the numeric value of the type, so the rows must stay in enumeration order: row 24 is
// the Enhancer, whose group is "Special".
constexpr std::array<TypeNames, 32> Names{ {
    { "No Effect", "No group", "No group" },
    { "Large Hall", "Reverb", "Reverb" },
    { "Warm Hall", "Reverb", "Reverb" },
    { "Stage Hall", "Reverb", "Reverb" },
    { "Ambient Hall", "Reverb", "Reverb" },
    { "Cathedral", "Reverb", "Reverb" },
    { "Wood Room", "Reverb", "Reverb" },
    { "Clear Room", "Reverb", "Reverb" },
    { "Percussion Room", "Reverb", "Reverb" },
    { "Practice Room", "Reverb", "Reverb" },
    { "Live Room", "Reverb", "Reverb" },
    { "Short Plate", "Reverb", "Reverb" },
    { "Medium Plate", "Reverb", "Reverb" },
    { "Drum Plate", "Reverb", "Reverb" },
    { "Percussion Plate", "Reverb", "Reverb" },
    { "Vocal Plate", "Reverb", "Reverb" },
    { "Non Linear", "Reverb", "Reverb" },
    { "Non-Linear Thickener", "Reverb", "Reverb" },
    { "Non-Linear Ambience", "Reverb", "Reverb" },
    { "Reverse Ambience", "Reverb", "Reverb" },
    { "Kick Ambience", "Reverb", "Reverb" },
    { "Stereo Delay", "Delay", "Delay" },
    { "Diffuse Delay", "Delay", "Delay" },
    { "Studio Delay", "Delay", "Delay" },
    { "Enhancer", "Special", "Special" },
    { "Guitar Chorus", "Chorus", "Chorus" },
    { "Piano Chorus", "Chorus", "Chorus" },
    { "Vocal Chorus", "Chorus", "Chorus" },
    { "Flanger", "Flanger", "Flanger" },
    { "Phaser", "Phaser", "Phaser" },
    { "Stereo Thicken", "Stereo Thicken", "Stereo Thicken" },
    { "Ten Tap Delay", "Ten Tap Delay", "Delay" },
} };

// Bit n is set when type n takes a delay-effect resource: the three delays, the three
// choruses, the flanger and the ten tap delay.
constexpr std::uint32_t DelayResourceTypes = 0x9EE00000u;

const TypeNames& namesOf(EffectType type)
{
    // As unsigned, a negative value becomes a large index: -1 turns into 4294967295, fails the
    // size check and answers as None.
    const auto index = static_cast<std::uint32_t>(type);
    return index < Names.size() ? Names[index] : Names[0];
}

} // namespace

EffectKind effectTypeKind(EffectType type)
{
    // Signed here, so a negative value matches no range and falls through to None.
    const auto value = static_cast<int>(type);
    if (value >= 1 && value <= 20)
        return EffectKind::Reverb;
    if (value >= 21 && value <= 23)
        return EffectKind::Delay;
    if (value == 24)
        return EffectKind::Enhancer;
    if (value >= 25 && value <= 27)
        return EffectKind::Chorus;
    if (value == 28)
        return EffectKind::Flanger;
    if (value == 29)
        return EffectKind::Phaser;
    if (value == 30)
        return EffectKind::StereoThicken;
    if (value == 31)
        return EffectKind::TenTapDelay;
    return EffectKind::None;
}

QString effectTypeName(EffectType type)
{
    return QString::fromLatin1(namesOf(type).name);
}

QString effectTypeGroupName(EffectType type)
{
    return QString::fromLatin1(namesOf(type).groupName);
}

QString effectTypeCommonGroup(EffectType type)
{
    return QString::fromLatin1(namesOf(type).commonGroup);
}

bool effectTypeUsesDelayResource(EffectType type)
{
    const auto index = static_cast<std::uint32_t>(type);
    // The range check comes first because shifting a 32-bit value by 32 or more is undefined. For
    // the flanger, 28, the shift leaves 9, whose lowest bit is set; for the phaser, 29, it leaves
    // 4, and the answer is false.
    return index < 32 && (DelayResourceTypes >> index & 1u) != 0;
}

} // namespace KestruneCore
