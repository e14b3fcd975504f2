/*
 * Declares the row that keeps an equaliser's switch, with its identity in constant fields and its
 * changeable state in a mapped property.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IEqualiserData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IEqualiser;
}

namespace KestruneDatabase {

// One row of table "Equaliser": whether a channel's equaliser is on in one snapshot.
class SqlEqualiserData : public Kestrune::Database::SqlDataItem<KestruneCore::IEqualiserData>
{
public:
    SqlEqualiserData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                     KestruneCore::ChannelType channelType);

    void setEnabled(bool enabled) override;
    bool enabled() const override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    static Kestrune::Database::SqlTableMapping<SqlEqualiserData, KestruneCore::IEqualiser> createMappings();

private:
    // Const, so a row stays with its channel for life and rows cannot be assigned to each other.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    // A new row starts switched off, since the constructor takes no value for it.
    Kestrune::Database::MappedSqlProperty<bool> m_enabled{this, false};
};

} // namespace KestruneDatabase
