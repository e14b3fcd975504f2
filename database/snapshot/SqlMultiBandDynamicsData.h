#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IMultiBandDynamicsData.h"
#include "core/processing/DynamicsType.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IMultiBandDynamics;
}

namespace KestruneDatabase {

// One row of table "Dynamics" with dynamics type 0: a channel's multiband dynamics in one snapshot.
class SqlMultiBandDynamicsData : public Kestrune::Database::SqlDataItem<KestruneCore::IMultiBandDynamicsData>
{
public:
    // Built from the same five key columns as a keyed row; the dynamics type is always 0 here
    // and not kept.
    SqlMultiBandDynamicsData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                             KestruneCore::ChannelType channelType, KestruneCore::DynamicsType dynamicsType);

    KestruneCore::MultiBandDynamicsMode mode() const override;
    void setMode(KestruneCore::MultiBandDynamicsMode mode) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;
    KestruneCore::DynamicsType dynamicsType() const;

    static Kestrune::Database::SqlTableMapping<SqlMultiBandDynamicsData, KestruneCore::IMultiBandDynamics>
    createMappings();

private:
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    Kestrune::Database::MappedSqlProperty<bool> m_enabled{this, false};
    Kestrune::Database::MappedSqlProperty<KestruneCore::MultiBandDynamicsMode>
        m_mode{this, KestruneCore::MultiBandDynamicsMode::SingleBandCompressor};
};

} // namespace KestruneDatabase
