#pragma once

#include "core/effects/IEffect.h"

#include <QPointer>

#include <memory>

namespace Kestrune::Core {
class IConsoleLimits;
}

namespace KestruneCore {

class ChorusFx;
class DelayFx;
class EnhancerFx;
class FlangerFx;
class PhaserFx;
class ReverbFx;
class StereoThickenFx;
class TenTapDelayFx;

// One slot of the effects rack. Every kind exists for the whole life of the slot and keeps
// its values while another kind is in use; the slot relays the kinds' change signals and
// takes one of the console's delay-effect resources while its type needs one.
class Effect : public IEffect
{
    Q_OBJECT

public:
    // The log lines of an operation that finds no kind for the current type.
    static const char* const ResetSignature;
    static const char* const ResetUnknownTypeMessage;
    static const char* const CopySignature;
    static const char* const CopyUnknownTypeMessage;

    // Only the effect factory builds slots; the receiver belongs to the slot's parent.
    Effect(quint16 effectNumber, std::unique_ptr<Kestrune::Core::IAudioSource> audioSource,
           IAudioReceiver* audioReceiver, IConsoleState* consoleState, QObject* parent = nullptr);
    // Returns the slot's delay-effect resource and drops a request of it still waiting for
    // the end of a recall, so that the limit monitor never keeps a pointer to a dead slot.
    ~Effect() override;

    bool initEffect(const EffectType& type) override;
    quint16 effectNumber() const override;
    QString name() const override;
    QString commonGroup() const override;
    QString groupName() const override;
    EffectType type() const override;
    Kestrune::Core::IAudioSource* audioSource() const override;
    IAudioReceiver* audioReceiver() const override;
    IReverbFx* reverbFx() const override;
    IDelayFx* delayFx() const override;
    IEnhancerFx* enhancerFx() const override;
    IChorusFx* chorusFx() const override;
    IStereoThickenFx* stereoThickenFx() const override;
    IFlangerFx* flangerFx() const override;
    IPhaserFx* phaserFx() const override;
    ITenTapDelayFx* tenTapDelayFx() const override;
    // Brings the kind of the current type to that type's defaults; nothing while the
    // console forces updates.
    void reset() override;
    // Takes the source's type (without a reset) and the values of its kind in use.
    bool copyFrom(IEffect* source) override;
    bool internalSetType(const EffectType& type, bool applyDefaults) override;
    bool setType(const EffectType& type) override;

    // Back to no effect; the kinds keep their values. The delay follows the tap tempo again.
    void setDefaults() override;

private:
    void relayKindSignals();
    // The console's limit monitor, remembered for the destructor.
    Kestrune::Core::IConsoleLimits* consoleLimits();
    // Takes, keeps or returns the delay-effect resource for a switch to newType; false when
    // the resource was refused and the switch must not happen.
    bool claimDelayResource(EffectType newType);
    void enableAudio(bool enabled);

    const quint16 m_effectNumber;
    std::unique_ptr<Kestrune::Core::IAudioSource> m_audioSource;
    // Guarded: a sibling under the slot's parent, which may destroy it first.
    QPointer<IAudioReceiver> m_audioReceiver;
    ReverbFx* m_reverb;
    DelayFx* m_delay;
    EnhancerFx* m_enhancer;
    ChorusFx* m_chorus;
    StereoThickenFx* m_stereoThicken;
    FlangerFx* m_flanger;
    PhaserFx* m_phaser;
    TenTapDelayFx* m_tenTapDelay;
    EffectType m_type = EffectType::None;
    // Guarded: the monitor may be gone before the slot is destroyed.
    QPointer<Kestrune::Core::IConsoleLimits> m_consoleLimits;
};

} // namespace KestruneCore
