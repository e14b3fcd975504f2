/*
 * Declares the snapshot row of an input channel. Two constant fields say which channel it belongs
 * to, and the remaining fields wrap one column each behind the interface's accessors. The wrappers
 * carry the defaults, because the constructor takes only the ids and the key. They are of two
 * kinds: properties, and one plain value for the crossfade time.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IInputChannelData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/MappedSqlValue.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QString>
#include <QtGlobal>

namespace KestruneCore {
// A declaration is enough, as the class appears here only as a template argument.
class IInputChannel;
}

namespace KestruneDatabase {

// One row of table "Channel" with type 0: an input channel in one snapshot.
class SqlInputChannelData : public Kestrune::Database::SqlDataItem<KestruneCore::IInputChannelData>
{
public:
    SqlInputChannelData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                        KestruneCore::ChannelType channelType);

    QString name() const override;
    void setName(const QString& name) override;
    Kestrune::Core::ChannelMode stereoMode() const override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;
    float gain() const override;
    void setGain(float gain) override;
    bool muted() const override;
    void setMuted(bool muted) override;
    QString controlGroupIds() const override;
    void setControlGroupIds(const QString& ids) override;
    KestruneCore::SoloBusType soloTargetBus() const override;
    void setSoloTargetBus(KestruneCore::SoloBusType bus) override;
    unsigned long long gangId() const override;
    void setGangId(unsigned long long id) override;
    Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const override;
    void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order) override;
    // A duration to callers, but kept as a count of milliseconds in m_faderCrossfade.
    std::chrono::milliseconds faderCrossfadeTime() const override;
    void setFaderCrossfadeTime(std::chrono::milliseconds time) override;
    Kestrune::Core::AutomixerMode automixerMode() const override;
    void setAutomixerMode(Kestrune::Core::AutomixerMode mode) override;
    float automixerWeight() const override;
    void setAutomixerWeight(float weight) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    static Kestrune::Database::SqlTableMapping<SqlInputChannelData, KestruneCore::IInputChannel> createMappings();

private:
    // Part of the key with the type below; both are const, so a row cannot be moved to another
    // channel.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    Kestrune::Database::MappedSqlProperty<QString> m_name{this, QStringLiteral("")};
    Kestrune::Database::MappedSqlProperty<Kestrune::Core::ChannelMode> m_stereoMode{this,
                                                                                    Kestrune::Core::ChannelMode::Mono};
    Kestrune::Database::MappedSqlProperty<float> m_gain{this, 0.0f};
    // The fader crossfade time in milliseconds: one column, never part of a snapshot's saved state.
    Kestrune::Database::MappedSqlValue<unsigned long long> m_faderCrossfade{this, 0};
    // Behind muted() and setMuted(), and mapped to column "mute".
    Kestrune::Database::MappedSqlProperty<bool> m_mute{this, false};
    Kestrune::Database::MappedSqlProperty<unsigned long long> m_gangId{this, 0};
    // Starts as an empty string, and the column it maps to has a different name,
    // "controlGroupMemberIds".
    Kestrune::Database::MappedSqlProperty<QString> m_controlGroupIds{this, QStringLiteral("")};
    // Defaults to a real bus, so a new row that was not given one reads as SoloBus1.
    Kestrune::Database::MappedSqlProperty<KestruneCore::SoloBusType> m_soloTargetBus{
        this, KestruneCore::SoloBusType::SoloBus1};
    Kestrune::Database::MappedSqlProperty<Kestrune::Core::EqDynamicsOrder> m_eqDynamicsOrder{
        this, Kestrune::Core::EqDynamicsOrder::EqualiserFirst};
    Kestrune::Database::MappedSqlProperty<Kestrune::Core::AutomixerMode> m_automixerMode{
        this, Kestrune::Core::AutomixerMode::MixerOff};
    // Independent of the mode above: setAutomixerMode does not touch the weight, so turning the
    // automixer on in a new row leaves it at 0.0.
    Kestrune::Database::MappedSqlProperty<float> m_automixerWeight{this, 0.0f};
};

} // namespace KestruneDatabase
