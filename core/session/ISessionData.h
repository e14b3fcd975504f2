/*
 * Gives the settings that hold for a whole session, rather than for one snapshot, a single
 * abstract face of getter and setter pairs. ISessionRepository reads the record from the session
 * file or creates it, and hands it out as a weak_ptr, so a holder has to lock it and cope with it
 * being gone. Unlike ISnapshotData, the interface has no signals: code that needs to know of a
 * change must read the value again or be told by whoever set it.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/io/ExoV2424CardOperationMode.h"
#include "core/io/MadiTransmitMode.h"
#include "core/io/SampleRate.h"
#include "core/io/SyncSourceOption.h"

#include <QString>
#include <QtGlobal>

namespace Kestrune::Core {

// The session-wide record of the open session. Setters store what they are given; callers
// clamp first. A value equal to the stored one writes nothing.
class ISessionData
{
public:
    virtual ~ISessionData() = default;

    // Meter ballistics, in seconds.
    virtual float attack() const = 0;
    virtual void setAttack(float attack) = 0;
    virtual float release() const = 0;
    virtual void setRelease(float release) = 0;
    virtual float peakHold() const = 0;
    virtual void setPeakHold(float peakHold) = 0;
    virtual float oversTimeout() const = 0;
    virtual void setOversTimeout(float timeout) = 0;

    // Settings of the two expansion slots.
    virtual MadiTransmitMode exoMadiTransmitModePort1() const = 0;
    virtual void setExoMadiTransmitModePort1(MadiTransmitMode mode) = 0;
    virtual MadiTransmitMode exoMadiTransmitModePort2() const = 0;
    // Each port has a MADI mode and a V2424 mode as separate values, so neither getter tells which
    // card a slot holds.
    virtual void setExoMadiTransmitModePort2(MadiTransmitMode mode) = 0;
    virtual ExoV2424CardOperationMode exoV2424CardOperationModePort1() const = 0;
    virtual void setExoV2424CardOperationModePort1(ExoV2424CardOperationMode mode) = 0;
    virtual ExoV2424CardOperationMode exoV2424CardOperationModePort2() const = 0;
    virtual void setExoV2424CardOperationModePort2(ExoV2424CardOperationMode mode) = 0;

    // The engine sample rate of the session.
    virtual SampleRate sampleRate() const = 0;
    virtual void setSampleRate(SampleRate sampleRate) = 0;

    // The snapshot a session load recalls first.
    virtual quint16 defaultSnapshotNumber() const = 0;
    // This is a snapshot number, not a record id, and numbers shift when the list is renumbered:
    // freeing number 3 turns snapshot 5 into 6. ISnapshotManager::createSnapshot answers -1 on
    // failure, which would arrive here as 65535, so test its result before passing it on.
    virtual void setDefaultSnapshotNumber(quint16 number) = 0;
    virtual QString name() const = 0;
    virtual void setName(const QString& name) = 0;
    virtual QString fileUrl() const = 0;
    virtual void setFileUrl(const QString& fileUrl) = 0;
    virtual Kestrune::SyncSourceOption syncSource() const = 0;
    virtual void setSyncSource(Kestrune::SyncSourceOption syncSource) = 0;
    virtual int surfaceBrightness() const = 0;
    virtual void setSurfaceBrightness(int brightness) = 0;
    virtual int overBridgeBrightness() const = 0;
    virtual void setOverBridgeBrightness(int brightness) = 0;
    virtual int screenBrightness() const = 0;
    virtual void setScreenBrightness(int brightness) = 0;
    virtual bool autoSaveOn() const = 0;
    virtual void setAutoSaveOn(bool on) = 0;
    // Set while the session is in use, cleared when the program quits normally.
    virtual bool inCrashRecoveryMode() const = 0;
    // A file opened with the flag still set was last in use by a run that did not quit normally,
    // so read it before setting it for the new run.
    virtual void setInCrashRecoveryMode(bool on) = 0;
    virtual bool auxesToFadersEnabled() const = 0;
    virtual void setAuxesToFadersEnabled(bool enabled) = 0;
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
    // The disable flags run opposite to the other switches: true turns the control off.
    virtual void setDisableSnapshotButtons(bool disabled) = 0;
    virtual bool disableMasterMuteButton() const = 0;
    virtual void setDisableMasterMuteButton(bool disabled) = 0;
    virtual bool disableMasterFader() const = 0;
    virtual void setDisableMasterFader(bool disabled) = 0;
    virtual int globalTapTempo() const = 0;
    virtual void setGlobalTapTempo(int tempo) = 0;
    virtual bool globalTapTempoEnabled() const = 0;
    virtual void setGlobalTapTempoEnabled(bool enabled) = 0;
    // The channel on the master fader.
    virtual quint16 masterFaderChannelNumber() const = 0;
    // Number and type name the channel together but are set by separate calls, so between the two
    // a reader can meet the new number with the old type.
    virtual void setMasterFaderChannelNumber(quint16 number) = 0;
    virtual KestruneCore::ChannelType masterFaderChannelType() const = 0;
    virtual void setMasterFaderChannelType(KestruneCore::ChannelType type) = 0;
    // 0 nothing, 65535 next snapshot, 65534 previous snapshot, else that snapshot number.
    virtual quint16 gpiSnapshotTrigger() const = 0;
    // 65534 and 65535 are also the numbers ISnapshotRepository reserves for the session and
    // crash-recovery snapshots, so taking them as commands hides no ordinary snapshot.
    virtual void setGpiSnapshotTrigger(quint16 trigger) = 0;
};

} // namespace Kestrune::Core
