/*
 * Represents one effect slot by wrapping the core effect and creating a parameter facade for each
 * kind up front. The type stays in the core and is read from there on every call; currentEffect()
 * and groupOf() derive the matching facade and the group from it. Writes go to the core as well,
 * and the core's signals, forwarded by the constructor, tell the views what changed. The numeric
 * order of EffectType matters, since both the range checks and the group table rely on it.
 */
#include "ui/strip/Effect.h"

#include "core/effects/IEffect.h"
#include "ui/strip/ChorusFx.h"
#include "ui/strip/DelayFx.h"
#include "ui/strip/EnhancerFx.h"
#include "ui/strip/FlangerFx.h"
#include "ui/strip/PhaserFx.h"
#include "ui/strip/ReverbFx.h"
#include "ui/strip/StereoThickenFx.h"
#include "ui/strip/TenTapDelayFx.h"

#include <array>

namespace UserInterface {

namespace {
// The group of types 1 to 31, indexed by type minus one.
constexpr std::array<Effect::EffectGroupType, 31> GroupOfType = {
    Effect::Group_Reverb,   Effect::Group_Reverb,  Effect::Group_Reverb,  Effect::Group_Reverb,
    Effect::Group_Reverb,   Effect::Group_Reverb,  Effect::Group_Reverb,  Effect::Group_Reverb,
    Effect::Group_Reverb,   Effect::Group_Reverb,  Effect::Group_Reverb,  Effect::Group_Reverb,
    Effect::Group_Reverb,   Effect::Group_Reverb,  Effect::Group_Reverb,  Effect::Group_Reverb,
    Effect::Group_Reverb,   Effect::Group_Reverb,  Effect::Group_Reverb,  Effect::Group_Reverb,
    Effect::Group_Delay,    Effect::Group_Delay,   Effect::Group_Delay,   Effect::Group_Enhancer,
    Effect::Group_Chorus,   Effect::Group_Chorus,  Effect::Group_Chorus,  Effect::Group_Flanger,
    Effect::Group_Phaser,   Effect::Group_StereoThicken, Effect::Group_Delay,
};
} // namespace

// The effect must not be null, as the initialisers already dereference it. The parameter facades
// are children of this object and go with it, whereas the receiver and source are only stored.
Effect::Effect(KestruneCore::IEffect* effect, AudioReceiver* audioReceiver, AudioSource* audioSource,
               QObject* parent)
    : QObject(parent)
    , m_effect(effect)
    , m_audioReceiver(audioReceiver)
    , m_audioSource(audioSource)
    , m_reverb(new ReverbFx(effect->reverbFx(), this))
    , m_delay(new DelayFx(effect->delayFx(), this))
    , m_enhancer(new EnhancerFx(effect->enhancerFx(), this))
    , m_chorus(new ChorusFx(effect->chorusFx(), this))
    , m_stereoThicken(new StereoThickenFx(effect->stereoThickenFx(), this))
    , m_flanger(new FlangerFx(effect->flangerFx(), this))
    , m_phaser(new PhaserFx(effect->phaserFx(), this))
    , m_tenTapDelay(new TenTapDelayFx(effect->tenTapDelayFx(), this))
{
    // Registered under its qualified name, so the enum can also be looked up by that string at run
    // time.
    qRegisterMetaType<EffectGroupType>("UserInterface::Effect::EffectGroupType");
    // Read through the meta-object before any QML engine registered the facades.
    qRegisterMetaType<AbstractFx*>();

    using Core = KestruneCore::IEffect;
    // One core signal feeds two: typeChanged refreshes type and group, and currentEffectChanged
    // refreshes the facade chosen from the type.
    connect(m_effect, &Core::typeChanged, this, &Effect::typeChanged);
    connect(m_effect, &Core::typeChanged, this, &Effect::currentEffectChanged);
    connect(m_effect, &Core::nameChanged, this, &Effect::nameChanged);
    connect(m_effect, &Core::groupNameChanged, this, &Effect::groupNameChanged);
    connect(m_effect, &KestruneCore::CoreObject::safeEnabledChanged, this, &Effect::safeEnabledChanged);
}

AudioSource* Effect::audioSource() const
{
    return m_audioSource;
}

AudioReceiver* Effect::audioReceiver() const
{
    return m_audioReceiver;
}

ReverbFx* Effect::reverb() const
{
    return m_reverb;
}

DelayFx* Effect::delay() const
{
    return m_delay;
}

EnhancerFx* Effect::enhancer() const
{
    return m_enhancer;
}

ChorusFx* Effect::chorus() const
{
    return m_chorus;
}

StereoThickenFx* Effect::stereoThicken() const
{
    return m_stereoThicken;
}

FlangerFx* Effect::flanger() const
{
    return m_flanger;
}

PhaserFx* Effect::phaser() const
{
    return m_phaser;
}

TenTapDelayFx* Effect::tenTapDelay() const
{
    return m_tenTapDelay;
}

AbstractFx* Effect::currentEffect() const
{
    // Taken as an int so that it can be compared with the enumerators of this class, which carry
    // the core's numbers.
    const int type = static_cast<int>(m_effect->type());
    // The range checks need each kind's types to be contiguous: 1 to 20 are reverbs, 21 to 23
    // delays and 25 to 27 choruses. Type 22, for example, returns m_delay.
    if (type >= Reverb_LargeHall && type <= Reverb_KickAmbience)
        return m_reverb;
    if (type >= Delay_StereoDelay && type <= Delay_StudioDelay)
        return m_delay;
    if (type >= Chorus_Guitar && type <= Chorus_Vocal)
        return m_chorus;
    switch (type) {
    case Enhancer:
        return m_enhancer;
    case Flanger:
        return m_flanger;
    case Phaser:
        return m_phaser;
    case StereoThicken:
        return m_stereoThicken;
    // Type 31 is in Group_Delay but has its own parameters, so the group alone does not tell which
    // facade applies.
    case TenTapDelay:
        return m_tenTapDelay;
    // Reached for None and for a number not listed above; callers have to expect null.
    default:
        return nullptr;
    }
}

Effect::EffectType Effect::type() const
{
    return static_cast<EffectType>(m_effect->type());
}

void Effect::setType(EffectType type)
{
    // Goes through initEffect, which starts the new kind from its defaults. Nothing is emitted
    // here, so typeChanged comes only when the core reports a change.
    m_effect->initEffect(static_cast<KestruneCore::EffectType>(type));
}

Effect::EffectGroupType Effect::groupOf(EffectType type)
{
    const int value = static_cast<int>(type);
    // Keeps the index below within the table: 0 and anything above 31 give Group_None.
    if (value < 1 || value > static_cast<int>(GroupOfType.size()))
        return Group_None;
    // Type 28 reads index 27, which is Group_Flanger. A new type needs its entry at the matching
    // place in the table.
    return GroupOfType[static_cast<std::size_t>(value - 1)];
}

Effect::EffectGroupType Effect::group() const
{
    return groupOf(type());
}

QString Effect::name() const
{
    return m_effect->name();
}

QString Effect::groupName() const
{
    return m_effect->commonGroup();
}

bool Effect::safeEnabled() const
{
    return m_effect->safeEnabled();
}

void Effect::enableSafe(bool enabled)
{
    m_effect->enableSafe(enabled);
}

bool Effect::copyFrom(QObject* source)
{
    // Null, or an object that is not an Effect, gives a null cast and returns false before the
    // core is touched.
    auto* other = qobject_cast<Effect*>(source);
    if (!other)
        return false;
    // The copy runs between the two core effects, and its result is returned as it is; this facade
    // has no parameter values to update.
    return m_effect->copyFrom(other->m_effect);
}

void Effect::reset()
{
    m_effect->reset();
}

} // namespace UserInterface
