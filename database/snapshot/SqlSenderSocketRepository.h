#pragma once

#include "core/loading/ISenderSocketData.h"
#include "database/session/ISocketDeleteListener.h"
#include "database/snapshot/SqlSenderSocketData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class ISenderSocket;
}

namespace KestruneDatabase {

// The per-snapshot store of the sender sockets' preamp settings, table "SenderSocket".
class SqlSenderSocketRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::ISenderSocket, KestruneCore::ISenderSocketData,
                                               SqlSenderSocketData>,
      public ISocketDeleteListener
{
public:
    // The database must outlive the repository.
    explicit SqlSenderSocketRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlSenderSocketRepository() override;

    // The deleted information of a sender socket takes that socket's record out of each cached
    // snapshot; its rows go with the socket information through the file's foreign key.
    void socketInfoDeleted(quint64 socketInfoId, Kestrune::SocketType socketType) override;

protected:
    std::shared_ptr<SqlSenderSocketData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                                  KestruneCore::ISenderSocket* socket) const override;
};

} // namespace KestruneDatabase
