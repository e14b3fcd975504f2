/*
 * Declares the stored form of a solo channel, split into a fixed identity and changeable settings.
 * Number and type enter through the constructor and can only be read, while the settings live in
 * properties behind the loading interface. The mapping names columns for both groups, so a new
 * stored setting needs a property, its accessors and an entry in the column list.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/ISoloChannelData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QString>
#include <QtGlobal>

namespace KestruneCore {
class ISoloChannel;
}

namespace KestruneDatabase {

// One row of table "Channel" with type 5: a solo channel. Solo channels are kept at session
// level only, so in use every record belongs to snapshot 0.
class SqlSoloChannelData : public Kestrune::Database::SqlDataItem<KestruneCore::ISoloChannelData>
{
public:
    SqlSoloChannelData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                       KestruneCore::ChannelType channelType);

    QString name() const override;
    void setName(const QString& name) override;
    Kestrune::Core::ChannelMode stereoMode() const override;
    void setStereoMode(Kestrune::Core::ChannelMode mode) override;
    float gain() const override;
    void setGain(float gain) override;
    bool muted() const override;
    void setMuted(bool muted) override;
    Kestrune::Core::EqDynamicsOrder eqDynamicsOrder() const override;
    void setEqDynamicsOrder(Kestrune::Core::EqDynamicsOrder order) override;
    KestruneCore::SoloMode soloMode() const override;
    void setSoloMode(KestruneCore::SoloMode mode) override;
    bool preFaderListenEnabled() const override;
    void enablePreFaderListen(bool enabled) override;

    // These two have no setters; createMappings takes their addresses as the record getters of the
    // key columns.
    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    // Being a member lets it form pointers to the private properties, which code outside the class
    // could not do.
    static Kestrune::Database::SqlTableMapping<SqlSoloChannelData, KestruneCore::ISoloChannel> createMappings();

private:
    // Const because the mapping uses number and type as keys: a changed value would make the
    // record stand for another channel. Const members also rule out assigning one record to
    // another.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    Kestrune::Database::MappedSqlProperty<QString> m_name{this, QStringLiteral("")};
    Kestrune::Database::MappedSqlProperty<Kestrune::Core::ChannelMode> m_stereoMode{this,
                                                                                    Kestrune::Core::ChannelMode::Mono};
    Kestrune::Database::MappedSqlProperty<float> m_gain{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<bool> m_mute{this, false};
    // Starts as true, unlike mute, so a new record reports pre-fader listen as on until a row or a
    // setter says otherwise.
    Kestrune::Database::MappedSqlProperty<bool> m_preFaderListenEnabled{this, true};
    Kestrune::Database::MappedSqlProperty<KestruneCore::SoloMode> m_soloMode{this, KestruneCore::SoloMode::MultiSolo};
    Kestrune::Database::MappedSqlProperty<Kestrune::Core::EqDynamicsOrder> m_eqDynamicsOrder{
        this, Kestrune::Core::EqDynamicsOrder::EqualiserFirst};
};

} // namespace KestruneDatabase
