/*
 * Gives the console one object through which its channel lists are reached and its settings read
 * and changed. It is built without a session record; setData() binds one, and SessionDataLoader
 * does that before it loads snapshots, solo channels and macros. The private templates take
 * pointers to the record's accessors, so a setting is handled by naming its getter, its setter and
 * the signal to announce. Texts have helpers of their own, which read and replace them under the
 * mutex that guards the binding.
 */
#pragma once

#include "core/session/ISession.h"

#include <mutex>

namespace Kestrune::Core {
class IControlGroupMember;
}

namespace KestruneCore {

// An incomplete type is enough for the pointer member below, but globalTapTempoControl() returns
// it as an IGlobalTapTempoControl, and that conversion needs the full class where the method is
// written.
class GlobalTapTempoControl;

// The one session object: holds the console's lists for the life of the program and reads
// and writes every setting through the bound session record, so loading another file only
// rebinds it. The model objects in the lists belong to the factory's parent.
class Session : public ISession
{
    Q_OBJECT

public:
    static constexpr int MinimumTapTempo = 10;
    static constexpr int MaximumTapTempo = 5000;
    static constexpr int BrightnessWithoutRecord = 255;

    // No record is among the arguments, so a caller has to follow up with setData() before stored
    // settings can be reached. The vectors come in by value, which copies the pointers and not the
    // objects behind them.
    Session(IConsoleState* consoleState, ISnapshot* snapshot, ISnapshotDataList* snapshots,
            std::vector<IInputChannel*> inputChannels, std::vector<IBusChannel*> busChannels,
            std::vector<ISoloChannel*> soloChannels, std::vector<IBusChannel*> matrixChannels,
            std::vector<IControlGroupChannel*> controlGroupChannels, IBusChannel* masterChannel,
            IGraphicEqualiserModel* graphicEqualisers, std::vector<IEffect*> effects,
            std::vector<IMatrixInput*> matrixInputs, std::vector<IMacro*> macros,
            std::shared_ptr<Kestrune::Core::IMeterPreferences> meterPreferences,
            std::shared_ptr<Kestrune::Core::ISamplerateSource> samplerateSource,
            std::shared_ptr<Kestrune::Core::IAutomixer> automixer, IGlobalScope* globalScope,
            QObject* parent = nullptr);
    ~Session() override;

    IConsoleState* consoleState() const override;
    QString name() const override;
    void setName(const QString& name) override;
    QString fileUrl() const override;
    void setFileUrl(const QString& fileUrl) override;
    bool autoSaveOn() const override;
    void setAutoSaveOn(bool on) override;
    bool autosaveTemporaryDisable() const override;
    void setAutosaveTemporaryDisable(bool disable) override;
    bool inCrashRecoveryMode() const override;
    void resetCrashRecovery() override;
    void clearCrashRecovery() override;
    bool loadedWithCrashMark() const override;

    ISnapshot* snapshot() const override;
    ISnapshotDataList* snapshots() const override;
    IGlobalScope* globalScope() const override;
    const std::vector<IInputChannel*>& inputChannels() const override;
    const std::vector<IBusChannel*>& busChannels() const override;
    const std::vector<ISoloChannel*>& soloChannels() const override;
    const std::vector<IBusChannel*>& matrixChannels() const override;
    const std::vector<IControlGroupChannel*>& controlGroupChannels() const override;
    IBusChannel* masterChannel() const override;
    IGraphicEqualiserModel* graphicEqualisers() const override;
    const std::vector<IEffect*>& effects() const override;
    const std::vector<IMatrixInput*>& matrixInputs() const override;
    QList<IMacro*>* macros() override;
    IChannel* getChannelFor(ChannelType type, quint16 channelNumber) const override;
    IAudioChannel* getAudioChannelFor(ChannelType type, quint16 channelNumber) const override;
    Kestrune::Core::IControlGroupMember* resolve(ChannelType type, unsigned short channelNumber) const override;

    // Takes the record weakly, so someone else must keep it alive. It has to run before anything
    // that reads the settings of a newly loaded file, which would otherwise still get those of the
    // record bound before.
    void setData(const std::weak_ptr<Kestrune::Core::ISessionData>& data) override;
    bool sessionLoading() const override;
    void startSessionLoad() override;
    void endSessionLoad() override;
    void setSessionToDefaults() override;

    Kestrune::SyncSourceOption syncSource() const override;
    void setSyncSource(Kestrune::SyncSourceOption syncSource) override;
    int surfaceBrightness() const override;
    void setSurfaceBrightness(int brightness) override;
    int overBridgeBrightness() const override;
    void setOverBridgeBrightness(int brightness) override;
    int screenBrightness() const override;
    void setScreenBrightness(int brightness) override;
    int globalTapTempo() const override;
    void setGlobalTapTempo(int tempo) override;
    bool auxesToFadersEnabled() const override;
    void enableAuxesToFaders(bool on) override;
    bool automixerWeightsOnFaders() const override;
    void setAutomixerWeightsOnFaders(bool on) override;
    bool soloSelectsChannel() const override;
    void setSoloSelectsChannel(bool on) override;
    bool soloAssignsAuxesToFaders() const override;
    void setSoloAssignsAuxesToFaders(bool on) override;
    bool soloOnChannelBusSetupSelect() const override;
    void setSoloOnChannelBusSetupSelect(bool on) override;
    bool soloOpensControlGroupSpill() const override;
    void setSoloOpensControlGroupSpill(bool on) override;
    bool soloSoloesControlGroupMembers() const override;
    void setSoloSoloesControlGroupMembers(bool on) override;
    int controlGroupSpillPosition() const override;
    void setControlGroupSpillPosition(int value) override;
    bool animateLayerChange() const override;
    void setAnimateLayerChange(bool on) override;
    bool doubleTapFlattensEqBand() const override;
    void setDoubleTapFlattensEqBand(bool on) override;
    bool disableSnapshotButtons() const override;
    void setDisableSnapshotButtons(bool on) override;
    bool disableMasterMuteButton() const override;
    void setDisableMasterMuteButton(bool on) override;
    bool disableMasterFader() const override;
    void setDisableMasterFader(bool on) override;
    bool globalTapTempoEnabled() const override;
    void enableGlobalTapTempo(bool on) override;
    quint16 gpiSnapshotTrigger() const override;
    void setGpiSnapshotTrigger(quint16 value) override;
    IChannel* masterFaderChannel() const override;
    void setMasterFaderChannel(IChannel* channel) override;
    Kestrune::Core::IMeterPreferences* meterPreferences() const override;
    Kestrune::Core::ISamplerateSource* samplerateSource() const override;
    std::shared_ptr<Kestrune::Core::IAutomixer> automixer() const override;
    IGlobalTapTempoControl* globalTapTempoControl() const override;

private:
    // Pointers to members do not convert between value types, so T must match the record's
    // accessor exactly: a getter returning quint16 needs T = quint16, and int will not bind
    // although the values would fit.
    template <typename T>
    using Getter = T (Kestrune::Core::ISessionData::*)() const;
    template <typename T>
    using Setter = void (Kestrune::Core::ISessionData::*)(T);

    // The fallback has the setting's own type, so there is an answer to give when boundData() is
    // null, as it is before a record is bound or once its owner has dropped it.
    template <typename T>
    T read(Getter<T> getter, T fallback) const;
    // Writes a different value to the bound record; true when it did.
    template <typename T>
    bool store(T value, Getter<T> getter, Setter<T> setter);
    // Adds a signal to what store() does, whose result tells a real change from a repeated value.
    // The signal has no arguments, so a listener has to fetch the new value through the getter.
    template <typename T>
    void write(T value, Getter<T> getter, Setter<T> setter, void (ISession::*changed)());
    void writeDefaultSnapshotNumber();
    // The bound record, taken under the lock: plug-ins read the name and file URL from
    // their own thread while the GUI thread renames or rebinds.
    std::shared_ptr<Kestrune::Core::ISessionData> boundData() const;
    // A text of the bound record, read and replaced whole under the same lock; the change
    // is announced after it is released.
    QString readText(Getter<QString> getter) const;
    // The text getter returns QString while the setter takes const QString&, so no single T would
    // fit both pointers as write() requires. The signal carries the new text, which spares a
    // listener from locking again to read it.
    void writeText(const QString& value, Getter<QString> getter, Setter<const QString&> setter,
                   void (ISession::*changed)(QString));

    IConsoleState* m_consoleState;
    // Mutable because const getters such as name() need the lock too. A std::mutex cannot be
    // locked twice by one thread, so a signal emitted while it is held would deadlock as soon as a
    // directly connected slot asked for the name.
    mutable std::mutex m_dataMutex;
    std::weak_ptr<Kestrune::Core::ISessionData> m_data;
    ISnapshotDataList* m_snapshots;
    ISnapshot* m_snapshot;
    std::vector<IInputChannel*> m_inputChannels;
    std::vector<IBusChannel*> m_busChannels;
    std::vector<ISoloChannel*> m_soloChannels;
    std::vector<IBusChannel*> m_matrixChannels;
    std::vector<IControlGroupChannel*> m_controlGroupChannels;
    IBusChannel* m_masterChannel;
    IGraphicEqualiserModel* m_graphicEqualisers;
    std::vector<IEffect*> m_effects;
    std::vector<IMatrixInput*> m_matrixInputs;
    QList<IMacro*>* m_macros;
    IGlobalScope* m_globalScope;
    bool m_crashRecoveryReset = false;
    bool m_loadedWithCrashMark = false;
    GlobalTapTempoControl* m_globalTapTempoControl;
    // Shared ownership keeps these objects alive as long as the session, but meterPreferences()
    // and samplerateSource() return plain pointers that do not extend that life; automixer()
    // returns a shared pointer, which does.
    std::shared_ptr<Kestrune::Core::IMeterPreferences> m_meterPreferences;
    std::shared_ptr<Kestrune::Core::ISamplerateSource> m_samplerateSource;
    std::shared_ptr<Kestrune::Core::IAutomixer> m_automixer;
    bool m_autosaveTemporaryDisable = false;
};

} // namespace KestruneCore
