/*
 * Stores session settings as plain values, each getter reading the field its setter writes. The
 * setters fall into three groups: the four meter values share one counter, the port modes and the
 * sample rate have a counter each, and the rest are not counted. Nothing is clamped, compared or
 * signalled, so a test reads back exactly what the caller passed. The fields are public, and
 * assigning them directly sets up a state without raising a counter.
 */
#pragma once

#include "core/session/ISessionData.h"

// A session-wide record that keeps what it is given and counts the writes.
class FakeSessionData : public Kestrune::Core::ISessionData
{
public:
    float attack() const override { return attackValue; }
    // Counts in writes together with release, peak hold and overs timeout. One call to each of the
    // four gives 4, so the counter tells how many calls came, not which value they set.
    void setAttack(float value) override
    {
        attackValue = value;
        ++writes;
    }
    float release() const override { return releaseValue; }
    // Setting the value already held still raises the counter.
    void setRelease(float value) override
    {
        releaseValue = value;
        ++writes;
    }
    float peakHold() const override { return peakHoldValue; }
    void setPeakHold(float value) override
    {
        peakHoldValue = value;
        ++writes;
    }
    float oversTimeout() const override { return oversTimeoutValue; }
    void setOversTimeout(float value) override
    {
        oversTimeoutValue = value;
        ++writes;
    }

    // Every call counts as a write, equal or not, so a test sees what the caller did.
    Kestrune::Core::MadiTransmitMode exoMadiTransmitModePort1() const override { return madiPort1; }
    // Port 1 and port 2 have separate values and counters, so a test can tell that a change to one
    // port left the other alone.
    void setExoMadiTransmitModePort1(Kestrune::Core::MadiTransmitMode mode) override
    {
        madiPort1 = mode;
        ++madiPort1Writes;
    }
    Kestrune::Core::MadiTransmitMode exoMadiTransmitModePort2() const override { return madiPort2; }
    void setExoMadiTransmitModePort2(Kestrune::Core::MadiTransmitMode mode) override
    {
        madiPort2 = mode;
        ++madiPort2Writes;
    }
    Kestrune::Core::ExoV2424CardOperationMode exoV2424CardOperationModePort1() const override { return v2424Port1; }
    // Counted apart from the MADI mode of the same port.
    void setExoV2424CardOperationModePort1(Kestrune::Core::ExoV2424CardOperationMode mode) override
    {
        v2424Port1 = mode;
        ++v2424Port1Writes;
    }
    Kestrune::Core::ExoV2424CardOperationMode exoV2424CardOperationModePort2() const override { return v2424Port2; }
    void setExoV2424CardOperationModePort2(Kestrune::Core::ExoV2424CardOperationMode mode) override
    {
        v2424Port2 = mode;
        ++v2424Port2Writes;
    }
    Kestrune::Core::SampleRate sampleRate() const override { return sampleRateValue; }
    // Has its own counter, so sample rate changes don't show up in writes.
    void setSampleRate(Kestrune::Core::SampleRate value) override
    {
        sampleRateValue = value;
        ++sampleRateWrites;
    }

    // The other session settings: kept as given, without counting.
    quint16 defaultSnapshotNumber() const override { return defaultSnapshotNumberValue; }
    // Takes any quint16, 0 included; no snapshot is looked up.
    void setDefaultSnapshotNumber(quint16 value) override { defaultSnapshotNumberValue = value; }
    QString name() const override { return nameValue; }
    void setName(const QString& value) override { nameValue = value; }
    QString fileUrl() const override { return fileUrlValue; }
    void setFileUrl(const QString& value) override { fileUrlValue = value; }
    Kestrune::SyncSourceOption syncSource() const override { return syncSourceValue; }
    // Kept and read back here, whereas FakeSession drops the value and stays on the internal
    // source.
    void setSyncSource(Kestrune::SyncSourceOption value) override { syncSourceValue = value; }
    int surfaceBrightness() const override { return surfaceBrightnessValue; }
    // No range check: 300 or -1 reads back as given.
    void setSurfaceBrightness(int value) override { surfaceBrightnessValue = value; }
    int overBridgeBrightness() const override { return overBridgeBrightnessValue; }
    void setOverBridgeBrightness(int value) override { overBridgeBrightnessValue = value; }
    int screenBrightness() const override { return screenBrightnessValue; }
    void setScreenBrightness(int value) override { screenBrightnessValue = value; }
    bool autoSaveOn() const override { return autoSaveOnValue; }
    // Only this flag is stored; the record has no temporary switch that could mask it.
    void setAutoSaveOn(bool value) override { autoSaveOnValue = value; }
    bool inCrashRecoveryMode() const override { return inCrashRecoveryModeValue; }
    // Settable here, so a test can present a record that was left in crash recovery mode.
    void setInCrashRecoveryMode(bool value) override { inCrashRecoveryModeValue = value; }
    bool auxesToFadersEnabled() const override { return auxesToFadersEnabledValue; }
    void setAuxesToFadersEnabled(bool value) override { auxesToFadersEnabledValue = value; }
    bool automixerWeightsOnFaders() const override { return automixerWeightsOnFadersValue; }
    void setAutomixerWeightsOnFaders(bool value) override { automixerWeightsOnFadersValue = value; }
    bool soloSelectsChannel() const override { return soloSelectsChannelValue; }
    void setSoloSelectsChannel(bool value) override { soloSelectsChannelValue = value; }
    bool soloAssignsAuxesToFaders() const override { return soloAssignsAuxesToFadersValue; }
    void setSoloAssignsAuxesToFaders(bool value) override { soloAssignsAuxesToFadersValue = value; }
    bool soloOnChannelBusSetupSelect() const override { return soloOnChannelBusSetupSelectValue; }
    void setSoloOnChannelBusSetupSelect(bool value) override { soloOnChannelBusSetupSelectValue = value; }
    bool soloOpensControlGroupSpill() const override { return soloOpensControlGroupSpillValue; }
    void setSoloOpensControlGroupSpill(bool value) override { soloOpensControlGroupSpillValue = value; }
    bool soloSoloesControlGroupMembers() const override { return soloSoloesControlGroupMembersValue; }
    void setSoloSoloesControlGroupMembers(bool value) override { soloSoloesControlGroupMembersValue = value; }
    int controlGroupSpillPosition() const override { return controlGroupSpillPositionValue; }
    // Stored without a check against a range of positions.
    void setControlGroupSpillPosition(int value) override { controlGroupSpillPositionValue = value; }
    bool animateLayerChange() const override { return animateLayerChangeValue; }
    void setAnimateLayerChange(bool value) override { animateLayerChangeValue = value; }
    bool doubleTapFlattensEqBand() const override { return doubleTapFlattensEqBandValue; }
    void setDoubleTapFlattensEqBand(bool value) override { doubleTapFlattensEqBandValue = value; }
    bool disableSnapshotButtons() const override { return disableSnapshotButtonsValue; }
    void setDisableSnapshotButtons(bool value) override { disableSnapshotButtonsValue = value; }
    bool disableMasterMuteButton() const override { return disableMasterMuteButtonValue; }
    void setDisableMasterMuteButton(bool value) override { disableMasterMuteButtonValue = value; }
    bool disableMasterFader() const override { return disableMasterFaderValue; }
    void setDisableMasterFader(bool value) override { disableMasterFaderValue = value; }
    int globalTapTempo() const override { return globalTapTempoValue; }
    // Not clamped: 9000 reads back as 9000, while FakeSession would store 5000. A test can
    // therefore see whether the calling code did the clamping.
    void setGlobalTapTempo(int value) override { globalTapTempoValue = value; }
    bool globalTapTempoEnabled() const override { return globalTapTempoEnabledValue; }
    // Independent of the tempo; switching it off leaves globalTapTempoValue as it was.
    void setGlobalTapTempoEnabled(bool value) override { globalTapTempoEnabledValue = value; }
    quint16 masterFaderChannelNumber() const override { return masterFaderChannelNumberValue; }
    // Number and type together name the master fader channel but are set by separate calls, so
    // between the two calls the record holds the new number with the old type.
    void setMasterFaderChannelNumber(quint16 value) override { masterFaderChannelNumberValue = value; }
    KestruneCore::ChannelType masterFaderChannelType() const override { return masterFaderChannelTypeValue; }
    void setMasterFaderChannelType(KestruneCore::ChannelType value) override { masterFaderChannelTypeValue = value; }
    quint16 gpiSnapshotTrigger() const override { return gpiSnapshotTriggerValue; }
    void setGpiSnapshotTrigger(quint16 value) override { gpiSnapshotTriggerValue = value; }

    // The values from here on are what a new record answers before any setter is called. Tests may
    // depend on them, so changing one can alter results elsewhere.
    quint16 defaultSnapshotNumberValue = 1;
    QString nameValue;
    QString fileUrlValue;
    Kestrune::SyncSourceOption syncSourceValue = Kestrune::SyncSourceOption::SyncSourceInternal;
    int surfaceBrightnessValue = 255;
    int overBridgeBrightnessValue = 255;
    int screenBrightnessValue = 255;
    bool autoSaveOnValue = false;
    bool inCrashRecoveryModeValue = false;
    bool auxesToFadersEnabledValue = false;
    bool automixerWeightsOnFadersValue = false;
    bool soloSelectsChannelValue = false;
    bool soloAssignsAuxesToFadersValue = false;
    bool soloOnChannelBusSetupSelectValue = false;
    bool soloOpensControlGroupSpillValue = false;
    // On by default, as is doubleTapFlattensEqBandValue; the other switches here start off.
    // FakeSession answers false for both, so the two fakes don't agree out of the box.
    bool soloSoloesControlGroupMembersValue = true;
    // Starts at 2, while FakeSession always answers 0.
    int controlGroupSpillPositionValue = 2;
    bool animateLayerChangeValue = false;
    bool doubleTapFlattensEqBandValue = true;
    bool disableSnapshotButtonsValue = false;
    bool disableMasterMuteButtonValue = false;
    bool disableMasterFaderValue = false;
    // Lies inside the 10 to 5000 range that FakeSession accepts, so it passes through that clamp
    // unchanged.
    int globalTapTempoValue = 250;
    bool globalTapTempoEnabledValue = false;
    // Belongs with the Master type below; a test that changes one usually needs to set the other
    // too.
    quint16 masterFaderChannelNumberValue = 25;
    KestruneCore::ChannelType masterFaderChannelTypeValue = KestruneCore::ChannelType::Master;
    quint16 gpiSnapshotTriggerValue = 0;

    // The four meter values start out distinct, so a caller that mixes up two of them can be
    // noticed even before any write.
    float attackValue = 0.01f;
    float releaseValue = 0.6f;
    float peakHoldValue = 2.0f;
    float oversTimeoutValue = 0.0f;
    Kestrune::Core::SampleRate sampleRateValue = Kestrune::Core::SampleRate::SampleRate96kHz;
    // Goes up with meter value setters only, and nothing resets it; a test that wants a fresh
    // count sets it to 0 itself.
    int writes = 0;
    // Both ports start in the same mode, so a test that must tell them apart has to set one first.
    Kestrune::Core::MadiTransmitMode madiPort1 = Kestrune::Core::MadiTransmitMode::Auto;
    Kestrune::Core::MadiTransmitMode madiPort2 = Kestrune::Core::MadiTransmitMode::Auto;
    Kestrune::Core::ExoV2424CardOperationMode v2424Port1 = Kestrune::Core::ExoV2424CardOperationMode::Cascade;
    Kestrune::Core::ExoV2424CardOperationMode v2424Port2 = Kestrune::Core::ExoV2424CardOperationMode::Cascade;
    // Zero means the setter was never called, which the mode alone can't show: writing Auto over
    // Auto leaves the value the same but makes this 1.
    int madiPort1Writes = 0;
    int madiPort2Writes = 0;
    int v2424Port1Writes = 0;
    int v2424Port2Writes = 0;
    // Stays 0 when a test assigns sampleRateValue directly, so preparing a rate doesn't disturb
    // the count.
    int sampleRateWrites = 0;
};
