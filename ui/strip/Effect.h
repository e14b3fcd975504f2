#pragma once

#include "ui/strip/AbstractCopyable.h"

#include <QObject>
#include <QString>

namespace KestruneCore {
class IEffect;
}

namespace UserInterface {

class AbstractFx;
class AudioReceiver;
class AudioSource;
class ChorusFx;
class DelayFx;
class EnhancerFx;
class FlangerFx;
class PhaserFx;
class ReverbFx;
class StereoThickenFx;
class TenTapDelayFx;

// One slot of the effects rack: its type, name and group, and the parameters of the kind
// the type uses. The parameters of every kind stay reachable whatever the type.
class Effect : public QObject, public AbstractCopyable
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::AudioSource* audioSource READ audioSource CONSTANT)
    Q_PROPERTY(UserInterface::AudioReceiver* audioReceiver READ audioReceiver CONSTANT)
    Q_PROPERTY(UserInterface::ReverbFx* reverb READ reverb CONSTANT)
    Q_PROPERTY(UserInterface::DelayFx* delay READ delay CONSTANT)
    Q_PROPERTY(UserInterface::EnhancerFx* enhancer READ enhancer CONSTANT)
    Q_PROPERTY(UserInterface::ChorusFx* chorus READ chorus CONSTANT)
    Q_PROPERTY(UserInterface::StereoThickenFx* stereoThicken READ stereoThicken CONSTANT)
    Q_PROPERTY(UserInterface::FlangerFx* flanger READ flanger CONSTANT)
    Q_PROPERTY(UserInterface::PhaserFx* phaser READ phaser CONSTANT)
    Q_PROPERTY(UserInterface::AbstractFx* currentEffect READ currentEffect NOTIFY currentEffectChanged)
    Q_PROPERTY(EffectType type READ type WRITE setType NOTIFY typeChanged)
    // Derived from the type, so it changes with it.
    Q_PROPERTY(EffectGroupType group READ group NOTIFY typeChanged)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString groupName READ groupName NOTIFY groupNameChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE enableSafe NOTIFY safeEnabledChanged)

public:
    // The core's numbers.
    enum EffectType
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
    Q_ENUM(EffectType)

    enum EffectGroupType
    {
        Group_None = 0,
        Group_Reverb = 1,
        Group_Delay = 2,
        Group_Enhancer = 3,
        Group_Chorus = 4,
        Group_Flanger = 5,
        Group_Phaser = 6,
        Group_StereoThicken = 7,
    };
    Q_ENUM(EffectGroupType)

    // The receiver and source facades are not owned.
    Effect(KestruneCore::IEffect* effect, AudioReceiver* audioReceiver, AudioSource* audioSource,
           QObject* parent = nullptr);

    AudioSource* audioSource() const;
    AudioReceiver* audioReceiver() const;
    ReverbFx* reverb() const;
    DelayFx* delay() const;
    EnhancerFx* enhancer() const;
    ChorusFx* chorus() const;
    StereoThickenFx* stereoThicken() const;
    FlangerFx* flanger() const;
    PhaserFx* phaser() const;
    TenTapDelayFx* tenTapDelay() const;

    // The parameters of the current type's kind; null for no effect.
    Q_INVOKABLE UserInterface::AbstractFx* currentEffect() const;
    EffectType type() const;
    // A type chosen by the user: the new kind starts from the type's defaults. The core
    // refuses a delay-engine type while none of those resources is free.
    void setType(EffectType type);
    EffectGroupType group() const;
    QString name() const;
    QString groupName() const;
    bool safeEnabled() const;
    void enableSafe(bool enabled);

    // Takes over another slot's type and parameters.
    Q_INVOKABLE bool copyFrom(QObject* source) override;
    Q_INVOKABLE void reset();

    static EffectGroupType groupOf(EffectType type);

signals:
    void typeChanged();
    void nameChanged();
    void groupNameChanged();
    void currentEffectChanged();
    void safeEnabledChanged();

private:
    KestruneCore::IEffect* const m_effect;
    AudioReceiver* const m_audioReceiver;
    AudioSource* const m_audioSource;
    ReverbFx* const m_reverb;
    DelayFx* const m_delay;
    EnhancerFx* const m_enhancer;
    ChorusFx* const m_chorus;
    StereoThickenFx* const m_stereoThicken;
    FlangerFx* const m_flanger;
    PhaserFx* const m_phaser;
    TenTapDelayFx* const m_tenTapDelay;
};

} // namespace UserInterface
