#pragma once

#include "database/sqlite/migrations/Migration.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

// The dynamic EQ of each equaliser band; older rows read 0 in every new column.
class Migration89 : public Migration
{
public:
    int version() const override;
    void apply(SqLiteDatabase& database) const override;
};

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
