/*
 * Declares a thread-aware settings record that reports its changes through one Qt signal. Each
 * setting has a member with an initial value, a getter and a setter, and the same members are
 * filled from a row or bound to a statement. A new setting therefore needs a member, both
 * accessors, an entry in the row constructor and in bindValues, and a column in the statements.
 * QObject stands first among the bases, as Qt's meta-object compiler requires.
 */
#pragma once

#include "core/session/ISessionData.h"

#include <QMutex>
#include <QObject>

namespace Kestrune::Database {
// Used in this header just by reference, so a declaration is enough and the database headers stay
// out of the files that include this one.
class SqLiteRow;
class SqlQueryParameters;
}

namespace KestruneDatabase {

// The single row of table Session. Read and written from the GUI thread and from recall
// workers, so every value is guarded; dataChanged is emitted after the lock is released.
class SqlSessionData : public QObject, public Kestrune::Core::ISessionData
{
    Q_OBJECT

public:
    // The fixed id given to a newly created session record, which is why no identity has to be
    // drawn for it.
    static constexpr quint64 SessionRowId = 1;

    // A new record with the initial settings of a new session.
    SqlSessionData(quint64 id, const QString& name);
    // The record as stored in the current row.
    explicit SqlSessionData(const Kestrune::Database::SqLiteRow& row);

    // Not part of the session interface's overrides; it has no setter, so the key of the row stays
    // fixed for the life of the object.
    quint64 id() const;
    // Every column, named as in the statements (":name"), the id included.
    void bindValues(Kestrune::Database::SqlQueryParameters& parameters) const;

    // The getters return by value, so a result is a snapshot. Two calls in a row may straddle a
    // change made by another thread.
    float attack() const override;
    void setAttack(float attack) override;
    float release() const override;
    void setRelease(float release) override;
    float peakHold() const override;
    void setPeakHold(float peakHold) override;
    float oversTimeout() const override;
    void setOversTimeout(float timeout) override;
    Kestrune::Core::MadiTransmitMode exoMadiTransmitModePort1() const override;
    void setExoMadiTransmitModePort1(Kestrune::Core::MadiTransmitMode mode) override;
    Kestrune::Core::MadiTransmitMode exoMadiTransmitModePort2() const override;
    void setExoMadiTransmitModePort2(Kestrune::Core::MadiTransmitMode mode) override;
    Kestrune::Core::ExoV2424CardOperationMode exoV2424CardOperationModePort1() const override;
    void setExoV2424CardOperationModePort1(Kestrune::Core::ExoV2424CardOperationMode mode) override;
    Kestrune::Core::ExoV2424CardOperationMode exoV2424CardOperationModePort2() const override;
    void setExoV2424CardOperationModePort2(Kestrune::Core::ExoV2424CardOperationMode mode) override;
    Kestrune::Core::SampleRate sampleRate() const override;
    void setSampleRate(Kestrune::Core::SampleRate sampleRate) override;
    quint16 defaultSnapshotNumber() const override;
    void setDefaultSnapshotNumber(quint16 number) override;
    QString name() const override;
    void setName(const QString& name) override;
    QString fileUrl() const override;
    void setFileUrl(const QString& fileUrl) override;
    Kestrune::SyncSourceOption syncSource() const override;
    void setSyncSource(Kestrune::SyncSourceOption syncSource) override;
    int surfaceBrightness() const override;
    void setSurfaceBrightness(int brightness) override;
    int overBridgeBrightness() const override;
    void setOverBridgeBrightness(int brightness) override;
    int screenBrightness() const override;
    void setScreenBrightness(int brightness) override;
    bool autoSaveOn() const override;
    void setAutoSaveOn(bool on) override;
    bool inCrashRecoveryMode() const override;
    void setInCrashRecoveryMode(bool on) override;
    bool auxesToFadersEnabled() const override;
    void setAuxesToFadersEnabled(bool enabled) override;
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
    void setControlGroupSpillPosition(int position) override;
    bool animateLayerChange() const override;
    void setAnimateLayerChange(bool on) override;
    bool doubleTapFlattensEqBand() const override;
    void setDoubleTapFlattensEqBand(bool on) override;
    bool disableSnapshotButtons() const override;
    void setDisableSnapshotButtons(bool disabled) override;
    bool disableMasterMuteButton() const override;
    void setDisableMasterMuteButton(bool disabled) override;
    bool disableMasterFader() const override;
    void setDisableMasterFader(bool disabled) override;
    int globalTapTempo() const override;
    void setGlobalTapTempo(int tempo) override;
    bool globalTapTempoEnabled() const override;
    void setGlobalTapTempoEnabled(bool enabled) override;
    quint16 masterFaderChannelNumber() const override;
    void setMasterFaderChannelNumber(quint16 number) override;
    KestruneCore::ChannelType masterFaderChannelType() const override;
    void setMasterFaderChannelType(KestruneCore::ChannelType type) override;
    quint16 gpiSnapshotTrigger() const override;
    void setGpiSnapshotTrigger(quint16 trigger) override;

signals:
    // Carries no hint of which setting changed, so a listener has to read what it needs. It is
    // emitted in the thread that called the setter; with an automatic connection, a receiver
    // living in another thread gets it through its event loop.
    void dataChanged();

private:
    // The argument must be a member of this object, since m_mutex guards nothing else.
    template <typename T>
    T read(const T& field) const;
    template <typename T>
    void store(T& field, const T& value);

    // Mutable so that the const getters and bindValues can lock it. It is not recursive: code that
    // holds it must not call a getter or setter.
    mutable QMutex m_mutex;
    quint64 m_id;
    // The initial values from here on apply to a new record; a record read from a row replaces
    // them with the stored columns.
    quint16 m_defaultSnapshotNumber = 1;
    QString m_name;
    QString m_fileUrl;
    Kestrune::Core::SampleRate m_sampleRate = Kestrune::Core::SampleRate::SampleRate96kHz;
    Kestrune::SyncSourceOption m_syncSource = Kestrune::SyncSourceOption::SyncSourceInternal;
    // Brightness starts at 255 for all three, and the setters do not limit it.
    int m_surfaceBrightness = 255;
    int m_overBridgeBrightness = 255;
    int m_screenBrightness = 255;
    bool m_autoSaveOn = false;
    bool m_inCrashRecoveryMode = false;
    bool m_auxesToFadersEnabled = false;
    bool m_automixerWeightsOnFaders = false;
    bool m_soloSelectsChannel = false;
    bool m_soloAssignsAuxesToFaders = false;
    bool m_soloOnChannelBusSetupSelect = false;
    bool m_soloOpensControlGroupSpill = false;
    // One of the two flags that start as true, the other being m_doubleTapFlattensEqBand.
    bool m_soloSoloesControlGroupMembers = true;
    int m_controlGroupSpillPosition = 2;
    bool m_animateLayerChange = false;
    bool m_doubleTapFlattensEqBand = true;
    bool m_disableSnapshotButtons = false;
    bool m_disableMasterMuteButton = false;
    bool m_disableMasterFader = false;
    // Has a value even while m_globalTapTempoEnabled is false, so enabling it needs no tempo to be
    // set first.
    int m_globalTapTempo = 250;
    bool m_globalTapTempoEnabled = false;
    // The master's number before the master moved to 25; the session loader corrects a
    // new record.
    KestruneCore::ChannelType m_masterFaderChannelType = KestruneCore::ChannelType::Master;
    quint16 m_masterFaderChannelNumber = 17;
    quint16 m_gpiSnapshotTrigger = 0;
    // The f suffix matters for comparisons: a caller passing 0.01f matches this value exactly, and
    // store then emits nothing.
    float m_attack = 0.01f;
    float m_release = 0.6f;
    float m_peakHold = 2.0f;
    float m_oversTimeout = 0.0f;
    // Both ports start in the same mode but are stored in columns of their own.
    Kestrune::Core::MadiTransmitMode m_exoMadiTransmitModePort1 = Kestrune::Core::MadiTransmitMode::Auto;
    Kestrune::Core::MadiTransmitMode m_exoMadiTransmitModePort2 = Kestrune::Core::MadiTransmitMode::Auto;
    Kestrune::Core::ExoV2424CardOperationMode m_exoV2424CardOperationModePort1 =
        Kestrune::Core::ExoV2424CardOperationMode::Cascade;
    Kestrune::Core::ExoV2424CardOperationMode m_exoV2424CardOperationModePort2 =
        Kestrune::Core::ExoV2424CardOperationMode::Cascade;
};

} // namespace KestruneDatabase
