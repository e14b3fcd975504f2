/*
 * Holds the session settings in memory and moves them between a database row and the statement
 * parameters. One constructor starts from default values, the other takes each field from a row,
 * and bindValues hands the fields back under the same column names. Getters and setters go through
 * read and store, which share one mutex. A setter that really changes a value emits dataChanged
 * once the mutex is free, so a listener can read the record from its slot.
 */
#include "database/session/SqlSessionData.h"

#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <QMutexLocker>

namespace KestruneDatabase {

// Sets just the id and the name; the other fields keep the initial values given in the header,
// such as 255 for the three brightness values. No signal is emitted, as the fields are initialised
// directly and not through store.
SqlSessionData::SqlSessionData(quint64 id, const QString& name)
    : m_id(id)
    , m_name(name)
{
}

// Each member is listed, so the header's initial values do not apply here: a row with
// defaultSnapshotNumber 4 gives 4, not 1. Some columns are named differently from their member,
// for example crashRecovery and soloOpensCgSpill, and the same names must appear in bindValues and
// in the statements. No lock is needed, since no other thread can know the object yet.
SqlSessionData::SqlSessionData(const Kestrune::Database::SqLiteRow& row)
    : m_id(row.value<unsigned long long>("id"))
    , m_defaultSnapshotNumber(row.value<unsigned short>("defaultSnapshotNumber"))
    , m_name(row.value<QString>("name"))
    , m_fileUrl(row.value<QString>("fileUrl"))
    , m_sampleRate(row.value<Kestrune::Core::SampleRate>("sampleRate"))
    , m_syncSource(row.value<Kestrune::SyncSourceOption>("syncSource"))
    , m_surfaceBrightness(row.value<int>("surfaceBrightness"))
    , m_overBridgeBrightness(row.value<int>("overBridgeBrightness"))
    , m_screenBrightness(row.value<int>("screenBrightness"))
    , m_autoSaveOn(row.value<bool>("autoSaveOn"))
    , m_inCrashRecoveryMode(row.value<bool>("crashRecovery"))
    , m_auxesToFadersEnabled(row.value<bool>("auxesToFadersEnabled"))
    , m_automixerWeightsOnFaders(row.value<bool>("automixerWeightsOnFaders"))
    , m_soloSelectsChannel(row.value<bool>("soloSelectsChannel"))
    , m_soloAssignsAuxesToFaders(row.value<bool>("soloAssignsAuxesToFaders"))
    , m_soloOnChannelBusSetupSelect(row.value<bool>("soloOnChannelBusSetupSelect"))
    , m_soloOpensControlGroupSpill(row.value<bool>("soloOpensCgSpill"))
    , m_soloSoloesControlGroupMembers(row.value<bool>("soloSoloesCgMembers"))
    , m_controlGroupSpillPosition(row.value<int>("controlGroupSpillPosition"))
    , m_animateLayerChange(row.value<bool>("animateLayerChange"))
    , m_doubleTapFlattensEqBand(row.value<bool>("doubleTapFlattensEqBand"))
    , m_disableSnapshotButtons(row.value<bool>("disableSnapshotButtons"))
    , m_disableMasterMuteButton(row.value<bool>("disableMasterMuteButton"))
    , m_disableMasterFader(row.value<bool>("disableMasterFader"))
    , m_globalTapTempo(row.value<int>("globalTapTempo"))
    , m_globalTapTempoEnabled(row.value<bool>("globalTapTempoEnabled"))
    , m_masterFaderChannelType(row.value<KestruneCore::ChannelType>("masterFaderChannelType"))
    , m_masterFaderChannelNumber(row.value<unsigned short>("masterFaderChannelNumber"))
    , m_gpiSnapshotTrigger(row.value<unsigned short>("gpiSnapshotTrigger"))
    , m_attack(row.value<float>("attack"))
    , m_release(row.value<float>("release"))
    , m_peakHold(row.value<float>("peakHold"))
    , m_oversTimeout(row.value<float>("oversTimeout"))
    , m_exoMadiTransmitModePort1(row.value<Kestrune::Core::MadiTransmitMode>("exoMadiTransmitModePort1"))
    , m_exoMadiTransmitModePort2(row.value<Kestrune::Core::MadiTransmitMode>("exoMadiTransmitModePort2"))
    , m_exoV2424CardOperationModePort1(row.value<Kestrune::Core::ExoV2424CardOperationMode>("exoV2424CardOperationModePort1"))
    , m_exoV2424CardOperationModePort2(row.value<Kestrune::Core::ExoV2424CardOperationMode>("exoV2424CardOperationModePort2"))
{
}

// Needs no lock, because the id is set in the constructors and has no setter.
quint64 SqlSessionData::id() const
{
    return m_id;
}

void SqlSessionData::bindValues(Kestrune::Database::SqlQueryParameters& parameters) const
{
    // Held across the whole method, so the bound row is one consistent state: a setter on another
    // thread waits until the last column is bound. The fields are read directly because the
    // getters would lock this non-recursive mutex a second time and hang.
    QMutexLocker lock(&m_mutex);
    parameters.bind<unsigned long long>(":id", m_id);
    parameters.bind<unsigned short>(":defaultSnapshotNumber", m_defaultSnapshotNumber);
    parameters.bind<QString>(":name", m_name);
    parameters.bind<QString>(":fileUrl", m_fileUrl);
    // The enum fields name no type here; it follows from the member.
    parameters.bind(":sampleRate", m_sampleRate);
    parameters.bind(":syncSource", m_syncSource);
    parameters.bind<int>(":surfaceBrightness", m_surfaceBrightness);
    parameters.bind<int>(":overBridgeBrightness", m_overBridgeBrightness);
    parameters.bind<int>(":screenBrightness", m_screenBrightness);
    parameters.bind<bool>(":autoSaveOn", m_autoSaveOn);
    parameters.bind<bool>(":crashRecovery", m_inCrashRecoveryMode);
    parameters.bind<bool>(":auxesToFadersEnabled", m_auxesToFadersEnabled);
    parameters.bind<bool>(":automixerWeightsOnFaders", m_automixerWeightsOnFaders);
    parameters.bind<bool>(":soloSelectsChannel", m_soloSelectsChannel);
    parameters.bind<bool>(":soloAssignsAuxesToFaders", m_soloAssignsAuxesToFaders);
    parameters.bind<bool>(":soloOnChannelBusSetupSelect", m_soloOnChannelBusSetupSelect);
    parameters.bind<bool>(":soloOpensCgSpill", m_soloOpensControlGroupSpill);
    parameters.bind<bool>(":soloSoloesCgMembers", m_soloSoloesControlGroupMembers);
    parameters.bind<int>(":controlGroupSpillPosition", m_controlGroupSpillPosition);
    parameters.bind<bool>(":animateLayerChange", m_animateLayerChange);
    parameters.bind<bool>(":doubleTapFlattensEqBand", m_doubleTapFlattensEqBand);
    parameters.bind<bool>(":disableSnapshotButtons", m_disableSnapshotButtons);
    parameters.bind<bool>(":disableMasterMuteButton", m_disableMasterMuteButton);
    parameters.bind<bool>(":disableMasterFader", m_disableMasterFader);
    parameters.bind<int>(":globalTapTempo", m_globalTapTempo);
    parameters.bind<bool>(":globalTapTempoEnabled", m_globalTapTempoEnabled);
    parameters.bind(":masterFaderChannelType", m_masterFaderChannelType);
    parameters.bind<unsigned short>(":masterFaderChannelNumber", m_masterFaderChannelNumber);
    parameters.bind<unsigned short>(":gpiSnapshotTrigger", m_gpiSnapshotTrigger);
    parameters.bind<float>(":attack", m_attack);
    parameters.bind<float>(":release", m_release);
    parameters.bind<float>(":peakHold", m_peakHold);
    parameters.bind<float>(":oversTimeout", m_oversTimeout);
    parameters.bind(":exoMadiTransmitModePort1", m_exoMadiTransmitModePort1);
    parameters.bind(":exoMadiTransmitModePort2", m_exoMadiTransmitModePort2);
    parameters.bind(":exoV2424CardOperationModePort1", m_exoV2424CardOperationModePort1);
    parameters.bind(":exoV2424CardOperationModePort2", m_exoV2424CardOperationModePort2);
}

// The return value is copied before the lock is released, so the caller gets its own value and not
// a reference into the guarded record. It is defined in this source file, which is enough because
// the getters that use it are here too.
template <typename T>
T SqlSessionData::read(const T& field) const
{
    QMutexLocker lock(&m_mutex);
    return field;
}

// Compares and assigns under one lock, so two threads cannot both take the same old value for
// their comparison. T is deduced from both arguments, so a setter's parameter must have exactly
// the type of its member or the call does not compile.
template <typename T>
void SqlSessionData::store(T& field, const T& value)
{
    {
        QMutexLocker lock(&m_mutex);
        // An equal value ends the call without a signal, so setting what is already stored causes
        // no further work in listeners.
        if (field == value)
            return;
        field = value;
    }
    // Must stay outside the block above. A directly connected slot runs inside this call, and if
    // it used a getter while the mutex was held, it would deadlock.
    emit dataChanged();
}

float SqlSessionData::attack() const
{
    return read(m_attack);
}

// The comparison in store is exact. On a new record 0.01f equals the stored float and emits
// nothing, while 0.02f is stored and emits once.
void SqlSessionData::setAttack(float attack)
{
    store(m_attack, attack);
}

float SqlSessionData::release() const
{
    return read(m_release);
}

void SqlSessionData::setRelease(float release)
{
    store(m_release, release);
}

float SqlSessionData::peakHold() const
{
    return read(m_peakHold);
}

void SqlSessionData::setPeakHold(float peakHold)
{
    store(m_peakHold, peakHold);
}

float SqlSessionData::oversTimeout() const
{
    return read(m_oversTimeout);
}

// Starts at 0.0f and is stored as given; a negative value is not rejected here.
void SqlSessionData::setOversTimeout(float timeout)
{
    store(m_oversTimeout, timeout);
}

Kestrune::Core::MadiTransmitMode SqlSessionData::exoMadiTransmitModePort1() const
{
    return read(m_exoMadiTransmitModePort1);
}

// The two ports are separate fields. Changing port 1 leaves port 2 as it is, and changing both
// emits dataChanged twice.
void SqlSessionData::setExoMadiTransmitModePort1(Kestrune::Core::MadiTransmitMode mode)
{
    store(m_exoMadiTransmitModePort1, mode);
}

Kestrune::Core::MadiTransmitMode SqlSessionData::exoMadiTransmitModePort2() const
{
    return read(m_exoMadiTransmitModePort2);
}

void SqlSessionData::setExoMadiTransmitModePort2(Kestrune::Core::MadiTransmitMode mode)
{
    store(m_exoMadiTransmitModePort2, mode);
}

Kestrune::Core::ExoV2424CardOperationMode SqlSessionData::exoV2424CardOperationModePort1() const
{
    return read(m_exoV2424CardOperationModePort1);
}

// Independent of the MADI transmit mode of the same port; neither setter adjusts the other field.
void SqlSessionData::setExoV2424CardOperationModePort1(Kestrune::Core::ExoV2424CardOperationMode mode)
{
    store(m_exoV2424CardOperationModePort1, mode);
}

Kestrune::Core::ExoV2424CardOperationMode SqlSessionData::exoV2424CardOperationModePort2() const
{
    return read(m_exoV2424CardOperationModePort2);
}

void SqlSessionData::setExoV2424CardOperationModePort2(Kestrune::Core::ExoV2424CardOperationMode mode)
{
    store(m_exoV2424CardOperationModePort2, mode);
}

Kestrune::Core::SampleRate SqlSessionData::sampleRate() const
{
    return read(m_sampleRate);
}

// Records the rate and signals the change. Whatever has to follow from a new rate must react to
// dataChanged or be started by the caller.
void SqlSessionData::setSampleRate(Kestrune::Core::SampleRate sampleRate)
{
    store(m_sampleRate, sampleRate);
}

quint16 SqlSessionData::defaultSnapshotNumber() const
{
    return read(m_defaultSnapshotNumber);
}

// The number is not checked against existing snapshots.
void SqlSessionData::setDefaultSnapshotNumber(quint16 number)
{
    store(m_defaultSnapshotNumber, number);
}

// Returns a copy that stays valid after a later setName. QString shares its data until one side is
// modified, so the copy under the lock is cheap.
QString SqlSessionData::name() const
{
    return read(m_name);
}

void SqlSessionData::setName(const QString& name)
{
    store(m_name, name);
}

QString SqlSessionData::fileUrl() const
{
    return read(m_fileUrl);
}

// The text is kept as it is, with no parsing or check that it names an existing file.
void SqlSessionData::setFileUrl(const QString& fileUrl)
{
    store(m_fileUrl, fileUrl);
}

Kestrune::SyncSourceOption SqlSessionData::syncSource() const
{
    return read(m_syncSource);
}

void SqlSessionData::setSyncSource(Kestrune::SyncSourceOption syncSource)
{
    store(m_syncSource, syncSource);
}

int SqlSessionData::surfaceBrightness() const
{
    return read(m_surfaceBrightness);
}

// No range is applied: a new record holds 255, and a call with 300 would store 300 and emit.
// Limits are up to the caller.
void SqlSessionData::setSurfaceBrightness(int brightness)
{
    store(m_surfaceBrightness, brightness);
}

int SqlSessionData::overBridgeBrightness() const
{
    return read(m_overBridgeBrightness);
}

void SqlSessionData::setOverBridgeBrightness(int brightness)
{
    store(m_overBridgeBrightness, brightness);
}

int SqlSessionData::screenBrightness() const
{
    return read(m_screenBrightness);
}

void SqlSessionData::setScreenBrightness(int brightness)
{
    store(m_screenBrightness, brightness);
}

bool SqlSessionData::autoSaveOn() const
{
    return read(m_autoSaveOn);
}

void SqlSessionData::setAutoSaveOn(bool on)
{
    store(m_autoSaveOn, on);
}

bool SqlSessionData::inCrashRecoveryMode() const
{
    return read(m_inCrashRecoveryMode);
}

// Stored in column crashRecovery, whose name differs from the member's.
void SqlSessionData::setInCrashRecoveryMode(bool on)
{
    store(m_inCrashRecoveryMode, on);
}

bool SqlSessionData::auxesToFadersEnabled() const
{
    return read(m_auxesToFadersEnabled);
}

void SqlSessionData::setAuxesToFadersEnabled(bool enabled)
{
    store(m_auxesToFadersEnabled, enabled);
}

bool SqlSessionData::automixerWeightsOnFaders() const
{
    return read(m_automixerWeightsOnFaders);
}

void SqlSessionData::setAutomixerWeightsOnFaders(bool on)
{
    store(m_automixerWeightsOnFaders, on);
}

bool SqlSessionData::soloSelectsChannel() const
{
    return read(m_soloSelectsChannel);
}

// The solo options are independent flags; setting one neither sets nor clears another.
void SqlSessionData::setSoloSelectsChannel(bool on)
{
    store(m_soloSelectsChannel, on);
}

bool SqlSessionData::soloAssignsAuxesToFaders() const
{
    return read(m_soloAssignsAuxesToFaders);
}

void SqlSessionData::setSoloAssignsAuxesToFaders(bool on)
{
    store(m_soloAssignsAuxesToFaders, on);
}

bool SqlSessionData::soloOnChannelBusSetupSelect() const
{
    return read(m_soloOnChannelBusSetupSelect);
}

void SqlSessionData::setSoloOnChannelBusSetupSelect(bool on)
{
    store(m_soloOnChannelBusSetupSelect, on);
}

bool SqlSessionData::soloOpensControlGroupSpill() const
{
    return read(m_soloOpensControlGroupSpill);
}

// Stored in column soloOpensCgSpill, the short form used in the row constructor and in bindValues
// as well.
void SqlSessionData::setSoloOpensControlGroupSpill(bool on)
{
    store(m_soloOpensControlGroupSpill, on);
}

bool SqlSessionData::soloSoloesControlGroupMembers() const
{
    return read(m_soloSoloesControlGroupMembers);
}

// Starts as true, so on a new record it is the first call with false that emits. Its column is
// soloSoloesCgMembers.
void SqlSessionData::setSoloSoloesControlGroupMembers(bool on)
{
    store(m_soloSoloesControlGroupMembers, on);
}

int SqlSessionData::controlGroupSpillPosition() const
{
    return read(m_controlGroupSpillPosition);
}

// A plain int that starts at 2; the value is not checked against the positions that exist.
void SqlSessionData::setControlGroupSpillPosition(int position)
{
    store(m_controlGroupSpillPosition, position);
}

bool SqlSessionData::animateLayerChange() const
{
    return read(m_animateLayerChange);
}

void SqlSessionData::setAnimateLayerChange(bool on)
{
    store(m_animateLayerChange, on);
}

bool SqlSessionData::doubleTapFlattensEqBand() const
{
    return read(m_doubleTapFlattensEqBand);
}

// Starts as true, unlike most of the switches around it.
void SqlSessionData::setDoubleTapFlattensEqBand(bool on)
{
    store(m_doubleTapFlattensEqBand, on);
}

bool SqlSessionData::disableSnapshotButtons() const
{
    return read(m_disableSnapshotButtons);
}

// The sense is inverted in this group of setters: true turns the control off.
void SqlSessionData::setDisableSnapshotButtons(bool disabled)
{
    store(m_disableSnapshotButtons, disabled);
}

bool SqlSessionData::disableMasterMuteButton() const
{
    return read(m_disableMasterMuteButton);
}

void SqlSessionData::setDisableMasterMuteButton(bool disabled)
{
    store(m_disableMasterMuteButton, disabled);
}

bool SqlSessionData::disableMasterFader() const
{
    return read(m_disableMasterFader);
}

void SqlSessionData::setDisableMasterFader(bool disabled)
{
    store(m_disableMasterFader, disabled);
}

int SqlSessionData::globalTapTempo() const
{
    return read(m_globalTapTempo);
}

// Does not touch globalTapTempoEnabled. A tempo can be set while the flag is off, and switching
// the flag off keeps the tempo.
void SqlSessionData::setGlobalTapTempo(int tempo)
{
    store(m_globalTapTempo, tempo);
}

bool SqlSessionData::globalTapTempoEnabled() const
{
    return read(m_globalTapTempoEnabled);
}

void SqlSessionData::setGlobalTapTempoEnabled(bool enabled)
{
    store(m_globalTapTempoEnabled, enabled);
}

quint16 SqlSessionData::masterFaderChannelNumber() const
{
    return read(m_masterFaderChannelNumber);
}

// Number and type together name the channel but are stored by separate calls. Changing both emits
// twice, and a listener to the first signal sees the new value of one beside the old value of the
// other.
void SqlSessionData::setMasterFaderChannelNumber(quint16 number)
{
    store(m_masterFaderChannelNumber, number);
}

KestruneCore::ChannelType SqlSessionData::masterFaderChannelType() const
{
    return read(m_masterFaderChannelType);
}

void SqlSessionData::setMasterFaderChannelType(KestruneCore::ChannelType type)
{
    store(m_masterFaderChannelType, type);
}

quint16 SqlSessionData::gpiSnapshotTrigger() const
{
    return read(m_gpiSnapshotTrigger);
}

// Starts at 0 and takes the full quint16 range without a check.
void SqlSessionData::setGpiSnapshotTrigger(quint16 trigger)
{
    store(m_gpiSnapshotTrigger, trigger);
}

} // namespace KestruneDatabase
