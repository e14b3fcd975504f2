/*
 * Gives callers one flat set of parameters over the separate kinds of an effect slot. Getters for
 * parameters that several kinds share choose the kind by the current group name and return zero
 * for a group without that parameter. The matching setters ignore the group and write to each kind
 * that has the parameter. Parameters found in a single kind go straight to it in both directions.
 * A kind added to a shared getter therefore belongs in the matching setter too.
 */
#include "core/effects/IEffect.h"

#include "core/effects/IChorusFx.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEnhancerFx.h"
#include "core/effects/IFlangerFx.h"
#include "core/effects/IPhaserFx.h"
#include "core/effects/IReverbFx.h"
#include "core/effects/IStereoThickenFx.h"
#include "core/effects/ITenTapDelayFx.h"

namespace KestruneCore {

namespace {

// The group names the shared getters dispatch on, each named by one type of its group.
const QString& reverbGroup()
{
    // Worked out on the first call and then kept, so later comparisons build no new string and the
    // returned reference stays valid. The helpers below work the same way.
    static const QString group = effectTypeGroupName(EffectType::Reverb_LargeHall);
    return group;
}
const QString& delayGroup()
{
    static const QString group = effectTypeGroupName(EffectType::Delay_StereoDelay);
    return group;
}
const QString& chorusGroup()
{
    static const QString group = effectTypeGroupName(EffectType::Chorus_Guitar);
    return group;
}
const QString& flangerGroup()
{
    static const QString group = effectTypeGroupName(EffectType::Flanger);
    return group;
}
const QString& phaserGroup()
{
    static const QString group = effectTypeGroupName(EffectType::Phaser);
    return group;
}
const QString& stereoThickenGroup()
{
    static const QString group = effectTypeGroupName(EffectType::StereoThicken);
    return group;
}
// The last of the group helpers. The enhancer has none, since no getter that dispatches on the
// group reads from it.
const QString& tenTapDelayGroup()
{
    static const QString group = effectTypeGroupName(EffectType::TenTapDelay);
    return group;
}

// A slot always has its kinds; the guards keep a partial test double from crashing.
template <typename Kind, typename T>
T read(const Kind* kind, T (Kind::*getter)() const)
{
    // T() is the zero value of the getter's return type: 0, 0.0f, false, or the DelayUnit whose
    // value is zero.
    return kind ? (kind->*getter)() : T();
}

// Arg and T are deduced separately, so a value converts to the setter's parameter type where the
// two differ. With a single template parameter such a call would not compile.
template <typename Kind, typename Arg, typename T>
void write(Kind* kind, void (Kind::*setter)(Arg), T value)
{
    if (kind)
        (kind->*setter)(value);
}

} // namespace

// The type is registered in the constructor, so it is known before anyone can connect to this
// object. Queued connections need that to copy the argument, and registering it again for each
// further slot does no harm.
IEffect::IEffect(IConsoleState* consoleState, QObject* parent)
    : CoreObject(consoleState, Kestrune::Core::DataLoadScope::Recalled, parent)
    , effectType(this, &IEffect::typeChanged, &IEffect::setType, &IEffect::type)
{
    // typeChanged crosses threads when a recall sets the type.
    qRegisterMetaType<EffectType>("KestruneCore::EffectType");
}

// The pattern of the shared getters: the group name is fetched once and compared with the groups
// that have the parameter. A chorus, flanger, phaser or enhancer type has no such filter and gives
// 0.
int IEffect::highPassFrequency() const
{
    const QString group = groupName();
    if (group == reverbGroup())
        return read(reverbFx(), &IReverbFx::highPassFrequency);
    if (group == delayGroup())
        return read(delayFx(), &IDelayFx::highPassFrequency);
    if (group == stereoThickenGroup())
        return read(stereoThickenFx(), &IStereoThickenFx::highPassFrequency);
    if (group == tenTapDelayGroup())
        return read(tenTapDelayFx(), &ITenTapDelayFx::highPassFrequency);
    return 0;
}

// The current type is not consulted. Setting 200 while a delay type is active also passes 200 to
// the reverb, stereo thicken and ten-tap kinds, and each setter treats it by its own rules.
void IEffect::setHighPassFrequency(int frequency)
{
    write(reverbFx(), &IReverbFx::setHighPassFrequency, frequency);
    write(delayFx(), &IDelayFx::setHighPassFrequency, frequency);
    write(stereoThickenFx(), &IStereoThickenFx::setHighPassFrequency, frequency);
    write(tenTapDelayFx(), &ITenTapDelayFx::setHighPassFrequency, frequency);
}

// Covers the same four groups as the high-pass getter; 0 means that the current group has no
// low-pass filter, not that one is set to 0.
int IEffect::lowPassFrequency() const
{
    const QString group = groupName();
    if (group == reverbGroup())
        return read(reverbFx(), &IReverbFx::lowPassFrequency);
    if (group == delayGroup())
        return read(delayFx(), &IDelayFx::lowPassFrequency);
    if (group == stereoThickenGroup())
        return read(stereoThickenFx(), &IStereoThickenFx::lowPassFrequency);
    if (group == tenTapDelayGroup())
        return read(tenTapDelayFx(), &ITenTapDelayFx::lowPassFrequency);
    return 0;
}

// Writes to the kinds that the getter can read from, so the value is there whichever of them is
// current.
void IEffect::setLowPassFrequency(int frequency)
{
    write(reverbFx(), &IReverbFx::setLowPassFrequency, frequency);
    write(delayFx(), &IDelayFx::setLowPassFrequency, frequency);
    write(stereoThickenFx(), &IStereoThickenFx::setLowPassFrequency, frequency);
    write(tenTapDelayFx(), &ITenTapDelayFx::setLowPassFrequency, frequency);
}

// Chorus types give 0 here, because their rate is read through leftModulationRate.
float IEffect::modulationRate() const
{
    const QString group = groupName();
    if (group == reverbGroup())
        return read(reverbFx(), &IReverbFx::modulationRate);
    if (group == delayGroup())
        return read(delayFx(), &IDelayFx::modulationRate);
    if (group == flangerGroup())
        return read(flangerFx(), &IFlangerFx::modulationRate);
    if (group == phaserGroup())
        return read(phaserFx(), &IPhaserFx::modulationRate);
    return 0.0f;
}

// The chorus is left out, as in the getter, so this call does not change its rate.
void IEffect::setModulationRate(float rate)
{
    write(reverbFx(), &IReverbFx::setModulationRate, rate);
    write(delayFx(), &IDelayFx::setModulationRate, rate);
    write(flangerFx(), &IFlangerFx::setModulationRate, rate);
    write(phaserFx(), &IPhaserFx::setModulationRate, rate);
}

// Same groups as the rate; a chorus type's depth comes from leftModulationDepth.
float IEffect::modulationDepth() const
{
    const QString group = groupName();
    if (group == reverbGroup())
        return read(reverbFx(), &IReverbFx::modulationDepth);
    if (group == delayGroup())
        return read(delayFx(), &IDelayFx::modulationDepth);
    if (group == flangerGroup())
        return read(flangerFx(), &IFlangerFx::modulationDepth);
    if (group == phaserGroup())
        return read(phaserFx(), &IPhaserFx::modulationDepth);
    return 0.0f;
}

void IEffect::setModulationDepth(float depth)
{
    write(reverbFx(), &IReverbFx::setModulationDepth, depth);
    write(delayFx(), &IDelayFx::setModulationDepth, depth);
    write(flangerFx(), &IFlangerFx::setModulationDepth, depth);
    write(phaserFx(), &IPhaserFx::setModulationDepth, depth);
}

// Seven kinds have a mix, so among types served by a kind only the enhancer ends at 0.0f.
float IEffect::dryWetMix() const
{
    const QString group = groupName();
    if (group == reverbGroup())
        return read(reverbFx(), &IReverbFx::dryWetMix);
    if (group == delayGroup())
        return read(delayFx(), &IDelayFx::dryWetMix);
    if (group == chorusGroup())
        return read(chorusFx(), &IChorusFx::dryWetMix);
    if (group == stereoThickenGroup())
        return read(stereoThickenFx(), &IStereoThickenFx::dryWetMix);
    if (group == phaserGroup())
        return read(phaserFx(), &IPhaserFx::dryWetMix);
    if (group == tenTapDelayGroup())
        return read(tenTapDelayFx(), &ITenTapDelayFx::dryWetMix);
    if (group == flangerGroup())
        return read(flangerFx(), &IFlangerFx::dryWetMix);
    return 0.0f;
}

// One call changes the mix of seven kinds, so those not in use can also emit their change signals.
void IEffect::setDryWetMix(float dryWetMix)
{
    write(reverbFx(), &IReverbFx::setDryWetMix, dryWetMix);
    write(delayFx(), &IDelayFx::setDryWetMix, dryWetMix);
    write(chorusFx(), &IChorusFx::setDryWetMix, dryWetMix);
    write(stereoThickenFx(), &IStereoThickenFx::setDryWetMix, dryWetMix);
    write(phaserFx(), &IPhaserFx::setDryWetMix, dryWetMix);
    write(tenTapDelayFx(), &ITenTapDelayFx::setDryWetMix, dryWetMix);
    write(flangerFx(), &IFlangerFx::setDryWetMix, dryWetMix);
}

// Chorus types give 0 here because they keep separate left and right delays. A reverb's pre-delay
// is also a parameter of its own, read through preDelay.
float IEffect::delay() const
{
    const QString group = groupName();
    if (group == delayGroup())
        return read(delayFx(), &IDelayFx::delay);
    if (group == flangerGroup())
        return read(flangerFx(), &IFlangerFx::delay);
    if (group == tenTapDelayGroup())
        return read(tenTapDelayFx(), &ITenTapDelayFx::delay);
    return 0.0f;
}

// The same number reaches kinds with very different usual values: the stored defaults are 0.3 for
// the stereo delay and 0.0001 for the flanger. The flanger's setter applies its own limits to
// whatever arrives.
void IEffect::setDelay(float delay)
{
    write(delayFx(), &IDelayFx::setDelay, delay);
    write(flangerFx(), &IFlangerFx::setDelay, delay);
    write(tenTapDelayFx(), &ITenTapDelayFx::setDelay, delay);
}

// Chorus, delay, flanger and phaser have feedback; a ten-tap delay gives 0 although it belongs
// with the delays by name.
float IEffect::feedback() const
{
    const QString group = groupName();
    if (group == chorusGroup())
        return read(chorusFx(), &IChorusFx::feedback);
    if (group == delayGroup())
        return read(delayFx(), &IDelayFx::feedback);
    if (group == flangerGroup())
        return read(flangerFx(), &IFlangerFx::feedback);
    if (group == phaserGroup())
        return read(phaserFx(), &IPhaserFx::feedback);
    return 0.0f;
}

void IEffect::setFeedback(float feedback)
{
    write(chorusFx(), &IChorusFx::setFeedback, feedback);
    write(delayFx(), &IDelayFx::setFeedback, feedback);
    write(flangerFx(), &IFlangerFx::setFeedback, feedback);
    write(phaserFx(), &IPhaserFx::setFeedback, feedback);
}

// From here on each parameter belongs to a single kind, so no group is checked. The getter returns
// what the reverb kind holds even while the slot is set to another type, unlike the shared
// getters, which would give 0.
float IEffect::earlyReflections() const
{
    return read(reverbFx(), &IReverbFx::earlyReflections);
}

void IEffect::setEarlyReflections(float level)
{
    write(reverbFx(), &IReverbFx::setEarlyReflections, level);
}

float IEffect::decay() const
{
    return read(reverbFx(), &IReverbFx::decay);
}

// Reaches the reverb kind whatever the current type is, so a value can be prepared before the slot
// switches to a reverb.
void IEffect::setDecay(float decay)
{
    write(reverbFx(), &IReverbFx::setDecay, decay);
}

float IEffect::preDelay() const
{
    return read(reverbFx(), &IReverbFx::preDelay);
}

void IEffect::setPreDelay(float preDelay)
{
    write(reverbFx(), &IReverbFx::setPreDelay, preDelay);
}

float IEffect::damping() const
{
    return read(reverbFx(), &IReverbFx::damping);
}

void IEffect::setDamping(float damping)
{
    write(reverbFx(), &IReverbFx::setDamping, damping);
}

// Only the delay kind has a unit; the ten-tap delay is not asked.
DelayUnit IEffect::unit() const
{
    return read(delayFx(), &IDelayFx::unit);
}

void IEffect::setUnit(DelayUnit unit)
{
    write(delayFx(), &IDelayFx::setUnit, unit);
}

bool IEffect::globalTapTempoEnabled() const
{
    return read(delayFx(), &IDelayFx::globalTapTempoEnabled);
}

// Switches the delay kind's link to the session tempo. While it is on, a tempo change overwrites a
// delay set by hand; the flanger and ten-tap delays are not touched by this call.
void IEffect::enableGlobalTapTempo(bool enabled)
{
    write(delayFx(), &IDelayFx::enableGlobalTapTempo, enabled);
}

// The enhancer's values are passed through one by one down to crossFrequency. Its listen switches
// are not among them and are reached through enhancerFx itself.
float IEffect::lowFrequency() const
{
    return read(enhancerFx(), &IEnhancerFx::lowFrequency);
}

void IEffect::setLowFrequency(float frequency)
{
    write(enhancerFx(), &IEnhancerFx::setLowFrequency, frequency);
}

float IEffect::lowDrive() const
{
    return read(enhancerFx(), &IEnhancerFx::lowDrive);
}

void IEffect::setLowDrive(float drive)
{
    write(enhancerFx(), &IEnhancerFx::setLowDrive, drive);
}

float IEffect::midFrequency() const
{
    return read(enhancerFx(), &IEnhancerFx::midFrequency);
}

void IEffect::setMidFrequency(float frequency)
{
    write(enhancerFx(), &IEnhancerFx::setMidFrequency, frequency);
}

float IEffect::midDrive() const
{
    return read(enhancerFx(), &IEnhancerFx::midDrive);
}

void IEffect::setMidDrive(float drive)
{
    write(enhancerFx(), &IEnhancerFx::setMidDrive, drive);
}

// Only the high band has a boost; the low and mid bands are set by frequency and drive.
float IEffect::highBoost() const
{
    return read(enhancerFx(), &IEnhancerFx::highBoost);
}

void IEffect::setHighBoost(float boost)
{
    write(enhancerFx(), &IEnhancerFx::setHighBoost, boost);
}

float IEffect::highDrive() const
{
    return read(enhancerFx(), &IEnhancerFx::highDrive);
}

void IEffect::setHighDrive(float drive)
{
    write(enhancerFx(), &IEnhancerFx::setHighDrive, drive);
}

float IEffect::crossFrequency() const
{
    return read(enhancerFx(), &IEnhancerFx::crossFrequency);
}

void IEffect::setCrossFrequency(float frequency)
{
    write(enhancerFx(), &IEnhancerFx::setCrossFrequency, frequency);
}

// The chorus delays are set per side, and setDelay does not change them.
float IEffect::leftDelay() const
{
    return read(chorusFx(), &IChorusFx::leftDelay);
}

void IEffect::setLeftDelay(float delay)
{
    write(chorusFx(), &IChorusFx::setLeftDelay, delay);
}

float IEffect::rightDelay() const
{
    return read(chorusFx(), &IChorusFx::rightDelay);
}

void IEffect::setRightDelay(float delay)
{
    write(chorusFx(), &IChorusFx::setRightDelay, delay);
}

// The chorus stores one rate for both channels, so this value also holds for the right one.
float IEffect::leftModulationRate() const
{
    return read(chorusFx(), &IChorusFx::leftModulationRate);
}

void IEffect::setLeftModulationRate(float rate)
{
    write(chorusFx(), &IChorusFx::setLeftModulationRate, rate);
}

float IEffect::leftModulationDepth() const
{
    return read(chorusFx(), &IChorusFx::leftModulationDepth);
}

// Changes the depth of both channels, because the chorus keeps a single value and announces it for
// each side.
void IEffect::setLeftModulationDepth(float depth)
{
    write(chorusFx(), &IChorusFx::setLeftModulationDepth, depth);
}

float IEffect::modulationShape() const
{
    return read(chorusFx(), &IChorusFx::modulationShape);
}

void IEffect::setModulationShape(float shape)
{
    write(chorusFx(), &IChorusFx::setModulationShape, shape);
}

float IEffect::width() const
{
    return read(chorusFx(), &IChorusFx::width);
}

void IEffect::setWidth(float width)
{
    write(chorusFx(), &IChorusFx::setWidth, width);
}

// A whole number of echoes, 5 in the stored defaults. The ten-tap delay's time, mix and filters go
// through the shared accessors above.
int IEffect::echoes() const
{
    return read(tenTapDelayFx(), &ITenTapDelayFx::echoes);
}

void IEffect::setEchoes(int echoes)
{
    write(tenTapDelayFx(), &ITenTapDelayFx::setEchoes, echoes);
}

float IEffect::ramp() const
{
    return read(tenTapDelayFx(), &ITenTapDelayFx::ramp);
}

void IEffect::setRamp(float ramp)
{
    write(tenTapDelayFx(), &ITenTapDelayFx::setRamp, ramp);
}

float IEffect::spread() const
{
    return read(tenTapDelayFx(), &ITenTapDelayFx::spread);
}

void IEffect::setSpread(float spread)
{
    write(tenTapDelayFx(), &ITenTapDelayFx::setSpread, spread);
}

// Specific to the phaser, whose mix, rate, depth and feedback use the shared accessors. The
// phaser's stored defaults have three columns, and offset is not one of them.
float IEffect::offset() const
{
    return read(phaserFx(), &IPhaserFx::offset);
}

void IEffect::setOffset(float offset)
{
    write(phaserFx(), &IPhaserFx::setOffset, offset);
}

} // namespace KestruneCore
