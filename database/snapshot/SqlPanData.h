#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IPanData.h"
#include "core/processing/PanType.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace Kestrune::Core {
class IPanner;
}

namespace KestruneDatabase {

// One row of table "Pan": a channel's own panner (pan type 0, parent = the channel) or the
// panner of one of its bus sends (pan type 1, parent = the destination bus's number) in
// one snapshot.
class SqlPanData : public Kestrune::Database::SqlDataItem<KestruneCore::IPanData>
{
public:
    SqlPanData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
               KestruneCore::ChannelType channelType, quint16 parentId, Kestrune::Core::PanType panType);

    float balance() const override;
    void setBalance(float balance) override;
    float lcrBlend() const override;
    void setLcrBlend(float blend) override;
    float lrmSendGain() const override;
    void setLrmSendGain(float gain) override;

    quint16 parentId() const;
    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;
    Kestrune::Core::PanType panType() const;

    static Kestrune::Database::SqlTableMapping<SqlPanData, Kestrune::Core::IPanner> createMappings();

private:
    const quint16 m_parentId;
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const Kestrune::Core::PanType m_panType;
    Kestrune::Database::MappedSqlProperty<float> m_balance{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_lcrBlend{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_lrmSendGain{this, 0.0f};
};

} // namespace KestruneDatabase
