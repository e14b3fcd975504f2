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
    const int current = version(database);
    if (current == 0 && tableCount(database) == 0) {
        createNewest(database);
        return;
    }
    migrate(database);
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

bool SchemaMigrator::canOpen(const QString& path) const
{
    try {
        SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
        const int current = version(file);
        if (!canBeMigrated(current))
            throw unsupported(current);
        if (current < newestVersion) {
            SqLiteDatabase copy(QString::fromLatin1(kMemory), SqLiteDatabase::OpenMode::ReadWriteCreate);
            SqLiteBackup(copy, file).copyAll();
            upgrade(copy, current);
        }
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
