/*
 * Holds the console's objects and puts the settings of the bound session record behind getters,
 * setters and change signals. setData binds a record that the session does not own. Plain settings
 * are read with a fallback for when the record is gone, and are written through helpers that
 * signal only a real change. The mutex guards the weak pointer to the record and the reading and
 * writing of the two texts, name and file URL. Channel look-ups search the lists given at
 * construction by number, and the load methods pass the loading state on to the console state.
 */
#include "core/session/Session.h"

#include "core/console/GlobalTapTempoControl.h"
#include "core/console/IBusChannel.h"
#include "core/console/IConsoleState.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMeterPreferences.h"
#include "core/console/ISoloChannel.h"
#include "core/io/ISamplerateSource.h"
#include "core/processing/IAutomixer.h"
#include "core/session/ISessionData.h"
#include "core/session/ISnapshot.h"
#include "core/session/ISnapshotDataList.h"

#include <algorithm>

namespace KestruneCore {

using Kestrune::Core::ISessionData;

namespace {

// The first channel of the list with that number, as the type the caller wants.
template <typename Result, typename Channel>
Result* findByNumber(const std::vector<Channel*>& channels, quint16 channelNumber)
{
    // Null entries are skipped, and the channel's number is narrowed to 16 bits to match the
    // argument. The return converts without a cast, so pairing a channel type with a Result that
    // is not its base fails to compile.
    for (Channel* channel : channels) {
        if (channel && static_cast<quint16>(channel->channelNumber()) == channelNumber)
            return channel;
    }
    return nullptr;
}

} // namespace

// Objects passed as plain pointers are not deleted by the session; the meter preferences, sample
// rate source and automixer are shared. The tap tempo control is created with the session's own
// parent.
Session::Session(IConsoleState* consoleState, ISnapshot* snapshot, ISnapshotDataList* snapshots,
                 std::vector<IInputChannel*> inputChannels, std::vector<IBusChannel*> busChannels,
                 std::vector<ISoloChannel*> soloChannels, std::vector<IBusChannel*> matrixChannels,
                 std::vector<IControlGroupChannel*> controlGroupChannels, IBusChannel* masterChannel,
                 IGraphicEqualiserModel* graphicEqualisers, std::vector<IEffect*> effects,
                 std::vector<IMatrixInput*> matrixInputs, std::vector<IMacro*> macros,
                 std::shared_ptr<Kestrune::Core::IMeterPreferences> meterPreferences,
                 std::shared_ptr<Kestrune::Core::ISamplerateSource> samplerateSource,
                 std::shared_ptr<Kestrune::Core::IAutomixer> automixer, IGlobalScope* globalScope, QObject* parent)
    : ISession(parent)
    , m_consoleState(consoleState)
    , m_snapshots(snapshots)
    , m_snapshot(snapshot)
    , m_inputChannels(std::move(inputChannels))
    , m_busChannels(std::move(busChannels))
    , m_soloChannels(std::move(soloChannels))
    , m_matrixChannels(std::move(matrixChannels))
    , m_controlGroupChannels(std::move(controlGroupChannels))
    , m_masterChannel(masterChannel)
    , m_graphicEqualisers(graphicEqualisers)
    , m_effects(std::move(effects))
    , m_matrixInputs(std::move(matrixInputs))
    , m_macros(new QList<IMacro*>())
    , m_globalScope(globalScope)
    , m_globalTapTempoControl(new GlobalTapTempoControl(this, parent))
    , m_meterPreferences(std::move(meterPreferences))
    , m_samplerateSource(std::move(samplerateSource))
    , m_automixer(std::move(automixer))
{
    // Copied into a QList because macros() gives out a pointer to that type.
    for (IMacro* macro : macros)
        m_macros->append(macro);

    // Direct: a recall rebinds the snapshot on its worker, and the number must be stored
    // before the next session load reads it. The session is the context, so the connection
    // goes with it even where the snapshot outlives it.
    if (m_snapshot) {
        connect(m_snapshot, &ISnapshot::numberChanged, this, [this] { writeDefaultSnapshotNumber(); },
                Qt::DirectConnection);
    }
}

Session::~Session()
{
    // Frees the list alone. It holds plain pointers, so the macros in it are left alive.
    delete m_macros;
}

// The shared pointer taken here keeps the record alive through the getter call, even if its owner
// lets go of it on another thread meanwhile. The fallback serves both a session not yet bound and
// a record already destroyed.
template <typename T>
T Session::read(Getter<T> getter, T fallback) const
{
    auto data = boundData();
    return data ? ((*data).*getter)() : fallback;
}

// False means that nothing changed, either because no record is bound or because it already holds
// the value. Storing 41 over 40 gives true; storing 41 again gives false, and the caller stays
// silent.
template <typename T>
bool Session::store(T value, Getter<T> getter, Setter<T> setter)
{
    auto data = boundData();
    if (!data || ((*data).*getter)() == value)
        return false;
    ((*data).*setter)(value);
    return true;
}

// Fits signals without arguments. Setters whose signal carries a value call store and emit for
// themselves.
template <typename T>
void Session::write(T value, Getter<T> getter, Setter<T> setter, void (ISession::*changed)())
{
    if (store(value, getter, setter))
        emit(this->*changed)();
}

// Called only from the connection made when m_snapshot is set, so the pointer is not tested again.
void Session::writeDefaultSnapshotNumber()
{
    if (auto data = boundData())
        data->setDefaultSnapshotNumber(m_snapshot->number());
}

// The lock covers just the step from the weak to the shared pointer. It is released on return, so
// callers may emit signals while they hold the record.
std::shared_ptr<ISessionData> Session::boundData() const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return m_data.lock();
}

IConsoleState* Session::consoleState() const
{
    return m_consoleState;
}

// Unlike read, this runs the getter with the mutex held, so a text is not copied out while
// writeText is replacing it.
QString Session::readText(Getter<QString> getter) const
{
    std::lock_guard<std::mutex> lock(m_dataMutex);
    auto data = m_data.lock();
    return data ? ((*data).*getter)() : QString();
}

void Session::writeText(const QString& value, Getter<QString> getter, Setter<const QString&> setter,
                        void (ISession::*changed)(QString))
{
    QString stored;
    {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        auto data = m_data.lock();
        if (!data || ((*data).*getter)() == value)
            return;
        ((*data).*setter)(value);
        // Read back so that the signal carries the text as the record now gives it, not as the
        // caller passed it.
        stored = ((*data).*getter)();
    }
    // Emitted after the lock is released: a directly connected slot that calls name() would
    // otherwise wait for a mutex its own thread holds.
    emit(this->*changed)(stored);
}

QString Session::name() const
{
    return readText(&ISessionData::name);
}

void Session::setName(const QString& name)
{
    writeText(name, &ISessionData::name, &ISessionData::setName, &ISession::nameChanged);
}

QString Session::fileUrl() const
{
    return readText(&ISessionData::fileUrl);
}

void Session::setFileUrl(const QString& fileUrl)
{
    writeText(fileUrl, &ISessionData::fileUrl, &ISessionData::setFileUrl, &ISession::fileUrlChanged);
}

// The stored setting and the temporary hold are combined here. With true stored and the hold on,
// the answer is false while the record still says true.
bool Session::autoSaveOn() const
{
    return read(&ISessionData::autoSaveOn, false) && !m_autosaveTemporaryDisable;
}

void Session::setAutoSaveOn(bool on)
{
    // Announce the effective value: while autosave is held off, the stores must stay off.
    if (store(on, &ISessionData::autoSaveOn, &ISessionData::setAutoSaveOn))
        emit autoSaveOnChanged(autoSaveOn());
}

bool Session::autosaveTemporaryDisable() const
{
    return m_autosaveTemporaryDisable;
}

// The hold lives in the session only and is not written to the record, so lifting it brings the
// stored setting back. The effective autosave value is announced as well, even where it stays the
// same because the stored setting is off.
void Session::setAutosaveTemporaryDisable(bool disable)
{
    if (disable == m_autosaveTemporaryDisable)
        return;
    m_autosaveTemporaryDisable = disable;
    emit autosaveTemporaryDisableChanged();
    emit autoSaveOnChanged(autoSaveOn());
}

// The stored mark counts only until resetCrashRecovery has run; from then on the mark in the
// record is the one this run has set.
bool Session::inCrashRecoveryMode() const
{
    return !m_crashRecoveryReset && read(&ISessionData::inCrashRecoveryMode, false);
}

// Needs a bound record: before setData it does nothing, and m_crashRecoveryReset stays off too.
// Once it has run, the record says true, inCrashRecoveryMode() says false, and the mark found on
// loading is still available from loadedWithCrashMark().
void Session::resetCrashRecovery()
{
    auto data = boundData();
    if (!data)
        return;
    // The mark as the file held it, before this run sets it for itself.
    m_loadedWithCrashMark = data->inCrashRecoveryMode();
    data->setInCrashRecoveryMode(true);
    m_crashRecoveryReset = true;
}

bool Session::loadedWithCrashMark() const
{
    return m_loadedWithCrashMark;
}

// Takes the mark out of the record only. What loadedWithCrashMark() answers does not change, so
// the state found on loading can still be asked for afterwards.
void Session::clearCrashRecovery()
{
    if (auto data = boundData())
        data->setInCrashRecoveryMode(false);
}

ISnapshot* Session::snapshot() const
{
    return m_snapshot;
}

ISnapshotDataList* Session::snapshots() const
{
    return m_snapshots;
}

IGlobalScope* Session::globalScope() const
{
    return m_globalScope;
}

// This list and the ones below are handed out by reference, not copied, so a caller must not hold
// on to them beyond the session's life.
const std::vector<IInputChannel*>& Session::inputChannels() const
{
    return m_inputChannels;
}

const std::vector<IBusChannel*>& Session::busChannels() const
{
    return m_busChannels;
}

const std::vector<ISoloChannel*>& Session::soloChannels() const
{
    return m_soloChannels;
}

const std::vector<IBusChannel*>& Session::matrixChannels() const
{
    return m_matrixChannels;
}

const std::vector<IControlGroupChannel*>& Session::controlGroupChannels() const
{
    return m_controlGroupChannels;
}

IBusChannel* Session::masterChannel() const
{
    return m_masterChannel;
}

IGraphicEqualiserModel* Session::graphicEqualisers() const
{
    return m_graphicEqualisers;
}

const std::vector<IEffect*>& Session::effects() const
{
    return m_effects;
}

const std::vector<IMatrixInput*>& Session::matrixInputs() const
{
    return m_matrixInputs;
}

// Callers get the session's own list, so what they add or remove shows at once, but such a change
// does not send macrosChanged. The session keeps ownership of the list.
QList<IMacro*>* Session::macros()
{
    return m_macros;
}

// Control groups and solo channels are searched here because getAudioChannelFor does not cover
// them. A number that is not in the lists gives null.
IChannel* Session::getChannelFor(ChannelType type, quint16 channelNumber) const
{
    switch (type) {
    case ChannelType::ControlGroup:
        return findByNumber<IChannel>(m_controlGroupChannels, channelNumber);
    case ChannelType::Solo:
        return findByNumber<IChannel>(m_soloChannels, channelNumber);
    default:
        return getAudioChannelFor(type, channelNumber);
    }
}

IAudioChannel* Session::getAudioChannelFor(ChannelType type, quint16 channelNumber) const
{
    switch (type) {
    case ChannelType::Input:
        return findByNumber<IAudioChannel>(m_inputChannels, channelNumber);
    case ChannelType::Bus:
    case ChannelType::Master:
        // Buses and the master share one range of numbers here, and the master is compared first.
        // With a master numbered 65, Bus 65 and Master 65 both give the master, while Master 3
        // goes on to the bus list.
        if (m_masterChannel && static_cast<quint16>(m_masterChannel->channelNumber()) == channelNumber)
            return m_masterChannel;
        return findByNumber<IAudioChannel>(m_busChannels, channelNumber);
    case ChannelType::Matrix:
        return findByNumber<IAudioChannel>(m_matrixChannels, channelNumber);
    default:
        return nullptr;
    }
}

// Stricter than getAudioChannelFor about the type: a bus request searches only the bus list and
// does not give the master from its own field, and a master request gives the master whatever the
// number. Types not listed, control groups and solo channels among them, give null.
Kestrune::Core::IControlGroupMember* Session::resolve(ChannelType type, unsigned short channelNumber) const
{
    IAudioChannel* channel = nullptr;
    switch (type) {
    case ChannelType::Input:
        channel = findByNumber<IAudioChannel>(m_inputChannels, channelNumber);
        break;
    case ChannelType::Bus:
        channel = findByNumber<IAudioChannel>(m_busChannels, channelNumber);
        break;
    case ChannelType::Master:
        channel = m_masterChannel;
        break;
    case ChannelType::Matrix:
        channel = findByNumber<IAudioChannel>(m_matrixChannels, channelNumber);
        break;
    default:
        break;
    }
    return channel;
}

// The signals go out without comparing old and new values, because any setting may differ under
// the new record. An empty pointer is accepted too; the signals that carry a value then carry the
// fallbacks.
void Session::setData(const std::weak_ptr<ISessionData>& data)
{
    {
        // The block ends before the first signal because name() takes the same mutex, which a
        // thread cannot lock twice.
        std::lock_guard<std::mutex> lock(m_dataMutex);
        m_data = data;
    }
    emit nameChanged(name());
    emit fileUrlChanged(fileUrl());
    emit autoSaveOnChanged(autoSaveOn());
    emit syncSourceChanged(syncSource());
    emit surfaceBrightnessChanged(surfaceBrightness());
    emit overBridgeBrightnessChanged(overBridgeBrightness());
    emit screenBrightnessChanged(screenBrightness());
    emit auxesToFadersEnabledChanged();
    emit automixerWeightsOnFadersChanged();
    emit soloSelectsChannelChanged();
    emit globalTapTempoChanged();
    emit soloAssignsAuxesToFadersChanged();
    emit soloOnChannelBusSetupSelectChanged();
    emit disableSnapshotButtonsChanged();
    emit disableMasterMuteButtonChanged();
    emit disableMasterFaderChanged();
    emit macrosChanged();
    emit globalTapTempoEnabledChanged();
    emit masterFaderChannelChanged();
    emit soloOpensControlGroupSpillChanged();
    emit soloSoloesControlGroupMembersChanged();
    emit controlGroupSpillPositionChanged();
    emit animateLayerChangeChanged();
    emit doubleTapFlattensEqBandChanged();
    emit gpiSnapshotTriggerChanged();
    // Both helpers are bound to the same record, but only after the session's own signals: a
    // directly connected slot that asks them during those signals still meets their previous
    // binding.
    if (m_meterPreferences)
        m_meterPreferences->setData(data);
    if (m_samplerateSource)
        m_samplerateSource->setData(data);
}

bool Session::sessionLoading() const
{
    return m_consoleState && m_consoleState->sessionLoading();
}

// The loading state is raised before the snapshot list is emptied, so that code reacting to the
// emptied list can already tell that a load is running. endSessionLoad must follow, as nothing
// else here lowers the state again.
void Session::startSessionLoad()
{
    if (m_consoleState)
        m_consoleState->setSessionLoadingStateTo(true);
    emit sessionLoadingStateChanged(true);
    if (m_snapshots)
        m_snapshots->clear();
}

void Session::endSessionLoad()
{
    if (m_consoleState)
        m_consoleState->setSessionLoadingStateTo(false);
    emit sessionLoadingStateChanged(false);
}

// The session resets nothing itself here: the request is passed to the console state, and without
// one nothing happens.
void Session::setSessionToDefaults()
{
    if (m_consoleState)
        m_consoleState->notifySetToDefaults();
}

Kestrune::SyncSourceOption Session::syncSource() const
{
    return read(&ISessionData::syncSource, Kestrune::SyncSourceOption::SyncSourceInternal);
}

void Session::setSyncSource(Kestrune::SyncSourceOption syncSource)
{
    if (store(syncSource, &ISessionData::syncSource, &ISessionData::setSyncSource))
        emit syncSourceChanged(syncSource);
}

int Session::surfaceBrightness() const
{
    // The constant is only an answer for the time without a record; it is not written into one.
    return read(&ISessionData::surfaceBrightness, BrightnessWithoutRecord);
}

void Session::setSurfaceBrightness(int brightness)
{
    if (store(brightness, &ISessionData::surfaceBrightness, &ISessionData::setSurfaceBrightness))
        emit surfaceBrightnessChanged(brightness);
}

int Session::overBridgeBrightness() const
{
    return read(&ISessionData::overBridgeBrightness, BrightnessWithoutRecord);
}

void Session::setOverBridgeBrightness(int brightness)
{
    if (store(brightness, &ISessionData::overBridgeBrightness, &ISessionData::setOverBridgeBrightness))
        emit overBridgeBrightnessChanged(brightness);
}

int Session::screenBrightness() const
{
    return read(&ISessionData::screenBrightness, BrightnessWithoutRecord);
}

void Session::setScreenBrightness(int brightness)
{
    if (store(brightness, &ISessionData::screenBrightness, &ISessionData::setScreenBrightness))
        emit screenBrightnessChanged(brightness);
}

int Session::globalTapTempo() const
{
    return read(&ISessionData::globalTapTempo, 0);
}

void Session::setGlobalTapTempo(int tempo)
{
    // Clamped before the comparison with the stored value, so repeated requests above the limit
    // signal only once: after the first, the record already holds MaximumTapTempo.
    const int clamped = std::max(MinimumTapTempo, std::min(tempo, MaximumTapTempo));
    write(clamped, &ISessionData::globalTapTempo, &ISessionData::setGlobalTapTempo, &ISession::globalTapTempoChanged);
}

bool Session::auxesToFadersEnabled() const
{
    return read(&ISessionData::auxesToFadersEnabled, false);
}

void Session::enableAuxesToFaders(bool on)
{
    // The signal carries no value here or in the other setters built on write, so a listener has
    // to call the getter to learn the new state.
    write(on, &ISessionData::auxesToFadersEnabled,
          &ISessionData::setAuxesToFadersEnabled, &ISession::auxesToFadersEnabledChanged);
}

bool Session::automixerWeightsOnFaders() const
{
    return read(&ISessionData::automixerWeightsOnFaders, false);
}

void Session::setAutomixerWeightsOnFaders(bool on)
{
    write(on, &ISessionData::automixerWeightsOnFaders,
          &ISessionData::setAutomixerWeightsOnFaders, &ISession::automixerWeightsOnFadersChanged);
}

bool Session::soloSelectsChannel() const
{
    return read(&ISessionData::soloSelectsChannel, false);
}

void Session::setSoloSelectsChannel(bool on)
{
    write(on, &ISessionData::soloSelectsChannel,
          &ISessionData::setSoloSelectsChannel, &ISession::soloSelectsChannelChanged);
}

bool Session::soloAssignsAuxesToFaders() const
{
    return read(&ISessionData::soloAssignsAuxesToFaders, false);
}

void Session::setSoloAssignsAuxesToFaders(bool on)
{
    write(on, &ISessionData::soloAssignsAuxesToFaders,
          &ISessionData::setSoloAssignsAuxesToFaders, &ISession::soloAssignsAuxesToFadersChanged);
}

bool Session::soloOnChannelBusSetupSelect() const
{
    return read(&ISessionData::soloOnChannelBusSetupSelect, false);
}

void Session::setSoloOnChannelBusSetupSelect(bool on)
{
    write(on, &ISessionData::soloOnChannelBusSetupSelect,
          &ISessionData::setSoloOnChannelBusSetupSelect, &ISession::soloOnChannelBusSetupSelectChanged);
}

bool Session::soloOpensControlGroupSpill() const
{
    return read(&ISessionData::soloOpensControlGroupSpill, false);
}

void Session::setSoloOpensControlGroupSpill(bool on)
{
    write(on, &ISessionData::soloOpensControlGroupSpill,
          &ISessionData::setSoloOpensControlGroupSpill, &ISession::soloOpensControlGroupSpillChanged);
}

bool Session::soloSoloesControlGroupMembers() const
{
    return read(&ISessionData::soloSoloesControlGroupMembers, false);
}

void Session::setSoloSoloesControlGroupMembers(bool on)
{
    write(on, &ISessionData::soloSoloesControlGroupMembers,
          &ISessionData::setSoloSoloesControlGroupMembers, &ISession::soloSoloesControlGroupMembersChanged);
}

int Session::controlGroupSpillPosition() const
{
    return read(&ISessionData::controlGroupSpillPosition, 0);
}

void Session::setControlGroupSpillPosition(int value)
{
    write(value, &ISessionData::controlGroupSpillPosition,
          &ISessionData::setControlGroupSpillPosition, &ISession::controlGroupSpillPositionChanged);
}

bool Session::animateLayerChange() const
{
    return read(&ISessionData::animateLayerChange, false);
}

void Session::setAnimateLayerChange(bool on)
{
    write(on, &ISessionData::animateLayerChange,
          &ISessionData::setAnimateLayerChange, &ISession::animateLayerChangeChanged);
}

bool Session::doubleTapFlattensEqBand() const
{
    return read(&ISessionData::doubleTapFlattensEqBand, false);
}

void Session::setDoubleTapFlattensEqBand(bool on)
{
    write(on, &ISessionData::doubleTapFlattensEqBand,
          &ISessionData::setDoubleTapFlattensEqBand, &ISession::doubleTapFlattensEqBandChanged);
}

// This switch and the two for the master are only stored and announced here. The session does not
// act on them, so honouring them is up to the code that reads them.
bool Session::disableSnapshotButtons() const
{
    return read(&ISessionData::disableSnapshotButtons, false);
}

void Session::setDisableSnapshotButtons(bool on)
{
    write(on, &ISessionData::disableSnapshotButtons,
          &ISessionData::setDisableSnapshotButtons, &ISession::disableSnapshotButtonsChanged);
}

bool Session::disableMasterMuteButton() const
{
    return read(&ISessionData::disableMasterMuteButton, false);
}

void Session::setDisableMasterMuteButton(bool on)
{
    write(on, &ISessionData::disableMasterMuteButton,
          &ISessionData::setDisableMasterMuteButton, &ISession::disableMasterMuteButtonChanged);
}

bool Session::disableMasterFader() const
{
    return read(&ISessionData::disableMasterFader, false);
}

void Session::setDisableMasterFader(bool on)
{
    write(on, &ISessionData::disableMasterFader,
          &ISessionData::setDisableMasterFader, &ISession::disableMasterFaderChanged);
}

bool Session::globalTapTempoEnabled() const
{
    return read(&ISessionData::globalTapTempoEnabled, false);
}

// Turning the switch off leaves the stored tempo as it is, so the same tempo applies when it is
// turned on again.
void Session::enableGlobalTapTempo(bool on)
{
    write(on, &ISessionData::globalTapTempoEnabled,
          &ISessionData::setGlobalTapTempoEnabled, &ISession::globalTapTempoEnabledChanged);
}

quint16 Session::gpiSnapshotTrigger() const
{
    // The fallback is written as quint16{0} because a plain 0 is an int, and the template could
    // not then settle on one type for getter and fallback.
    return read(&ISessionData::gpiSnapshotTrigger, quint16{0});
}

void Session::setGpiSnapshotTrigger(quint16 value)
{
    write(value, &ISessionData::gpiSnapshotTrigger,
          &ISessionData::setGpiSnapshotTrigger, &ISession::gpiSnapshotTriggerChanged);
}

// Falls back to the master when there is no record or when the stored type and number match no
// channel. The result is null only if the session has no master channel either.
IChannel* Session::masterFaderChannel() const
{
    auto data = boundData();
    IChannel* channel =
        data ? getChannelFor(data->masterFaderChannelType(), data->masterFaderChannelNumber()) : nullptr;
    return channel ? channel : m_masterChannel;
}

void Session::setMasterFaderChannel(IChannel* channel)
{
    auto data = boundData();
    if (!data)
        return;
    if (channel) {
        // Type and number belong together. The signal waits until both are stored, so that a
        // listener calling masterFaderChannel() does not look up the new type with the old number.
        data->setMasterFaderChannelType(channel->channelType());
        data->setMasterFaderChannelNumber(channel->channelNumber());
    }
    emit masterFaderChannelChanged();
}

// The session shares ownership of the object, so a caller must neither delete this pointer nor
// count on it once the session is gone. It may be null.
Kestrune::Core::IMeterPreferences* Session::meterPreferences() const
{
    return m_meterPreferences.get();
}

Kestrune::Core::ISamplerateSource* Session::samplerateSource() const
{
    return m_samplerateSource.get();
}

// Hands out a share in the ownership, unlike the two getters above, so a caller can keep the
// automixer beyond the session's life.
std::shared_ptr<Kestrune::Core::IAutomixer> Session::automixer() const
{
    return m_automixer;
}

IGlobalTapTempoControl* Session::globalTapTempoControl() const
{
    return m_globalTapTempoControl;
}

} // namespace KestruneCore
