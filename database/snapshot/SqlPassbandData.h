/*
 * Keeps the identity of a filter pair in const members and its settings in four independent mapped
 * properties. The accessors implement the data interface through which a copier or a live object
 * reads and writes the record; the three key getters serve the mapping.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IPassbandData.h"
#include "core/processing/PassbandType.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IPassband;
}

namespace KestruneDatabase {

// One row of table "Passband": the filter pair of one block of a channel (its equaliser, its
// multiband dynamics or the key of its keyed dynamics) in one snapshot.
class SqlPassbandData : public Kestrune::Database::SqlDataItem<KestruneCore::IPassbandData>
{
public:
    // id and snapshotId go to the base class; the other three are the keys by which a live
    // passband finds this record.
    SqlPassbandData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                    KestruneCore::ChannelType channelType, KestruneCore::PassbandType passbandType);

    bool highPassEnabled() const override;
    void setHighPassEnabled(bool enabled) override;
    float highPassCutoffFrequency() const override;
    void setHighPassCutoffFrequency(float frequency) override;
    bool lowPassEnabled() const override;
    void setLowPassEnabled(bool enabled) override;
    float lowPassCutoffFrequency() const override;
    void setLowPassCutoffFrequency(float frequency) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;
    KestruneCore::PassbandType passbandType() const;

    // Called by the repository's base class for its statements and key comparison, and once more
    // by the repository's constructor for the table name.
    static Kestrune::Database::SqlTableMapping<SqlPassbandData, KestruneCore::IPassband> createMappings();

private:
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const KestruneCore::PassbandType m_passbandType;
    // Both filters start switched off with a frequency of 0, which is what a record created
    // without a copier stores.
    Kestrune::Database::MappedSqlProperty<bool> m_highPassEnabled{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_highPassFrequency{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<bool> m_lowPassEnabled{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_lowPassFrequency{this, 0.0f};
};

} // namespace KestruneDatabase
