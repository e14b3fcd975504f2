/*
 * Runs one effect slot: an object of each effect kind, a current type that picks the one in use,
 * and the audio source and receiver around it. Type changes funnel through internalSetType, which
 * settles the delay-effect resource, disables the audio ends, stores the type, tells observers
 * and, on request, loads defaults. reset and copyFrom dispatch on the kind of the current type, so
 * m_type has to be right before either touches a kind. Value changes inside the kinds travel
 * outward as the slot's own signals, connected once in the constructor.
 */
#include "core/effects/Effect.h"

#include "common/BatchedConnection.h"
#include "core/console/IConsoleLimits.h"
#include "core/console/IConsoleState.h"
#include "core/effects/ChorusFx.h"
#include "core/effects/DelayFx.h"
#include "core/effects/EnhancerFx.h"
#include "core/effects/FlangerFx.h"
#include "core/effects/PhaserFx.h"
#include "core/effects/ReverbFx.h"
#include "core/effects/StereoThickenFx.h"
#include "core/effects/TenTapDelayFx.h"
#include "core/io/IAudioReceiver.h"
#include "core/io/IAudioSource.h"

#include <QtDebug>

namespace KestruneCore {

using Kestrune::Common::BatchedConnection;
using Kestrune::Common::ValueChangeReason;

const char* const Effect::ResetSignature = "virtual void KestruneCore::Effect::reset()";
const char* const Effect::ResetUnknownTypeMessage = "Can not reset unknown effect type";
const char* const Effect::CopySignature = "virtual bool KestruneCore::Effect::copyFrom(KestruneCore::IEffect *)";
const char* const Effect::CopyUnknownTypeMessage = "Can not copy unknown effect type";

// Members are set in declaration order, so m_type gets its None only after the kinds are built: a
// kind's constructor must not ask its slot for the type. Passing this as the parent is also how
// EffectParameter::slotType later finds the slot.
Effect::Effect(quint16 effectNumber, std::unique_ptr<Kestrune::Core::IAudioSource> audioSource,
               IAudioReceiver* audioReceiver, IConsoleState* consoleState, QObject* parent)
    : IEffect(consoleState, parent)
    , m_effectNumber(effectNumber)
    , m_audioSource(std::move(audioSource))
    , m_audioReceiver(audioReceiver)
    , m_reverb(new ReverbFx(this))
    , m_delay(new DelayFx(this))
    , m_enhancer(new EnhancerFx(this))
    , m_chorus(new ChorusFx(this))
    , m_stereoThicken(new StereoThickenFx(this))
    , m_flanger(new FlangerFx(this))
    , m_phaser(new PhaserFx(this))
    , m_tenTapDelay(new TenTapDelayFx(this))
{
    relayKindSignals();
}

Effect::~Effect()
{
    // Uses the remembered pointer instead of asking the console state again; it is null when no
    // monitor was ever seen or the monitor has since been destroyed.
    if (m_consoleLimits)
        m_consoleLimits->deallocateLimit(this);
}

// Signal to signal: the kinds' old and new values are dropped.
void Effect::relayKindSignals()
{
    // The links stay in place whatever the current type is, so a value changed in a kind that is
    // not in use is announced as well. Every kind but the enhancer feeds dryWetMixChanged, for
    // example, so a listener has to read type() to know whose value to fetch.
    BatchedConnection::connect(m_reverb, &IReverbFx::decayChanged, this, &IEffect::decayChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::dryWetMixChanged, this, &IEffect::dryWetMixChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::preDelayChanged, this, &IEffect::preDelayChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::dampingChanged, this, &IEffect::dampingChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::highPassFrequencyChanged, this,
                               &IEffect::highPassFrequencyChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::lowPassFrequencyChanged, this, &IEffect::lowPassFrequencyChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::modulationRateChanged, this, &IEffect::modulationRateChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::modulationDepthChanged, this, &IEffect::modulationDepthChanged);
    BatchedConnection::connect(m_reverb, &IReverbFx::earlyReflectionsChanged, this, &IEffect::earlyReflectionsChanged);

    // The delay's tempo is announced on the kind itself.
    BatchedConnection::connect(m_delay, &IDelayFx::delayChanged, this, &IEffect::delayChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::dryWetMixChanged, this, &IEffect::dryWetMixChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::feedbackChanged, this, &IEffect::feedbackChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::highPassFrequencyChanged, this, &IEffect::highPassFrequencyChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::lowPassFrequencyChanged, this, &IEffect::lowPassFrequencyChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::modulationRateChanged, this, &IEffect::modulationRateChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::modulationDepthChanged, this, &IEffect::modulationDepthChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::unitChanged, this, &IEffect::unitChanged);
    BatchedConnection::connect(m_delay, &IDelayFx::globalTapTempoEnabledChanged, this,
                               &IEffect::globalTapTempoEnabledChanged);

    BatchedConnection::connect(m_enhancer, &IEnhancerFx::lowFrequencyChanged, this, &IEffect::lowFrequencyChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::lowDriveChanged, this, &IEffect::lowDriveChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::lowListenEnabledChanged, this,
                               &IEffect::lowListenEnabledChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::midFrequencyChanged, this, &IEffect::midFrequencyChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::midDriveChanged, this, &IEffect::midDriveChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::midListenEnabledChanged, this,
                               &IEffect::midListenEnabledChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::highBoostChanged, this, &IEffect::highBoostChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::highDriveChanged, this, &IEffect::highDriveChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::highListenEnabledChanged, this,
                               &IEffect::highListenEnabledChanged);
    BatchedConnection::connect(m_enhancer, &IEnhancerFx::crossFrequencyChanged, this, &IEffect::crossFrequencyChanged);

    // The right channel's rate and depth follow the left one and are not relayed.
    BatchedConnection::connect(m_chorus, &IChorusFx::dryWetMixChanged, this, &IEffect::dryWetMixChanged);
    BatchedConnection::connect(m_chorus, &IChorusFx::feedbackChanged, this, &IEffect::feedbackChanged);
    BatchedConnection::connect(m_chorus, &IChorusFx::leftDelayChanged, this, &IEffect::leftDelayChanged);
    BatchedConnection::connect(m_chorus, &IChorusFx::rightDelayChanged, this, &IEffect::rightDelayChanged);
    BatchedConnection::connect(m_chorus, &IChorusFx::leftModulationDepthChanged, this,
                               &IEffect::leftModulationDepthChanged);
    BatchedConnection::connect(m_chorus, &IChorusFx::leftModulationRateChanged, this,
                               &IEffect::leftModulationRateChanged);
    BatchedConnection::connect(m_chorus, &IChorusFx::modulationShapeChanged, this, &IEffect::modulationShapeChanged);
    BatchedConnection::connect(m_chorus, &IChorusFx::widthChanged, this, &IEffect::widthChanged);

    BatchedConnection::connect(m_stereoThicken, &IStereoThickenFx::dryWetMixChanged, this, &IEffect::dryWetMixChanged);
    BatchedConnection::connect(m_stereoThicken, &IStereoThickenFx::lowPassFrequencyChanged, this,
                               &IEffect::lowPassFrequencyChanged);
    BatchedConnection::connect(m_stereoThicken, &IStereoThickenFx::highPassFrequencyChanged, this,
                               &IEffect::highPassFrequencyChanged);

    BatchedConnection::connect(m_flanger, &IFlangerFx::delayChanged, this, &IEffect::delayChanged);
    BatchedConnection::connect(m_flanger, &IFlangerFx::feedbackChanged, this, &IEffect::feedbackChanged);
    BatchedConnection::connect(m_flanger, &IFlangerFx::modulationRateChanged, this, &IEffect::modulationRateChanged);
    BatchedConnection::connect(m_flanger, &IFlangerFx::modulationDepthChanged, this, &IEffect::modulationDepthChanged);
    BatchedConnection::connect(m_flanger, &IFlangerFx::dryWetMixChanged, this, &IEffect::dryWetMixChanged);

    // The stages have no place in the union.
    BatchedConnection::connect(m_phaser, &IPhaserFx::dryWetMixChanged, this, &IEffect::dryWetMixChanged);
    BatchedConnection::connect(m_phaser, &IPhaserFx::modulationRateChanged, this, &IEffect::modulationRateChanged);
    BatchedConnection::connect(m_phaser, &IPhaserFx::modulationDepthChanged, this, &IEffect::modulationDepthChanged);
    BatchedConnection::connect(m_phaser, &IPhaserFx::offsetChanged, this, &IEffect::offsetChanged);
    BatchedConnection::connect(m_phaser, &IPhaserFx::feedbackChanged, this, &IEffect::feedbackChanged);

    // The ten tap delay's tap-tempo switch and tempo stay on the kind.
    BatchedConnection::connect(m_tenTapDelay, &ITenTapDelayFx::delayChanged, this, &IEffect::delayChanged);
    BatchedConnection::connect(m_tenTapDelay, &ITenTapDelayFx::dryWetMixChanged, this, &IEffect::dryWetMixChanged);
    BatchedConnection::connect(m_tenTapDelay, &ITenTapDelayFx::echoesChanged, this, &IEffect::echoesChanged);
    BatchedConnection::connect(m_tenTapDelay, &ITenTapDelayFx::highPassFrequencyChanged, this,
                               &IEffect::highPassFrequencyChanged);
    BatchedConnection::connect(m_tenTapDelay, &ITenTapDelayFx::lowPassFrequencyChanged, this,
                               &IEffect::lowPassFrequencyChanged);
    BatchedConnection::connect(m_tenTapDelay, &ITenTapDelayFx::rampChanged, this, &IEffect::rampChanged);
    BatchedConnection::connect(m_tenTapDelay, &ITenTapDelayFx::spreadChanged, this, &IEffect::spreadChanged);
}

bool Effect::initEffect(const EffectType& type)
{
    // Applies the type's defaults as part of the switch; false when the type is already set or its
    // resource is refused, and then nothing is reset.
    return internalSetType(type, true);
}

quint16 Effect::effectNumber() const
{
    return m_effectNumber;
}

QString Effect::name() const
{
    return effectTypeName(m_type);
}

QString Effect::commonGroup() const
{
    return effectTypeCommonGroup(m_type);
}

QString Effect::groupName() const
{
    return effectTypeGroupName(m_type);
}

EffectType Effect::type() const
{
    return m_type;
}

Kestrune::Core::IAudioSource* Effect::audioSource() const
{
    return m_audioSource.get();
}

IAudioReceiver* Effect::audioReceiver() const
{
    // Becomes null by itself once the slot's parent has destroyed the receiver, so callers have to
    // expect null.
    return m_audioReceiver;
}

// The kind accessors answer whatever the current type is, with the same object for the slot's
// whole life. effectTypeKind(type()) tells which of them the slot is running.
IReverbFx* Effect::reverbFx() const
{
    return m_reverb;
}

IDelayFx* Effect::delayFx() const
{
    return m_delay;
}

IEnhancerFx* Effect::enhancerFx() const
{
    return m_enhancer;
}

IChorusFx* Effect::chorusFx() const
{
    return m_chorus;
}

IStereoThickenFx* Effect::stereoThickenFx() const
{
    return m_stereoThicken;
}

IFlangerFx* Effect::flangerFx() const
{
    return m_flanger;
}

IPhaserFx* Effect::phaserFx() const
{
    return m_phaser;
}

ITenTapDelayFx* Effect::tenTapDelayFx() const
{
    return m_tenTapDelay;
}

void Effect::reset()
{
    // Leaves the values alone while updates are forced, which also holds for the reset that
    // internalSetType asks for: the type changes then, but no defaults are loaded.
    if (forceUpdate())
        return;
    switch (effectTypeKind(m_type)) {
    case EffectKind::Reverb:
        m_reverb->reset();
        return;
    case EffectKind::Delay:
        m_delay->reset();
        return;
    case EffectKind::Enhancer:
        m_enhancer->reset();
        return;
    case EffectKind::Chorus:
        m_chorus->reset();
        return;
    case EffectKind::Flanger:
        m_flanger->reset();
        return;
    case EffectKind::Phaser:
        m_phaser->reset();
        return;
    case EffectKind::StereoThicken:
        m_stereoThicken->reset();
        return;
    case EffectKind::TenTapDelay:
        m_tenTapDelay->reset();
        return;
    case EffectKind::None:
        break;
    }
    // Type None ends here, as does a value outside the enumeration, since effectTypeKind gives
    // None for both.
    qWarning() << ResetSignature << ResetUnknownTypeMessage;
}

bool Effect::copyFrom(IEffect* source)
{
    if (!source) {
        qWarning() << CopySignature << "No effect to copy from";
        return false;
    }

    // Through the property, so that its observers (storage, engine) hear the new type.
    effectType.setValue(source->type(), false, ValueChangeReason::Direct);
    // m_type is written only in internalSetType, so a mismatch means the switch did not go
    // through, for instance because the delay-effect resource was refused. Going on would copy
    // into whichever kind the old type uses.
    if (source->type() != m_type)
        return false;

    // Both slots have the same type now, so the same kind is in use on either side; the other
    // seven keep their values.
    switch (effectTypeKind(m_type)) {
    case EffectKind::Reverb:
        m_reverb->copyFrom(source->reverbFx());
        return true;
    case EffectKind::Delay:
        m_delay->copyFrom(source->delayFx());
        return true;
    case EffectKind::Enhancer:
        m_enhancer->copyFrom(source->enhancerFx());
        return true;
    case EffectKind::Chorus:
        m_chorus->copyFrom(source->chorusFx());
        return true;
    case EffectKind::Flanger:
        m_flanger->copyFrom(source->flangerFx());
        return true;
    case EffectKind::Phaser:
        m_phaser->copyFrom(source->phaserFx());
        return true;
    case EffectKind::StereoThicken:
        m_stereoThicken->copyFrom(source->stereoThickenFx());
        return true;
    case EffectKind::TenTapDelay:
        m_tenTapDelay->copyFrom(source->tenTapDelayFx());
        return true;
    case EffectKind::None:
        break;
    }
    // A source of type None gets here after this slot has taken None too, so false does not mean
    // that the slot is unchanged.
    qWarning() << CopySignature << CopyUnknownTypeMessage;
    return false;
}

Kestrune::Core::IConsoleLimits* Effect::consoleLimits()
{
    IConsoleState* state = consoleState();
    // A slot without a console state has no monitor either. A null answer leaves m_consoleLimits
    // as it was, so the destructor can still reach a monitor seen earlier.
    Kestrune::Core::IConsoleLimits* limits = state ? state->consoleLimits() : nullptr;
    if (limits)
        m_consoleLimits = limits;
    return limits;
}

// A slot that already holds a resource keeps it across a switch between two delay-resource
// types: giving it back first would let another slot take it in between and leave this one
// refused. Without a limit monitor (no console yet) there is nothing to account.
bool Effect::claimDelayResource(EffectType newType)
{
    Kestrune::Core::IConsoleLimits* limits = consoleLimits();
    if (!limits)
        return true;
    if (!effectTypeUsesDelayResource(newType)) {
        // Also drops a request of this slot still waiting for the end of a recall, which must
        // not bring back a delay type that has since been replaced.
        limits->deallocateLimit(this);
        return true;
    }
    // m_type is still the old type here, so this must run before internalSetType stores the new
    // one. Stereo Delay (21) to Flanger (28) keeps the resource and asks for nothing, while Large
    // Hall (1) to Flanger goes on to allocateLimit.
    if (effectTypeUsesDelayResource(m_type))
        return true;
    return limits->allocateLimit(this, newType);
}

void Effect::enableAudio(bool enabled)
{
    // The source is enabled first and disabled last, so no step here leaves the receiver running
    // with the source off. Either pointer may be null; the receiver's guard clears when the
    // receiver is destroyed.
    if (enabled) {
        if (m_audioSource)
            m_audioSource->setEnabled(true);
        if (m_audioReceiver)
            m_audioReceiver->setEnabled(true);
    } else {
        if (m_audioReceiver)
            m_audioReceiver->setEnabled(false);
        if (m_audioSource)
            m_audioSource->setEnabled(false);
    }
}

bool Effect::internalSetType(const EffectType& newType, bool applyDefaults)
{
    // Setting the current type again has no effect at all: no signal, no audio gap and no
    // defaults, even with applyDefaults.
    if (newType == m_type)
        return false;
    // Taken before m_type changes, because groupName() is derived from it. Large Hall to Cathedral
    // stays in "Reverb" and emits only nameChanged; Stereo Delay to Ten Tap Delay also emits
    // groupNameChanged, though commonGroup() is "Delay" for both.
    const QString previousGroup = groupName();
    // Asked before anything is touched, so a refusal leaves type, audio and listeners as they
    // were.
    if (!claimDelayResource(newType))
        return false;

    // The engine must not run the old effect's parameters through the new one.
    enableAudio(false);
    // Has to precede the notifications and the reset: observers that call type() or name() get the
    // new answer, and a kind being reset finds its defaults through the slot's type.
    m_type = newType;
    effectType.notifyObservers(this->type(), ValueChangeReason::Refresh);
    emit nameChanged();
    if (groupName() != previousGroup)
        emit groupNameChanged();
    // None has no kind to reset and would only log the unknown-type warning.
    if (applyDefaults && m_type != EffectType::None)
        reset();
    // Comes last, so that the defaults are in place before audio runs through the new type. It is
    // called for None as well.
    enableAudio(true);
    return true;
}

bool Effect::setType(const EffectType& type)
{
    // Unlike with initEffect, the kind of the new type keeps the values it already holds, for
    // instance those left from its last use.
    return internalSetType(type, false);
}

void Effect::setDefaults()
{
    IEffect::setDefaults();
    if (m_type != EffectType::None)
        effectType.setValue(EffectType::None, false, ValueChangeReason::Direct);
    // Applied whatever type the slot had, since the delay object exists in every slot.
    m_delay->enableGlobalTapTempo(true);
}

} // namespace KestruneCore
