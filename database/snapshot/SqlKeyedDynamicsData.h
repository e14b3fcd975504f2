/*
 * Declares the keyed dynamics record: three const keys that say which channel and which kind of
 * dynamics it belongs to, and three mapped properties behind the IKeyedDynamicsData accessors. The
 * kind is a key because keyed and multiband rows of one channel share a table.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IKeyedDynamicsData.h"
#include "core/processing/DynamicsType.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IKeyedDynamics;
}

namespace KestruneDatabase {

// One row of table "Dynamics" with dynamics type 1: a channel's keyed dynamics in one snapshot.
class SqlKeyedDynamicsData : public Kestrune::Database::SqlDataItem<KestruneCore::IKeyedDynamicsData>
{
public:
    SqlKeyedDynamicsData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                         KestruneCore::ChannelType channelType, KestruneCore::DynamicsType dynamicsType);

    bool sideChainEnabled() const override;
    void enableSideChain(bool enabled) override;
    KestruneCore::KeyedDynamicsMode mode() const override;
    void setMode(KestruneCore::KeyedDynamicsMode mode) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;
    KestruneCore::DynamicsType dynamicsType() const;

    // The mapping covers this kind's columns only; the multiband record supplies its own for the
    // same table.
    static Kestrune::Database::SqlTableMapping<SqlKeyedDynamicsData, KestruneCore::IKeyedDynamics> createMappings();

private:
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    // Kept per row here, while the multiband record returns a constant instead.
    const KestruneCore::DynamicsType m_dynamicsType;
    // Until they are set, a new row is disabled, in Ducker mode and without side chain. Entities
    // are not consulted for these values when a row is created.
    Kestrune::Database::MappedSqlProperty<bool> m_enabled{this, false};
    Kestrune::Database::MappedSqlProperty<KestruneCore::KeyedDynamicsMode>
        m_mode{this, KestruneCore::KeyedDynamicsMode::Ducker};
    Kestrune::Database::MappedSqlProperty<bool> m_sideChainEnabled{this, false};
};

} // namespace KestruneDatabase
