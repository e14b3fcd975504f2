/*
 * Keeps one sender socket's settings in memory and exposes them through the loading interface. The
 * socket id is fixed at construction, while each setting sits in a property that starts from the
 * default given here and has its own getter and setter. A static function supplies the mapping
 * between the record and its table, from which the repository also takes the table's name.
 */
#pragma once

#include "core/loading/ISenderSocketData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class ISenderSocket;
}

namespace KestruneDatabase {

// One row of table "SenderSocket": the preamp settings of a sender socket in one snapshot.
class SqlSenderSocketData : public Kestrune::Database::SqlDataItem<KestruneCore::ISenderSocketData>
{
public:
    // What a sender socket without a frequency setting reports.
    static constexpr int DefaultFrequency = 20;

    SqlSenderSocketData(unsigned long long id, unsigned long long snapshotId, unsigned long long socketId);

    unsigned long long socketId() const override;
    bool phantomPower() const override;
    void setPhantomPower(bool enabled) override;
    float trim() const override;
    void setTrim(float trim) override;
    float gain() const override;
    void setGain(float gain) override;
    bool sampleRateConvert() const override;
    void setSampleRateConvert(bool enabled) override;
    int frequency() const override;
    void setFrequency(int frequency) override;
    bool padEnabled() const override;
    void setPadEnabled(bool enabled) override;
    bool socketSwitchedToMic() const override;
    void switchSocketToMic(bool switched) override;

    // Static, because the repository's constructor needs the table name before any record exists.
    // The result can be moved but not copied, so each call hands its caller a mapping of its own.
    static Kestrune::Database::SqlTableMapping<SqlSenderSocketData, KestruneCore::ISenderSocket> createMappings();

private:
    // Const, so a record stays with one socket for life. The repository compares this id with that
    // of deleted socket information to find the record to drop.
    const unsigned long long m_socketId;
    Kestrune::Database::MappedSqlProperty<float> m_trim{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<bool> m_phantomPower{this, false};
    Kestrune::Database::MappedSqlProperty<float> m_gain{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<bool> m_sampleRateConvert{this, false};
    Kestrune::Database::MappedSqlProperty<int> m_frequency{this, DefaultFrequency};
    Kestrune::Database::MappedSqlProperty<bool> m_padEnabled{this, false};
    Kestrune::Database::MappedSqlProperty<bool> m_socketSwitchedToMic{this, false};
};

} // namespace KestruneDatabase
