#pragma once

#include "database/sqlite/migrations/Migration.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

// Keyed dynamics gain a side-chain switch.
class Migration64 : public Migration
{
public:
    int version() const override;
    void apply(SqLiteDatabase& database) const override;
};

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
