/*
 * Declares the record for one insert point, with its identity kept apart from its settings.
 * Channel number, channel type and insert type together tell which insert is meant, and the mapped
 * properties hold what can be changed through IInsertData.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IInsertData.h"
#include "core/processing/InsertType.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IInsert;
}

namespace KestruneDatabase {

// One row of table "InsertData": one insert point of a channel in one snapshot.
class SqlInsertData : public Kestrune::Database::SqlDataItem<KestruneCore::IInsertData>
{
public:
    SqlInsertData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                  KestruneCore::ChannelType channelType, KestruneCore::InsertType insertType);

    float returnTrim() const override;
    void setReturnTrim(float trim) override;
    float sendTrim() const override;
    void setSendTrim(float trim) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;
    KestruneCore::InsertType insertType() const;

    static Kestrune::Database::SqlTableMapping<SqlInsertData, KestruneCore::IInsert> createMappings();

private:
    // The insert type is part of the key because the channel alone does not say which of its
    // inserts a row describes.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const KestruneCore::InsertType m_insertType;
    // A row built from keys alone starts disabled with both trims at 0. The properties keep a
    // pointer to this row's object as their owner argument, so they are initialised in place
    // rather than by the constructor's list.
    Kestrune::Database::MappedSqlProperty<bool> m_enabled{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_sendTrim{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_returnTrim{this, 0.0f};
};

} // namespace KestruneDatabase
