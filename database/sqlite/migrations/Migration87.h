#pragma once

#include "database/sqlite/migrations/Migration.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

// The parameters of the newer effect kinds.
class Migration87 : public Migration
{
public:
    int version() const override;
    void apply(SqLiteDatabase& database) const override;
};

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
