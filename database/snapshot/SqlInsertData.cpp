/*
 * Implements the insert record and describes how its fields map to table columns. The five key
 * values are set once by the constructor and have getters only. The three settings are read from
 * mapped properties and written through them together with the row's notifier. createMappings
 * lists both groups and names the getter or property behind each column.
 */
#include "database/snapshot/SqlInsertData.h"

#include "core/processing/IInsert.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

SqlInsertData::SqlInsertData(unsigned long long id, unsigned long long snapshotId, quint16 channelNumber,
                             KestruneCore::ChannelType channelType, KestruneCore::InsertType insertType)
    : SqlDataItem(id, snapshotId)
    , m_channelNumber(channelNumber)
    , m_channelType(channelType)
    , m_insertType(insertType)
{
}

quint16 SqlInsertData::channelNumber() const
{
    return m_channelNumber;
}

KestruneCore::ChannelType SqlInsertData::channelType() const
{
    return m_channelType;
}

KestruneCore::InsertType SqlInsertData::insertType() const
{
    return m_insertType;
}

float SqlInsertData::returnTrim() const
{
    return m_returnTrim.get();
}

// The setters all hand the new value to the property along with the dereferenced notifier, so
// notifier() must not be null when a setting is changed.
void SqlInsertData::setReturnTrim(float trim)
{
    m_returnTrim.set(trim, *notifier());
}

float SqlInsertData::sendTrim() const
{
    return m_sendTrim.get();
}

void SqlInsertData::setSendTrim(float trim)
{
    m_sendTrim.set(trim, *notifier());
}

bool SqlInsertData::enabled() const
{
    return m_enabled.get();
}

void SqlInsertData::setEnabled(bool enabled)
{
    m_enabled.set(enabled, *notifier());
}

// Being a static member, this may take pointers to the private property fields, which code outside
// the class could not do.
SqlTableMapping<SqlInsertData, KestruneCore::IInsert> SqlInsertData::createMappings()
{
    using Definition = SqlTableDefinition<SqlInsertData, KestruneCore::IInsert>;
    Definition definition("InsertData");
    // A keyColumn names a getter on the row and its counterpart on IInsert, so channel number,
    // channel type and insert type can be read from both sides. The id and snapshotId come from
    // the row alone. The keys are listed in the order of the constructor's parameters; keep the
    // two in step when adding one.
    definition
        .withKeys(Definition::idColumn("id", &SqlInsertData::id),
                  Definition::functionColumn("snapshotId", &SqlInsertData::snapshotId),
                  Definition::keyColumn("channelNumber", &SqlInsertData::channelNumber,
                                        &KestruneCore::IInsert::channelNumber),
                  Definition::keyColumn("channelType", &SqlInsertData::channelType,
                                        &KestruneCore::IInsert::channelType),
                  Definition::keyColumn("insertType", &SqlInsertData::insertType, &KestruneCore::IInsert::insertType))
        .withProperties(Definition::propertyColumn("enabled", &SqlInsertData::m_enabled),
                        Definition::propertyColumn("sendTrim", &SqlInsertData::m_sendTrim),
                        Definition::propertyColumn("returnTrim", &SqlInsertData::m_returnTrim));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
