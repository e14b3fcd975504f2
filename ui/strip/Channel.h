#pragma once

#include "ui/io/AudioReceiver.h"
#include "ui/scene/enums/KestruneTypes.h"
#include "ui/scopes/ChannelScope.h"
#include "ui/scopes/ISocketProperitesScope.h"
#include "ui/strip/AbstractGangable.h"
#include "ui/strip/ChannelAutoMixer.h"
#include "ui/strip/ChannelBusSends.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/GroupMembersModel.h"
#include "ui/strip/IGang.h"
#include "ui/strip/ISoloable.h"
#include "ui/strip/Input.h"
#include "ui/strip/Insert.h"
#include "ui/strip/KeyedDynamics.h"
#include "ui/strip/MultiDynamics.h"
#include "ui/strip/Output.h"
#include "ui/strip/Valvora.h"

#include "core/console/ChannelType.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <cstdint>

#include <memory>

namespace KestruneCore {
class IAudioChannel;
class IChannel;
class IGangableChannel;
} // namespace KestruneCore

namespace Kestrune::Core {
class ICopyableChannel;
}

namespace Kestrune::UI {
class ChannelCopyMonitor;
class ChannelCopyScopeModel;
class Preset;
} // namespace Kestrune::UI
namespace KestruneDatabase {
class IUiChannelData;
}

namespace UserInterface {

// The scene's strip of one core channel (input, bus, control group or solo channel): the
// strip's own controls over the core channel, the facades of its blocks, its place in the
// bank layout, its gang and its control-group state. The core's change signals reach the
// notify signals through the channel factory's wiring.
class Channel : public ISoloable, public AbstractGangable
{
    Q_OBJECT
    Q_PROPERTY(KestruneTypes::StripType type READ type WRITE setType NOTIFY typeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(float totalGain READ totalGain NOTIFY totalGainChanged)
    Q_PROPERTY(float faderGain READ faderGain WRITE setFaderGain NOTIFY faderGainChanged)
    Q_PROPERTY(bool muteEnabled READ muteEnabled WRITE setMuteEnabled NOTIFY muteEnabledChanged)
    Q_PROPERTY(bool faderTouched READ faderTouched NOTIFY faderTouchedChanged)
    Q_PROPERTY(bool rotaryTouched READ rotaryTouched NOTIFY rotaryTouchedChanged)
    Q_PROPERTY(UserInterface::AudioReceiver* inputSockets READ inputSockets CONSTANT)
    Q_PROPERTY(UserInterface::Input* input READ input CONSTANT)
    Q_PROPERTY(UserInterface::Valvora* valvora READ valvora CONSTANT)
    Q_PROPERTY(UserInterface::Output* output READ output CONSTANT)
    Q_PROPERTY(UserInterface::Insert* preInsert READ preProcessingInsert CONSTANT)
    Q_PROPERTY(UserInterface::Insert* postInsert READ postProcessingInsert CONSTANT)
    Q_PROPERTY(UserInterface::Insert* recordingInsert READ recordingInsert CONSTANT)
    Q_PROPERTY(UserInterface::Equaliser* eq READ equaliser CONSTANT)
    Q_PROPERTY(UserInterface::MultiDynamics* multiDynamics READ multiDynamics CONSTANT)
    Q_PROPERTY(UserInterface::KeyedDynamics* keyedDynamics READ keyedDynamics CONSTANT)
    Q_PROPERTY(UserInterface::ChannelBusSends* sends READ sends CONSTANT)
    Q_PROPERTY(UserInterface::GroupMembersModel* members READ groupMembers CONSTANT)
    Q_PROPERTY(UserInterface::ChannelScope* safes READ safes CONSTANT)
    Q_PROPERTY(UserInterface::ISocketProperitesScope* socketPropertiesScope READ socketPropertiesScope CONSTANT)
    Q_PROPERTY(bool isStereo READ isStereo WRITE setStereo NOTIFY isStereoChanged)
    Q_PROPERTY(ChannelMode stereoMode READ stereoMode WRITE setStereoMode NOTIFY stereoModeChanged)
    Q_PROPERTY(int indexInBank READ indexInBank WRITE setIndexInBank NOTIFY indexInBankChanged)
    Q_PROPERTY(int bankIndex READ assignedBankNumber NOTIFY assignedBankNumberChanged)
    Q_PROPERTY(bool inControlGroup READ inControlGroup NOTIFY inControlGroupChanged)
    Q_PROPERTY(bool controlGroupMuted READ controlGroupMuted NOTIFY controlGroupMutedChanged)
    Q_PROPERTY(bool controlGroupSoloed READ controlGroupSoloed NOTIFY controlGroupSoloedChanged)
    Q_PROPERTY(KestruneTypes::SoloBusNumber soloBusNumber READ soloBusNumber NOTIFY soloBusChanged)
    Q_PROPERTY(QString soloBusName READ soloBusName NOTIFY soloBusChanged)
    Q_PROPERTY(bool onSoloBus1 READ onSoloBus1 NOTIFY soloBusChanged)
    Q_PROPERTY(bool onSoloBus2 READ onSoloBus2 NOTIFY soloBusChanged)
    Q_PROPERTY(bool safeEnabled READ safeEnabled WRITE setSafeEnabled NOTIFY safeEnabledChanged)
    Q_PROPERTY(bool gangLock READ gangLock NOTIFY gangLockChanged)
    Q_PROPERTY(bool belongsToGang READ belongsToGang NOTIFY belongsToGangChanged)
    Q_PROPERTY(QColor gangColor READ gangColor NOTIFY gangColorChanged)
    Q_PROPERTY(qulonglong gangId READ gangId NOTIFY gangIdChanged)
    Q_PROPERTY(EqDynOrder eqDynOrder READ eqDynOrder WRITE setEqDynOrder NOTIFY eqDynOrderChanged)
    Q_PROPERTY(float crossfadeTime READ crossfadeTime WRITE setCrossfadeTime NOTIFY crossfadeTimeChanged)
    Q_PROPERTY(Kestrune::UI::ChannelAutoMixer* channelAutomixer READ channelAutomixer CONSTANT)

public:
    // Numbered as the core's channel modes.
    enum ChannelMode
    {
        Mono = 0,
        Stereo = 1,
        LCR = 2,
        LRM = 3
    };
    Q_ENUM(ChannelMode)

    // Numbered as the core's orders.
    enum EqDynOrder
    {
        EqualiserFirst = 0,
        DynamicsFirst = 1
    };
    Q_ENUM(EqDynOrder)

    // What channel copy and presets can select.
    enum CopyProperty
    {
        NameProperty = 0,
        TypeProperty,
        GainProperty,
        MuteProperty,
        IsStereoProperty,
        ChannelAmmProperty,
        BusChannelModeProperty,
        InputProperty,
        ValvoraProperty,
        PreInsertProperty,
        PostInsertProperty,
        RecordingInsertProperty,
        EqualiserProperty,
        FiltersProperty,
        MultiBandDynamicsProperty,
        KeyedDynamicsProperty,
        PanProperty,
        InputTrimProperty,
        InputPolarityProperty,
        InputDelayProperty,
        InputDelayEnabledProperty,
        InputGainTrackingEnabledProperty,
        InputWidthAndBalanceProperty
    };
    Q_ENUM(CopyProperty)

    explicit Channel(KestruneCore::IChannel* core, QObject* parent = nullptr);

    // The core channel behind the strip; never owned.
    KestruneCore::IChannel* target() const;

    // The strip with the facades of its blocks, each null where the channel kind has none.
    Channel(KestruneCore::IChannel* core, AudioReceiver* inputSockets, Input* input, Valvora* valvora, Output* output,
            Insert* preInsert, Insert* postInsert, Insert* recordingInsert, Equaliser* equaliser,
            MultiDynamics* multiDynamics, KeyedDynamics* keyedDynamics, ChannelBusSends* sends,
            GroupMembersModel* members, ChannelScope* safes, ISocketProperitesScope* socketPropertiesScope,
            Kestrune::UI::ChannelAutoMixer* automixer, QObject* parent = nullptr);

    ~Channel() override;

    bool soloEnabled() const override;
    void setSoloEnabled(bool enabled) override;
    // The core's buses 1, 2 and both read 0, 1 and 2.
    SoloBus soloTargetBus() const override;
    // Announces soloBusChanged even for a value that names no bus (which reaches no core).
    void setSoloTargetBus(SoloBus bus) override;

    virtual KestruneTypes::StripType type() const;
    // A plain strip keeps its kind.
    virtual void setType(KestruneTypes::StripType type);

    bool belongsToGang() const override;
    QColor gangColor() const override;
    quint64 gangId() const override;
    Q_INVOKABLE UserInterface::IGang* currentGang() const override;
    Q_INVOKABLE bool assignToGang(UserInterface::IGang* gang) override;
    Q_INVOKABLE bool removeFromGang() override;

    // Empty without a core channel.
    QString name() const;
    // The core keeps at most 18 characters.
    void setName(const QString& name);
    Q_INVOKABLE quint16 channelNumber() const;
    // Within 0.09 dB of 0 (and a value that is not a number) reads exactly 0.
    float totalGain() const;
    float faderGain() const;
    void setFaderGain(float gain);
    // The mute the audio follows, own or through a control group; the setter sets the own mute.
    bool muteEnabled() const;
    void setMuteEnabled(bool muted);
    bool faderTouched() const;
    bool rotaryTouched() const;
    bool isStereo() const;
    void setStereo(bool stereo);
    ChannelMode stereoMode() const;
    void setStereoMode(ChannelMode mode);
    // False for a core channel without audio.
    bool inControlGroup() const;
    bool controlGroupMuted() const;
    bool controlGroupSoloed() const;
    KestruneTypes::SoloBusNumber soloBusNumber() const;
    QString soloBusName() const;
    bool onSoloBus1() const;
    bool onSoloBus2() const;
    // Switching off the only bus moves the strip to the other one.
    Q_INVOKABLE void toggleSoloBus1();
    Q_INVOKABLE void toggleSoloBus2();
    bool safeEnabled() const;
    void setSafeEnabled(bool enabled);
    bool gangLock() const;
    EqDynOrder eqDynOrder() const;
    void setEqDynOrder(EqDynOrder order);
    // Seconds; the core keeps whole milliseconds.
    float crossfadeTime() const;
    void setCrossfadeTime(float seconds);
    // Several controls may hold the fader at once: the core hears of the first touch and of
    // the last release only.
    Q_INVOKABLE void onFaderTouched(bool touched);
    Q_INVOKABLE void onRotaryTouched(bool touched);
    KestruneCore::ChannelType coreChannelType() const;

    AudioReceiver* inputSockets() const;
    Input* input() const;
    Valvora* valvora() const;
    Output* output() const;
    Insert* preProcessingInsert() const;
    Insert* postProcessingInsert() const;
    Insert* recordingInsert() const;
    Equaliser* equaliser() const;
    MultiDynamics* multiDynamics() const;
    KeyedDynamics* keyedDynamics() const;
    ChannelBusSends* sends() const;
    GroupMembersModel* groupMembers() const;
    ChannelScope* safes() const;
    ISocketProperitesScope* socketPropertiesScope() const;
    Kestrune::UI::ChannelAutoMixer* channelAutomixer() const;

    // The strip's place in the bank layout lives in its stored record; without one (or once it
    // has gone) the getters read -1 and the setters do nothing.
    void setData(std::weak_ptr<KestruneDatabase::IUiChannelData>&& data);
    int indexInBank() const;
    void setIndexInBank(int index);
    int assignedBankNumber() const;
    void setAssignedBankNumber(int number);
    int pinnedIndex() const;
    void setPinnedIndex(int index);

    // Copying and presets.
    // The channel's current settings as a copy source; null without a core channel.
    Kestrune::Core::ICopyableChannel* asCopyable() const;
    // Takes over from `from` what the scope model selects of what `from` offers; a block
    // that finds the console's resources used up tells the monitor.
    Q_INVOKABLE void copy(UserInterface::Channel* from, Kestrune::UI::ChannelCopyScopeModel* scope,
                          Kestrune::UI::ChannelCopyMonitor* monitor);
    // The same with the preset's settings as the source.
    Q_INVOKABLE void load(Kestrune::UI::Preset* preset, Kestrune::UI::ChannelCopyScopeModel* scope,
                          Kestrune::UI::ChannelCopyMonitor* monitor);

signals:
    void nameChanged();
    void typeChanged();
    void isStereoChanged();
    void stereoModeChanged();
    void indexInBankChanged();
    void assignedBankNumberChanged();
    void muteEnabledChanged();
    void inControlGroupChanged();
    void faderGainChanged();
    void totalGainChanged();
    void controlGroupMutedChanged();
    void controlGroupSoloedChanged();
    void soloBusChanged();
    void safeEnabledChanged();
    void belongsToGangChanged();
    void gangColorChanged();
    void gangIdChanged();
    void eqDynOrderChanged();
    void crossfadeTimeChanged();
    void faderTouchedChanged();
    void rotaryTouchedChanged();
    void gangLockChanged();

private:
    void writeStereoMode(ChannelMode mode);

    KestruneCore::IChannel* m_core;
    // The core channel's audio and gang sides; null for a kind without them.
    KestruneCore::IAudioChannel* m_audio = nullptr;
    KestruneCore::IGangableChannel* m_gangable = nullptr;
    AudioReceiver* m_inputSockets = nullptr;
    Input* m_input = nullptr;
    Valvora* m_valvora = nullptr;
    Output* m_output = nullptr;
    Insert* m_preInsert = nullptr;
    Insert* m_postInsert = nullptr;
    Insert* m_recordingInsert = nullptr;
    Equaliser* m_equaliser = nullptr;
    MultiDynamics* m_multiDynamics = nullptr;
    KeyedDynamics* m_keyedDynamics = nullptr;
    ChannelBusSends* m_sends = nullptr;
    GroupMembersModel* m_members = nullptr;
    ChannelScope* m_safes = nullptr;
    ISocketProperitesScope* m_socketPropertiesScope = nullptr;
    Kestrune::UI::ChannelAutoMixer* m_automixer = nullptr;
    std::weak_ptr<KestruneDatabase::IUiChannelData> m_data;
    std::uint8_t m_faderTouches = 0;
    std::uint8_t m_rotaryTouches = 0;
};

} // namespace UserInterface
