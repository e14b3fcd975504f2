/*
 * Maps the console model's effect types onto the numbers the engine uses for them, through one
 * switch with no table and no stored state. The result depends on the argument alone, so calls can
 * come in any order and repeat without effect on each other. Types without an engine number end up
 * as NoEffect.
 */
#include "engine/connector/CoreEngineTypeConvertor.h"

namespace UserInterface {

using EMS::ConsoleMessage;
using KestruneCore::EffectType;

// A parent given here deletes the convertor along with itself, so it has to live as long as
// anything that still holds a pointer to the convertor.
CoreEngineTypeConvertor::CoreEngineTypeConvertor(QObject* parent)
    : QObject(parent)
{
}

// The mapping is not one to one, so the model's type can't be recovered from the result.
ConsoleMessage::FxType CoreEngineTypeConvertor::convertToEngineType(EffectType type) const
{
    // Without a default label, compilers that check enum switches can point out a newly added
    // effect type that has no case here.
    switch (type) {
    case EffectType::Reverb_LargeHall:
        return ConsoleMessage::LargeHall;
    case EffectType::Reverb_WarmHall:
        return ConsoleMessage::WarmHall;
    case EffectType::Reverb_StageHall:
        return ConsoleMessage::StageHall;
    case EffectType::Reverb_AmbientHall:
        return ConsoleMessage::AmbientHall;
    case EffectType::Reverb_Cathedral:
        return ConsoleMessage::Cathedral;
    case EffectType::Reverb_WoodRoom:
        return ConsoleMessage::WoodRoom;
    case EffectType::Reverb_ClearRoom:
        return ConsoleMessage::ClearRoom;
    case EffectType::Reverb_PercussionRoom:
        return ConsoleMessage::PercussionRoom;
    case EffectType::Reverb_PracticeRoom:
        return ConsoleMessage::PracticeRoom;
    case EffectType::Reverb_LiveRoom:
        return ConsoleMessage::LiveRoom;
    case EffectType::Reverb_ShortPlate:
        return ConsoleMessage::ShortPlate;
    case EffectType::Reverb_MediumPlate:
        return ConsoleMessage::MediumPlate;
    case EffectType::Reverb_DrumPlate:
        return ConsoleMessage::DrumPlate;
    case EffectType::Reverb_PercussionPlate:
        return ConsoleMessage::PercussionPlate;
    case EffectType::Reverb_VocalPlate:
        return ConsoleMessage::VocalPlate;
    case EffectType::Reverb_NonLinear:
        return ConsoleMessage::NonLinear;
    case EffectType::Reverb_NonLinearThick:
        return ConsoleMessage::NonLinearThick;
    case EffectType::Reverb_NonLinearAmbience:
        return ConsoleMessage::NonLinearAmbience;
    case EffectType::Reverb_ReverseAmbience:
        return ConsoleMessage::ReverseAmbience;
    case EffectType::Reverb_KickAmbience:
        return ConsoleMessage::KickAmbience;
    case EffectType::Delay_StereoDelay:
        return ConsoleMessage::StereoDelay;
    case EffectType::Delay_DiffuseDelay:
        return ConsoleMessage::DiffuseDelay;
    case EffectType::Delay_StudioDelay:
        return ConsoleMessage::StudioDelay;
    case EffectType::Enhancer:
        return ConsoleMessage::Enhancer;
    // Three model types share one engine type: Chorus_Piano and Chorus_Vocal both give Chorus,
    // just as Chorus_Guitar does.
    case EffectType::Chorus_Guitar:
    case EffectType::Chorus_Piano:
    case EffectType::Chorus_Vocal:
        return ConsoleMessage::Chorus;
    case EffectType::Flanger:
        return ConsoleMessage::Flanger;
    case EffectType::Phaser:
        return ConsoleMessage::Phaser;
    case EffectType::StereoThicken:
        return ConsoleMessage::StereoThicken;
    case EffectType::TenTapDelay:
        return ConsoleMessage::TenTapDelay;
    case EffectType::None:
        break;
    }
    // Reached for None, which breaks out of the switch, and for a value that matches no case.
    return ConsoleMessage::NoEffect;
}

} // namespace UserInterface
