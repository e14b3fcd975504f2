#include "database/sqlite/migrations/Migration98.h"

#include "database/sqlite/SessionSchema.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

int Migration98::version() const
{
    return 98;
}

void Migration98::apply(SqLiteDatabase& database) const
{
    SessionSchema::addColumns(database, "Pan", {"lcrBlend", "lrmSendGain"});
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
