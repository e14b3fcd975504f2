/*
 * Declares the record that holds the stored settings of a channel input behind the IInputData
 * interface. Channel number and type are fixed at construction and say which channel the row
 * belongs to, while each setting sits in a mapped property reached through the overridden
 * accessors. createMappings pairs the record with IInput for the table mapping.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IInputData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IInput;
}

namespace KestruneDatabase {

// One row of table "Input": a channel's input stage in one snapshot.
class SqlInputData : public Kestrune::Database::SqlDataItem<KestruneCore::IInputData>
{
public:
    SqlInputData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                 KestruneCore::ChannelType channelType);

    bool gainTrackingEnabled() const override;
    void setGainTrackingEnabled(bool enabled) override;
    float trim() const override;
    void setTrim(float trim) override;
    float delay() const override;
    void setDelay(float delay) override;
    bool delayEnabled() const override;
    void setDelayEnabled(bool enabled) override;
    float balance() const override;
    void setBalance(float balance) override;
    float width() const override;
    void setWidth(float width) override;
    KestruneCore::InputPolarity polarity() const override;
    void setPolarity(KestruneCore::InputPolarity polarity) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    // Static because the mapping describes the table as a whole and needs no row to exist.
    static Kestrune::Database::SqlTableMapping<SqlInputData, KestruneCore::IInput> createMappings();

private:
    // Both keys are const, so a row cannot be turned into another channel's row after
    // construction, nor can one row be assigned to another.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    // Each property is given its owning row and a starting value. These initialisers run after the
    // base constructor, so the SqlDataItem part already exists when this is passed.
    Kestrune::Database::MappedSqlProperty<bool> m_gainTrackingEnabled{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_trim{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_delay{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<bool> m_delayEnabled{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_balance{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_width{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<KestruneCore::InputPolarity> m_polarity{
        this, KestruneCore::InputPolarity::NotReversed};
};

} // namespace KestruneDatabase
