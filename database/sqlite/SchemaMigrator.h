#pragma once

#include "database/sqlite/CheckProgress.h"

#include <QString>

#include <memory>
#include <vector>

namespace Kestrune {
namespace Database {

class SqLiteDatabase;

namespace Migrations {
class Migration;
}

// Brings session files to the newest schema. The version lives in "PRAGMA user_version";
// files from oldestVersion on can be migrated. A migration runs with foreign keys off in
// one transaction: every step above the file's version, then a pass that adds whatever
// the newest schema has and the file still lacks, then the new version. Any failure rolls
// it all back and leaves the file as it was.
class SchemaMigrator
{
public:
    static constexpr int newestVersion = 99;
    static constexpr int oldestVersion = 62;

    SchemaMigrator();
    ~SchemaMigrator();

    static int version(SqLiteDatabase& database);
    static bool canBeMigrated(int version);

    // The working file: an empty one (version 0 without tables, as a first run or a clean
    // start leaves it) gets the newest schema, an older one is migrated. A file that cannot
    // be read whole, or anything else, throws SessionFileException.
    // checkedWhole: checkWhole has found this very file, unchanged since, whole at the newest
    // version; it is not read whole again.
    void prepareWorkingFile(SqLiteDatabase& database, bool checkedWhole = false) const;
    // A session file chosen by the user: migrated when older, refused (SessionFileException)
    // when its version is outside oldestVersion..newestVersion.
    void migrate(SqLiteDatabase& database) const;
    // Every table at the newest version, into a file without tables.
    void createNewest(SqLiteDatabase& database) const;

    // A copy of a chosen session file: checked to be readable whole, migrated and, when a
    // migration changed it, checked again; required to be at the newest version. Throws
    // SessionFileException (or SqLiteException) with the reason when any of it fails.
    void migrateChecked(SqLiteDatabase& database) const;

    // Whether the file at path could be opened and migrated. Reads the file only: a file at
    // the newest version is read whole where it is; an older one is copied into memory and
    // migrated there, while the file is read whole where it is, and the migrated copy is
    // read whole too. Logs the reason and answers false on any failure.
    // When the answer is true for an older file and migrated is given, it receives that
    // copy, migrated and read whole; when it is false, reason receives the logged reason.
    // progress hears of each part of the reads as it ends.
    bool canOpen(const QString& path, std::unique_ptr<SqLiteDatabase>* migrated = nullptr,
                 QString* reason = nullptr, const CheckProgress& progress = CheckProgress()) const;

    // Throws SessionFileException unless SQLite can read the whole file: the schema must
    // parse and every page of every table and index must pass "PRAGMA quick_check". A
    // file whose header claims a valid version may still hold broken pages.
    static void checkReadable(SqLiteDatabase& database);
    // Throws SessionFileException unless the file, at the newest version, holds what the
    // program reads and nothing that acts on its own: every table, column and index of the
    // newest schema; no trigger (the program makes none, and one would run on every write of
    // the session); no other table, virtual table, view or index; no foreign key to a table
    // or column the program does not have, and no declaration other than the program's (a
    // CHECK or UNIQUE constraint, a key that is not the row number, which would refuse or
    // mislay the program's own writes); and in every number column, keys included, only
    // numbers or NULL (text or bytes there would read as 0 and be written back so); and no
    // row whose foreign key finds no row to refer to ("PRAGMA foreign_key_check": the
    // program, with foreign keys on, never leaves one), nor a row of a missing snapshot in a
    // per-snapshot table without such a key; and no two rows of a per-snapshot table for one
    // key (SessionSchema::rowKey), which the program never writes; and no row without the rows
    // the program always writes with it (SessionSchema::writtenWith); and no snapshot numbered
    // outside the 16 bits the program keeps a number in. The working file at start-up and a
    // chosen file both pass through this one check, so that a file that passes it also opens.
    static void checkContent(SqLiteDatabase& database, const CheckProgress& progress = CheckProgress());

    // checkReadable and checkContent in one: the file is refused for what the two would
    // refuse it for, one after the other. The long reads (every page, every row of each table)
    // run side by side on read-only connections of their own to a file on disk, so that a
    // large show is checked in the time of its largest part rather than of all of them.
    static void checkWhole(SqLiteDatabase& database, const CheckProgress& progress = CheckProgress());
    const std::vector<std::unique_ptr<Migrations::Migration>>& migrations() const;

private:
    void upgrade(SqLiteDatabase& database, int from) const;
    // Reads a migrated file whole and requires the newest version.
    static void checkMigrated(SqLiteDatabase& database, const CheckProgress& progress = CheckProgress());

    std::vector<std::unique_ptr<Migrations::Migration>> m_migrations;
};

} // namespace Database
} // namespace Kestrune
