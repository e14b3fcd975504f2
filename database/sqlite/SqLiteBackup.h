#pragma once

struct sqlite3_backup;

namespace Kestrune {
namespace Database {

class SqLiteDatabase;

// SQLite's online backup from one open connection into another; whatever the destination
// held is replaced page by page. Failures throw SqLiteException.
class SqLiteBackup
{
public:
    SqLiteBackup(SqLiteDatabase& destination, SqLiteDatabase& source);
    ~SqLiteBackup();

    SqLiteBackup(const SqLiteBackup&) = delete;
    SqLiteBackup& operator=(const SqLiteBackup&) = delete;

    // Copies every page in one step.
    void copyAll();

private:
    SqLiteDatabase& m_destination;
    sqlite3_backup* m_backup = nullptr;
};

} // namespace Database
} // namespace Kestrune
