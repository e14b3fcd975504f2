/*
 * Carries statements that could not be stored at a stop over to the next start, in a JSON record
 * beside the working file. keep() writes the record with the identity of the closed file and a
 * fresh token; at the start take() reads it and compares that identity, followOwnChange() renews
 * it when the open itself altered the file, and applyAndRemove() runs the statements and deletes
 * the record. The token is committed in the same transaction as the statements, so a start that
 * stopped between commit and removal is recognised and nothing is run twice. A record that cannot
 * be applied goes through lose(), which sets it aside and returns the loss to report.
 */
#include "database/sqlite/KeptChangesFile.h"

#include "common/ReplacingFile.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

#include <sqlite3.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <unordered_map>

namespace Kestrune {
namespace Database {

namespace {

// 2: with the token of the transaction that stores the statements.
constexpr int kFormat = 2;
// Bytes 24-27 of an SQLite file's header: the file change counter, big-endian.
constexpr qint64 kChangeCounterAt = 24;
// A write-ahead log's header.
constexpr qint64 kLogHeaderBytes = 32;
// Integers a JSON number holds exactly.
constexpr double kLargestExact = 9007199254740992.0;

// These names are the layout of the record: decode refuses an object with a missing or an
// additional key, so renaming or adding one makes records already on disk unreadable unless the
// format number and decode change with it.
const char* const kFormatKey = "format";
const char* const kFileKey = "file";
const char* const kTimeKey = "time";
const char* const kReasonKey = "reason";
const char* const kQueriesKey = "queries";
const char* const kStatementsKey = "statements";
const char* const kTokenKey = "token";
// The version before the token, and its mark of a start storing the record.
constexpr int kFormerFormat = 1;
const char* const kFormerApplyingKey = "applying";
// 128 random bits, as lower-case hexadecimal digits.
constexpr int kTokenBytes = 16;

const char* const kDevice = "device";
const char* const kInode = "inode";
const char* const kSize = "size";
const char* const kModified = "modified";
const char* const kCounter = "counter";
const char* const kLogSize = "logSize";
const char* const kLogHeader = "logHeader";

// The kinds of bound values, one letter each.
const char* const kBool = "b";
// encodeValue and decodeValue must agree on these letters. They keep apart types that JSON would
// merge, so that a value is bound again with the type it had.
const char* const kInt = "i";
const char* const kUnsigned = "u";
const char* const kFloat = "f";
const char* const kText = "s";
const char* const kUtf8 = "t";
const char* const kBlob = "x";

// A plain BEGIN takes no lock in SQLite; a busy error can therefore come from a later step or from
// COMMIT, which is why apply treats errors from the whole transaction alike.
const char* const kBegin = "BEGIN TRANSACTION;";
const char* const kCommit = "COMMIT;";
const char* const kRollback = "ROLLBACK;";

// Where a transaction that stores kept statements leaves their token: a row of the statistics
// table SQLite keeps for ANALYZE, under a name that no table of a session file has. The check
// of a session file refuses every table the program does not make, in this version as in older
// ones, but takes SQLite's own statistics, and SQLite's query planner passes over a row that
// names no table; so an older program opens such a file as it is. Only the latest token is
// kept. A full ANALYZE by another client empties the table: the file then no longer tells.
const char* const kStoredName = ".autosave.kept-changes";
// An aggregate without GROUP BY gives one row even when nothing matches, so callers read 0 for a
// missing table instead of meeting no row.
const char* const kHasStatistics =
    "SELECT count(*) AS tables FROM sqlite_master WHERE type = 'table' AND name = 'sqlite_stat1'";
// Makes the statistics table, empty, where there is none: the schema table has no indexes to
// count.
const char* const kMakeStatistics = "ANALYZE sqlite_master;";
// Name and token must both match: once a later record has been stored, the row holds its token and
// the earlier one is no longer found.
const char* const kSelectStored = "SELECT count(*) AS tokens FROM sqlite_stat1 WHERE tbl = :name AND stat = :token";
const char* const kDeleteStored = "DELETE FROM sqlite_stat1 WHERE tbl = :name";
const char* const kInsertStored = "INSERT INTO sqlite_stat1(tbl, idx, stat) VALUES (:name, NULL, :token)";

// Tells a lock, which may pass, from an error that will stay. SQLite keeps the primary code in the
// low byte of an extended one: SQLITE_BUSY_SNAPSHOT is 517, or 0x205, and masking leaves 5,
// SQLITE_BUSY. Callers rethrow on a lock so that the record stays for another try.
bool lockCode(int code)
{
    return (code & 0xFF) == SQLITE_BUSY || (code & 0xFF) == SQLITE_LOCKED;
}

// Accepts just what newToken makes: 16 bytes as 32 digits. Upper-case digits are refused because
// the token is compared as text in the session file, where another spelling would be another
// token.
bool validToken(const QString& token)
{
    if (token.size() != 2 * kTokenBytes)
        return false;
    for (const QChar c : token) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

// A key written twice in one object, or one the program never writes (an escape, a byte
// outside printable ASCII), looked for before the JSON reader sees the bytes: Qt's reader
// leaks the first value of a repeated key when it is an array or an object. The reader still
// refuses what is no JSON; only the keys of what reads as JSON so far are looked at here.
// Empty when there is none.
QString keyAmiss(const QByteArray& bytes)
{
    // One object or array still open at the current byte. keyNext says that the next string in an
    // object is a key; it is set by the opening brace and by a comma, and cleared once the key has
    // been seen. keys stays empty for an array.
    struct Level
    {
        bool object;
        bool keyNext;
        std::set<QByteArray> keys;
    };
    std::vector<Level> levels;
    const int size = bytes.size();
    // Traced on {"a":{"b":1},"a":2}: the outer level takes "a", the inner brace opens a level that
    // takes "b" and closes again, the comma makes the outer level expect a key, and the second "a"
    // fails to insert, so the text is refused.
    for (int at = 0; at < size; ++at) {
        const char c = bytes.at(at);
        if (c == '"') {
            const int start = ++at;
            bool plain = true;
            // Leaves at on the closing quote, or past the end when the string is not closed; the
            // outer loop then moves on from there.
            for (; at < size && bytes.at(at) != '"'; ++at) {
                const auto byte = static_cast<unsigned char>(bytes.at(at));
                if (byte == '\\') {
                    plain = false;
                    // Passes over the escaped byte, so that an escaped quote does not end the
                    // string.
                    ++at;
                } else if (byte < 0x20 || byte > 0x7E) {
                    plain = false;
                }
            }
            // Strings that are values, array elements or outside any object are not judged; they
            // may hold escapes and other bytes.
            if (levels.empty() || !levels.back().object || !levels.back().keyNext)
                continue;
            // Cleared before the value is reached, so that a string value is not taken for a
            // second key.
            levels.back().keyNext = false;
            const QByteArray key = bytes.mid(start, at - start);
            if (!plain)
                return QStringLiteral("it holds a key the program does not write");
            if (!levels.back().keys.insert(key).second)
                return QStringLiteral("it repeats the key \"%1\" in one object").arg(QString::fromLatin1(key));
        } else if (c == '{' || c == '[') {
            levels.push_back({c == '{', c == '{', {}});
        } else if (c == '}' || c == ']') {
            // A closing bracket with nothing open, or of the wrong kind, is not reported here; the
            // JSON reader finds it.
            if (!levels.empty())
                levels.pop_back();
        } else if (c == ',' && !levels.empty() && levels.back().object) {
            levels.back().keyNext = true;
        }
    }
    return QString();
}

// An equal count together with the presence of each listed key means there is no other key,
// provided that the list itself names no key twice.
bool hasExactly(const QJsonObject& object, std::initializer_list<const char*> keys)
{
    if (object.size() != static_cast<int>(keys.size()))
        return false;
    for (const char* key : keys) {
        if (!object.contains(QLatin1String(key)))
            return false;
    }
    return true;
}

// A whole number in [least, most] held by a JSON number.
bool wholeNumber(const QJsonValue& value, double least, double most, double* number)
{
    if (!value.isDouble())
        return false;
    const double held = value.toDouble();
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    // Callers cast the result to an integer type, which is defined only because the range was
    // checked here.
    if (!(held >= least && held <= most) || std::floor(held) != held)
        return false;
    *number = held;
    return true;
}

// A whole number in [0, most] held by a JSON number.
bool wholeNumber(const QJsonValue& value, double most, double* number)
{
    return wholeNumber(value, 0, most, number);
}

// A 64-bit number written as decimal text.
bool decimal(const QJsonValue& value, bool allowNegative, qint64* signedNumber, quint64* unsignedNumber)
{
    // Exactly one of the two output pointers is given; signedNumber decides which conversion runs.
    if (!value.isString())
        return false;
    const QString text = value.toString();
    // Twenty characters hold the longest number of either kind: 18446744073709551615 has 20
    // digits, and -9223372036854775808 has 19 and a sign.
    if (text.isEmpty() || text.size() > 20)
        return false;
    for (int index = 0; index < text.size(); ++index) {
        const QChar c = text[index];
        // QChar::isDigit also accepts the digits of other scripts, hence the limit to ASCII. A
        // minus sign may stand only in first place, and only where the caller allows it.
        if (!(c.isDigit() && c.unicode() < 128) && !(allowNegative && index == 0 && c == QLatin1Char('-')))
            return false;
    }
    bool ok = false;
    if (signedNumber)
        *signedNumber = text.toLongLong(&ok);
    else
        *unsignedNumber = text.toULongLong(&ok);
    // The conversion still fails for a number beyond 64 bits and for a lone minus sign, which pass
    // the character test above.
    return ok;
}

bool base64(const QJsonValue& value, QByteArray* bytes)
{
    if (!value.isString())
        return false;
    // Strict decoding fails on a character outside the alphabet; the lenient default would skip it
    // and return different bytes for a damaged text.
    const QByteArray::FromBase64Result decoded =
        QByteArray::fromBase64Encoding(value.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    *bytes = decoded.decoded;
    return true;
}

// The 64-bit fields are written as text because a JSON number is read as a double, which is exact
// only up to 9007199254740992; a modification time in nanoseconds is far above that. The change
// counter has 32 bits and fits a number.
QJsonObject encodeIdentity(const KeptChangesFile::FileIdentity& file)
{
    QJsonObject object;
    object.insert(QLatin1String(kDevice), QString::number(file.device));
    object.insert(QLatin1String(kInode), QString::number(file.inode));
    object.insert(QLatin1String(kSize), QString::number(file.size));
    object.insert(QLatin1String(kModified), QString::number(file.modifiedNs));
    object.insert(QLatin1String(kCounter), static_cast<double>(file.changeCounter));
    object.insert(QLatin1String(kLogSize), QString::number(file.logSize));
    object.insert(QLatin1String(kLogHeader), QString::fromLatin1(file.logHeader.toBase64()));
    return object;
}

// On failure the target may be partly filled, so the caller must discard it; decode does so by
// returning no content.
bool decodeIdentity(const QJsonValue& value, KeptChangesFile::FileIdentity* file)
{
    const QJsonObject object = value.toObject();
    if (!value.isObject() || !hasExactly(object, {kDevice, kInode, kSize, kModified, kCounter, kLogSize, kLogHeader}))
        return false;
    double counter = 0;
    if (!decimal(object.value(QLatin1String(kDevice)), false, nullptr, &file->device)
        || !decimal(object.value(QLatin1String(kInode)), false, nullptr, &file->inode)
        || !decimal(object.value(QLatin1String(kSize)), false, &file->size, nullptr)
        || !decimal(object.value(QLatin1String(kModified)), true, &file->modifiedNs, nullptr)
        || !wholeNumber(object.value(QLatin1String(kCounter)), 4294967295.0, &counter)
        || !decimal(object.value(QLatin1String(kLogSize)), true, &file->logSize, nullptr)
        || !base64(object.value(QLatin1String(kLogHeader)), &file->logHeader))
        return false;
    file->changeCounter = static_cast<quint32>(counter);
    // decimal lets a sign through for the log size, but -1 is the lowest value accepted. The
    // header may be shorter than 32 bytes, as FileIdentity::of reads only what the log holds.
    return file->size >= 0 && file->logSize >= -1 && file->logHeader.size() <= kLogHeaderBytes;
}

// Appends name, kind and value; false for a type the statements never bind.
bool encodeValue(const SqlQueryParameters::NamedValue& named, QJsonArray* values)
{
    // The stored type picks the kind, not whether the value could be converted: a QString and a
    // std::string both hold text but get different letters, since decodeValue must rebuild the
    // same type.
    const QVariant& value = named.second;
    const int type = value.userType();
    QJsonValue encoded;
    const char* kind = nullptr;
    if (type == QMetaType::Bool) {
        kind = kBool;
        encoded = value.toBool();
    } else if (type == QMetaType::Int) {
        kind = kInt;
        encoded = value.toInt();
    } else if (type == QMetaType::ULongLong) {
        kind = kUnsigned;
        // Written as text because a value above 2^53 would be rounded as a JSON number.
        encoded = QString::number(value.toULongLong());
    } else if (type == QMetaType::Float) {
        // The bits, so that every float (NaN and infinities among them) comes back as it was.
        const float number = value.toFloat();
        // For example, 1.5 has the bits 0x3FC00000 and is written as 1069547520. A 32-bit number
        // fits a double exactly, while JSON has no way to write NaN or infinity.
        quint32 bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        kind = kFloat;
        encoded = static_cast<double>(bits);
    } else if (type == QMetaType::QString) {
        kind = kText;
        encoded = value.toString();
    } else if (type == qMetaTypeId<std::string>()) {
        // Base64 keeps bytes that are not valid UTF-8, and zero bytes, which a conversion to
        // QString could change.
        const std::string text = value.value<std::string>();
        kind = kUtf8;
        encoded = QString::fromLatin1(QByteArray(text.data(), static_cast<int>(text.size())).toBase64());
    } else if (type == QMetaType::QByteArray) {
        kind = kBlob;
        encoded = QString::fromLatin1(value.toByteArray().toBase64());
    } else {
        // Returns before anything is appended, so the array still holds whole groups of three.
        return false;
    }
    // Each value takes three places in a flat array, for example ":id", "u", "42"; decodeStatement
    // steps through them by three.
    values->append(QString::fromStdString(named.first));
    values->append(QLatin1String(kind));
    values->append(encoded);
    return true;
}

bool decodeValue(const QJsonValue& nameValue, const QJsonValue& kindValue, const QJsonValue& value,
                 SqlQueryParameters::NamedValue* named)
{
    if (!nameValue.isString() || !kindValue.isString())
        return false;
    // The name is checked before it reaches SQLite, because it comes from a file and not from the
    // program's own code.
    const QString name = nameValue.toString();
    // A parameter's name as SQLite writes it: a mark and at least one character.
    if (name.size() < 2 || name.size() > KeptChangesFile::MaxNameLength
        || !QStringLiteral(":@$").contains(name.at(0)))
        return false;
    named->first = name.toStdString();
    const QString kind = kindValue.toString();
    double number = 0;
    if (kind == QLatin1String(kBool)) {
        if (!value.isBool())
            return false;
        named->second = QVariant(value.toBool());
    } else if (kind == QLatin1String(kInt)) {
        // The bounds are those of a 32-bit int, so the cast below cannot overflow.
        if (!wholeNumber(value, -2147483648.0, 2147483647.0, &number))
            return false;
        named->second = QVariant(static_cast<int>(number));
    } else if (kind == QLatin1String(kUnsigned)) {
        quint64 read = 0;
        if (!decimal(value, false, nullptr, &read))
            return false;
        // The explicit qulonglong gives the variant the type that encodeValue recognises, so a
        // record that is decoded and written again keeps its kinds.
        named->second = QVariant(static_cast<qulonglong>(read));
    } else if (kind == QLatin1String(kFloat)) {
        if (!wholeNumber(value, 4294967295.0, &number))
            return false;
        const quint32 bits = static_cast<quint32>(number);
        float read = 0;
        // Copies the bits back instead of converting the number: 1069547520 becomes 1.5, not a
        // float near a billion.
        std::memcpy(&read, &bits, sizeof read);
        named->second = QVariant(read);
    } else if (kind == QLatin1String(kText)) {
        if (!value.isString())
            return false;
        named->second = QVariant(value.toString());
    } else if (kind == QLatin1String(kUtf8)) {
        QByteArray bytes;
        if (!base64(value, &bytes))
            return false;
        // fromValue stores the std::string itself; the variant then has the same type as the one
        // encoded.
        named->second = QVariant::fromValue(bytes.toStdString());
    } else if (kind == QLatin1String(kBlob)) {
        QByteArray bytes;
        if (!base64(value, &bytes))
            return false;
        named->second = QVariant(bytes);
    } else {
        return false;
    }
    return true;
}

// Reads one statement laid out as place of its text, action, values. With [0, 7, [":id", "u",
// "42"]] it takes the first text, action 7 and a single value. The output may be partly filled
// when it returns false.
bool decodeStatement(const QJsonValue& value, const std::vector<std::string>& queries, KeptChangesFile::Statement* statement)
{
    const QJsonArray fields = value.toArray();
    if (!value.isArray() || fields.size() != 3)
        return false;
    double query = 0;
    double action = 0;
    // The empty list must be tested first: size() is unsigned, and 0 - 1 would wrap to a huge
    // upper bound.
    if (queries.empty() || !wholeNumber(fields.at(0), static_cast<double>(queries.size() - 1), &query)
        || !wholeNumber(fields.at(1), kLargestExact, &action) || !fields.at(2).isArray())
        return false;
    statement->sql = queries[static_cast<size_t>(query)];
    statement->action = static_cast<quint64>(action);
    const QJsonArray values = fields.at(2).toArray();
    // A length that is no multiple of three means a value without its name or kind. The limit is
    // checked before the resize, so a damaged record does not make it allocate for more values
    // than allowed.
    if (values.size() % 3 != 0 || values.size() / 3 > KeptChangesFile::MaxValuesPerStatement)
        return false;
    statement->values.resize(static_cast<size_t>(values.size() / 3));
    for (int index = 0; index < values.size(); index += 3) {
        if (!decodeValue(values.at(index), values.at(index + 1), values.at(index + 2),
                         &statement->values[static_cast<size_t>(index / 3)]))
            return false;
    }
    return true;
}

// SQLite ends the transaction by itself after some errors, and a ROLLBACK would then fail, hence
// the test. A failed rollback is only logged, because the callers are already handling the error
// that led here and must still report that one.
void rollBack(SqLiteDatabase& database)
{
    if (!database.inTransaction())
        return;
    try {
        database.execute(kRollback);
    } catch (const SqLiteException& error) {
        qCritical().noquote() << QStringLiteral("Unable to roll the kept changes back: %1").arg(QString::fromUtf8(error.what()));
    }
}

// Within the transaction of the statements: the token in place of any earlier one.
void noteStored(SqLiteDatabase& database, const QString& token)
{
    const std::unique_ptr<SqLiteStatement> statistics = database.prepare(kHasStatistics);
    // Selecting from a table that does not exist would already fail when the statement is
    // prepared, so the table is made before the other statements are.
    if (!statistics->step() || SqLiteRow(*statistics).value<int>("tables") == 0)
        database.execute(kMakeStatistics);
    const QVariant name(QString::fromLatin1(kStoredName));
    // Deleting before inserting leaves one row under the name. As both run in the open
    // transaction, a rollback brings the earlier token back together with the earlier data.
    const std::unique_ptr<SqLiteStatement> earlier = database.prepare(kDeleteStored);
    earlier->bind(":name", name);
    earlier->step();
    const std::unique_ptr<SqLiteStatement> insert = database.prepare(kInsertStored);
    insert->bind(":name", name);
    insert->bind(":token", QVariant(token));
    insert->step();
}

// The start of an SQL text, for a log line.
QString excerpt(const std::string& sql)
{
    constexpr int kShown = 80;
    // simplified() turns line breaks and runs of spaces into single spaces, so the text stays on
    // one log line; beyond 80 characters it is cut and an ellipsis added.
    const QString text = QString::fromStdString(sql).simplified();
    return text.size() > kShown ? text.left(kShown) + QChar(0x2026) : text;
}

} // namespace

bool KeptChangesFile::FileIdentity::operator==(const FileIdentity& other) const
{
    // The device and inode are not compared: a byte-identical copy put in the file's place with
    // its times (cp -p, a restore from a backup) is the file as it was left.
    return size == other.size && modifiedNs == other.modifiedNs && changeCounter == other.changeCounter
        && logSize == other.logSize && logHeader == other.logHeader;
}

// Describes the file and its write-ahead log as they are now. It gives nothing when the path leads
// to no regular file or when a needed part cannot be read: a partial identity could match or
// differ by accident.
std::optional<KeptChangesFile::FileIdentity> KeptChangesFile::FileIdentity::of(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat status {};
    if (::stat(native.constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    FileIdentity identity;
    identity.device = static_cast<quint64>(status.st_dev);
    identity.inode = static_cast<quint64>(status.st_ino);
    identity.size = static_cast<qint64>(status.st_size);
    identity.modifiedNs = static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The counter ends at byte 28; a shorter file, such as an empty one, keeps the default value
    // instead of failing.
    if (identity.size >= kChangeCounterAt + 4) {
        if (!file.seek(kChangeCounterAt))
            return std::nullopt;
        const QByteArray counter = file.read(4);
        if (counter.size() != 4)
            return std::nullopt;
        // Joined by hand so that the result does not depend on the machine's byte order: the bytes
        // 0, 0, 1, 2 give 258. The cast to quint8 comes first because a char of 0x80 or more may
        // be negative and would spread its sign over the higher bits.
        identity.changeCounter = (quint32(quint8(counter[0])) << 24) | (quint32(quint8(counter[1])) << 16)
            | (quint32(quint8(counter[2])) << 8) | quint32(quint8(counter[3]));
    }
    QFile log(path + QStringLiteral("-wal"));
    // In write-ahead-log mode a commit can change the log alone, so a log that exists but cannot
    // be opened makes the whole identity fail.
    if (log.exists()) {
        if (!log.open(QIODevice::ReadOnly))
            return std::nullopt;
        identity.logSize = log.size();
        identity.logHeader = log.read(kLogHeaderBytes);
    }
    return identity;
}

// Reading, writing, removing and setting aside all find the record through this path, so they must
// be given the same working file.
QString KeptChangesFile::pathBeside(const QString& workingFile)
{
    return QDir(QFileInfo(workingFile).absolutePath()).filePath(QString::fromLatin1(FileName));
}

// Four random words of four bytes give the 16 bytes, and so the 32 digits that validToken expects.
// Their byte order does not matter, as the token is only compared as text.
QString KeptChangesFile::newToken()
{
    quint32 words[kTokenBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(words), kTokenBytes).toHex());
}

// Answers whether a transaction with this token was committed. It changes nothing in the file, and
// it throws SqLiteException when the file cannot be read, which must not be taken for a no.
bool KeptChangesFile::storedIn(SqLiteDatabase& database, const QString& token)
{
    const std::unique_ptr<SqLiteStatement> statistics = database.prepare(kHasStatistics);
    if (!statistics->step() || SqLiteRow(*statistics).value<int>("tables") == 0)
        return false;
    const std::unique_ptr<SqLiteStatement> stored = database.prepare(kSelectStored);
    stored->bind(":name", QVariant(QString::fromLatin1(kStoredName)));
    stored->bind(":token", QVariant(token));
    return stored->step() && SqLiteRow(*stored).value<int>("tokens") > 0;
}

QByteArray KeptChangesFile::encode(const Content& content)
{
    // Each SQL text once; the statements name it by its place.
    QJsonArray queries;
    // Three statements with the texts A, B, A give the list [A, B] and the places 0, 1, 0, which
    // keeps a record of many like statements small.
    std::unordered_map<std::string, int> places;
    QJsonArray statements;
    for (const Statement& statement : content.statements) {
        auto place = places.find(statement.sql);
        if (place == places.end()) {
            place = places.emplace(statement.sql, queries.size()).first;
            queries.append(QString::fromStdString(statement.sql));
        }
        QJsonArray values;
        for (const SqlQueryParameters::NamedValue& value : statement.values)
            encodeValue(value, &values);
        // The action number goes through a double, exact up to 2^53; decodeStatement refuses a
        // larger one.
        statements.append(QJsonArray{place->second, static_cast<double>(statement.action), values});
    }
    QJsonObject object;
    object.insert(QLatin1String(kFormatKey), kFormat);
    object.insert(QLatin1String(kFileKey), encodeIdentity(content.file));
    // The text must be UTC with milliseconds, since decode writes the time again and compares the
    // two texts.
    object.insert(QLatin1String(kTimeKey), content.time.toUTC().toString(Qt::ISODateWithMs));
    object.insert(QLatin1String(kReasonKey), content.reason);
    object.insert(QLatin1String(kQueriesKey), queries);
    object.insert(QLatin1String(kStatementsKey), statements);
    object.insert(QLatin1String(kTokenKey), content.token);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Checks the whole record before returning any of it: one damaged statement refuses them all,
// since storing only a part could leave the session inconsistent. The reason in failure is worded
// to follow a phrase such as "is unreadable".
std::optional<KeptChangesFile::Content> KeptChangesFile::decode(const QByteArray& bytes, QString* failure)
{
    const auto refuse = [failure](const QString& reason) {
        *failure = reason;
        return std::nullopt;
    };
    // Tested before the bytes are scanned and parsed, so that their cost stays bounded.
    if (bytes.size() > MaxBytes)
        return refuse(QStringLiteral("it is larger than %1 bytes").arg(MaxBytes));
    const QString amiss = keyAmiss(bytes);
    if (!amiss.isEmpty())
        return refuse(amiss);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return refuse(QStringLiteral("it is no JSON text (%1 at byte %2)").arg(error.errorString()).arg(error.offset));
    const QJsonObject object = document.object();
    // A record of the version before the token (format 1), which no start has stored with a
    // token: applied when the file is as its stop left it. One that a start of that version
    // was storing when it stopped ("applying") may be in the file already: told as lost.
    const bool formerFormat = object.value(QLatin1String(kFormatKey)) == QJsonValue(kFormerFormat);
    // Comes before the layout test, which would refuse such a record as well, but with a less
    // telling reason.
    if (formerFormat && object.contains(QLatin1String(kFormerApplyingKey)))
        return refuse(QStringLiteral("a start of an earlier version was storing it when it stopped"));
    // object() gives an empty object when the JSON text is an array, so the lookups above are
    // harmless and the refusal happens here.
    if (!document.isObject()
        || !(formerFormat
                 ? hasExactly(object, {kFormatKey, kFileKey, kTimeKey, kReasonKey, kQueriesKey, kStatementsKey})
                 : hasExactly(object, {kFormatKey, kFileKey, kTimeKey, kReasonKey, kQueriesKey, kStatementsKey,
                                       kTokenKey})))
        return refuse(QStringLiteral("it is not laid out as the program writes it"));
    if (!formerFormat && object.value(QLatin1String(kFormatKey)) != QJsonValue(kFormat))
        return refuse(QStringLiteral("it is of an unknown format"));

    Content content;
    // For the former format the token stays empty; applyAndRemove takes that as the sign to make
    // one.
    if (!formerFormat) {
        const QJsonValue token = object.value(QLatin1String(kTokenKey));
        if (!token.isString() || !validToken(token.toString()))
            return refuse(QStringLiteral("its token is damaged"));
        content.token = token.toString();
    }
    if (!decodeIdentity(object.value(QLatin1String(kFileKey)), &content.file))
        return refuse(QStringLiteral("its identity of the working file is damaged"));
    const QJsonValue time = object.value(QLatin1String(kTimeKey));
    // Parsing alone is too lenient: a text without milliseconds or without the Z for UTC may still
    // parse, but it is written back differently and so refused below.
    content.time = QDateTime::fromString(time.toString(), Qt::ISODateWithMs);
    // Only as the program writes it: UTC, to the millisecond.
    if (!time.isString() || !content.time.isValid()
        || content.time.toUTC().toString(Qt::ISODateWithMs) != time.toString())
        return refuse(QStringLiteral("its time is damaged"));
    const QJsonValue reason = object.value(QLatin1String(kReasonKey));
    if (!reason.isString())
        return refuse(QStringLiteral("its reason is damaged"));
    content.reason = reason.toString();

    const QJsonValue queriesValue = object.value(QLatin1String(kQueriesKey));
    const QJsonArray queries = queriesValue.toArray();
    // An empty list passes here; decodeStatement then refuses the first statement, as there is no
    // text it could name.
    if (!queriesValue.isArray() || queries.size() > MaxQueries)
        return refuse(QStringLiteral("its list of statement texts is damaged"));
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(queries.size()));
    for (const QJsonValue& query : queries) {
        if (!query.isString() || query.toString().isEmpty() || query.toString().size() > MaxSqlLength)
            return refuse(QStringLiteral("its list of statement texts is damaged"));
        texts.push_back(query.toString().toStdString());
    }

    const QJsonValue statementsValue = object.value(QLatin1String(kStatementsKey));
    const QJsonArray statements = statementsValue.toArray();
    if (!statementsValue.isArray() || statements.isEmpty() || statements.size() > MaxStatements)
        return refuse(QStringLiteral("its list of statements is empty or damaged"));
    content.statements.resize(static_cast<size_t>(statements.size()));
    for (int index = 0; index < statements.size(); ++index) {
        // The message counts from 1, so the statement at index 0 is reported as statement 1.
        if (!decodeStatement(statements.at(index), texts, &content.statements[static_cast<size_t>(index)]))
            return refuse(QStringLiteral("its statement %1 is damaged").arg(index + 1));
    }
    return content;
}

bool KeptChangesFile::write(const QString& workingFile, const Content& content, QString* failure)
{
    const QByteArray bytes = encode(content);
    // The byte and statement limits are those decode applies, tested before the target is opened:
    // a record too large to be read back is not written, and an earlier record stays as it is.
    if (bytes.size() > MaxBytes || content.statements.size() > static_cast<size_t>(MaxStatements)) {
        *failure = QStringLiteral("%1 statements are more than such a file holds").arg(content.statements.size());
        return false;
    }
    Kestrune::Common::ReplacingFile file(pathBeside(workingFile));
    return file.open(*failure) && file.commit(bytes, *failure);
}

KeptChangesFile::Found KeptChangesFile::read(const QString& workingFile, Content* content, QString* failure)
{
    const QString path = pathBeside(workingFile);
    const QFileInfo info(path);
    // exists() follows a link and is false for one that leads nowhere; asking isSymLink() as well
    // reports such a link as unreadable instead of as no record.
    if (!info.exists() && !info.isSymLink())
        return Found::None;
    // Only a regular file of its own is read: a link, a folder or a device is not the
    // program's.
    if (info.isSymLink() || !info.isFile()) {
        *failure = QStringLiteral("it is not a regular file");
        return Found::Unreadable;
    }
    if (info.size() > MaxBytes) {
        *failure = QStringLiteral("it is larger than %1 bytes").arg(MaxBytes);
        return Found::Unreadable;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = file.errorString();
        return Found::Unreadable;
    }
    // Reads one byte more than allowed, so that a file that grew after the size test above is
    // still refused by decode without being loaded whole.
    std::optional<Content> decoded = decode(file.read(MaxBytes + 1), failure);
    if (!decoded)
        return Found::Unreadable;
    *content = std::move(*decoded);
    return Found::Readable;
}

// Moves the record out of the way under a name with the current time and returns that name, or an
// empty string when it could not be moved. The next start then does not find it again, while its
// content remains on disk.
QString KeptChangesFile::setAside(const QString& workingFile)
{
    const QString path = pathBeside(workingFile);
    const QString stem = QDir(QFileInfo(path).absolutePath())
                             .filePath(QString::fromLatin1(SetAsidePrefix)
                                       + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    // QFile::rename never replaces an entry: another name is taken while one is there.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The names tried are the stem, then the stem with -1 up to -99, which matters when two
        // records are set aside within one second.
        const QString target = attempt == 0 ? stem : stem + QStringLiteral("-%1").arg(attempt);
        // A link that leads nowhere does not count as existing, so it is asked for separately.
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
            continue;
        if (QFile::rename(path, target))
            return target;
        // A rename that fails under a free name has another cause, such as a folder that cannot be
        // written, and a further name would not help.
        break;
    }
    return QString();
}

bool KeptChangesFile::remove(const QString& workingFile)
{
    return QFile::remove(pathBeside(workingFile));
}

// Runs the kept statements and notes the token in one transaction: either everything is in the
// file or nothing is. A false return fills failure and means the record cannot be stored; a lock
// is thrown on instead, so that the caller can try the same content again.
bool KeptChangesFile::apply(SqLiteDatabase& database, const Content& content, const RegisteredStatement& registered,
                            QString* failure)
{
    // Every text is the program's own before anything is run.
    std::vector<SqLiteStatement*> statements;
    statements.reserve(content.statements.size());
    for (const Statement& kept : content.statements) {
        // Looks the text up among the registered statements instead of preparing it, so SQL placed
        // in the record from elsewhere is not run. The same pointer can stand in the list many
        // times, and it stays the property of whoever registered it.
        SqLiteStatement* statement = registered(kept.sql);
        if (!statement) {
            *failure = QStringLiteral("it holds a statement the program does not make: %1").arg(excerpt(kept.sql));
            // Nothing has begun yet, so there is no transaction to roll back.
            return false;
        }
        statements.push_back(statement);
    }
    try {
        database.execute(kBegin);
        for (size_t index = 0; index < statements.size(); ++index) {
            SqLiteStatement& statement = *statements[index];
            statement.reset();
            // A prepared statement keeps its bindings over a reset; without this, a parameter that
            // the current entry does not name would take the value of the entry before.
            statement.clearBindings();
            for (const SqlQueryParameters::NamedValue& value : content.statements[index].values)
                statement.bind(value.first, value.second);
            statement.step();
            // Ends the statement at once, because COMMIT fails while a writing statement is still
            // pending.
            statement.reset();
        }
        // Must come before the COMMIT: noted afterwards, a stop in between would leave stored
        // statements without their token, and the next start could run them a second time.
        noteStored(database, content.token);
        database.execute(kCommit);
        return true;
    } catch (const SqLiteException& error) {
        // Statements cut short by the error are reset before the rollback and left ready for their
        // next use.
        for (SqLiteStatement* statement : statements)
            statement->reset();
        rollBack(database);
        if (lockCode(error.errorCode()))
            throw;
        *failure = QString::fromUtf8(error.what());
        return false;
    } catch (const std::exception& error) {
        for (SqLiteStatement* statement : statements)
            statement->reset();
        rollBack(database);
        *failure = QString::fromUtf8(error.what());
        return false;
    }
}

// Called at the stop with the changes that could not be stored. Content is taken by value because
// the identity and the token are filled in here. If the file cannot be identified or the record
// cannot be written, only a note of the loss remains, with the number of statements, the time and
// the reason.
void KeptChangesFile::keep(const QString& workingFile, const QString& closedFile, Content content)
{
    const int count = static_cast<int>(content.statements.size());
    const QString file = QDir::toNativeSeparators(closedFile);
    // Taken once the file is closed: the close itself may still change it.
    QString failure = QStringLiteral("the session file cannot be read to tell it again");
    if (const std::optional<FileIdentity> identity = FileIdentity::of(closedFile)) {
        content.file = *identity;
        // A new token for each record, so that the token of an earlier one still in the file does
        // not make this one look stored.
        content.token = newToken();
        if (write(workingFile, content, &failure)) {
            qWarning().noquote() << QStringLiteral("SqlWorker: %1 statements could not be stored in %2 before the stop "
                                                   "(%3); they are kept in %4 for the next start.")
                                        .arg(count)
                                        .arg(file, content.reason, QDir::toNativeSeparators(pathBeside(workingFile)));
            return;
        }
    }
    qCritical().noquote() << QStringLiteral("SqlWorker: %1 statements could not be stored in %2: %3; nor kept for the "
                                            "next start: %4")
                                 .arg(count)
                                 .arg(file, content.reason, failure);
    LostChangesNote::write(workingFile, {count, content.time, content.reason});
}

// Prepares the record for this start without running it. A returned loss means that it was given
// up; an empty result means either that there is nothing to store or that pending now holds the
// content, so the caller must look at pending.
std::optional<LostChangesNote::Loss> KeptChangesFile::take(const QString& workingFile, std::optional<Content>* pending)
{
    Content kept;
    // Content still pending from before is used again, without reading the record from disk, and
    // its identity is compared anew.
    if (*pending) {
        kept = std::move(**pending);
        pending->reset();
    } else {
        QString failure;
        switch (read(workingFile, &kept, &failure)) {
        case Found::None:
            return std::nullopt;
        // The number of statements is unknown, hence -1, and the record's modification time stands
        // in for the time it should have told.
        case Found::Unreadable:
            return lose(workingFile, -1, QFileInfo(pathBeside(workingFile)).lastModified(), QString(),
                        QStringLiteral("the record of the changes kept for this start is unreadable (%1)").arg(failure));
        case Found::Readable:
            break;
        }
    }
    const std::optional<FileIdentity> now = FileIdentity::of(workingFile);
    if (!now)
        return lose(workingFile, static_cast<int>(kept.statements.size()), kept.time, kept.reason,
                    QStringLiteral("the session file is no longer as that stop left it"));
    // Changed since, the file may still hold an unfinished transaction, which its first read
    // rolls back: whether a start's COMMIT of them went through is told once it is open.
    kept.asLeft = *now == kept.file;
    *pending = std::move(kept);
    return std::nullopt;
}

// Keeps the record in step when the program's own open has changed the session file. Without the
// rewrite, a start that stopped before storing the statements would leave a file that no longer
// matches, and the next start would give the changes up.
void KeptChangesFile::followOwnChange(const QString& workingFile, Content* pending, const FileIdentity& now)
{
    if (pending->file == now)
        return;
    // Updated in memory before the write, so this start goes on with the new identity even if the
    // record on disk keeps the old one.
    pending->file = now;
    QString failure;
    if (write(workingFile, *pending, &failure))
        qInfo().noquote() << QStringLiteral("SqlWorker: The open changed %1; %2 names it as it is now.")
                                 .arg(QDir::toNativeSeparators(workingFile),
                                      QDir::toNativeSeparators(pathBeside(workingFile)));
    else
        qWarning().noquote() << QStringLiteral("SqlWorker: The open changed %1, but %2 could not be written to name it "
                                               "as it is now: %3")
                                    .arg(QDir::toNativeSeparators(workingFile),
                                         QDir::toNativeSeparators(pathBeside(workingFile)), failure);
}

// The order of the tests matters: the token is looked for first, since a start that stored the
// statements has also changed the file, and the identity alone would then report them as lost. A
// lock error leaves this method as an exception with the record still in place.
std::optional<LostChangesNote::Loss> KeptChangesFile::applyAndRemove(SqLiteDatabase& database, const QString& workingFile,
                                                                     const Content& content,
                                                                     const RegisteredStatement& registered)
{
    const int count = static_cast<int>(content.statements.size());
    const QString kept = QDir::toNativeSeparators(pathBeside(workingFile));
    bool stored = false;
    try {
        stored = !content.token.isEmpty() && storedIn(database, content.token);
    } catch (const SqLiteException& error) {
        // A lock says nothing about whether the statements are stored, so the question is left
        // open for a later try instead of giving the changes up.
        if (lockCode(error.errorCode()))
            throw;
        return lose(workingFile, count, content.time, content.reason,
                    QStringLiteral("the session file cannot be read to tell whether they were stored (%1)")
                        .arg(QString::fromUtf8(error.what())));
    }
    if (stored) {
        // Running the statements again would apply them twice, so only the record goes. If it
        // cannot be removed, the next start finds the token once more and ends up here again.
        if (remove(workingFile))
            qInfo().noquote() << QStringLiteral("SqlWorker: The %1 statements the previous run kept at its stop were "
                                                "stored by the start before this one, which stopped before it removed "
                                                "%2; it was removed now.")
                                     .arg(count)
                                     .arg(kept);
        else
            qCritical().noquote() << QStringLiteral("SqlWorker: The %1 statements the previous run kept at its stop were "
                                                    "stored by the start before this one, but %2 could not be removed.")
                                         .arg(count)
                                         .arg(kept);
        return std::nullopt;
    }
    // Not stored, and the file has other content than the one the statements were made for, so
    // running them could damage it.
    if (!content.asLeft)
        return lose(workingFile, count, content.time, content.reason,
                    QStringLiteral("the session file is no longer as that stop left it"));
    QString failure;
    // A record of the version before the token takes one first, so that a start stopped after
    // storing it finds it in the file.
    Content tokened = content;
    if (tokened.token.isEmpty()) {
        tokened.token = newToken();
        // Written to disk before anything is applied; if that fails the statements are not run,
        // because a later start could not tell that they had been.
        if (!write(workingFile, tokened, &failure))
            return lose(workingFile, count, content.time, content.reason,
                        QStringLiteral("it could not be given a token (%1)").arg(failure));
    }
    if (!apply(database, tokened, registered, &failure))
        return lose(workingFile, count, content.time, content.reason, failure);
    // Only after the commit: removed earlier, the record would be gone if the program stopped in
    // between. If the removal fails now, the token in the file keeps the next start from storing
    // the statements again.
    if (remove(workingFile))
        qInfo().noquote() << QStringLiteral("SqlWorker: Stored the %1 statements the previous run kept at its stop; "
                                            "%2 was removed.")
                                 .arg(count)
                                 .arg(kept);
    else
        qCritical().noquote() << QStringLiteral("SqlWorker: Stored the %1 statements the previous run kept at its "
                                                "stop, but %2 could not be removed.")
                                     .arg(count)
                                     .arg(kept);
    return std::nullopt;
}

// The common end for a record that will not be stored: it is set aside, logged, and described for
// the caller to report. A negative count means that the number is unknown and leaves it out of the
// message.
LostChangesNote::Loss KeptChangesFile::lose(const QString& workingFile, int count, const QDateTime& time,
                                            const QString& reason, const QString& why)
{
    // Done first, because the log line names the place where the record went, or says that it
    // could not be moved.
    const QString aside = setAside(workingFile);
    const QString statements = count < 0 ? QStringLiteral("The statements") : QStringLiteral("The %1 statements").arg(count);
    qCritical().noquote() << QStringLiteral("SqlWorker: %1 the previous run kept at its stop were not stored: %2. %3")
                                 .arg(statements, why,
                                      aside.isEmpty()
                                          ? QStringLiteral("%1 could not be set aside.")
                                                .arg(QDir::toNativeSeparators(pathBeside(workingFile)))
                                          : QStringLiteral("They were set aside as %1.").arg(QDir::toNativeSeparators(aside)));
    // Why the stop could not store them, then why the start could not either.
    return {count, time, reason.isEmpty() ? why : QStringLiteral("%1; they were kept for the next start, but %2").arg(reason, why)};
}

} // namespace Database
} // namespace Kestrune
