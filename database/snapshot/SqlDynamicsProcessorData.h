/*
 * Splits a processor's row into const keys, given once in the constructor, and mapped properties
 * that the data interface reads and writes. The key getters are not part of the overrides;
 * createMappings uses them to fill the key columns. The base class supplies the row id, the
 * snapshot id and the notifier that the setters pass on.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IDynamicsProcessorData.h"
#include "core/processing/DynamicsType.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
// Named only as a template argument below, so the full definition is needed just in the source
// file.
class IDynamicsProcessor;
}

namespace KestruneDatabase {

// One row of table "DynamicProcessor": one processor of a channel's keyed dynamics (dynamics
// type 1, processor 3) or multiband dynamics (type 0, processors 0, 2 and 1) in one snapshot.
class SqlDynamicsProcessorData : public Kestrune::Database::SqlDataItem<KestruneCore::IDynamicsProcessorData>
{
public:
    // The channel number and processor number are both quint16, so swapping them would still
    // compile; the order is channel number, channel type, dynamics type, processor number.
    SqlDynamicsProcessorData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                             KestruneCore::ChannelType channelType, KestruneCore::DynamicsType dynamicsType,
                             quint16 processorNumber);

    float hold() const override;
    void setHold(float hold) override;
    float release() const override;
    void setRelease(float release) override;
    float attack() const override;
    void setAttack(float attack) override;
    float ratio() const override;
    void setRatio(float ratio) override;
    int knee() const override;
    void setKnee(int knee) override;
    float threshold() const override;
    void setThreshold(float threshold) override;
    float range() const override;
    void setRange(float range) override;
    float gain() const override;
    void setGain(float gain) override;

    // These getters return the plain key types, and createMappings takes their addresses, so a
    // changed name or return type has to be carried over there.
    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;
    KestruneCore::DynamicsType dynamicsType() const;
    quint16 processorNumber() const;

    static Kestrune::Database::SqlTableMapping<SqlDynamicsProcessorData, KestruneCore::IDynamicsProcessor>
    createMappings();

private:
    // The declaration order matches the constructor's initialiser list, and the keys are set
    // before any property below is constructed.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const KestruneCore::DynamicsType m_dynamicsType;
    const quint16 m_processorNumber;
    // The zeros are only placeholders until a processor's values are copied in. As each property
    // holds on to its place in this record, the record is created behind a shared pointer and
    // never copied.
    Kestrune::Database::MappedSqlProperty<float> m_gain{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_range{this, 0.0f};
    // Stored in the file's columns "threashold" and "threashold_saved".
    Kestrune::Database::MappedSqlProperty<float> m_threshold{this, 0.0f};
    // An int, so its column holds whole numbers while the neighbouring settings are floats.
    Kestrune::Database::MappedSqlProperty<int> m_knee{this, 0};
    Kestrune::Database::MappedSqlProperty<float> m_ratio{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_attack{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_release{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_hold{this, 0.0f};
};

} // namespace KestruneDatabase
