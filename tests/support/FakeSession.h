/*
 * Implements the wide ISession interface with public fields a test fills in directly. Most getters
 * return such a field or a constant, and only the tap tempo setters carry logic, which depends on
 * recordLoaded. Fields can be changed at any time; the getters show the change on the next call,
 * but assigning a field emits no signal.
 */
#pragma once

#include "core/session/ISession.h"

#include <QList>

namespace Kestrune::Core {
class IMeterPreferences;
class ISamplerateSource;
} // namespace Kestrune::Core

// A session whose session-wide record can be loaded or absent; it clamps and stores the
// tap tempo the way the real session does. Its sample-rate source, meter preferences and
// lists are whatever the test hands it (none by default); the other settings keep what
// they are given without signals.
class FakeSession : public KestruneCore::ISession
{
    Q_OBJECT

public:
    // Both limits are inclusive and apply in setGlobalTapTempo() only; a value assigned to
    // storedTempo directly is not clamped.
    static constexpr int MinimumTapTempo = 10;
    static constexpr int MaximumTapTempo = 5000;

    // Pass false to start without a session-wide record; the tempo then reads 0 and its switch
    // reads off.
    explicit FakeSession(bool recordLoaded = true, QObject* parent = nullptr);

    KestruneCore::IConsoleState* consoleState() const override { return state; }
    QString name() const override { return settingName; }
    void setName(const QString& name) override { settingName = name; }
    QString fileUrl() const override { return settingFileUrl; }
    void setFileUrl(const QString& fileUrl) override { settingFileUrl = fileUrl; }
    // Two flags decide this. With autoSave true and temporaryDisable true it reads false, and it
    // reads true again once the temporary flag is cleared, because autoSave itself was not
    // touched.
    bool autoSaveOn() const override { return autoSave && !temporaryDisable; }
    // Sets only the lasting flag, so autoSaveOn() can still read false right after
    // setAutoSaveOn(true).
    void setAutoSaveOn(bool on) override { autoSave = on; }
    bool autosaveTemporaryDisable() const override { return temporaryDisable; }
    void setAutosaveTemporaryDisable(bool disable) override { temporaryDisable = disable; }
    // Fixed, and independent of crashMark, which only loadedWithCrashMark() reports.
    bool inCrashRecoveryMode() const override { return false; }
    void resetCrashRecovery() override {}
    void clearCrashRecovery() override {}
    bool loadedWithCrashMark() const override { return crashMark; }

    // Null until the test assigns currentSnapshot.
    KestruneCore::ISnapshot* snapshot() const override { return currentSnapshot; }
    KestruneCore::ISnapshotDataList* snapshots() const override { return snapshotList; }
    KestruneCore::IGlobalScope* globalScope() const override { return scope; }
    // Returns the field itself by reference, so channels a test adds later show up for a caller
    // that kept the reference. The same holds for the other channel, effect and matrix input
    // lists.
    const std::vector<KestruneCore::IInputChannel*>& inputChannels() const override { return inputs; }
    const std::vector<KestruneCore::IBusChannel*>& busChannels() const override { return buses; }
    const std::vector<KestruneCore::ISoloChannel*>& soloChannels() const override { return solos; }
    const std::vector<KestruneCore::IBusChannel*>& matrixChannels() const override { return matrices; }
    const std::vector<KestruneCore::IControlGroupChannel*>& controlGroupChannels() const override { return groups; }
    KestruneCore::IBusChannel* masterChannel() const override { return master; }
    KestruneCore::IGraphicEqualiserModel* graphicEqualisers() const override { return graphicEqs; }
    const std::vector<KestruneCore::IEffect*>& effects() const override { return effectList; }
    const std::vector<KestruneCore::IMatrixInput*>& matrixInputs() const override { return matrixInputList; }
    // The address of a member, so it is never null, and callers can change the list through it. It
    // is valid as long as the session lives.
    QList<KestruneCore::IMacro*>* macros() override { return &macroList; }
    // The look-ups by type and number find nothing, even when the channel lists are filled; a test
    // of code that resolves channels this way gets null.
    KestruneCore::IChannel* getChannelFor(KestruneCore::ChannelType, quint16) const override { return nullptr; }
    KestruneCore::IAudioChannel* getAudioChannelFor(KestruneCore::ChannelType, quint16) const override
    {
        return nullptr;
    }
    Kestrune::Core::IControlGroupMember* resolve(KestruneCore::ChannelType, unsigned short) const override
    {
        return nullptr;
    }

    // The record is not kept, so recordLoaded stays as it was; a test switches that flag itself.
    void setData(const std::weak_ptr<Kestrune::Core::ISessionData>&) override {}
    bool sessionLoading() const override { return loading; }
    // Starting or ending a load does not touch the loading flag, so a test sets loading by hand to
    // have sessionLoading() answer true.
    void startSessionLoad() override {}
    void endSessionLoad() override {}
    void setSessionToDefaults() override {}

    // From here to the master fader switch, getters answer constants and setters drop their
    // argument. Setting a brightness of 100, for example, still reads back 255.
    Kestrune::SyncSourceOption syncSource() const override { return Kestrune::SyncSourceOption::SyncSourceInternal; }
    void setSyncSource(Kestrune::SyncSourceOption) override {}
    int surfaceBrightness() const override { return 255; }
    void setSurfaceBrightness(int) override {}
    int overBridgeBrightness() const override { return 255; }
    void setOverBridgeBrightness(int) override {}
    int screenBrightness() const override { return 255; }
    void setScreenBrightness(int) override {}
    bool auxesToFadersEnabled() const override { return false; }
    void enableAuxesToFaders(bool) override {}
    bool automixerWeightsOnFaders() const override { return false; }
    void setAutomixerWeightsOnFaders(bool) override {}
    bool soloSelectsChannel() const override { return false; }
    void setSoloSelectsChannel(bool) override {}
    bool soloAssignsAuxesToFaders() const override { return false; }
    void setSoloAssignsAuxesToFaders(bool) override {}
    bool soloOnChannelBusSetupSelect() const override { return false; }
    void setSoloOnChannelBusSetupSelect(bool) override {}
    bool soloOpensControlGroupSpill() const override { return false; }
    void setSoloOpensControlGroupSpill(bool) override {}
    bool soloSoloesControlGroupMembers() const override { return false; }
    void setSoloSoloesControlGroupMembers(bool) override {}
    int controlGroupSpillPosition() const override { return 0; }
    void setControlGroupSpillPosition(int) override {}
    bool animateLayerChange() const override { return false; }
    void setAnimateLayerChange(bool) override {}
    bool doubleTapFlattensEqBand() const override { return false; }
    void setDoubleTapFlattensEqBand(bool) override {}
    bool disableSnapshotButtons() const override { return false; }
    void setDisableSnapshotButtons(bool) override {}
    bool disableMasterMuteButton() const override { return false; }
    void setDisableMasterMuteButton(bool) override {}
    bool disableMasterFader() const override { return false; }
    void setDisableMasterFader(bool) override {}
    // Reads 0 while no record is loaded, whatever storedTempo holds.
    int globalTapTempo() const override;
    // Clamps first, then writes and emits only if the clamped value differs from the stored one.
    void setGlobalTapTempo(int tempo) override;
    bool globalTapTempoEnabled() const override;
    // Emits only on a real change with a record loaded; unlike the tempo, changes are not counted.
    void enableGlobalTapTempo(bool enabled) override;
    KestruneCore::IChannel* masterFaderChannel() const override { return nullptr; }
    void setMasterFaderChannel(KestruneCore::IChannel*) override {}
    // The session returns the pointer it was given and does not delete it, so the test keeps the
    // object alive.
    Kestrune::Core::IMeterPreferences* meterPreferences() const override { return meters; }
    Kestrune::Core::ISamplerateSource* samplerateSource() const override { return sampleRates; }
    // Shares ownership with the caller, unlike the raw pointers around it.
    std::shared_ptr<Kestrune::Core::IAutomixer> automixer() const override { return automixerDevice; }
    KestruneCore::IGlobalTapTempoControl* globalTapTempoControl() const override { return nullptr; }
    quint16 gpiSnapshotTrigger() const override { return gpiTrigger; }
    // Kept even when recordLoaded is false, since only the tap tempo settings look at that flag.
    void setGpiSnapshotTrigger(quint16 trigger) override { gpiTrigger = trigger; }

    // Can be flipped during a test. The stored tempo survives: with 250 stored, turning this off
    // makes the getter read 0 and turning it on again gives 250. The flip emits no signal.
    bool recordLoaded = true;
    quint16 gpiTrigger = 0;
    // Starts at 0, below the minimum, so the first setGlobalTapTempo() on a new session always
    // counts as a change.
    int storedTempo = 0;
    bool storedEnabled = false;
    // Counts accepted tempo changes only: setting 300 twice on a new session leaves it at 1.
    int tempoWrites = 0;
    Kestrune::Core::ISamplerateSource* sampleRates = nullptr;
    Kestrune::Core::IMeterPreferences* meters = nullptr;
    // Empty by default, so automixer() returns a null shared_ptr.
    std::shared_ptr<Kestrune::Core::IAutomixer> automixerDevice;
    bool loading = false;

    KestruneCore::IConsoleState* state = nullptr;
    QString settingName;
    QString settingFileUrl;
    bool autoSave = false;
    bool temporaryDisable = false;
    bool crashMark = false;
    KestruneCore::ISnapshot* currentSnapshot = nullptr;
    KestruneCore::ISnapshotDataList* snapshotList = nullptr;
    KestruneCore::IGlobalScope* scope = nullptr;
    // Non-owning pointers; the channels must outlive their use through this session.
    std::vector<KestruneCore::IInputChannel*> inputs;
    std::vector<KestruneCore::IBusChannel*> buses;
    std::vector<KestruneCore::ISoloChannel*> solos;
    std::vector<KestruneCore::IBusChannel*> matrices;
    std::vector<KestruneCore::IControlGroupChannel*> groups;
    KestruneCore::IBusChannel* master = nullptr;
    KestruneCore::IGraphicEqualiserModel* graphicEqs = nullptr;
    std::vector<KestruneCore::IEffect*> effectList;
    std::vector<KestruneCore::IMatrixInput*> matrixInputList;
    QList<KestruneCore::IMacro*> macroList;
};
