/*
 * Declares the repository that specialises the generic snapshot store for graphic equalisers; the
 * base is given the live type, the data interface and the row type, in that order.
 */
#pragma once

#include "core/loading/IGraphicEqualiserData.h"
#include "database/snapshot/SqlGraphicEqualiserData.h"
#include "database/snapshot/SqlRepository.h"

namespace KestruneCore {
class IGraphicEqualiser;
}

namespace KestruneDatabase {

// The per-snapshot store of the graphic equalisers, table "GraphicEqualiser".
class SqlGraphicEqualiserRepository
    : public Kestrune::Database::SqlRepository<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData,
                                               SqlGraphicEqualiserData>
{
public:
    // The database must outlive the repository.
    explicit SqlGraphicEqualiserRepository(Kestrune::Database::ISessionDatabase* database);
    ~SqlGraphicEqualiserRepository() override;

protected:
    // Returns an empty pointer for a null equaliser; a new row has the equaliser's number but
    // default trim, switch and gang.
    std::shared_ptr<SqlGraphicEqualiserData> createDataItemFromEntity(
        unsigned long long id, unsigned long long snapshotId,
        KestruneCore::IGraphicEqualiser* equaliser) const override;
};

} // namespace KestruneDatabase
