#include "database/sqlite/migrations/Migration86.h"

#include "database/sqlite/SessionSchema.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

int Migration86::version() const
{
    return 86;
}

void Migration86::apply(SqLiteDatabase& database) const
{
    if (!SessionSchema::hasTable(database, "Automixer"))
        SessionSchema::createTable(database, SessionSchema::table("Automixer"));
    SessionSchema::addColumns(database, "Channel", {"automixerMode", "automixerWeight"});
    SessionSchema::addColumns(database, "Session", {"automixerWeightsOnFaders"});
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
