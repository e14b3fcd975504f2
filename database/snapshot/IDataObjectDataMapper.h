#pragma once

#include <memory>

namespace Kestrune {
namespace Database {

class SqLiteRow;

// Copies the value columns of a result row into a record.
template <typename SqlData>
class IDataObjectDataMapper
{
public:
    virtual ~IDataObjectDataMapper() = default;

    virtual void map(const SqLiteRow& row, const std::shared_ptr<SqlData>& record) const = 0;
};

} // namespace Database
} // namespace Kestrune
