#pragma once

#include "core/loading/IReceiverSocketData.h"
#include "database/session/ISocketDeleteListener.h"
#include "database/snapshot/SqlReceiverSocketData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IReceiverSocket;
}

namespace KestruneDatabase {

// The per-snapshot store of the receiver sockets' routes, table "ReceiverSocket".
class SqlReceiverSocketRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IReceiverSocket, KestruneCore::IReceiverSocketData,
                                               SqlReceiverSocketData>,
      public ISocketDeleteListener
{
public:
    // The database must outlive the repository.
    explicit SqlReceiverSocketRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlReceiverSocketRepository() override;

    // A deleted sender socket no longer feeds anything: every cached route from it is cleared
    // and written. A deleted receiver socket's record leaves the cache; its rows go with the
    // socket information through the file's foreign key.
    void socketInfoDeleted(quint64 socketInfoId, Kestrune::SocketType socketType) override;

protected:
    std::shared_ptr<SqlReceiverSocketData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId, KestruneCore::IReceiverSocket* socket) const override;
};

} // namespace KestruneDatabase
