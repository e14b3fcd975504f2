/*
 * Defines a record class and a plain struct that a mapping test can bind to each other. The record
 * takes its two ids and four keys through the constructor and holds the keys const, while its
 * three values sit in mapped properties that change through the interface's setters.
 * createMappings joins the two sides: each key column pairs a getter of the record with one of the
 * struct, and the property columns point at the record's members.
 */
#pragma once

#include "core/console/ChannelType.h"
#include "core/loading/IPanData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/MappedSqlValue.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableDefinition.h"

#include <QtGlobal>

// A live object and its record for the mapping tests, shaped like a panner: four keys (one
// of them an enumeration that may be negative), three twinned values. Kept apart from the
// real tables so the tests show the family.
enum class StripKind : int
{
    Channel = 0,
    Send = 1,
    // With int underneath, -2 is held as it is; a mapping that passed the key through an unsigned
    // type would give another number.
    Negative = -2,
};

struct FakeStrip
{
    quint16 number = 0;
    KestruneCore::ChannelType type = KestruneCore::ChannelType::Input;
    quint16 parent = 0;
    StripKind kind = StripKind::Channel;

    quint16 channelNumber() const { return number; }
    KestruneCore::ChannelType channelType() const { return type; }
    quint16 parentId() const { return parent; }
    StripKind stripKind() const { return kind; }
};

// For records whose model side the test does not need.
class INoData
{
public:
    virtual ~INoData() = default;
};

class StripTestRecord : public Kestrune::Database::SqlDataItem<KestruneCore::IPanData>
{
public:
    StripTestRecord(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                    KestruneCore::ChannelType channelType, quint16 parentId, StripKind kind)
        : SqlDataItem(id, snapshotId)
        , m_channelNumber(channelNumber)
        , m_channelType(channelType)
        , m_parentId(parentId)
        , m_kind(kind)
    {
    }

    float balance() const override { return m_balance.get(); }
    // The new value goes to the property together with the notifier, which is dereferenced here,
    // so notifier() must not be null when a setter runs.
    void setBalance(float balance) override { m_balance.set(balance, *notifier()); }
    float lcrBlend() const override { return m_lcrBlend.get(); }
    void setLcrBlend(float blend) override { m_lcrBlend.set(blend, *notifier()); }
    float lrmSendGain() const override { return m_lrmSendGain.get(); }
    void setLrmSendGain(float gain) override { m_lrmSendGain.set(gain, *notifier()); }

    quint16 channelNumber() const { return m_channelNumber; }
    KestruneCore::ChannelType channelType() const { return m_channelType; }
    quint16 parentId() const { return m_parentId; }
    StripKind stripKind() const { return m_kind; }

    // Hands out the property itself, not its float. The reference is good only as long as the
    // record lives.
    Kestrune::Database::MappedSqlProperty<float>& balanceProperty() { return m_balance; }

    static Kestrune::Database::SqlTableMapping<StripTestRecord, FakeStrip> createMappings(const std::string& table)
    {
        using Definition = Kestrune::Database::SqlTableDefinition<StripTestRecord, FakeStrip>;
        Definition definition(table);
        // The id and snapshot id have no partner on the struct, so their columns take one getter.
        // A column need not be named after its getter: "panType" is filled from stripKind.
        definition
            .withKeys(Definition::idColumn("id", &StripTestRecord::id),
                      Definition::functionColumn("snapshotId", &StripTestRecord::snapshotId),
                      Definition::keyColumn("channelNumber", &StripTestRecord::channelNumber,
                                            &FakeStrip::channelNumber),
                      Definition::keyColumn("channelType", &StripTestRecord::channelType, &FakeStrip::channelType),
                      Definition::keyColumn("parentId", &StripTestRecord::parentId, &FakeStrip::parentId),
                      Definition::keyColumn("panType", &StripTestRecord::stripKind, &FakeStrip::stripKind))
            .withProperties(Definition::propertyColumn("balance", &StripTestRecord::m_balance),
                            Definition::propertyColumn("lcrBlend", &StripTestRecord::m_lcrBlend),
                            Definition::propertyColumn("lrmSendGain", &StripTestRecord::m_lrmSendGain));
        return definition.buildMapping();
    }

private:
    // Fixed at construction, so a record keeps its keys for life; the const members also rule out
    // assigning one record to another.
    const quint16 m_channelNumber;
    const KestruneCore::ChannelType m_channelType;
    const quint16 m_parentId;
    const StripKind m_kind;
    Kestrune::Database::MappedSqlProperty<float> m_balance{this, 0.0f};
    Kestrune::Database::MappedSqlProperty<float> m_lcrBlend{this, 0.0f};
    // Starts at -150, not at 0 like the other two, which a test of a fresh record has to expect.
    Kestrune::Database::MappedSqlProperty<float> m_lrmSendGain{this, -150.0f};
};
