/*
 * Stores receiver routes per snapshot and keeps the cached ones in step when a socket is deleted.
 * The kind of the deleted socket decides whether routes are cleared or a record is dropped, in
 * every cached snapshot.
 */
#include "database/snapshot/SqlReceiverSocketRepository.h"

#include "core/io/HardwareSocket.h"
#include "core/io/IReceiverSocket.h"
#include "database/sqlite/IdentityProvider.h"

namespace KestruneDatabase {

SqlReceiverSocketRepository::SqlReceiverSocketRepository(Kestrune::Database::ISessionDatabase* database)
    : SqlRepository(database, std::string(),
                    std::make_shared<Kestrune::Database::IdentityProvider>(SqlReceiverSocketData::createMappings()
                                                                               .tableName,
                                                                           database))
{
}

SqlReceiverSocketRepository::~SqlReceiverSocketRepository() = default;

std::shared_ptr<SqlReceiverSocketData> SqlReceiverSocketRepository::createDataItemFromEntity(
    unsigned long long id, unsigned long long snapshotId, KestruneCore::IReceiverSocket* socket) const
{
    if (!socket)
        return {};
    return std::make_shared<SqlReceiverSocketData>(id, snapshotId, socket->socketId());
}

void SqlReceiverSocketRepository::socketInfoDeleted(quint64 socketInfoId, Kestrune::SocketType socketType)
{
    if (Kestrune::Core::HardwareSocket::isSenderSocket(socketType)) {
        // Each cleared route is written like any other change of its record.
        visitCachedSnapshots([socketInfoId](DataItemSet& records) {
            // Setters may run under the write lock held here, as reporting a change does not take
            // it. Several receivers can share a sender: if 7 and 8 are both fed by 42, deleting 42
            // sets both to 0.
            for (const Wrapper& wrapper : records) {
                if (wrapper.item && wrapper.item->routedSocketId() == socketInfoId)
                    wrapper.item->setRoutedSocketId(0);
            }
        });
        // A sender's id must not go on to be matched against the receivers' own ids below.
        return;
    }
    // One record per snapshot is enough, since the cache holds a single entry for each key.
    eraseFirstCachedRecord(
        [socketInfoId](const SqlReceiverSocketData& record) { return record.socketId() == socketInfoId; });
}

} // namespace KestruneDatabase
