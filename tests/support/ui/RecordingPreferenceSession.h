/*
 * Keeps preferences in plain fields and logs what is written to them. Apart from the master fader
 * channel, a setter works in three steps: it notes the call, stores the value if it differs, and
 * only then signals. A slot that reads the getter therefore finds the new value, and the log
 * already holds the call that caused it. The fields are public, so a test can arrange a starting
 * state directly, which leaves no log entry and sends no signal.
 */
#pragma once

#include "tests/support/FakeSession.h"

#include <QStringList>

// A session whose preferences behave as the core's over a loaded record: a setter stores a
// different value and signals it. Every preference setter call is noted, by name and value,
// whether it changed anything or not.
class RecordingPreferenceSession : public FakeSession
{
    Q_OBJECT

public:
    Kestrune::SyncSourceOption syncSource() const override { return sync; }
    void setSyncSource(Kestrune::SyncSourceOption source) override
    {
        // The log takes whole numbers, so the option is noted as the number of its enumerator.
        note("setSyncSource", static_cast<int>(source));
        if (store(sync, source))
            emit syncSourceChanged(source);
    }
    int surfaceBrightness() const override { return surface; }
    void setSurfaceBrightness(int level) override
    {
        // The level is neither clamped nor checked: 300 would be noted, stored and signalled as
        // 300. With the starting value of 255, a first call with 255 is noted but sends no signal.
        note("setSurfaceBrightness", level);
        if (store(surface, level))
            emit surfaceBrightnessChanged(level);
    }
    int overBridgeBrightness() const override { return overBridge; }
    void setOverBridgeBrightness(int level) override
    {
        note("setOverBridgeBrightness", level);
        if (store(overBridge, level))
            emit overBridgeBrightnessChanged(level);
    }
    int screenBrightness() const override { return screen; }
    void setScreenBrightness(int level) override
    {
        note("setScreenBrightness", level);
        if (store(screen, level))
            emit screenBrightnessChanged(level);
    }
    bool soloOpensControlGroupSpill() const override { return opensSpill; }
    void setSoloOpensControlGroupSpill(bool on) override
    {
        note("setSoloOpensControlGroupSpill", on);
        // This signal carries no value, unlike those of the brightness levels, so a listener has
        // to read the getter. That works because store() has already changed the field.
        if (store(opensSpill, on))
            emit soloOpensControlGroupSpillChanged();
    }
    bool soloSoloesControlGroupMembers() const override { return soloesMembers; }
    void setSoloSoloesControlGroupMembers(bool on) override
    {
        note("setSoloSoloesControlGroupMembers", on);
        if (store(soloesMembers, on))
            emit soloSoloesControlGroupMembersChanged();
    }
    int controlGroupSpillPosition() const override { return spillPosition; }
    void setControlGroupSpillPosition(int position) override
    {
        note("setControlGroupSpillPosition", position);
        if (store(spillPosition, position))
            emit controlGroupSpillPositionChanged();
    }
    bool soloSelectsChannel() const override { return selectsChannel; }
    void setSoloSelectsChannel(bool on) override
    {
        note("setSoloSelectsChannel", on);
        if (store(selectsChannel, on))
            emit soloSelectsChannelChanged();
    }
    bool soloAssignsAuxesToFaders() const override { return assignsAuxes; }
    void setSoloAssignsAuxesToFaders(bool on) override
    {
        note("setSoloAssignsAuxesToFaders", on);
        if (store(assignsAuxes, on))
            emit soloAssignsAuxesToFadersChanged();
    }
    bool soloOnChannelBusSetupSelect() const override { return soloOnBusSelect; }
    void setSoloOnChannelBusSetupSelect(bool on) override
    {
        note("setSoloOnChannelBusSetupSelect", on);
        if (store(soloOnBusSelect, on))
            emit soloOnChannelBusSetupSelectChanged();
    }
    bool auxesToFadersEnabled() const override { return auxesToFaders; }
    void enableAuxesToFaders(bool enabled) override
    {
        // The noted name is that of the method called, here without the "set" the other entries
        // begin with; a test has to compare against exactly this text.
        note("enableAuxesToFaders", enabled);
        if (store(auxesToFaders, enabled))
            emit auxesToFadersEnabledChanged();
    }
    bool automixerWeightsOnFaders() const override { return weightsOnFaders; }
    void setAutomixerWeightsOnFaders(bool on) override
    {
        note("setAutomixerWeightsOnFaders", on);
        if (store(weightsOnFaders, on))
            emit automixerWeightsOnFadersChanged();
    }
    bool disableSnapshotButtons() const override { return snapshotButtonsDisabled; }
    void setDisableSnapshotButtons(bool disabled) override
    {
        note("setDisableSnapshotButtons", disabled);
        if (store(snapshotButtonsDisabled, disabled))
            emit disableSnapshotButtonsChanged();
    }
    bool disableMasterMuteButton() const override { return masterMuteButtonDisabled; }
    void setDisableMasterMuteButton(bool disabled) override
    {
        note("setDisableMasterMuteButton", disabled);
        if (store(masterMuteButtonDisabled, disabled))
            emit disableMasterMuteButtonChanged();
    }
    bool doubleTapFlattensEqBand() const override { return flattensOnDoubleTap; }
    void setDoubleTapFlattensEqBand(bool on) override
    {
        note("setDoubleTapFlattensEqBand", on);
        if (store(flattensOnDoubleTap, on))
            emit doubleTapFlattensEqBandChanged();
    }
    quint16 gpiSnapshotTrigger() const override { return gpiTrigger; }
    void setGpiSnapshotTrigger(quint16 trigger) override
    {
        // The quint16 widens to int without loss, so 65535 is noted as 65535.
        note("setGpiSnapshotTrigger", trigger);
        if (store(gpiTrigger, trigger))
            emit gpiSnapshotTriggerChanged();
    }
    // The stored channel stays when none is given; the change is announced either way.
    KestruneCore::IChannel* masterFaderChannel() const override { return masterFader; }
    // Works without note() and store(): writes go to masterFaderWrites, not to calls, and setting
    // the same channel again signals again. After channel A and then nullptr, the list holds both
    // entries, masterFader is still A and two signals were sent.
    void setMasterFaderChannel(KestruneCore::IChannel* channel) override
    {
        masterFaderWrites << channel;
        if (channel)
            masterFader = channel;
        emit masterFaderChannelChanged();
    }

    // The noted calls in the order they came, for instance "setSurfaceBrightness(128)". Nothing
    // here empties the list, so a test that wants only later calls clears it itself.
    QStringList calls;
    // Holds null writes too. The channels are only pointed to, here and in masterFader; this class
    // does not delete them, so they have to outlive their use by the test.
    QList<KestruneCore::IChannel*> masterFaderWrites;
    Kestrune::SyncSourceOption sync = Kestrune::SyncSourceOption::SyncSourceInternal;
    int surface = 255;
    int overBridge = 255;
    int screen = 255;
    bool opensSpill = false;
    bool soloesMembers = false;
    int spillPosition = 0;
    bool auxesToFaders = false;
    bool selectsChannel = false;
    bool assignsAuxes = false;
    bool soloOnBusSelect = false;
    bool weightsOnFaders = false;
    bool snapshotButtonsDisabled = false;
    bool masterMuteButtonDisabled = false;
    bool flattensOnDoubleTap = false;
    quint16 gpiTrigger = 0;
    KestruneCore::IChannel* masterFader = nullptr;

private:
    // A bool arrives as int, so on and off are noted as 1 and 0: "setSoloSelectsChannel(1)".
    void note(const char* operation, int value) { calls << QStringLiteral("%1(%2)").arg(operation).arg(value); }

    // Both parameters deduce the same T, so a field must have exactly the type its setter takes;
    // an int field with a quint16 argument would not compile.
    template <typename T>
    static bool store(T& field, const T& value)
    {
        // An equal value reports no change, so the caller stays silent. This also ends the loop
        // when a listener writes the value it was just told back into the session.
        if (field == value)
            return false;
        field = value;
        return true;
    }
};
