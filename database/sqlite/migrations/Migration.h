#pragma once

namespace Kestrune {
namespace Database {

class SqLiteDatabase;

namespace Migrations {

// One step of the session file's schema history. The migrator runs, inside one
// transaction, every step whose version is above the file's; each step only adds what
// the file lacks, so that files which already have part of it still migrate.
class Migration
{
public:
    virtual ~Migration() = default;

    // The schema version that the step brings a file to.
    virtual int version() const = 0;
    virtual void apply(SqLiteDatabase& database) const = 0;
};

} // namespace Migrations
} // namespace Database
} // namespace Kestrune
