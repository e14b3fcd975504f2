#include "database/sqlite/SessionFileAside.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace Kestrune::Database;

namespace {

const char* const kBaseline = "SELECT count(*) || ' ' || sum(length(v)) AS content FROM t";

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString contentOf(const QString& path)
{
    SqLiteDatabase database(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    std::unique_ptr<SqLiteStatement> statement = database.prepare(kBaseline);
    EXPECT_TRUE(statement->step());
    return SqLiteRow(*statement).value<QString>("content");
}

// A session file stopped half-way through a transaction: some of its pages already hold the
// transaction's changes, and only its hot journal can put them back. Returns the content the
// file holds once rolled back.
QString writeInterruptedTransaction(const QString& file, const QString& scratch)
{
    SqLiteDatabase database(scratch, SqLiteDatabase::OpenMode::ReadWriteCreate);
    database.execute("PRAGMA journal_mode = DELETE");
    database.execute("CREATE TABLE t (v BLOB)");
    database.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
                     "INSERT INTO t SELECT randomblob(700) FROM n");
    std::unique_ptr<SqLiteStatement> statement = database.prepare(kBaseline);
    EXPECT_TRUE(statement->step());
    const QString baseline = SqLiteRow(*statement).value<QString>("content");
    statement.reset();
    // A cache of a few pages makes SQLite write changed pages to the file before the commit.
    database.execute("PRAGMA cache_size = 2");
    database.execute("BEGIN");
    database.execute("UPDATE t SET v = zeroblob(300)");
    EXPECT_TRUE(QFile::copy(scratch, file));
    EXPECT_TRUE(QFile::copy(scratch + "-journal", file + "-journal"));
    database.execute("ROLLBACK");
    EXPECT_GT(QFile(file + "-journal").size(), 0);
    // Without its journal the file holds part of the transaction.
    const QString alone = scratch + ".alone";
    EXPECT_TRUE(QFile::copy(file, alone));
    EXPECT_NE(contentOf(alone), baseline);
    return baseline;
}

void perform(const SessionFileAside::Step& step)
{
    const QByteArray path = QFile::encodeName(step.path);
    if (step.kind == SessionFileAside::Step::Kind::Link)
        ASSERT_EQ(::link(path.constData(), QFile::encodeName(step.link).constData()), 0) << step.path.toStdString();
    else
        ASSERT_EQ(::unlink(path.constData()), 0) << step.path.toStdString();
}

} // namespace

// A move aside stopped between any two of its steps (the program killed) is undone at the next
// start: the file is whole under its own name with its journal, and no kept name is left.
// Stopped after its last step, or not stopped, the move stands with the journal beside the kept
// file, and the transaction that was under way when the file was last written is rolled back
// when it is read. The kept file lies in the documents folder, or in the home folder when there
// is none.
TEST(SessionFileAsideTest, AMoveStoppedBetweenAnyTwoStepsIsUndoneAndTheJournalStaysWithItsFile)
{
    for (const bool documents : {true, false}) {
        for (int done = 0; done <= 5; ++done) {
            const bool whole = done == 5;
            SCOPED_TRACE(std::string(documents ? "into the documents folder, " : "into the home folder, ")
                         + (whole ? "not stopped" : "stopped after step " + std::to_string(done)));
            TemporaryHome home;
            const QString keptFolder = documents ? home.filePath(QStringLiteral("Documents")) : home.path();
            if (documents) {
                ASSERT_TRUE(QDir().mkpath(keptFolder));
            }
            ASSERT_EQ(SessionFileAside::folder(), keptFolder);
            const QString working = home.filePath(QStringLiteral(".autosave.session"));
            ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("scratch"))));
            const QString baseline = writeInterruptedTransaction(working, home.filePath(QStringLiteral("scratch/file")));
            const QByteArray file = bytesOf(working);
            const QByteArray journal = bytesOf(working + "-journal");
            const QStringList homeBefore = entriesOf(home.path());

            LogCapture capture;
            QString kept;
            if (whole) {
                kept = SessionFileAside::move(working, QStringLiteral("autosave.clean-start-"));
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^autosave\\.clean-start-\\d{8}-\\d{6}\\.session$"))
                                .match(QFileInfo(kept).fileName())
                                .hasMatch())
                    << kept.toStdString();
                EXPECT_EQ(QFileInfo(kept).absolutePath(), keptFolder);
            } else {
                kept = QDir(keptFolder).filePath(QStringLiteral("autosave.clean-start-20261216-010203.session"));
                // The move's record first, as a move writes it; the stop lets its mark go.
                QString record;
                const int mark = SessionFileAside::record(working, kept, &record);
                ASSERT_GE(mark, 0);
                ::close(mark);
                const QVector<SessionFileAside::Step> steps = SessionFileAside::steps(working, kept);
                ASSERT_EQ(steps.size(), 4);
                for (int step = 0; step < done; ++step)
                    ASSERT_NO_FATAL_FAILURE(perform(steps[step]));
            }
            SessionFileAside::recover({working});

            const bool moved = done >= 4;
            const QString place = moved ? kept : working;
            EXPECT_EQ(bytesOf(place), file);
            EXPECT_EQ(bytesOf(place + "-journal"), journal);
            const QStringList keptNames = entriesOf(keptFolder).filter(QRegularExpression(QStringLiteral("^autosave\\.")));
            if (moved) {
                EXPECT_EQ(keptNames, (QStringList{QFileInfo(kept).fileName(), QFileInfo(kept).fileName() + "-journal"}));
                EXPECT_EQ(entriesOf(home.path()).filter(QStringLiteral(".session-move-")), QStringList());
                EXPECT_FALSE(QFile::exists(working));
                EXPECT_FALSE(QFile::exists(working + "-journal"));
                EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
            } else {
                EXPECT_EQ(entriesOf(home.path()), homeBefore);
                EXPECT_EQ(keptNames, QStringList());
                // Once the file itself had its second name, the log says what was undone.
                EXPECT_EQ(capture.messages(QtWarningMsg),
                          done >= 2 ? QStringList{"A move of the session file " + working + " to " + kept
                                                  + " was stopped half-way; the file stays where it was"}
                                    : QStringList());
            }
            // SQLite rolls back the half-made transaction wherever the file is read.
            EXPECT_EQ(contentOf(place), baseline);
        }
    }
}

// Only a recorded move is undone: a second name of the working file that the user made, named
// as a kept file is and in the places kept files go, with or without the journal's, stays, and
// so does a recorded move's kept name that is no longer the file's. A record of a move that
// still runs (marked as in use) is left to it.
TEST(SessionFileAsideTest, OnlyRecordedMovesAreUndoneAndTheUsersOwnSecondNamesStay)
{
    TemporaryHome home;
    const QString documents = home.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("scratch"))));
    writeInterruptedTransaction(working, home.filePath(QStringLiteral("scratch/file")));
    const QByteArray file = bytesOf(working);
    const auto linkTo = [&working](const QString& name, const QString& ending) {
        return ::link(QFile::encodeName(working + ending).constData(), QFile::encodeName(name + ending).constData()) == 0;
    };
    const QStringList usersOwn{QDir(documents).filePath(QStringLiteral("autosave.clean-start-20260101-120000.session")),
                               home.filePath(QStringLiteral("autosave.unreadable-20260101-120000-2.session"))};
    for (const QString& name : usersOwn) {
        ASSERT_TRUE(linkTo(name, QString()));
        ASSERT_TRUE(linkTo(name, QStringLiteral("-journal")));
    }
    // A journal alone under a kept name, as a move stopped after its first step leaves it.
    const QString journalOnly = QDir(documents).filePath(QStringLiteral("autosave.before-load-20260101-120000.session"));
    ASSERT_TRUE(linkTo(journalOnly, QStringLiteral("-journal")));
    // A living move's record, with the kept name it has made so far.
    const QString living = QDir(documents).filePath(QStringLiteral("autosave.clean-start-20260101-130000.session"));
    QString livingRecord;
    const int livingMark = SessionFileAside::record(working, living, &livingRecord);
    ASSERT_GE(livingMark, 0);
    ASSERT_TRUE(linkTo(living, QString()));
    const QStringList homeBefore = entriesOf(home.path());
    const QStringList documentsBefore = entriesOf(documents);

    LogCapture capture;
    SessionFileAside::recover({working});
    EXPECT_EQ(entriesOf(home.path()), homeBefore);
    EXPECT_EQ(entriesOf(documents), documentsBefore);
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();

    // The living move stopped: its kept name goes, the user's names stay.
    ::close(livingMark);
    SessionFileAside::recover({working});
    EXPECT_FALSE(QFileInfo::exists(living));
    EXPECT_FALSE(QFileInfo::exists(livingRecord));
    EXPECT_EQ(bytesOf(working), file);
    for (const QString& name : usersOwn) {
        EXPECT_EQ(bytesOf(name), file) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(name + "-journal")) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(journalOnly + "-journal"));
    EXPECT_EQ(capture.messages(QtWarningMsg),
              QStringList{"A move of the session file " + working + " to " + living
                          + " was stopped half-way; the file stays where it was"});
}

// A documents folder on another file system, or one that cannot be written, gets nothing: the
// file is kept in its own folder, never copied.
TEST(SessionFileAsideTest, AFileIsKeptInItsOwnFolderWhenItCannotBeKeptInTheDocumentsFolder)
{
    TemporaryHome home;
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    // /dev/shm is a file system of its own.
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/documents-XXXXXX"));
    for (const bool otherFileSystem : {true, false}) {
        SCOPED_TRACE(otherFileSystem ? "on another file system" : "that cannot be written");
        {
            QFile file(working);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("yesterday's show");
        }
        QFile::remove(documents);
        QDir(documents).removeRecursively();
        if (otherFileSystem) {
            if (!elsewhere.isValid())
                continue;
            ASSERT_TRUE(QFile::link(elsewhere.path(), documents));
        } else {
            ASSERT_TRUE(QDir().mkpath(documents));
            ASSERT_EQ(::chmod(QFile::encodeName(documents).constData(), 0555), 0);
            if (::access(QFile::encodeName(documents).constData(), W_OK) == 0)
                continue;
        }
        ASSERT_EQ(SessionFileAside::folder(), documents);
        LogCapture capture;
        const QString kept = SessionFileAside::move(working, QStringLiteral("autosave.unreadable-"));
        EXPECT_EQ(QFileInfo(kept).absolutePath(), home.path());
        EXPECT_EQ(bytesOf(kept), QByteArray("yesterday's show"));
        EXPECT_FALSE(QFile::exists(working));
        EXPECT_EQ(entriesOf(documents), QStringList());
        EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty()) << capture.messages().join('\n').toStdString();
        ::chmod(QFile::encodeName(documents).constData(), 0755);
    }
}
