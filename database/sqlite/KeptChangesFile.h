#pragma once

#include "database/sqlite/LostChangesNote.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kestrune {
namespace Database {

class SqLiteDatabase;
class SqLiteStatement;

// The changes a stop could not write to the working file within its bound (another program
// held its lock), kept in a small file beside it so that the next start can write them: the
// SQL text of each statement, its bound values and the user action it belongs to, in the order
// they were handed in, with an identity of the working file as the stop left it.
//
// The next start applies them, in one transaction, only to that same file: a file changed
// meanwhile (by another program, a copy, a restore) is not the one the statements were meant
// for. That transaction also writes the record's token into the working file, so that the file
// itself tells whether they were stored, whoever changed it since. The record is written whole,
// in one rename, and read as bytes from outside: it is parsed strictly, within size limits, and
// a statement is run only when its text is one the program registers itself, its values bound
// as parameters.
class KeptChangesFile
{
public:
    static constexpr const char* FileName = ".autosave.kept-changes";
    // A file that could not be applied is kept under this name, followed by the time.
    static constexpr const char* SetAsidePrefix = ".autosave.kept-changes-set-aside-";
    // Beyond any queue a stop keeps; anything larger is no file of the program's.
    static constexpr qint64 MaxBytes = 32 * 1024 * 1024;
    static constexpr int MaxStatements = 500000;
    static constexpr int MaxQueries = 10000;
    static constexpr int MaxValuesPerStatement = 1000;
    static constexpr int MaxSqlLength = 64 * 1024;
    static constexpr int MaxNameLength = 256;

    // What tells the working file as the stop left it from any later state of it: its size and
    // modification time, SQLite's file change counter (bytes 24-27 of its header) and, for a
    // file in write-ahead-log mode, the size and header of its log. Its device and inode are
    // recorded but not compared, so that a byte-identical copy in its place is the same.
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        quint32 changeCounter = 0;
        qint64 logSize = -1;
        QByteArray logHeader;

        bool operator==(const FileIdentity& other) const;
        bool operator!=(const FileIdentity& other) const { return !(*this == other); }
        // None when the file is not there or cannot be read.
        static std::optional<FileIdentity> of(const QString& path);
    };

    struct Statement
    {
        std::string sql;
        // The user action it belongs to; 0 for none.
        quint64 action = 0;
        std::vector<SqlQueryParameters::NamedValue> values;
    };

    struct Content
    {
        FileIdentity file;
        // When the stop kept them, and why the file did not take them.
        QDateTime time;
        QString reason;
        std::vector<Statement> statements;
        // Drawn at random when the stop keeps them; the transaction that stores them writes it
        // into the working file.
        QString token;
        // Not written: whether the working file was as file names it when the start took the
        // record (take).
        bool asLeft = false;
    };

    enum class Found
    {
        None,
        Readable,
        // There, but not a readable file of the program's (its reason is given).
        Unreadable,
    };

    static QString pathBeside(const QString& workingFile);
    // A new token, as a record holds it.
    static QString newToken();
    // Whether the transaction that stored the statements of the token's record went through in
    // the open file. Throws SqLiteException when the file cannot be read.
    static bool storedIn(SqLiteDatabase& database, const QString& token);

    // Values of types the statements never bind are left out, as the binding leaves them out.
    static QByteArray encode(const Content& content);
    // Strict: anything but what encode writes is refused, with the reason.
    static std::optional<Content> decode(const QByteArray& bytes, QString* failure);

    // Writes the file beside the working file, whole, in place of any older one. False with
    // the reason when it cannot.
    static bool write(const QString& workingFile, const Content& content, QString* failure);
    // Reads the file beside the working file, if there is one.
    static Found read(const QString& workingFile, Content* content, QString* failure);
    // Moves the file beside the working file out of the way under SetAsidePrefix and the time
    // (never deletes it); where it now is, empty when it could not be moved.
    static QString setAside(const QString& workingFile);
    static bool remove(const QString& workingFile);

    // Looks up the program's own prepared statement of an SQL text; null for a text the
    // program does not register.
    using RegisteredStatement = std::function<SqLiteStatement*(const std::string& sql)>;
    // Runs the statements in one transaction, which also writes the content's token into the
    // file (storedIn). False with the reason, the transaction rolled back, when a text is not
    // registered or a statement fails; a lock another connection holds past the wait allowed
    // is thrown (SqLiteException), the transaction rolled back, so that the caller may try
    // again.
    static bool apply(SqLiteDatabase& database, const Content& content, const RegisteredStatement& registered,
                      QString* failure);

    // The steps of a stop and of the next start, each with its log line.
    // At a stop, once the file it wrote is closed: keeps the content beside the working file
    // with the closed file's identity and a new token. What cannot be kept so is noted as lost
    // (LostChangesNote).
    static void keep(const QString& workingFile, const QString& closedFile, Content content);
    // At the first open of the working file, before anything is written to it: what the
    // previous stop kept goes into pending (pending already holds it when an earlier open ended
    // before it applied it), marked as whether the working file is still as that stop left it.
    // Only the open file can tell whether a start stored them since (applyAndRemove). A record
    // that cannot be read, or whose working file is gone, is set aside, and what was lost is
    // returned.
    static std::optional<LostChangesNote::Loss> take(const QString& workingFile, std::optional<Content>* pending);
    // While the first open runs, once the program's own open changed the working file (a
    // switch of its journal, a migration) and nothing else did: pending names the file as it
    // now is, and the file beside it is written so too, so that an open that ends before it
    // applies them leaves them for the next start.
    static void followOwnChange(const QString& workingFile, Content* pending, const FileIdentity& now);
    // Once the open file is checked and its statements registered: content whose token the
    // file holds was stored by an earlier start, which stopped before it removed the record;
    // content whose file is as the stop left it is applied; either way the record is removed.
    // Anything else is set aside and returned as lost. A lock is thrown, as by apply, the record
    // left in place.
    static std::optional<LostChangesNote::Loss> applyAndRemove(SqLiteDatabase& database, const QString& workingFile,
                                                               const Content& content,
                                                               const RegisteredStatement& registered);

private:
    // Sets the file aside and logs why (why) its statements, kept for reason, were not stored.
    static LostChangesNote::Loss lose(const QString& workingFile, int count, const QDateTime& time, const QString& reason,
                                      const QString& why);
};

} // namespace Database
} // namespace Kestrune
