#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>

namespace KestruneCore {

// The effect an effect slot runs.
enum class EffectType : std::int32_t
{
    None = 0,
    Reverb_LargeHall = 1,
    Reverb_WarmHall = 2,
    Reverb_StageHall = 3,
    Reverb_AmbientHall = 4,
    Reverb_Cathedral = 5,
    Reverb_WoodRoom = 6,
    Reverb_ClearRoom = 7,
    Reverb_PercussionRoom = 8,
    Reverb_PracticeRoom = 9,
    Reverb_LiveRoom = 10,
    Reverb_ShortPlate = 11,
    Reverb_MediumPlate = 12,
    Reverb_DrumPlate = 13,
    Reverb_PercussionPlate = 14,
    Reverb_VocalPlate = 15,
    Reverb_NonLinear = 16,
    Reverb_NonLinearThick = 17,
    Reverb_NonLinearAmbience = 18,
    Reverb_ReverseAmbience = 19,
    Reverb_KickAmbience = 20,
    Delay_StereoDelay = 21,
    Delay_DiffuseDelay = 22,
    Delay_StudioDelay = 23,
    Enhancer = 24,
    Chorus_Guitar = 25,
    Chorus_Piano = 26,
    Chorus_Vocal = 27,
    Flanger = 28,
    Phaser = 29,
    StereoThicken = 30,
    TenTapDelay = 31,
};

// The effect kind that serves a type: each slot has one object of every kind.
enum class EffectKind
{
    None,
    Reverb,
    Delay,
    Enhancer,
    Chorus,
    Flanger,
    Phaser,
    StereoThicken,
    TenTapDelay,
};

// None for type None and for any value outside the enumeration.
EffectKind effectTypeKind(EffectType type);
// What the console shows for a type; any value outside the enumeration answers as None.
QString effectTypeName(EffectType type);
// The family a type belongs to; the ten tap delay is a family of its own here...
QString effectTypeGroupName(EffectType type);
// ...and one of the delays here.
QString effectTypeCommonGroup(EffectType type);
// Whether a slot running the type holds one of the console's delay-effect resources.
bool effectTypeUsesDelayResource(EffectType type);

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::EffectType)
