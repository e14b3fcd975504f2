/*
 * Holds an output row as two const keys and two mapped properties. The repository creates the
 * record, attaches itself as listener and from then on turns changes made through the setters into
 * UPDATEs.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IOutputData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
// The name is enough here; the .cpp includes the full type because createMappings takes pointers
// to its members.
class IOutput;
}

namespace KestruneDatabase {

// One row of table "Output": a channel's output stage in one snapshot.
class SqlOutputData : public Kestrune::Database::SqlDataItem<KestruneCore::IOutputData>
{
public:
    SqlOutputData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                  KestruneCore::ChannelType channelType);

    KestruneCore::ChannelBusSendPosition position() const override;
    void setPosition(KestruneCore::ChannelBusSendPosition position) override;
    float trim() const override;
    void setTrim(float trim) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    static Kestrune::Database::SqlTableMapping<SqlOutputData, KestruneCore::IOutput> createMappings();

private:
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    // The base SqlDataItem is built before these members, so they can be handed this. Without a
    // copier a new record is inserted with these defaults.
    Kestrune::Database::MappedSqlProperty<float> m_trim{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<KestruneCore::ChannelBusSendPosition>
        m_position{this, KestruneCore::ChannelBusSendPosition::PostFade};
};

} // namespace KestruneDatabase
