#include "database/sqlite/SqLiteBackup.h"

#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"

#include <sqlite3.h>

namespace Kestrune {
namespace Database {

SqLiteBackup::SqLiteBackup(SqLiteDatabase& destination, SqLiteDatabase& source)
    : m_destination(destination)
{
    // The copy waits for other connections' locks as the source's statements do.
    source.rearmLockWait();
    m_backup = sqlite3_backup_init(destination.handle(), "main", source.handle(), "main");
    if (!m_backup) {
        sqlite3* handle = destination.handle();
        throw SqLiteException(sqlite3_errmsg(handle), sqlite3_errcode(handle), sqlite3_extended_errcode(handle));
    }
}

SqLiteBackup::~SqLiteBackup()
{
    sqlite3_backup_finish(m_backup);
}

void SqLiteBackup::copyAll()
{
    const int result = sqlite3_backup_step(m_backup, -1);
    if (result == SQLITE_DONE)
        return;
    // The step's own code is the reliable one; the destination's message may be older.
    throw SqLiteException(sqlite3_errstr(result), result & 0xFF, result);
}

} // namespace Database
} // namespace Kestrune
