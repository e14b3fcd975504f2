#include "database/sqlite/migrations/Migration87.h"

#include "database/sqlite/SessionSchema.h"

namespace Kestrune {
namespace Database {
namespace Migrations {

int Migration87::version() const
{
    return 87;
}

void Migration87::apply(SqLiteDatabase& database) const
{
    SessionSchema::addColumns(database, "Effect",
                              {"leftDelay", "rightDelay", "leftModulationRate", "leftModulationDepth",
                               "modulationShape", "width", "echoes", "ramp", "spread", "offset"});
}

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
