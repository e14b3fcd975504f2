#pragma once

#include "core/console/ChannelType.h"
#include "core/io/SyncSourceOption.h"
#include "core/session/IControlGroupChannelMemberResolver.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace Kestrune::Core {
class IAutomixer;
class IMeterPreferences;
class ISamplerateSource;
class ISessionData;
} // namespace Kestrune::Core

namespace KestruneCore {

class IAudioChannel;
class IBusChannel;
class IChannel;
class IConsoleState;
class IControlGroupChannel;
class IEffect;
class IGlobalScope;
class IGlobalTapTempoControl;
class IGraphicEqualiserModel;
class IInputChannel;
class IMacro;
class IMatrixInput;
class ISnapshot;
class ISnapshotDataList;
class ISoloChannel;

// The open session: every channel and session-wide object of the console and the
// session-wide settings, read from and written to the bound session record. Without a
// record, getters answer fallbacks and setters do nothing.
class ISession : public QObject, public Kestrune::Core::IControlGroupChannelMemberResolver
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISession() override = default;

    virtual IConsoleState* consoleState() const = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString fileUrl() const = 0;
    virtual void setFileUrl(const QString& fileUrl) = 0;
    // The stored flag, held off while autosave is temporarily disabled.
    virtual bool autoSaveOn() const = 0;
    virtual void setAutoSaveOn(bool on) = 0;
    virtual bool autosaveTemporaryDisable() const = 0;
    // Never stored: lasts as long as the caller needs it (a multi-snapshot edit).
    virtual void setAutosaveTemporaryDisable(bool disable) = 0;
    virtual bool inCrashRecoveryMode() const = 0;
    virtual void resetCrashRecovery() = 0;
    virtual void clearCrashRecovery() = 0;
    // Whether the session last loaded carried the mark of a run that never cleared it: one
    // that did not end with a normal quit (a kill, a crash, a power cut).
    virtual bool loadedWithCrashMark() const = 0;

    virtual ISnapshot* snapshot() const = 0;
    virtual ISnapshotDataList* snapshots() const = 0;
    virtual IGlobalScope* globalScope() const = 0;
    virtual const std::vector<IInputChannel*>& inputChannels() const = 0;
    virtual const std::vector<IBusChannel*>& busChannels() const = 0;
    virtual const std::vector<ISoloChannel*>& soloChannels() const = 0;
    virtual const std::vector<IBusChannel*>& matrixChannels() const = 0;
    virtual const std::vector<IControlGroupChannel*>& controlGroupChannels() const = 0;
    virtual IBusChannel* masterChannel() const = 0;
    virtual IGraphicEqualiserModel* graphicEqualisers() const = 0;
    virtual const std::vector<IEffect*>& effects() const = 0;
    virtual const std::vector<IMatrixInput*>& matrixInputs() const = 0;
    // The placed macros; the macro manager edits the list in place.
    virtual QList<IMacro*>* macros() = 0;
    // Any channel, control groups and solo channels included; null when none matches.
    virtual IChannel* getChannelFor(ChannelType type, quint16 channelNumber) const = 0;
    // Inputs, buses, the master and matrix channels; null for any other type.
    virtual IAudioChannel* getAudioChannelFor(ChannelType type, quint16 channelNumber) const = 0;

    virtual void setData(const std::weak_ptr<Kestrune::Core::ISessionData>& data) = 0;
    virtual bool sessionLoading() const = 0;
    virtual void startSessionLoad() = 0;
    virtual void endSessionLoad() = 0;
    virtual void setSessionToDefaults() = 0;

    virtual Kestrune::SyncSourceOption syncSource() const = 0;
    virtual void setSyncSource(Kestrune::SyncSourceOption syncSource) = 0;
    virtual int surfaceBrightness() const = 0;
    virtual void setSurfaceBrightness(int brightness) = 0;
    virtual int overBridgeBrightness() const = 0;
    virtual void setOverBridgeBrightness(int brightness) = 0;
    virtual int screenBrightness() const = 0;
    virtual void setScreenBrightness(int brightness) = 0;
    virtual bool auxesToFadersEnabled() const = 0;
    virtual void enableAuxesToFaders(bool enabled) = 0;
    virtual bool automixerWeightsOnFaders() const = 0;
    virtual void setAutomixerWeightsOnFaders(bool on) = 0;
    virtual bool soloSelectsChannel() const = 0;
    virtual void setSoloSelectsChannel(bool on) = 0;
    virtual bool soloAssignsAuxesToFaders() const = 0;
    virtual void setSoloAssignsAuxesToFaders(bool on) = 0;
    virtual bool soloOnChannelBusSetupSelect() const = 0;
    virtual void setSoloOnChannelBusSetupSelect(bool on) = 0;
    virtual bool soloOpensControlGroupSpill() const = 0;
    virtual void setSoloOpensControlGroupSpill(bool on) = 0;
    virtual bool soloSoloesControlGroupMembers() const = 0;
    virtual void setSoloSoloesControlGroupMembers(bool on) = 0;
    virtual int controlGroupSpillPosition() const = 0;
    virtual void setControlGroupSpillPosition(int position) = 0;
    virtual bool animateLayerChange() const = 0;
    virtual void setAnimateLayerChange(bool on) = 0;
    virtual bool doubleTapFlattensEqBand() const = 0;
    virtual void setDoubleTapFlattensEqBand(bool on) = 0;
    virtual bool disableSnapshotButtons() const = 0;
    virtual void setDisableSnapshotButtons(bool disabled) = 0;
    virtual bool disableMasterMuteButton() const = 0;
    virtual void setDisableMasterMuteButton(bool disabled) = 0;
    virtual bool disableMasterFader() const = 0;
    virtual void setDisableMasterFader(bool disabled) = 0;
    // The tempo kept in the session-wide record; 0 while no record is loaded.
    virtual int globalTapTempo() const = 0;
    // Ignored while no record is loaded; otherwise clamped to 10..5000 and stored when it differs.
    virtual void setGlobalTapTempo(int tempo) = 0;
    virtual bool globalTapTempoEnabled() const = 0;
    virtual void enableGlobalTapTempo(bool enabled) = 0;
    // The channel on the master fader; the master channel when none is stored or found.
    virtual IChannel* masterFaderChannel() const = 0;
    virtual void setMasterFaderChannel(IChannel* channel) = 0;
    // The meter ballistics of the session; not owned by the caller.
    virtual Kestrune::Core::IMeterPreferences* meterPreferences() const = 0;
    // The source of the session's sample rate; not owned by the caller.
    virtual Kestrune::Core::ISamplerateSource* samplerateSource() const = 0;
    virtual std::shared_ptr<Kestrune::Core::IAutomixer> automixer() const = 0;
    virtual IGlobalTapTempoControl* globalTapTempoControl() const = 0;
    // 0 nothing, 65535 next snapshot, 65534 previous snapshot, else that snapshot number.
    virtual quint16 gpiSnapshotTrigger() const = 0;
    virtual void setGpiSnapshotTrigger(quint16 trigger) = 0;

signals:
    void nameChanged(QString name);
    void fileUrlChanged(QString fileUrl);
    void autoSaveOnChanged(bool on);
    void autosaveTemporaryDisableChanged();
    void sessionLoadingStateChanged(bool is_loading);
    void syncSourceChanged(Kestrune::SyncSourceOption newSyncSource);
    void surfaceBrightnessChanged(int surfaceBrightness);
    void overBridgeBrightnessChanged(int overBridgeBrightness);
    void screenBrightnessChanged(int screenBrightness);
    void auxesToFadersEnabledChanged();
    void automixerWeightsOnFadersChanged();
    void soloSelectsChannelChanged();
    void soloAssignsAuxesToFadersChanged();
    void soloOnChannelBusSetupSelectChanged();
    void soloOpensControlGroupSpillChanged();
    void soloSoloesControlGroupMembersChanged();
    void controlGroupSpillPositionChanged();
    void disableSnapshotButtonsChanged();
    void disableMasterMuteButtonChanged();
    void disableMasterFaderChanged();
    void macrosChanged();
    void globalTapTempoChanged();
    void globalTapTempoEnabledChanged();
    void masterFaderChannelChanged();
    void animateLayerChangeChanged();
    void doubleTapFlattensEqBandChanged();
    void gpiSnapshotTriggerChanged();
};

} // namespace KestruneCore
