/*
 * Keeps the default parameters of the effect types and looks them up. recordsOf picks the table of
 * the kind that serves a type, then effectTypeDefaults scans that table for the exact type and
 * hands back a copy. The link to the callers is the column order: the resets read values by index,
 * so moving a column here means changing the matching reset too. The tables are const objects
 * filled during static initialisation, so lookups belong after that stage.
 */
#include "core/effects/EffectTypeDefaults.h"

#include <vector>

namespace KestruneCore {

namespace {

using Records = std::vector<EffectTypeDefaults>;
using T = EffectType;

// Values stay as listed: the kinds convert and clamp them when they apply them.
EffectTypeDefaults record(EffectType type, std::initializer_list<QVariant> values)
{
    // The array starts with ten empty variants, so columns past the end of the list stay empty:
    // the phaser's three values fill columns 0 to 2 and leave 3 to 9 unset.
    EffectTypeDefaults result;
    result.type = type;
    int column = 0;
    // The list may hold at most ColumnCount values, because the index is not checked. The
    // enhancer's record uses all ten.
    for (const QVariant& value : values)
        result.values[column++] = value;
    return result;
}

// Columns: earlyReflections, preDelay, highPassFrequency, lowPassFrequency, damping, decay, dryWetMix.
const Records ReverbDefaults{
    record(T::Reverb_LargeHall, { -1.2f, 0.0f, 62.4f, 17785.0f, 12165.0f, 2.9f, 1.0f }),
    record(T::Reverb_WarmHall, { 0.0f, 0.0f, 64.7f, 5440.0f, 15396.0f, 2.7f, 1.0f }),
    record(T::Reverb_StageHall, { -1.2f, 0.0f, 32.0f, 12849.0f, 12941.0f, 1.5f, 1.0f }),
    record(T::Reverb_AmbientHall, { 0.0f, 0.03f, 48.5f, 11052.0f, 12820.0f, 1.75f, 1.0f }),
    record(T::Reverb_Cathedral, { 0.0f, 0.07f, 32.0f, 7016.0f, 20000.0f, 4.2f, 1.0f }),
    record(T::Reverb_WoodRoom, { 0.0f, 0.0f, 82.8f, 13699.0f, 7041.0f, 0.66f, 1.0f }),
    record(T::Reverb_ClearRoom, { 0.0f, 0.0f, 32.0f, 12273.0f, 7452.0f, 1.53f, 1.0f }),
    record(T::Reverb_PercussionRoom, { 0.0f, 0.02f, 32.0f, 4679.3f, 12537.0f, 1.04f, 1.0f }),
    record(T::Reverb_PracticeRoom, { 0.0f, 0.02f, 32.0f, 6692.6f, 12537.0f, 1.04f, 1.0f }),
    record(T::Reverb_LiveRoom, { 0.0f, 0.02f, 86.25f, 9293.7f, 11082.0f, 1.0f, 1.0f }),
    record(T::Reverb_ShortPlate, { 0.0f, 0.01f, 32.0f, 6773.5f, 10050.0f, 0.69f, 1.0f }),
    record(T::Reverb_MediumPlate, { 0.0f, 0.03f, 61.36f, 7924.1f, 11884.0f, 1.02f, 1.0f }),
    record(T::Reverb_DrumPlate, { 0.0f, 0.02f, 32.0f, 4724.7f, 17347.0f, 0.95f, 1.0f }),
    record(T::Reverb_PercussionPlate, { 0.0f, 0.02f, 92.43f, 6243.1f, 14459.0f, 1.51f, 1.0f }),
    record(T::Reverb_VocalPlate, { 0.0f, 0.0f, 61.36f, 9645.7f, 20000.0f, 1.84f, 1.0f }),
};

// Columns: delay, feedback, highPassFrequency, lowPassFrequency, dryWetMix, modulationRate, modulationDepth.
const Records DelayDefaults{
    record(T::Delay_StereoDelay, { 0.3f, 0.2f, 100.0f, 10000.0f, 1.0f, 0.0f, 0.0f }),
    record(T::Delay_DiffuseDelay, { 0.3f, 0.2f, 100.0f, 4000.0f, 1.0f, 0.0f, 0.0f }),
    record(T::Delay_StudioDelay, { 0.25f, 0.3f, 100.0f, 5000.0f, 1.0f, 0.2f, 0.0f }),
};

// Columns: leftDelay, rightDelay, feedback, dryWetMix, modulation rate, modulation depth,
// modulationShape, width.
const Records ChorusDefaults{
    record(T::Chorus_Guitar, { 0.0059f, 0.0111f, 0.33f, 0.5f, 0.7f, 0.14f, 1.0f, 0.5f }),
    record(T::Chorus_Piano, { 0.0059f, 0.0111f, 0.0f, 0.5f, 0.1f, 0.27f, 1.0f, 0.5f }),
    record(T::Chorus_Vocal, { 0.0059f, 0.0111f, -0.0f, 0.5f, 1.0f, 0.14f, 1.0f, 0.5f }),
};

// Columns: lowFrequency, lowDrive, lowListenEnabled, midFrequency, midDrive, midListenEnabled,
// highBoost, highDrive, highListenEnabled, crossFrequency.
const Records EnhancerDefaults{
    record(T::Enhancer, { 78.0f, 2.0f, false, 600.0f, 1.0f, false, 0.4f, 1.0f, false, 4000.0f }),
};

// Columns: dryWetMix, lowPassFrequency, highPassFrequency.
const Records StereoThickenDefaults{
    record(T::StereoThicken, { 0.5f, 20000.0f, 20.0f }),
};

// Columns: delay, feedback, modulationRate, modulationDepth, dryWetMix.
const Records FlangerDefaults{
    record(T::Flanger, { 0.0001f, 0.0f, 1.0f, 0.1f, 0.5f }),
};

// Columns: dryWetMix, modulationRate, modulationDepth.
const Records PhaserDefaults{
    record(T::Phaser, { 0.6f, 1.0f, 0.7f }),
};

// Columns: dryWetMix, delay, echoes, ramp, spread, highPassFrequency, lowPassFrequency.
const Records TenTapDelayDefaults{
    record(T::TenTapDelay, { 0.5f, 0.1f, 5, 0.0f, 0.5f, 20, 20000 }),
};

// Maps the type to its kind's table. The pointer refers to a table that lives as long as the
// program, so the caller does not own it. A new kind needs its own case here, or its types get no
// defaults.
const Records* recordsOf(EffectType type)
{
    switch (effectTypeKind(type)) {
    case EffectKind::Reverb:
        return &ReverbDefaults;
    case EffectKind::Delay:
        return &DelayDefaults;
    case EffectKind::Enhancer:
        return &EnhancerDefaults;
    case EffectKind::Chorus:
        return &ChorusDefaults;
    case EffectKind::Flanger:
        return &FlangerDefaults;
    case EffectKind::Phaser:
        return &PhaserDefaults;
    case EffectKind::StereoThicken:
        return &StereoThickenDefaults;
    case EffectKind::TenTapDelay:
        return &TenTapDelayDefaults;
    // A type served by no kind leaves the switch and ends at the null pointer below.
    case EffectKind::None:
        break;
    }
    return nullptr;
}

} // namespace

// Two steps: the kind selects the table, the type selects the record. Delay_StudioDelay, for
// example, leads to DelayDefaults and matches its third record, giving a delay of 0.25 and a
// feedback of 0.3.
EffectTypeDefaults effectTypeDefaults(EffectType type)
{
    if (const Records* records = recordsOf(type)) {
        for (const EffectTypeDefaults& candidate : *records) {
            // The kind alone does not settle the record, since the reverb, delay and chorus tables
            // hold several types. The first match wins, so a type should be listed once.
            if (candidate.type == type)
                return candidate;
        }
    }
    return {};
}

} // namespace KestruneCore
