#include "database/sqlite/SchemaMigrator.h"

#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SessionSchema.h"
#include "database/sqlite/SqLiteBackup.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"
#include "database/sqlite/migrations/Migration64.h"
#include "database/sqlite/migrations/Migration70.h"
#include "database/sqlite/migrations/Migration86.h"
#include "database/sqlite/migrations/Migration87.h"
#include "database/sqlite/migrations/Migration89.h"
#include "database/sqlite/migrations/Migration91.h"
#include "database/sqlite/migrations/Migration98.h"
#include "database/sqlite/migrations/Migration99.h"

#include <QDebug>

#include <future>
#include <string>

namespace Kestrune {
namespace Database {

namespace {

const char* const kBeginTransaction = "BEGIN TRANSACTION;";
const char* const kCommit = "COMMIT;";
const char* const kRollback = "ROLLBACK;";
const char* const kForeignKeysOff = "PRAGMA foreign_keys = OFF;";
const char* const kMemory = ":memory:";

int tableCount(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> statement =
        database.prepare("SELECT count(*) AS tables FROM sqlite_master WHERE type = 'table'");
    statement->step();
    return SqLiteRow(*statement).value<int>("tables");
}

SessionFileException unsupported(int version)
{
    return SessionFileException("The session file has schema version " + std::to_string(version)
                                + "; only versions " + std::to_string(SchemaMigrator::oldestVersion) + " to "
                                + std::to_string(SchemaMigrator::newestVersion) + " can be opened.");
}

// Runs work in one transaction; a failure rolls it back and is passed on.
template <typename Work>
void inTransaction(SqLiteDatabase& database, Work work)
{
    database.execute(kBeginTransaction);
    try {
        work();
        database.execute(kCommit);
    } catch (...) {
        if (database.inTransaction()) {
            try {
                database.execute(kRollback);
            } catch (const SqLiteException& error) {
                qCritical().noquote() << QStringLiteral("SchemaMigrator: Unable to roll back. The exception was: %1")
                                             .arg(QString::fromUtf8(error.what()));
            }
        }
        throw;
    }
}

void setVersion(SqLiteDatabase& database, int version)
{
    database.execute("PRAGMA user_version = " + std::to_string(version) + ";");
}

// quick_check answers "ok" alone, or up to this many lines that describe the damage.
constexpr int kReportedDamage = 5;
const char* const kOk = "ok";

} // namespace

SchemaMigrator::SchemaMigrator()
{
    m_migrations.push_back(std::make_unique<Migrations::Migration64>());
    m_migrations.push_back(std::make_unique<Migrations::Migration70>());
    m_migrations.push_back(std::make_unique<Migrations::Migration86>());
    m_migrations.push_back(std::make_unique<Migrations::Migration87>());
    m_migrations.push_back(std::make_unique<Migrations::Migration89>());
    m_migrations.push_back(std::make_unique<Migrations::Migration91>());
    m_migrations.push_back(std::make_unique<Migrations::Migration98>());
    m_migrations.push_back(std::make_unique<Migrations::Migration99>());
}

SchemaMigrator::~SchemaMigrator() = default;

int SchemaMigrator::version(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> statement = database.prepare("PRAGMA user_version");
    statement->step();
    return SqLiteRow(*statement).value<int>("user_version");
}

bool SchemaMigrator::canBeMigrated(int version)
{
    return version >= oldestVersion && version <= newestVersion;
}

void SchemaMigrator::prepareWorkingFile(SqLiteDatabase& database) const
{
    // Reading the schema and the version first fails cleanly on a file that is no
    // database at all.
    const int current = version(database);
    if (current == 0 && tableCount(database) == 0) {
        createNewest(database);
        return;
    }
    // A damaged page goes unnoticed until a read or write happens to reach it; the session
    // must not go on writing into such a file.
    checkReadable(database);
    migrate(database);
    if (current != newestVersion)
        checkReadable(database);
}

void SchemaMigrator::migrateChecked(SqLiteDatabase& database) const
{
    checkReadable(database);
    const int current = version(database);
    migrate(database);
    // A file already at the newest version is left as it was checked.
    if (current != newestVersion)
        checkMigrated(database);
}

void SchemaMigrator::checkMigrated(SqLiteDatabase& database)
{
    checkReadable(database);
    const int migrated = version(database);
    if (migrated != newestVersion)
        throw SessionFileException("The session file is at schema version " + std::to_string(migrated)
                                   + " after its migration, not " + std::to_string(newestVersion) + ".");
}

void SchemaMigrator::checkReadable(SqLiteDatabase& database)
{
    // Every row of the schema, so that a broken schema page or an entry that does not
    // parse is found here rather than by the first statement of a repository.
    {
        std::unique_ptr<SqLiteStatement> schema = database.prepare("SELECT type, name, sql FROM sqlite_master");
        while (schema->step()) {
        }
    }
    std::unique_ptr<SqLiteStatement> check =
        database.prepare("PRAGMA quick_check(" + std::to_string(kReportedDamage) + ")");
    std::string damage;
    while (check->step()) {
        const std::string line = SqLiteRow(*check).value<std::string>("quick_check");
        if (line == kOk)
            continue;
        damage += (damage.empty() ? "" : "; ") + line;
    }
    if (!damage.empty())
        throw SessionFileException("The session file is damaged: " + damage);
}

void SchemaMigrator::migrate(SqLiteDatabase& database) const
{
    const int current = version(database);
    if (!canBeMigrated(current))
        throw unsupported(current);
    if (current < newestVersion) {
        upgrade(database, current);
        qInfo().noquote() << QStringLiteral("SchemaMigrator: Migrated the session file from version %1 to %2.")
                                 .arg(current)
                                 .arg(newestVersion);
    }
}

void SchemaMigrator::createNewest(SqLiteDatabase& database) const
{
    inTransaction(database, [&database] {
        SessionSchema::create(database);
        setVersion(database, newestVersion);
    });
}

bool SchemaMigrator::canOpen(const QString& path, std::unique_ptr<SqLiteDatabase>* migrated) const
{
    try {
        SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
        // One read transaction: the copy and the check of the file read the same bytes.
        file.execute(kBeginTransaction);
        const int current = version(file);
        if (!canBeMigrated(current))
            throw unsupported(current);
        // Nothing to try on a file at the newest version: reading it whole is the check.
        if (current == newestVersion) {
            checkReadable(file);
            return true;
        }
        auto copy = std::make_unique<SqLiteDatabase>(QString::fromLatin1(kMemory),
                                                     SqLiteDatabase::OpenMode::ReadWriteCreate);
        SqLiteBackup(*copy, file).copyAll();
        // The file is read whole while its copy is migrated; the two share no connection.
        std::future<void> readWhole =
            std::async(std::launch::async | std::launch::deferred, [&file] { checkReadable(file); });
        try {
            migrate(*copy);
        } catch (...) {
            // Damage that the check finds is the reason to give.
            readWhole.get();
            throw;
        }
        readWhole.get();
        checkMigrated(*copy);
        if (migrated)
            *migrated = std::move(copy);
        return true;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("SchemaMigrator: The session file %1 can't be opened. The exception was: %2")
                                    .arg(path, QString::fromUtf8(error.what()));
        return false;
    }
}

const std::vector<std::unique_ptr<Migrations::Migration>>& SchemaMigrator::migrations() const
{
    return m_migrations;
}

void SchemaMigrator::upgrade(SqLiteDatabase& database, int from) const
{
    // Steps move rows between parent and child tables; the keys are only whole again at
    // the end. The pragma has no effect inside a transaction, so it comes first.
    database.execute(kForeignKeysOff);
    inTransaction(database, [this, &database, from] {
        for (const auto& migration : m_migrations) {
            if (migration->version() > from)
                migration->apply(database);
        }
        SessionSchema::conform(database);
        setVersion(database, newestVersion);
    });
}

} // namespace Database
} // namespace Kestrune
