#pragma once

#include "database/sqlite/SqlQueryParameters.h"

#include <memory>

namespace Kestrune {
namespace Database {

// Turns a record into the named parameters of one of its table's statements.
template <typename SqlData>
class IQueryBinder
{
public:
    virtual ~IQueryBinder() = default;

    virtual SqlQueryParameters bind(const std::shared_ptr<SqlData>& record) const = 0;
};

} // namespace Database
} // namespace Kestrune
