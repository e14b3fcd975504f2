#pragma once

#include "core/effects/IEffect.h"

// An effect slot whose type the test sets directly: a type switch stores the type and
// nothing else, and reset does nothing. The kind accessors answer the kind objects the
// test made its children.
class FakeEffect : public KestruneCore::IEffect
{
    Q_OBJECT

public:
    explicit FakeEffect(KestruneCore::EffectType type = KestruneCore::EffectType::None, QObject* parent = nullptr);

    bool initEffect(const KestruneCore::EffectType& type) override;
    quint16 effectNumber() const override;
    QString name() const override;
    QString commonGroup() const override;
    QString groupName() const override;
    KestruneCore::EffectType type() const override;
    Kestrune::Core::IAudioSource* audioSource() const override;
    KestruneCore::IAudioReceiver* audioReceiver() const override;
    KestruneCore::IReverbFx* reverbFx() const override;
    KestruneCore::IDelayFx* delayFx() const override;
    KestruneCore::IEnhancerFx* enhancerFx() const override;
    KestruneCore::IChorusFx* chorusFx() const override;
    KestruneCore::IStereoThickenFx* stereoThickenFx() const override;
    KestruneCore::IFlangerFx* flangerFx() const override;
    KestruneCore::IPhaserFx* phaserFx() const override;
    KestruneCore::ITenTapDelayFx* tenTapDelayFx() const override;
    void reset() override;
    bool copyFrom(IEffect* source) override;
    bool internalSetType(const KestruneCore::EffectType& type, bool applyDefaults) override;
    bool setType(const KestruneCore::EffectType& type) override;

    KestruneCore::EffectType currentType;

private:
    template <typename Kind>
    Kind* kind() const
    {
        return findChild<Kind*>(QString(), Qt::FindDirectChildrenOnly);
    }
};
