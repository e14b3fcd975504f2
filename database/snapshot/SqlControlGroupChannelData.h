/*
 * Separates what identifies a control group's row from what a user of the model can change. The
 * number and type are const and exposed by plain getters for the table mapping, while the settings
 * are reached through the overrides of the data interface. Settings are held in MappedSqlProperty,
 * except the crossfade time, which is a MappedSqlValue because it takes no part in the saved
 * state.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IControlGroupChannelData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/MappedSqlValue.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QString>
#include <QtGlobal>

#include <string>

namespace KestruneCore {
// A declaration is enough, because the interface is named here only as a template argument.
class IControlGroupChannel;
}

namespace KestruneDatabase {

// One row of table "Channel" with type 2: a control group in one snapshot.
class SqlControlGroupChannelData : public Kestrune::Database::SqlDataItem<KestruneCore::IControlGroupChannelData>
{
public:
    // The id and snapshot id go to the base class and, like the number and type, cannot change
    // afterwards.
    SqlControlGroupChannelData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                               KestruneCore::ChannelType channelType);

    QString name() const override;
    void setName(const QString& name) override;
    Kestrune::Core::ChannelMode stereoMode() const override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;
    float gain() const override;
    void setGain(float gain) override;
    bool muted() const override;
    void setMuted(bool muted) override;
    std::string controlGroupMemberData() const override;
    void setControlGroupMemberData(const std::string& data) override;
    KestruneCore::ControlGroupControlMode controlMode() const override;
    void setControlMode(KestruneCore::ControlGroupControlMode mode) override;
    // The interface speaks in durations while the field below holds a plain count, so these two
    // accessors do the conversion.
    std::chrono::milliseconds faderCrossfadeTime() const override;
    void setFaderCrossfadeTime(std::chrono::milliseconds time) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    static Kestrune::Database::SqlTableMapping<SqlControlGroupChannelData, KestruneCore::IControlGroupChannel>
    createMappings();

private:
    // Together with the snapshot id these two tell the rows of table "Channel" apart.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    // The settings are handed this during construction, so they must remain members of the record
    // they serve; the base class keeps pointers to its properties, which is why a record stays at
    // one address.
    Kestrune::Database::MappedSqlProperty<QString> m_name{this, QStringLiteral("")};
    Kestrune::Database::MappedSqlProperty<Kestrune::Core::ChannelMode> m_stereoMode{this,
                                                                                    Kestrune::Core::ChannelMode::Mono};
    Kestrune::Database::MappedSqlProperty<float> m_gain{this, 0.0f};
    // The fader crossfade time in milliseconds: one column, never part of a snapshot's saved state.
    Kestrune::Database::MappedSqlValue<unsigned long long> m_faderCrossfade{this, 0};
    Kestrune::Database::MappedSqlProperty<bool> m_mute{this, false};
    // The members' packed words, compared and stored byte for byte (zero bytes included).
    Kestrune::Database::MappedSqlProperty<std::string> m_memberData{this, std::string()};
    // A new record starts in ControlGroup mode, mono, unmuted and at gain 0, with no members.
    Kestrune::Database::MappedSqlProperty<KestruneCore::ControlGroupControlMode> m_controlMode{
        this, KestruneCore::ControlGroupControlMode::ControlGroup};
};

} // namespace KestruneDatabase
