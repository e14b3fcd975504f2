#pragma once

#include "core/loading/IReceiverSocketData.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/SqlDataItem.h"
#include "database/snapshot/SqlTableMapping.h"

#include <QtGlobal>

namespace KestruneCore {
class IReceiverSocket;
}

namespace KestruneDatabase {

// One row of table "ReceiverSocket": where a receiver socket is routed from in one snapshot.
class SqlReceiverSocketData : public Kestrune::Database::SqlDataItem<KestruneCore::IReceiverSocketData>
{
public:
    SqlReceiverSocketData(unsigned long long id, unsigned long long snapshotId, unsigned long long socketId);

    unsigned long long socketId() const override;
    unsigned long long routedSocketId() const override;
    void setRoutedSocketId(unsigned long long socketId) override;

    static Kestrune::Database::SqlTableMapping<SqlReceiverSocketData, KestruneCore::IReceiverSocket> createMappings();

private:
    const unsigned long long m_socketId;
    // The socket id of the sender socket that feeds the receiver; 0 while it is not routed.
    Kestrune::Database::MappedSqlProperty<unsigned long long> m_routedSocketId{this, 0};
};

} // namespace KestruneDatabase
