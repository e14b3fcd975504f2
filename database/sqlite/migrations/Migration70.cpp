#include "database/sqlite/migrations/Migration70.h"

#include "database/sqlite/SessionSchema.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

int Migration70::version() const
{
    return 70;
}

void Migration70::apply(SqLiteDatabase& database) const
{
    SessionSchema::createIndexes(database, "EqualiserBand", {"equaliserband1", "equaliserband2"});
    SessionSchema::createIndexes(database, "DynamicProcessor", {"dynamicsproc1", "dynamicsproc2"});
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
