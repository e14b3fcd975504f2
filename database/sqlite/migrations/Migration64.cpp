#include "database/sqlite/migrations/Migration64.h"

#include "database/sqlite/SessionSchema.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

int Migration64::version() const
{
    return 64;
}

void Migration64::apply(SqLiteDatabase& database) const
{
    SessionSchema::addColumns(database, "Dynamics", {"sideChainEnabled"});
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
