#pragma once

#include "database/sqlite/migrations/Migration.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

// The automixer: its per-snapshot table, the channels' automixer mode and weight and the
// session's weights-on-faders setting.
class Migration86 : public Migration
{
public:
    int version() const override;
    void apply(SqLiteDatabase& database) const override;
};

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
