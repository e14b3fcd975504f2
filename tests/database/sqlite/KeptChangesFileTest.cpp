/*
 * Exercises a file kept beside a session file that holds statements with their values, a reason, a
 * time, a token and the identity of the session file. Most tests start from the sample that
 * content() makes, send it through write and read or encode and decode, or damage the encoded
 * bytes by replacing text. Others apply the statements to real SQLite files and check that all or
 * none arrive, and that the token is stored with them. The last test compares file identities
 * across reads, writes and copies.
 */
#include "database/sqlite/KeptChangesFile.h"

#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteStatement.h"

#include "tests/support/SessionFileRows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>

using Kestrune::Database::KeptChangesFile;
using Kestrune::Database::SchemaMigrator;
using Kestrune::Database::SqLiteDatabase;
using Kestrune::Database::SqLiteException;
using Kestrune::Database::SqLiteStatement;

namespace {

// The sample's statements and the registered ones are matched by this exact text, so both sides
// must use the constant.
const std::string kInsert = "INSERT INTO Item(id, value) VALUES (:id, :value)";

class KeptChangesFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Built from dir, which therefore has to be declared first. The file itself does not exist
    // until a test creates it.
    QString working = dir.filePath(".autosave.session");

    static KeptChangesFile::Content content()
    {
        KeptChangesFile::Content kept;
        // A made-up identity that belongs to no file; the tests only compare it with what comes
        // back.
        kept.file = {1, 2, 3, -4, 5, 6, QByteArray("log header")};
        kept.time = QDateTime::fromString(QStringLiteral("2026-12-17T00:30:00.250Z"), Qt::ISODateWithMs);
        kept.reason = QStringLiteral("another program holds a lock on it");
        // Thirty-two hexadecimal digits in lower case. The refusal cases search the encoded bytes
        // for this very text, so a change here has to be made there too.
        kept.token = QStringLiteral("00112233445566778899aabbccddeeff");
        // Values that are easily lost on the way through text: the lowest int, the largest
        // unsigned 64-bit number, a NaN, a float with no exact decimal form, text beyond ASCII,
        // bytes that are not valid UTF-8 and an empty byte array. The explicit length 8 keeps the
        // bytes behind the zero, where a plain C string would end after one.
        const QVariant values[] = {QVariant(true),
                                   QVariant(std::numeric_limits<int>::min()),
                                   QVariant(qulonglong(std::numeric_limits<qulonglong>::max())),
                                   QVariant(std::numeric_limits<float>::quiet_NaN()),
                                   QVariant(-0.1f),
                                   QVariant(QStringLiteral("Kick \u00e9 \U0001F3B8")),
                                   QVariant::fromValue(std::string("\xff\x00 bytes", 8)),
                                   QVariant(QByteArray())};
        unsigned long long id = 1;
        for (const QVariant& value : values) {
            // Dividing the id by 3 gives neighbouring statements shared actions: ids 1 to 8 get 0,
            // 0, 1, 1, 1, 2, 2, 2. A reader that lost or shifted the actions would show up.
            kept.statements.push_back({kInsert, id / 3, {{":id", QVariant(qulonglong(id))}, {":value", value}}});
            ++id;
        }
        return kept;
    }
};

// Written and read back, the content is what was kept: each value of its own type, bit for
// bit, the statements in order with their actions, the file's identity.
TEST_F(KeptChangesFileTest, ReadsBackWhatWasWritten)
{
    const KeptChangesFile::Content written = content();
    QString failure;
    ASSERT_TRUE(KeptChangesFile::write(working, written, &failure)) << failure.toStdString();
    EXPECT_EQ(KeptChangesFile::pathBeside(working), dir.filePath(".autosave.kept-changes"));
    KeptChangesFile::Content read;
    ASSERT_EQ(KeptChangesFile::read(working, &read, &failure), KeptChangesFile::Found::Readable) << failure.toStdString();
    EXPECT_TRUE(read.file == written.file);
    EXPECT_EQ(read.time, written.time);
    EXPECT_EQ(read.reason, written.reason);
    ASSERT_EQ(read.statements.size(), written.statements.size());
    for (size_t index = 0; index < written.statements.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(read.statements[index].sql, kInsert);
        EXPECT_EQ(read.statements[index].action, written.statements[index].action);
        // Checked with ASSERT because the next lines index into the values: 0 is ":id", 1 is
        // ":value".
        ASSERT_EQ(read.statements[index].values.size(), 2u);
        const QVariant& before = written.statements[index].values[1].second;
        const QVariant& after = read.statements[index].values[1].second;
        // QVariant can call values of different numeric types equal, so the type is compared
        // separately.
        EXPECT_EQ(after.userType(), before.userType());
        // A NaN is not equal even to itself and needs its own test. The std::string is taken out
        // of its variant, so that its bytes are compared.
        if (before.userType() == QMetaType::Float && std::isnan(before.toFloat()))
            EXPECT_TRUE(std::isnan(after.toFloat()));
        else if (before.userType() == qMetaTypeId<std::string>())
            EXPECT_EQ(after.value<std::string>(), before.value<std::string>());
        else
            EXPECT_EQ(after, before);
    }
    EXPECT_EQ(read.token, written.token);

    // Each record a token of its own.
    KeptChangesFile::Content another = written;
    another.token = KeptChangesFile::newToken();
    EXPECT_NE(another.token, KeptChangesFile::newToken());
    // Written to the same path without removing the first record, so the read below also shows
    // that a write replaces what was there.
    ASSERT_TRUE(KeptChangesFile::write(working, another, &failure)) << failure.toStdString();
    ASSERT_EQ(KeptChangesFile::read(working, &read, &failure), KeptChangesFile::Found::Readable) << failure.toStdString();
    EXPECT_EQ(read.token, another.token);

    EXPECT_TRUE(KeptChangesFile::remove(working));
    // After removal the answer is None, which is kept apart from Unreadable, the answer for
    // something that is there but cannot be used.
    EXPECT_EQ(KeptChangesFile::read(working, &read, &failure), KeptChangesFile::Found::None);
}

// A record the version before the token wrote reads without one: its changes are stored when
// the file is as its stop left it. One that a start of that version was storing when it stopped
// may be in the file already, and is refused.
TEST_F(KeptChangesFileTest, ReadsARecordOfTheVersionBeforeTheToken)
{
    const KeptChangesFile::Content written = content();
    QByteArray former = KeptChangesFile::encode(written);
    // Without this check a change in the encoding would turn the replacements below into no-ops,
    // and the test would decode a current record unnoticed.
    ASSERT_TRUE(former.contains("\"format\":2"));
    // The comma goes together with the token's key, so that the JSON stays well formed and only
    // the format decides.
    former.replace("\"format\":2", "\"format\":1").replace(",\"token\":\"" + written.token.toLatin1() + "\"", "");
    QString failure;
    const std::optional<KeptChangesFile::Content> read = KeptChangesFile::decode(former, &failure);
    ASSERT_TRUE(read) << failure.toStdString();
    EXPECT_TRUE(read->token.isEmpty());
    EXPECT_TRUE(read->file == written.file);
    EXPECT_EQ(read->statements.size(), written.statements.size());

    QByteArray applying = former;
    // Only this one key is added to the bytes just accepted, so the refusal can come from nothing
    // else.
    applying.replace("\"format\":1", "\"format\":1,\"applying\":true");
    EXPECT_FALSE(KeptChangesFile::decode(applying, &failure));
    EXPECT_EQ(failure, QStringLiteral("a start of an earlier version was storing it when it stopped"));
}

// Bytes that are not what the program writes are refused whole, with a reason.
TEST_F(KeptChangesFileTest, RefusesWhatTheProgramDoesNotWrite)
{
    const QByteArray whole = KeptChangesFile::encode(content());
    // Works on a copy, so each case starts again from the whole record. The check reports a search
    // text that no longer occurs, since the case would then test unchanged bytes. QByteArray
    // replaces every occurrence, so the text should be one that occurs just where the damage is
    // meant.
    const auto changed = [&whole](const char* from, const char* to) {
        QByteArray bytes = whole;
        EXPECT_TRUE(bytes.contains(from)) << from;
        return bytes.replace(from, to);
    };
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    // Several rows sit right at a limit. The number after "[[" picks a statement text from a list;
    // the sample uses one text, so 1 points past its end. -2147483649 is one below the lowest int,
    // and the large row is one byte over MaxBytes. Format 1 is refused here because the token is
    // still present, while the test above reads it without one. The time 01:30 at +01:00 is the
    // same moment as 00:30Z, yet only the written spelling is taken.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"cut short", whole.left(whole.size() - 1)},
        {"no object", "[]"},
        {"a key more", changed("\"format\":2", "\"format\":2,\"more\":0")},
        {"another format", changed("\"format\":2", "\"format\":1")},
        {"a statement of a text not listed", changed("[[0,", "[[1,")},
        {"a fractional action", changed("[[0,0,", "[[0,0.5,")},
        {"a value of the wrong kind", changed("\"b\",true", "\"b\",1")},
        {"an unknown kind", changed("\"b\",true", "\"q\",true")},
        {"a name without its mark", changed("\":value\"", "\"value\"")},
        {"an int out of range", changed("-2147483648", "-2147483649")},
        {"an unsigned number that is no number", changed("\"18446744073709551615\"", "\"1e3\"")},
        {"bytes that are no base64", changed("\"x\",\"\"", "\"x\",\"*\"")},
        {"a time not as written", changed("2026-12-17T00:30:00.250Z", "2026-12-17T01:30:00.250+01:00")},
        {"no statements", changed("\"statements\":[", "\"statements\":[],\"x\":[")},
        {"larger than any", QByteArray(KeptChangesFile::MaxBytes + 1, ' ')},
        {"no token", changed(",\"token\":\"00112233445566778899aabbccddeeff\"", "")},
        {"a token cut short", changed("\"00112233445566778899aabbccddeeff\"", "\"00112233445566778899aabbccddee\"")},
        {"a token in capitals", changed("\"00112233445566778899aabbccddeeff\"", "\"00112233445566778899AABBCCDDEEFF\"")},
        {"a token that is no text", changed("\"00112233445566778899aabbccddeeff\"", "7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString failure;
        EXPECT_FALSE(KeptChangesFile::decode(c.bytes, &failure));
        // Each refusal must also say why, since the reason is all that a caller gets.
        EXPECT_FALSE(failure.isEmpty());
    }

    // A key repeated in one object is refused before the JSON reader sees it, whatever its
    // values; a key spelt with an escape is none the program writes.
    const struct
    {
        const char* name;
        QByteArray bytes;
        // Compared in full, so that a case refused on other grounds does not pass.
        const char* reason;
    } repeated[] = {
        {"an array, then a number", R"({"a":[1,2],"a":3})", "it repeats the key \"a\" in one object"},
        {"an object, then an object", R"({"a":{"b":1},"a":{"b":2}})", "it repeats the key \"a\" in one object"},
        {"in a nested object", R"({"x":[{"b":[1],"c":0,"b":[2]}]})", "it repeats the key \"b\" in one object"},
        {"in the record", changed("\"format\":2", "\"format\":[2],\"format\":2"), "it repeats the key \"format\" in one object"},
        {"spelt with an escape", changed("\"format\":2", "\"\\u0066ormat\":2"), "it holds a key the program does not write"},
    };
    for (const auto& c : repeated) {
        SCOPED_TRACE(c.name);
        QString failure;
        EXPECT_FALSE(KeptChangesFile::decode(c.bytes, &failure));
        EXPECT_EQ(failure, QString::fromLatin1(c.reason));
    }
    // A key's text among the values is no repetition.
    QString failure;
    // The reason's text contains "format":1,"format" with escaped quotes. A search for keys that
    // ignored the escapes would leave the string too early and refuse a valid record.
    EXPECT_TRUE(KeptChangesFile::decode(changed("\"reason\":\"another program holds a lock on it\"",
                                                "\"reason\":\"\\\"format\\\":1,\\\"format\\\"\""),
                                        &failure))
        << failure.toStdString();

    // A link or a folder in its place is no file of the program's; it is set aside, not removed.
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere"), KeptChangesFile::pathBeside(working)));
    KeptChangesFile::Content read;
    // The link's target does not exist, so a check that followed the link would answer None. The
    // link itself has to count as something in the record's place.
    EXPECT_EQ(KeptChangesFile::read(working, &read, &failure), KeptChangesFile::Found::Unreadable);
    const QString aside = KeptChangesFile::setAside(working);
    // The link is moved under a new name as it is, neither followed nor deleted, and its old place
    // is free again.
    EXPECT_TRUE(QFileInfo(aside).isSymLink());
    EXPECT_TRUE(QFileInfo(aside).fileName().startsWith(KeptChangesFile::SetAsidePrefix));
    EXPECT_EQ(KeptChangesFile::read(working, &read, &failure), KeptChangesFile::Found::None);
}

// The statements run in one transaction, only when each text is one the program makes: a text
// it does not make runs nothing, a statement that fails undoes the others, and a lock another
// connection holds is thrown for the caller to wait for, with nothing written.
TEST_F(KeptChangesFileTest, AppliesAllOfTheProgramsOwnStatementsOrNone)
{
    SqLiteDatabase database(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // The value column has no type, so it takes each kind of value in the sample.
    database.execute("CREATE TABLE Item(id INTEGER PRIMARY KEY, value)");
    const std::unique_ptr<SqLiteStatement> insert = database.prepare(kInsert);
    // Stands in for the program's list of prepared statements: the statement for a known text,
    // null for an unknown one. The pointer is borrowed, so insert must outlive each call.
    const auto registered = [&insert](const std::string& sql) { return sql == kInsert ? insert.get() : nullptr; };
    // Opens the file by its path instead of asking the connection under test, so it counts only
    // rows that were committed.
    const auto stored = [&] { return SessionFileRows(working).rows("SELECT count(*) FROM Item"); };

    KeptChangesFile::Content foreign = content();
    // Placed last, behind eight statements that could run. The count of 0 shows that none of them
    // left a row behind.
    foreign.statements.push_back({"DELETE FROM Item", 0, {}});
    QString failure;
    EXPECT_FALSE(KeptChangesFile::apply(database, foreign, registered, &failure));
    EXPECT_TRUE(failure.contains("DELETE FROM Item")) << failure.toStdString();
    EXPECT_EQ(stored(), QStringList{"0"});

    KeptChangesFile::Content twice = content();
    // Repeats the first insert as the ninth statement. Its id 1 breaks the primary key after eight
    // inserts have gone through, so the rollback has real work to undo.
    twice.statements.push_back(twice.statements.front());
    EXPECT_FALSE(KeptChangesFile::apply(database, twice, registered, &failure));
    // A transaction left open would make the next apply fail when it begins its own.
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(stored(), QStringList{"0"});

    {
        SqLiteDatabase other(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
        // Takes the lock from a second connection to the same file, so that apply on the first one
        // finds it busy.
        other.execute("BEGIN EXCLUSIVE");
        try {
            KeptChangesFile::apply(database, content(), registered, &failure);
            ADD_FAILURE() << "the lock is not thrown";
        } catch (const SqLiteException& error) {
            // SQLite's extended result codes keep the primary code in the low eight bits. The mask
            // lets a busy variant such as 517 match as well, since 517 & 0xFF is 5, which is
            // SQLITE_BUSY.
            EXPECT_EQ(error.errorCode() & 0xFF, SQLITE_BUSY);
        }
        EXPECT_FALSE(database.inTransaction());
        // Releases the lock; the apply below could not write without this.
        other.execute("ROLLBACK");
    }

    // The same ids go in now without a clash, which confirms that the three attempts above left
    // nothing behind.
    EXPECT_TRUE(KeptChangesFile::apply(database, content(), registered, &failure)) << failure.toStdString();
    EXPECT_EQ(stored(), QStringList{QString::number(content().statements.size())});
}

// The transaction that stores the statements writes their token into the file, in place of an
// earlier one, and nothing else does: a transaction rolled back leaves none. The file, in
// either journal mode, still passes the check every version of the program makes of a session
// file, and another client's view of it holds the token once it is stored.
TEST_F(KeptChangesFileTest, TheFileHoldsTheTokenOfTheStatementsItStored)
{
    const std::string insertMacro = "INSERT INTO Macro(macroIndex, modelIndex) VALUES (:id, :value)";
    for (const bool writeAheadLog : {false, true}) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
        // Each journal mode gets a file of its own, so neither run sees the other's rows or token.
        const QString path = dir.filePath(writeAheadLog ? "wal.session" : "journal.session");
        SqLiteDatabase database(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
        // The write-ahead mode is stored in the file, so a connection opened later uses it too.
        if (writeAheadLog)
            database.execute("PRAGMA journal_mode = WAL");
        // Creates the program's own tables, Macro among them. The checks at the end need a
        // complete session file, not one with a single test table.
        SchemaMigrator().createNewest(database);
        const std::unique_ptr<SqLiteStatement> insert = database.prepare(insertMacro);
        const auto registered = [&](const std::string& sql) { return sql == insertMacro ? insert.get() : nullptr; };
        KeptChangesFile::Content kept = content();
        // The sample's statements insert into Item, which this schema does not supply, so they are
        // replaced by one insert into Macro.
        kept.statements = {{insertMacro, 0, {{":id", QVariant(1)}, {":value", QVariant(2)}}}};
        kept.token = KeptChangesFile::newToken();
        // Asking must also work before a token was ever stored, and then simply answers no.
        EXPECT_FALSE(KeptChangesFile::storedIn(database, kept.token)) << "a file without any";

        KeptChangesFile::Content failing = kept;
        failing.token = KeptChangesFile::newToken();
        // The text is not registered, so apply refuses the whole content, although its first
        // statement is the one that succeeds below.
        failing.statements.push_back({"DELETE FROM Macro", 0, {}});
        QString failure;
        EXPECT_FALSE(KeptChangesFile::apply(database, failing, registered, &failure));
        EXPECT_FALSE(KeptChangesFile::storedIn(database, failing.token));

        ASSERT_TRUE(KeptChangesFile::apply(database, kept, registered, &failure)) << failure.toStdString();
        EXPECT_TRUE(KeptChangesFile::storedIn(database, kept.token));
        // The refused token must not turn up later either, now that another one has been stored.
        EXPECT_FALSE(KeptChangesFile::storedIn(database, failing.token));
        // Exactly one row: the refused attempt carried the same insert and would have shown up as
        // a second row or as a clash.
        EXPECT_EQ(SessionFileRows(path).rows("SELECT macroIndex || '=' || modelIndex FROM Macro"), QStringList{"1=2"});

        KeptChangesFile::Content later = kept;
        // New ids keep the insert from clashing with the row already stored, so the token is what
        // this step tests.
        later.statements = {{insertMacro, 0, {{":id", QVariant(3)}, {":value", QVariant(4)}}}};
        later.token = KeptChangesFile::newToken();
        ASSERT_TRUE(KeptChangesFile::apply(database, later, registered, &failure)) << failure.toStdString();
        EXPECT_TRUE(KeptChangesFile::storedIn(database, later.token));
        EXPECT_FALSE(KeptChangesFile::storedIn(database, kept.token)) << "the latest only";
        {
            // Opened while the first connection is still open, so the token has to be visible
            // through the file and not just inside the connection that wrote it.
            SqLiteDatabase other(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
            EXPECT_TRUE(KeptChangesFile::storedIn(other, later.token));
        }

        EXPECT_NO_THROW(SchemaMigrator::checkReadable(database));
        try {
            // Caught by hand, not with EXPECT_NO_THROW, so that the failure can show the text of
            // the exception.
            SchemaMigrator::checkContent(database);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the check refuses the file: " << error.what();
        }
    }
}

// The identity tells the file as it was from any write to it, and from another file.
TEST_F(KeptChangesFileTest, TheIdentityOfAFileChangesWithAWrite)
{
    EXPECT_FALSE(KeptChangesFile::FileIdentity::of(working)) << "no file";
    {
        // The block closes the connection before the identity is taken, so that SQLite is done
        // with the file by then.
        SqLiteDatabase database(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
        database.execute("CREATE TABLE Item(id INTEGER PRIMARY KEY, value); INSERT INTO Item VALUES (1, 1)");
    }
    const auto before = KeptChangesFile::FileIdentity::of(working);
    ASSERT_TRUE(before);
    // Two looks at an untouched file must agree, or the comparisons below would prove nothing.
    EXPECT_TRUE(before == KeptChangesFile::FileIdentity::of(working));
    EXPECT_EQ(SessionFileRows(working).rows("SELECT count(*) FROM Item"), QStringList{"1"});
    EXPECT_TRUE(before == KeptChangesFile::FileIdentity::of(working)) << "a read is no change";
    {
        SqLiteDatabase database(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
        database.execute("UPDATE Item SET value = 2");
    }
    const auto after = KeptChangesFile::FileIdentity::of(working);
    ASSERT_TRUE(after);
    // SQLite raises the change counter in the file's header when a transaction changes the
    // database in rollback-journal mode. It therefore shows even a write that leaves the size as
    // it was, such as this update of one small number.
    EXPECT_NE(after->changeCounter, before->changeCounter);
    EXPECT_TRUE(*after != *before);

    // The copy is made while the original still exists, so the two cannot share an inode; deleting
    // first could let the number be used again.
    const QString copy = dir.filePath("copy");
    ASSERT_TRUE(QFile::copy(working, copy));
    ASSERT_TRUE(QFile::remove(working));
    ASSERT_TRUE(QFile::rename(copy, working));
    const auto copied = KeptChangesFile::FileIdentity::of(working);
    ASSERT_TRUE(copied);
    // The bytes are the same, and the end of this test shows that the inode alone does not count,
    // so neither of them makes the difference here.
    EXPECT_TRUE(*copied != *after) << "another file under the name";

    // A byte-identical copy with the file's times in its place is the file as it was.
    const QString kept = dir.filePath("kept");
    // The -p option carries the modification time over to the copy. The call returns the exit code
    // of cp, or a negative number if it could not be started or crashed.
    ASSERT_EQ(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-p"), working, kept}), 0);
    ASSERT_TRUE(QFile::remove(working));
    ASSERT_TRUE(QFile::rename(kept, working));
    const auto restored = KeptChangesFile::FileIdentity::of(working);
    ASSERT_TRUE(restored);
    // Makes sure that this really is a different file on disk; otherwise the equality below would
    // say nothing about the inode being left out of the comparison.
    EXPECT_NE(restored->inode, copied->inode);
    EXPECT_TRUE(*restored == *copied);
}

} // namespace
