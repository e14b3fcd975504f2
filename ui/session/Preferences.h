#pragma once

#include "ui/strip/Channel.h"

#include <QObject>
#include <QString>

#include <memory>

namespace KestruneCore {
class ISession;
}

namespace Kestrune::UI {
class MeterPreferences;
}

namespace UserInterface {

class IUiChannelResolver;

// The scene's view of the preferences kept in the open session. Every read goes to the core
// session (or its sample-rate source) and every write is handed to it; the core compares,
// stores and signals, and the creator relays the core's change signals. Only the master
// fader channel is held here, as the facade resolved from the core's channel.
class Preferences : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kestrune::UI::MeterPreferences* meter READ meter CONSTANT)
    Q_PROPERTY(bool auxesToFadersEnabled READ auxesToFadersEnabled WRITE enableAuxesToFaders NOTIFY
                   auxesToFadersEnabledChanged)
    Q_PROPERTY(bool automixerWeightsOnFaders READ automixerWeightsOnFaders WRITE setAutomixerWeightsOnFaders NOTIFY
                   automixerWeightsOnFadersChanged)
    Q_PROPERTY(bool soloSelectsChannel READ soloSelectsChannel WRITE setSoloSelectsChannel NOTIFY
                   soloSelectsChannelChanged)
    Q_PROPERTY(bool soloAssignsAuxesToFaders READ soloAssignsAuxesToFaders WRITE setSoloAssignsAuxesToFaders NOTIFY
                   soloAssignsAuxesToFadersChanged)
    Q_PROPERTY(bool soloOnChannelBusSetupSelect READ soloOnChannelBusSetupSelect WRITE setSoloOnChannelBusSetupSelect
                   NOTIFY soloOnChannelBusSetupSelectChanged)
    Q_PROPERTY(bool soloOpensCgSpill READ soloOpensCgSpill WRITE setSoloOpensCgSpill NOTIFY soloOpensCgSpillChanged)
    Q_PROPERTY(
        bool soloSoloesCgMembers READ soloSoloesCgMembers WRITE setSoloSoloesCgMembers NOTIFY soloSoloesCgMembersChanged)
    Q_PROPERTY(int cgSpillPosition READ cgSpillPosition WRITE setCgSpillPosition NOTIFY cgSpillPositionChanged)
    Q_PROPERTY(bool animateLayerChange READ animateLayerChange WRITE setAnimateLayerChange NOTIFY
                   animateLayerChangeChanged)
    Q_PROPERTY(bool doubleTapFlattensEqBand READ doubleTapFlattensEqBand WRITE setDoubleTapFlattensEqBand NOTIFY
                   doubleTapFlattensEqBandChanged)
    Q_PROPERTY(SampleRate sampleRate READ sampleRate WRITE setSampleRate NOTIFY sampleRateChanged)
    Q_PROPERTY(SyncSource syncSource READ syncSource WRITE setSyncSource NOTIFY syncSourceChanged)
    Q_PROPERTY(
        int surfaceBrightness READ surfaceBrightness WRITE setSurfaceBrightness NOTIFY surfaceBrightnessChanged)
    Q_PROPERTY(int overBridgeBrightness READ overBridgeBrightness WRITE setOverBridgeBrightness NOTIFY
                   overBridgeBrightnessChanged)
    Q_PROPERTY(int screenBrightness READ screenBrightness WRITE setScreenBrightness NOTIFY screenBrightnessChanged)
    Q_PROPERTY(bool disableSnapshotButtons READ disableSnapshotButtons WRITE setDisableSnapshotButtons NOTIFY
                   disableSnapshotButtonsChanged)
    Q_PROPERTY(bool disableMasterMuteButton READ disableMasterMuteButton WRITE setDisableMasterMuteButton NOTIFY
                   disableMasterMuteButtonChanged)
    Q_PROPERTY(
        bool disableMasterFader READ disableMasterFader WRITE setDisableMasterFader NOTIFY disableMasterFaderChanged)
    Q_PROPERTY(UserInterface::Channel* masterFaderChannel READ masterFaderChannel WRITE setMasterFaderChannel NOTIFY
                   masterFaderChannelChanged)
    Q_PROPERTY(unsigned short gpiSnapshotTrigger READ gpiSnapshotTrigger WRITE setGpiSnapshotTrigger NOTIFY
                   gpiSnapshotTriggerChanged)

public:
    // The rate in hertz, the same number as the core's sample rate.
    enum SampleRate
    {
        SampleRate48kHz = 48000,
        SampleRate96kHz = 96000,
    };
    Q_ENUM(SampleRate)

    // The numbers of the core's sync source option; values pass between the two unchanged.
    enum class SyncSource
    {
        SyncSourceInternal = 0,
        SyncSourceWordClock = 1,
        SyncSourceLocalAes = 2,
        SyncSourceExo1 = 3,
        SyncSourceExo2 = 4,
    };
    Q_ENUM(SyncSource)

    static constexpr int MinBrightness = 0;
    static constexpr int MaxBrightness = 255;

    Preferences(KestruneCore::ISession* session, Kestrune::UI::MeterPreferences* meter,
                std::shared_ptr<IUiChannelResolver> channelResolver, QObject* parent);

    Kestrune::UI::MeterPreferences* meter() const;

    bool auxesToFadersEnabled() const;
    void enableAuxesToFaders(bool enabled);
    bool automixerWeightsOnFaders() const;
    void setAutomixerWeightsOnFaders(bool on);
    bool soloSelectsChannel() const;
    void setSoloSelectsChannel(bool on);
    bool soloAssignsAuxesToFaders() const;
    void setSoloAssignsAuxesToFaders(bool on);
    bool soloOnChannelBusSetupSelect() const;
    void setSoloOnChannelBusSetupSelect(bool on);
    bool soloOpensCgSpill() const;
    void setSoloOpensCgSpill(bool on);
    bool soloSoloesCgMembers() const;
    void setSoloSoloesCgMembers(bool on);
    int cgSpillPosition() const;
    void setCgSpillPosition(int position);
    bool animateLayerChange() const;
    void setAnimateLayerChange(bool on);
    bool doubleTapFlattensEqBand() const;
    void setDoubleTapFlattensEqBand(bool on);
    SampleRate sampleRate() const;
    // Only 48 kHz and 96 kHz are set; any other rate is ignored.
    void setSampleRate(SampleRate rate);
    SyncSource syncSource() const;
    void setSyncSource(SyncSource source);
    int surfaceBrightness() const;
    void setSurfaceBrightness(int level);
    int overBridgeBrightness() const;
    void setOverBridgeBrightness(int level);
    int screenBrightness() const;
    void setScreenBrightness(int level);
    bool disableSnapshotButtons() const;
    void setDisableSnapshotButtons(bool disabled);
    bool disableMasterMuteButton() const;
    void setDisableMasterMuteButton(bool disabled);
    bool disableMasterFader() const;
    void setDisableMasterFader(bool disabled);
    // The facade resolved at the core's last change; empty until the core first reports one.
    Channel* masterFaderChannel() const;
    // Hands the core channel behind the facade to the session; the property follows the
    // core's signal.
    void setMasterFaderChannel(Channel* channel);
    unsigned short gpiSnapshotTrigger() const;
    void setGpiSnapshotTrigger(unsigned short trigger);

    // The name of the session's current sync source, for the log.
    QString syncSourceName() const;

signals:
    void auxesToFadersEnabledChanged();
    void automixerWeightsOnFadersChanged();
    void soloSelectsChannelChanged();
    void sampleRateChanged();
    void syncSourceChanged();
    void surfaceBrightnessChanged();
    void overBridgeBrightnessChanged();
    void screenBrightnessChanged();
    void disableSnapshotButtonsChanged();
    void disableMasterMuteButtonChanged();
    void disableMasterFaderChanged();
    void soloAssignsAuxesToFadersChanged();
    void soloOnChannelBusSetupSelectChanged();
    void soloOpensCgSpillChanged();
    void soloSoloesCgMembersChanged();
    void cgSpillPositionChanged();
    void masterFaderChannelChanged();
    void animateLayerChangeChanged();
    void doubleTapFlattensEqBandChanged();
    void gpiSnapshotTriggerChanged();

private slots:
    void onMasterFaderChannelChanged();

private:
    KestruneCore::ISession* m_session;
    Kestrune::UI::MeterPreferences* m_meter;
    std::shared_ptr<IUiChannelResolver> m_channelResolver;
    Channel* m_masterFaderChannel = nullptr;
};

} // namespace UserInterface
