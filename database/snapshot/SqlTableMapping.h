#pragma once

#include "database/snapshot/IDataObjectDataMapper.h"
#include "database/snapshot/IDataObjectFactory.h"
#include "database/snapshot/IObjectComparer.h"
#include "database/snapshot/IQueryBinder.h"
#include "database/snapshot/ISnapshotRowsWriter.h"

#include <memory>
#include <string>

namespace Kestrune {
namespace Database {

class SqLiteRow;
class SnapshotRecordPool;

// What a repository keeps of its table: the name, the three statements, the query of the
// snapshots with unsaved changes and the five strategies. Built once with the repository
// and never changed.
template <typename SqlData, typename Entity>
struct SqlTableMapping
{
    SqlTableMapping() = default;
    SqlTableMapping(SqlTableMapping&&) noexcept = default;
    SqlTableMapping& operator=(SqlTableMapping&&) noexcept = default;
    SqlTableMapping(const SqlTableMapping&) = delete;
    SqlTableMapping& operator=(const SqlTableMapping&) = delete;

    // One record from one row: built from its constructor columns, then filled from its
    // value columns. A missing column throws and the half-made record is dropped. With a
    // pool the record and its control block are cut from it.
    std::shared_ptr<SqlData> createDataItem(const SqLiteRow& row,
                                            const std::shared_ptr<SnapshotRecordPool>& pool = nullptr) const
    {
        std::shared_ptr<SqlData> record = dataObjectFactory->create(row, pool);
        dataObjectDataMapper->map(row, record);
        return record;
    }

    std::string tableName;
    std::string selectText;
    std::string insertText;
    std::string updateText;
    std::string unsavedSnapshotsText;
    // Destroyed in reverse order: the UPDATE binder first, the factory last.
    std::unique_ptr<IDataObjectFactory<SqlData>> dataObjectFactory;
    std::unique_ptr<IDataObjectDataMapper<SqlData>> dataObjectDataMapper;
    std::unique_ptr<IObjectComparer<SqlData, Entity>> objectComparer;
    std::unique_ptr<IQueryBinder<SqlData>> insertQueryBinder;
    std::unique_ptr<IQueryBinder<SqlData>> updateQueryBinder;
    std::unique_ptr<ISnapshotRowsWriter<SqlData>> rowsWriter;
};

} // namespace Database
} // namespace Kestrune
