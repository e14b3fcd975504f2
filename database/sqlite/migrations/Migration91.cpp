#include "database/sqlite/migrations/Migration91.h"

#include "database/sqlite/SessionSchema.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

int Migration91::version() const
{
    return 91;
}

void Migration91::apply(SqLiteDatabase& database) const
{
    SessionSchema::addColumns(database, "Output", {"position"});
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
