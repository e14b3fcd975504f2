#pragma once

#include "database/sqlite/QueryId.h"
#include "database/sqlite/QueryType.h"

#include <string>

namespace Kestrune {
namespace Database {

// Prepares statements on the open session file; handed to observers in databaseOpen.
class IQueryRepository
{
public:
    virtual ~IQueryRepository() = default;

    // Throws SqLiteException when SQLite refuses the statement.
    virtual QueryId registerQuery(QueryType type, const std::string& sql) = 0;
};

} // namespace Database
} // namespace Kestrune
