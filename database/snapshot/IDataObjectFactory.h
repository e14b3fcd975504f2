#pragma once

#include <memory>

namespace Kestrune {
namespace Database {

class SqLiteRow;
class SnapshotRecordPool;

// Builds a record from the constructor columns of a result row, in the pool when one is
// given, on the heap otherwise.
template <typename SqlData>
class IDataObjectFactory
{
public:
    virtual ~IDataObjectFactory() = default;

    virtual std::shared_ptr<SqlData> create(const SqLiteRow& row,
                                            const std::shared_ptr<SnapshotRecordPool>& pool) const = 0;
};

} // namespace Database
} // namespace Kestrune
