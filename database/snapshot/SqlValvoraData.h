/*
 * Declares the stored form of a channel's tube block: a constant channel key and three changeable
 * settings behind the loading interface, together with the function that maps both to columns.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IValvoraData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IValvora;
}

namespace KestruneDatabase {

// One row of table "Valvora": a channel's tube block in one snapshot. Values are stored as
// given: the block keeps them in range.
class SqlValvoraData : public Kestrune::Database::SqlDataItem<KestruneCore::IValvoraData>
{
public:
    SqlValvoraData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                   KestruneCore::ChannelType channelType);

    float drive() const override;
    void setDrive(float drive) override;
    int bias() const override;
    void setBias(int bias) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    // Builds a new mapping on each call and needs no record, so the repository can use it while it
    // is still being constructed.
    static Kestrune::Database::SqlTableMapping<SqlValvoraData, KestruneCore::IValvora> createMappings();

private:
    // Number and type together name the channel. They are const because the comparer uses them to
    // match a record with its block.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    // A new record describes a block that is switched off, with zero bias and zero drive.
    Kestrune::Database::MappedSqlProperty<bool> m_enabled{this, false};
    Kestrune::Database::MappedSqlProperty<int> m_bias{this, 0};
    Kestrune::Database::MappedSqlProperty<float> m_drive{this, 0.0f};
};

} // namespace KestruneDatabase
