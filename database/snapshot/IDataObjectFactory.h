#pragma once

#include <memory>

namespace Kestrune {
namespace Database {

class SqLiteRow;

// Builds a record from the constructor columns of a result row.
template <typename SqlData>
class IDataObjectFactory
{
public:
    virtual ~IDataObjectFactory() = default;

    virtual std::shared_ptr<SqlData> create(const SqLiteRow& row) const = 0;
};

} // namespace Database
} // namespace Kestrune
