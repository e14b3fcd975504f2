#pragma once

#include "database/sqlite/migrations/Migration.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

// Indexes for the per-snapshot loads of equaliser bands and dynamics processors.
class Migration70 : public Migration
{
public:
    int version() const override;
    void apply(SqLiteDatabase& database) const override;
};

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
