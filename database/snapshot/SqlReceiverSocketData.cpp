/*
 * Maps the route of a receiver socket to table "ReceiverSocket". The receiver's own socket id is
 * the fixed key, and the id of the sender feeding it is the one value that changes, reported
 * through the record's notifier. Receiver 7 fed by sender 42 is thus stored as socketId 7,
 * routedSocketId 42.
 */
#include "database/snapshot/SqlReceiverSocketData.h"

#include "core/io/IReceiverSocket.h"
#include "database/snapshot/SqlTableDefinition.h"

namespace KestruneDatabase {

using Kestrune::Database::SqlTableDefinition;
using Kestrune::Database::SqlTableMapping;

SqlReceiverSocketData::SqlReceiverSocketData(unsigned long long id, unsigned long long snapshotId,
                                             unsigned long long socketId)
    : SqlDataItem(id, snapshotId)
    , m_socketId(socketId)
{
}

unsigned long long SqlReceiverSocketData::socketId() const
{
    return m_socketId;
}

unsigned long long SqlReceiverSocketData::routedSocketId() const
{
    return m_routedSocketId.get();
}

void SqlReceiverSocketData::setRoutedSocketId(unsigned long long socketId)
{
    // Passing 0 clears the route; the record and its row stay.
    m_routedSocketId.set(socketId, *notifier());
}

SqlTableMapping<SqlReceiverSocketData, KestruneCore::IReceiverSocket> SqlReceiverSocketData::createMappings()
{
    using Definition = SqlTableDefinition<SqlReceiverSocketData, KestruneCore::IReceiverSocket>;
    Definition definition("ReceiverSocket");
    // socketId alone identifies the live socket within a snapshot. The route is a property and no
    // key, so rerouting leaves the record findable in the cache.
    definition
        .withKeys(Definition::idColumn("id", &SqlReceiverSocketData::id),
                  Definition::functionColumn("snapshotId", &SqlReceiverSocketData::snapshotId),
                  Definition::keyColumn("socketId", &SqlReceiverSocketData::socketId,
                                        &KestruneCore::IReceiverSocket::socketId))
        .withProperties(Definition::propertyColumn("routedSocketId", &SqlReceiverSocketData::m_routedSocketId));
    return definition.buildMapping();
}

} // namespace KestruneDatabase
