/*
 * Implements an effect slot that is little more than a stored type: names and groups are looked up
 * from that type, and type changes all end in internalSetType. The kind accessors search the
 * slot's child objects instead and ignore the stored type, so a test must keep the two consistent
 * itself.
 */
#include "tests/support/FakeEffect.h"

#include "core/effects/IChorusFx.h"
#include "core/effects/IDelayFx.h"
#include "core/effects/IEnhancerFx.h"
#include "core/effects/IFlangerFx.h"
#include "core/effects/IPhaserFx.h"
#include "core/effects/IReverbFx.h"
#include "core/effects/IStereoThickenFx.h"
#include "core/effects/ITenTapDelayFx.h"

using namespace KestruneCore;

FakeEffect::FakeEffect(EffectType type, QObject* parent)
    : IEffect(nullptr, parent)
    , currentType(type)
{
}

bool FakeEffect::initEffect(const EffectType& type)
{
    // Returns false when the slot already has this type, so false does not mean failure.
    return internalSetType(type, true);
}

quint16 FakeEffect::effectNumber() const
{
    return 0;
}

QString FakeEffect::name() const
{
    return effectTypeName(currentType);
}

QString FakeEffect::commonGroup() const
{
    return effectTypeCommonGroup(currentType);
}

QString FakeEffect::groupName() const
{
    return effectTypeGroupName(currentType);
}

EffectType FakeEffect::type() const
{
    return currentType;
}

Kestrune::Core::IAudioSource* FakeEffect::audioSource() const
{
    return nullptr;
}

IAudioReceiver* FakeEffect::audioReceiver() const
{
    return nullptr;
}

IReverbFx* FakeEffect::reverbFx() const
{
    // Finds a direct child of this class, or null if there is none. The search needs the complete
    // class, hence the effect includes above.
    return kind<IReverbFx>();
}

IDelayFx* FakeEffect::delayFx() const
{
    return kind<IDelayFx>();
}

IEnhancerFx* FakeEffect::enhancerFx() const
{
    return kind<IEnhancerFx>();
}

IChorusFx* FakeEffect::chorusFx() const
{
    return kind<IChorusFx>();
}

IStereoThickenFx* FakeEffect::stereoThickenFx() const
{
    return kind<IStereoThickenFx>();
}

IFlangerFx* FakeEffect::flangerFx() const
{
    return kind<IFlangerFx>();
}

IPhaserFx* FakeEffect::phaserFx() const
{
    return kind<IPhaserFx>();
}

ITenTapDelayFx* FakeEffect::tenTapDelayFx() const
{
    return kind<ITenTapDelayFx>();
}

void FakeEffect::reset()
{
}

bool FakeEffect::copyFrom(IEffect* source)
{
    // Copies the type alone; a null source or an equal type gives false.
    return source && setType(source->type());
}

bool FakeEffect::internalSetType(const EffectType& type, bool)
{
    if (type == currentType)
        return false;
    currentType = type;
    return true;
}

bool FakeEffect::setType(const EffectType& type)
{
    return internalSetType(type, false);
}
