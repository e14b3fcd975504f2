#include "database/sqlite/migrations/Migration89.h"

#include "database/sqlite/SessionSchema.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

int Migration89::version() const
{
    return 89;
}

void Migration89::apply(SqLiteDatabase& database) const
{
    SessionSchema::addColumns(database, "EqualiserBand",
                              {"dynamicsEnabled", "dynamicsMode", "dynamicsThreshold", "dynamicsRatio",
                               "dynamicsAttack", "dynamicsRelease"});
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
