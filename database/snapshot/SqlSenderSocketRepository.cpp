/*
 * Ties the generic snapshot repository to sender sockets: it supplies the id provider, makes
 * records for live sockets and drops cached records when socket information is deleted.
 */
#include "database/snapshot/SqlSenderSocketRepository.h"

#include "core/io/HardwareSocket.h"
#include "core/io/ISenderSocket.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

// The mapping built here is used just for its table name, so the id provider follows the record
// class if the table is renamed.
SqlSenderSocketRepository::SqlSenderSocketRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlSenderSocketData::createMappings()
                                                                               .tableName,
                                                                           database))
{
}

SqlSenderSocketRepository::~SqlSenderSocketRepository() = default;

std::shared_ptr<SqlSenderSocketData> SqlSenderSocketRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::ISenderSocket* socket) const
{
    // A null socket gives an empty pointer instead of a record, so the result has to be checked
    // before use.
    if (!socket)
        return {};
    return std::make_shared<SqlSenderSocketData>(id, snapshotId, socket->socketId());
}

void SqlSenderSocketRepository::socketInfoDeleted(quint64 socketInfoId, Kestrune::SocketType socketType)
{
    // Receiver-side and internal socket information has no sender record.
    if (!Kestrune::Core::HardwareSocket::isSenderSocket(socketType))
        return;
    // The test looks at the socket id alone and leaves the snapshot id out, so it fits the records
    // of whichever snapshot is searched.
    eraseFirstCachedRecord(
        [socketInfoId](const SqlSenderSocketData& record) { return record.socketId() == socketInfoId; });
}

} // namespace KestruneDatabase
