/*
 * Declares the row type for one equaliser band, joining a fixed key of channel and band with
 * settings that can change. Callers use the settings through IEqualiserBandData, whereas the
 * mapping takes the key from getters and points straight at the private properties. A new row is
 * usable without further calls, as each property has a start value.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IEqualiserBandData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QString>

namespace KestruneCore {
class IEqualiserBand;
}

namespace KestruneDatabase {

// One row of table "EqualiserBand": one band of a channel equaliser in one snapshot.
class SqlEqualiserBandData : public Kestrune::Database::SqlDataItem<Kestrune::Core::IEqualiserBandData>
{
public:
    // A new band's dynamic EQ: under the threshold, 3:1, 10 ms attack, 500 ms release.
    static constexpr float DefaultDynamicsRatio = 3.0f;
    static constexpr float DefaultDynamicsAttack = 0.01f;
    static constexpr float DefaultDynamicsRelease = 0.5f;

    SqlEqualiserBandData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                         KestruneCore::ChannelType channelType, quint8 bandNumber);

    quint8 bandNumber() const override;
    QString name() const override;
    void setName(const QString& name) override;
    float gain() const override;
    void setGain(float gain) override;
    int frequency() const override;
    void setFrequency(int frequency) override;
    float QValue() const override;
    void setQValue(float qValue) override;
    KestruneCore::EqualiserBandType bandType() const override;
    void setBandType(KestruneCore::EqualiserBandType type) override;
    bool dynamicsEnabled() const override;
    void setDynamicsEnabled(bool enabled) override;
    Kestrune::Core::EqualiserBandDynamicsMode dynamicsMode() const override;
    void setDynamicsMode(Kestrune::Core::EqualiserBandDynamicsMode mode) override;
    float dynamicsThreshold() const override;
    void setDynamicsThreshold(float threshold) override;
    float dynamicsRatio() const override;
    void setDynamicsRatio(float ratio) override;
    float dynamicsAttack() const override;
    void setDynamicsAttack(float attack) override;
    float dynamicsRelease() const override;
    void setDynamicsRelease(float release) override;

    quint16 channelNumber() const;
    KestruneCore::ChannelType channelType() const;

    // Static, so the table can be described before a row exists.
    static Kestrune::Database::SqlTableMapping<SqlEqualiserBandData, KestruneCore::IEqualiserBand> createMappings();

private:
    template <typename T>
    using Property = Kestrune::Database::MappedSqlProperty<T>;

    // The three key parts are const, because changing one would make the object stand for another
    // band. This also prevents assigning one row to another.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const quint8 m_bandNumber;
    // Each property is given this during construction, when the base and the key members above are
    // ready but the properties below are not.
    Property<QString> m_name{this, QString()};
    Property<float> m_gain{this, 0.0f};
    // Starts at 0 like gain and Q, so a 0 read here can also mean that no frequency has been set
    // yet.
    Property<int> m_frequency{this, 0};
    Property<float> m_QValue{this, 0.0f};
    Property<KestruneCore::EqualiserBandType> m_bandType{this, KestruneCore::EqualiserBandType::Bell};
    Property<bool> m_dynamicsEnabled{this, false};
    // Setting the enabled flag alone on a new band gives Under with a threshold of 0 and a ratio
    // of 3.
    Property<Kestrune::Core::EqualiserBandDynamicsMode> m_dynamicsMode{
        this, Kestrune::Core::EqualiserBandDynamicsMode::Under};
    Property<float> m_dynamicsThreshold{this, 0.0f};
    Property<float> m_dynamicsRatio{this, DefaultDynamicsRatio};
    Property<float> m_dynamicsAttack{this, DefaultDynamicsAttack};
    Property<float> m_dynamicsRelease{this, DefaultDynamicsRelease};
};

} // namespace KestruneDatabase
