#include "common/FolderSync.h"
#include "common/StopRequest.h"
#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/ReadOnlySessionFile.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SessionFileNotOpenException.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/TemporarySessionFile.h"
#include "database/sqlite/UnwritableSessionFileException.h"

#include "tests/database/sqlite/SessionFileFixtures.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/FifoRelease.h"
#include "tests/support/FileTimes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OpenableSqlWorker.h"
#include "tests/support/SessionFileLock.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/UnwritableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <map>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

using namespace Kestrune::Database;
using namespace SessionFileFixtures;

namespace {

// What the observers heard, in order.
class Notices
{
public:
    void add(const std::string& notice)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notices.push_back(notice);
    }

    std::vector<std::string> take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::string> notices;
        notices.swap(m_notices);
        return notices;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_notices;
};

// Registers an INSERT and an UPDATE of "Snapshot" rows, as a repository would.
class SnapshotObserver : public IDatabaseObserver
{
public:
    SnapshotObserver(std::string name, Notices& notices)
        : m_name(std::move(name))
        , m_notices(notices)
    {
    }

    std::atomic<bool> refuseOpen{false};
    std::atomic<quint64> insert{0};
    std::atomic<quint64> update{0};

    void databaseOpen(IQueryRepository* queries) override
    {
        m_notices.add(m_name + " open");
        if (refuseOpen)
            throw std::runtime_error("refused");
        insert = queries->registerQuery(QueryType::Insert, "INSERT INTO Snapshot (id, number, name) "
                                                           "VALUES (:id, :number, :name)")
                     .value();
        update = queries->registerQuery(QueryType::Update, "UPDATE Snapshot SET name = :name WHERE id = :id").value();
    }

    void databaseClosed() override { m_notices.add(m_name + " closed"); }

private:
    std::string m_name;
    Notices& m_notices;
};

// Another client turns the file to write-ahead-log mode, which stays with the file.
void toWriteAheadLog(const QString& path)
{
    SqLiteDatabase(path, SqLiteDatabase::OpenMode::ReadWriteCreate).execute("PRAGMA journal_mode = WAL;");
}

// A new session file of three snapshots at the path, nothing of an earlier one beside it,
// turned to write-ahead-log mode by another client.
void writeNewestInWriteAheadLog(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + suffix);
    writeNewest(path, 4096, 3);
    toWriteAheadLog(path);
}

// Another client writes into the log of a file in write-ahead-log mode and ends as a killed
// client does: what it wrote stays in the log, the file itself as it was.
void writeIntoLogAndEnd(const QString& path, const std::string& sql)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(handle, 10000);
    EXPECT_EQ(sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
    sqlite3_close(handle);
    ASSERT_GT(QFileInfo(path + "-wal").size(), 0);
}

class SessionFileTest : public ::testing::Test
{
protected:
    TemporaryHome home;
    QTemporaryDir files;
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    Notices notices;
    SnapshotObserver first{"first", notices};
    SnapshotObserver second{"second", notices};
    std::unique_ptr<OpenableSqlWorker> worker;

    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ASSERT_EQ(OpenableSqlWorker::workingFilePath(), working);
        worker = std::make_unique<OpenableSqlWorker>(false);
        worker->registerObserver(&first);
        worker->registerObserver(&second);
        worker->start();
    }

    void TearDown() override
    {
        worker->stop();
        EXPECT_TRUE(worker->wait(5000));
    }

    QString file(const char* name) const { return files.filePath(QString::fromLatin1(name)); }

    // The column "v" of the first row, read through the worker.
    std::string read(const std::string& sql)
    {
        auto value = std::make_shared<std::string>();
        std::future<void> done =
            worker->load(sql, [value](const SqLiteRow& row) { *value = row.value<std::string>("v"); }, [] {});
        const std::string failure = outcome(std::move(done));
        EXPECT_EQ(failure, "") << sql;
        return *value;
    }

    void insertSnapshot(unsigned long long id, const QString& name)
    {
        SqlQueryParameters parameters(id, 3);
        parameters.bind<unsigned long long>(":id", id);
        parameters.bind<int>(":number", static_cast<int>(id));
        parameters.bind<QString>(":name", name);
        worker->execute(QueryId(first.insert), std::move(parameters));
    }

    void renameSnapshot(unsigned long long id, const QString& name)
    {
        SqlQueryParameters parameters(id, 2);
        parameters.bind<QString>(":name", name);
        parameters.bind<unsigned long long>(":id", id);
        worker->execute(QueryId(first.update), std::move(parameters));
    }

    // Files that claim a version the program can open, or pose as session files, but that
    // SQLite cannot read whole, by name.
    std::vector<QString> writeUnreadableFiles()
    {
        const QString newest = file("intact.session");
        writeNewest(newest);
        writeAll(file("empty.session"), {});
        EXPECT_TRUE(QDir().mkpath(file("folder.session")));
        writeAll(file("text.session"), "Gig at the town hall\nchannel 1: vocal\n");
        writeTruncatedNewest(file("truncated.session"), newest);
        writeBrokenSchemaPage(file("schema-page.session"), newest);
        writeBrokenInnerPage(file("inner-page.session"), newest);
        writeVersion(file("v120.session"), 120);
        return {file("empty.session"),       file("folder.session"),      file("text.session"),
                file("truncated.session"),   file("schema-page.session"), file("inner-page.session"),
                file("v120.session")};
    }

    // A version-84 file whose later snapshots lie on a damaged page, which its migration
    // never reads.
    void writeDamagedBaseline(const QString& path)
    {
        const QString intact = path + QStringLiteral(".intact");
        writeBaseline(intact, 84,
                      "WITH RECURSIVE n(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                      "INSERT INTO Snapshot (id, number, name, note) SELECT i, i, 'S', printf('%.*c', 150, 'n') FROM n;");
        QFile::remove(path);
        writeBrokenInnerPage(path, intact);
        QFile::remove(intact);
    }

    static bool leftTemporaryFiles(const QString& folder)
    {
        for (const QString& entry : entries(folder)) {
            if (entry.startsWith(QStringLiteral(".session-")))
                return true;
        }
        return false;
    }
};

TEST_F(SessionFileTest, OpeningWithoutAWorkingFileCreatesOneAtTheNewestSchema)
{
    ASSERT_FALSE(QFile::exists(working));
    EXPECT_EQ(outcome(worker->open(false)), "");
    EXPECT_EQ(notices.take(), (std::vector<std::string>{"first open", "second open"}));
    EXPECT_TRUE(QFile::exists(working));
    EXPECT_EQ(read("SELECT user_version AS v FROM pragma_user_version"), "99");
    EXPECT_EQ(read("SELECT foreign_keys AS v FROM pragma_foreign_keys"), "1");
    EXPECT_EQ(read("SELECT journal_mode AS v FROM pragma_journal_mode"), "persist");

    // Opening it again keeps what it holds.
    insertSnapshot(1, QStringLiteral("Verse"));
    EXPECT_EQ(outcome(worker->open(false)), "");
    EXPECT_EQ(notices.take(), (std::vector<std::string>{"first closed", "second closed", "first open", "second open"}));
    EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 1"), "Verse");

    // A clean session starts from nothing.
    EXPECT_EQ(outcome(worker->open(true)), "");
    EXPECT_EQ(read("SELECT count(*) AS v FROM Snapshot"), "0");
    EXPECT_EQ(read("SELECT count(*) AS v FROM sqlite_master WHERE type = 'table'"), "30");
}

TEST_F(SessionFileTest, FailedOpensOfTheWorkingFileReportTheirTextAndKeepTheFile)
{
    const std::string autosaveFailed = "Opening the autosave session failed!";
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> makeWorkingFile;
        bool clean;
        std::string failure;
    };
    const Case cases[] = {
        {"version 61", [](const QString& path) { writeVersion(path, 61); }, false, autosaveFailed},
        {"version 100", [](const QString& path) { writeVersion(path, 100); }, false, autosaveFailed},
        {"version 0 with tables", [](const QString& path) { writeVersion(path, 0); }, false, autosaveFailed},
        {"not a database",
         [](const QString& path) {
             QFile garbage(path);
             garbage.open(QIODevice::WriteOnly);
             garbage.write(QByteArray(4096, 'x'));
         },
         false, autosaveFailed},
        {"a page of the snapshots broken",
         [](const QString& path) {
             const QString newest = path + QStringLiteral(".intact");
             writeNewest(newest);
             writeBrokenInnerPage(path, newest);
             QFile::remove(newest);
         },
         false, autosaveFailed},
        {"undeletable working file",
         [](const QString& path) { QDir().mkpath(path + QStringLiteral("/inside")); }, true,
         "Unable to open clean session."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.makeWorkingFile(working);
        const QByteArray before = fileHash(working);
        EXPECT_EQ(outcome(worker->open(c.clean)), c.failure);
        EXPECT_EQ(fileHash(working), before);
        EXPECT_TRUE(notices.take().empty());
        EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);
        QDir(working).removeRecursively();
        QFile::remove(working);
    }

    // An observer that fails ends the open: those told hear it close, and nothing is open.
    second.refuseOpen = true;
    EXPECT_EQ(outcome(worker->open(false)), autosaveFailed);
    EXPECT_EQ(notices.take(), (std::vector<std::string>{"first open", "second open", "first closed", "second closed"}));
    EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);

    // Also after a chosen file has been copied in: the caller hears which file failed.
    const std::string chosen = files.filePath(QStringLiteral("chosen.session")).toStdString();
    writeNewest(QString::fromStdString(chosen));
    EXPECT_EQ(outcome(worker->open(chosen)), "Unable to open session file: " + chosen);
    EXPECT_EQ(notices.take(), (std::vector<std::string>{"first open", "second open", "first closed", "second closed"}));
    EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);
}

// SQLite opens a working file that the process may only read without a word, and drops every
// change made to it after. The open fails instead, says which file and why, and reads or
// writes nothing: not even a journal appears beside it.
TEST_F(SessionFileTest, AWorkingFileThatCanOnlyBeReadFailsItsOpenAndIsLeftAsItIs)
{
    ASSERT_EQ(outcome(worker->open(false)), "");
    insertSnapshot(1, QStringLiteral("Verse"));
    ASSERT_EQ(outcome(worker->closeFile()), "");
    notices.take();
    const QByteArray before = fileHash(working);
    const QStringList folderBefore = entries(home.path());
    {
        UnwritableFile readOnly(working);
        if (!readOnly.failure().isEmpty())
            GTEST_SKIP() << readOnly.failure().toStdString();
        LogCapture logs;
        std::future<void> opened = worker->open(false);
        ASSERT_EQ(opened.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        try {
            opened.get();
            ADD_FAILURE() << "the open succeeded";
        } catch (const UnwritableSessionFileException& error) {
            EXPECT_EQ(error.path(), working);
            EXPECT_FALSE(error.reason().isEmpty());
            EXPECT_EQ(QString::fromUtf8(error.what()),
                      QStringLiteral("The session file %1 cannot be written: %2").arg(working, error.reason()));
            EXPECT_EQ(logs.messages(QtCriticalMsg),
                      QStringList{"SqlWorker: Opening the autosave session failed! The exception was: "
                                  + QString::fromUtf8(error.what())});
        }
        EXPECT_TRUE(notices.take().empty());
        EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);
        EXPECT_EQ(fileHash(working), before);
        EXPECT_EQ(entries(home.path()), folderBefore);
    }
    // Writable again, it opens as ever.
    EXPECT_EQ(outcome(worker->open(false)), "");
    EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 1"), "Verse");
}

TEST_F(SessionFileTest, CheckSessionSchemaAnswersWithoutChangingTheFile)
{
    writeVersion(working, 99);
    writeBaseline(file("v62.session"), 62);
    writeBaseline(file("v84.session"), 84);
    writeNewest(file("v99.session"));
    writeVersion(file("v61.session"), 61);
    writeVersion(file("v100.session"), 100);
    writeVersion(file("v0.session"), 0, false);
    QFile garbage(file("garbage.session"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a session");
    garbage.close();
    ASSERT_TRUE(QDir().mkpath(file("folder.session")));
    const QStringList before = entries(files.path());
    std::map<QString, QByteArray> hashes;
    for (const QString& entry : before)
        hashes[entry] = fileHash(files.filePath(entry));

    const struct
    {
        QUrl url;
        int answer;
    } cases[] = {
        {QUrl(), 1},
        {QUrl(QStringLiteral("https://example.invalid/v99.session")), 1},
        {QUrl::fromLocalFile(working), 1},
        {QUrl::fromLocalFile(home.filePath(QStringLiteral("./.autosave.session"))), 1},
        {QUrl::fromLocalFile(file("missing.session")), 1},
        {QUrl::fromLocalFile(file("folder.session")), 1},
        {QUrl::fromLocalFile(file("garbage.session")), 1},
        {QUrl::fromLocalFile(file("v0.session")), 1},
        {QUrl::fromLocalFile(file("v61.session")), 1},
        {QUrl::fromLocalFile(file("v100.session")), 1},
        {QUrl::fromLocalFile(file("v62.session")), 0},
        {QUrl::fromLocalFile(file("v84.session")), 0},
        {QUrl::fromLocalFile(file("v99.session")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.toString().toStdString());
        EXPECT_EQ(worker->checkSessionSchema(c.url), c.answer);
    }

    EXPECT_EQ(entries(files.path()), before);
    for (const auto& [entry, hash] : hashes)
        EXPECT_EQ(fileHash(files.filePath(entry)), hash) << entry.toStdString();
    EXPECT_EQ(scalar(file("v84.session"), "SELECT user_version FROM pragma_user_version"), "84");
}

TEST_F(SessionFileTest, CheckSessionSchemaRejectsFilesThatCannotBeReadWhole)
{
    const std::vector<QString> unreadable = writeUnreadableFiles();
    std::map<QString, QByteArray> hashes;
    for (const QString& entry : entries(files.path()))
        hashes[entry] = fileHash(files.filePath(entry));

    EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(file("intact.session"))), 0);
    for (const QString& path : unreadable) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(path)), 1);
    }
    for (const auto& [entry, hash] : hashes)
        EXPECT_EQ(fileHash(files.filePath(entry)), hash) << entry.toStdString();
}

// A chosen file that is a FIFO, a device, or a whole session followed by more than any
// session takes, is refused by the check and by the open before anything reads it, with the
// reason logged; the working file stays as it was.
TEST_F(SessionFileTest, ChosenFilesThatAreNoRegularFilesWithinTheBoundAreNotRead)
{
    using namespace ChosenFileFixtures;
    EXPECT_EQ(outcome(worker->open(false)), "");
    const QByteArray workingBefore = fileHash(working);
    const QString fifo = file("fifo");
    ASSERT_TRUE(makeFifo(fifo));
    const QString huge = file("huge.session");
    writeNewest(huge);
    {
        QFile grown(huge);
        ASSERT_TRUE(grown.resize((qint64(1) << 30) + 1)); // one byte more than any session
    }
    const QString fifoLink = file("fifo.session");
    const QString zeroLink = file("zero.session");
    ASSERT_TRUE(makeLink(fifoLink, fifo));
    ASSERT_TRUE(makeLink(zeroLink, "/dev/zero"));
    for (const QString& path : {fifoLink, zeroLink, huge}) {
        SCOPED_TRACE(path.toStdString());
        LogCapture logs;
        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(path)), 1);
        EXPECT_EQ(outcome(worker->open(path.toStdString())), "Unable to open session file: " + path.toStdString());
        EXPECT_EQ(logs.messages(QtWarningMsg)
                      .filter(QRegularExpression("^SqlWorker: The session file .* is not read: it is "))
                      .size(),
                  2)
            << logs.messages().join('\n').toStdString();
        EXPECT_EQ(fileHash(working), workingBefore);
    }
    EXPECT_EQ(outcome(worker->open(false)), "");
}

TEST_F(SessionFileTest, AFileThatCannotBeReadIsRejectedBeforeItIsCopied)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "Running as root, which reads any file: a file without read permission cannot be made.";
    const QString locked = file("locked.session");
    writeNewest(locked);
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    EXPECT_EQ(outcome(worker->open(false)), "");
    const QByteArray workingBefore = fileHash(working);

    EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(locked)), 1);
    EXPECT_EQ(outcome(worker->open(locked.toStdString())), "Unable to open session file: " + locked.toStdString());
    EXPECT_EQ(fileHash(working), workingBefore);
    EXPECT_EQ(outcome(worker->open(false)), "");
}

TEST_F(SessionFileTest, OpeningAChosenFileMigratesACopyIntoTheWorkingFile)
{
    EXPECT_EQ(outcome(worker->open(false)), "");
    insertSnapshot(5, QStringLiteral("Old"));
    notices.take();

    const QString chosen = file("gig.session");
    writeBaseline(chosen, 84);
    const QByteArray chosenBefore = fileHash(chosen);

    EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
    EXPECT_EQ(notices.take(), (std::vector<std::string>{"first closed", "second closed", "first open", "second open"}));
    EXPECT_EQ(read("SELECT user_version AS v FROM pragma_user_version"), "99");
    EXPECT_EQ(read("SELECT group_concat(lcrBlend || '/' || lrmSendGain) AS v FROM Pan"), "0.0/-150.0,0.0/-150.0");
    EXPECT_EQ(read("SELECT dynamicsEnabled + dynamicsMode + dynamicsThreshold + dynamicsRatio + dynamicsAttack"
                   " + dynamicsRelease AS v FROM EqualiserBand"),
              "0.0");
    EXPECT_EQ(read("SELECT group_concat(position) AS v FROM Output"), "0,0");
    EXPECT_EQ(read("SELECT count(*) AS v FROM Automixer"), "0");
    EXPECT_EQ(read("SELECT group_concat(name) AS v FROM Snapshot"), "Crash recovery,Verse,Chorus");
    EXPECT_EQ(read("SELECT channelNumber AS v FROM Valvora WHERE id = 1"), "25");

    // The chosen file was only read; the working file is the session from now on.
    EXPECT_EQ(fileHash(chosen), chosenBefore);
    EXPECT_EQ(scalar(chosen, "SELECT user_version FROM pragma_user_version"), "84");
    EXPECT_FALSE(leftTemporaryFiles(home.path()));
    renameSnapshot(1, QStringLiteral("Intro"));
    EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 1"), "Intro");
    EXPECT_EQ(fileHash(chosen), chosenBefore);
}

TEST_F(SessionFileTest, AFileOpenedRightAfterItsCheckGetsTheMigrationTheCheckMade)
{
    for (const int version : {62, 84}) {
        SCOPED_TRACE(version);
        const QString chosen = file("gig.session");
        QFile::remove(chosen);
        writeBaseline(chosen, version);
        ASSERT_TRUE(dateModificationBack(chosen));
        const QByteArray chosenBefore = fileHash(chosen);
        const QString copying = QStringLiteral("SqlWorker: Copying the migration of %1 made by its check.")
                                    .arg(QDir::toNativeSeparators(chosen));

        // Without a check first, the open migrates a copy of its own.
        {
            LogCapture log;
            EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
            EXPECT_FALSE(log.contains(copying));
        }
        EXPECT_EQ(outcome(worker->closeFile()), "");
        const std::string migratedByTheOpen = dump(working);

        LogCapture log;
        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 0);
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
        EXPECT_TRUE(log.contains(copying)) << log.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(read("SELECT quick_check AS v FROM pragma_quick_check"), "ok");
        EXPECT_EQ(outcome(worker->closeFile()), "");
        EXPECT_EQ(dump(working), migratedByTheOpen);
        EXPECT_EQ(fileHash(chosen), chosenBefore);
        EXPECT_FALSE(leftTemporaryFiles(home.path()));

        // The copy serves one open only.
        log.clear();
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
        EXPECT_FALSE(log.contains(copying));
        EXPECT_EQ(outcome(worker->closeFile()), "");
        EXPECT_EQ(dump(working), migratedByTheOpen);
    }
}

TEST_F(SessionFileTest, AFileThatChangesAfterItsCheckIsOpenedAsItIsThen)
{
    EXPECT_EQ(outcome(worker->open(false)), "");
    insertSnapshot(5, QStringLiteral("Kept"));
    EXPECT_EQ(outcome(worker->closeFile()), "");

    const QString chosen = file("gig.session");
    const QString other = file("other.session");
    const auto renameVerse = [](const QString& path) {
        SqLiteDatabase changed(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
        changed.execute("UPDATE Snapshot SET name = 'Changed' WHERE id = 1;");
    };
    struct Case
    {
        const char* name;
        // What happens between the check of the chosen file and the open.
        std::function<void()> between;
        // The file that is opened.
        QString opened;
        // The name of snapshot 1 in the working file after the open; empty when it fails.
        std::string verse;
    };
    const Case cases[] = {
        {"changed where it lies", [&] { renameVerse(chosen); }, chosen, "Changed"},
        {"replaced by another file",
         [&] {
             writeBaseline(other, 84);
             renameVerse(other);
             QFile::remove(chosen);
             QFile::rename(other, chosen);
         },
         chosen, "Changed"},
        // Its master channel cannot move to 25, where one already is: the migration fails
        // half-way.
        {"replaced by one that cannot be migrated",
         [&] {
             writeBaseline(other, 84,
                           "INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (9, 1, 25, 3);");
             QFile::remove(chosen);
             QFile::rename(other, chosen);
         },
         chosen, ""},
        {"damaged where it lies", [&] { writeDamagedBaseline(chosen); }, chosen, ""},
        {"another file opened",
         [&] {
             writeBaseline(other, 62);
             renameVerse(other);
         },
         other, "Changed"},
        {"a clean session opened in between", [&] { EXPECT_EQ(outcome(worker->open(true)), ""); }, chosen, "Verse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(chosen);
        QFile::remove(other);
        writeBaseline(chosen, 84);
        ASSERT_TRUE(dateModificationBack(chosen));
        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 0);
        c.between();
        const QByteArray workingBeforeOpen = fileHash(working);

        LogCapture log;
        const std::string result = outcome(worker->open(c.opened.toStdString()));
        EXPECT_FALSE(log.contains(QStringLiteral("SqlWorker: Copying the migration of %1 made by its check.")
                                      .arg(QDir::toNativeSeparators(c.opened))));
        if (c.verse.empty()) {
            EXPECT_EQ(result, "Unable to open session file: " + c.opened.toStdString());
            EXPECT_EQ(fileHash(working), workingBeforeOpen);
        } else {
            EXPECT_EQ(result, "");
            EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 1"), c.verse);
            EXPECT_EQ(read("SELECT user_version AS v FROM pragma_user_version"), "99");
        }
        EXPECT_FALSE(leftTemporaryFiles(home.path()));
        EXPECT_EQ(outcome(worker->closeFile()), "");
    }
}

TEST_F(SessionFileTest, AFileAtTheNewestVersionIsReadWholeOnceWhenItIsOpenedUnchangedAfterItsCheck)
{
    const QString chosen = file("gig.session");
    const QString other = file("other.session");
    const QString copiedAsRead = QStringLiteral("SqlWorker: Copying %1 as its check read it whole.")
                                     .arg(QDir::toNativeSeparators(chosen));
    writeNewest(chosen);
    // The open without a check reads its copy whole and gives the reference content.
    EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
    EXPECT_EQ(outcome(worker->closeFile()), "");
    const std::string openedWithoutCheck = dump(working);

    struct Case
    {
        const char* name;
        // Whether the file was last written long before its check, or just before it.
        bool datedBack;
        // What happens between the check of the chosen file and the open.
        std::function<void()> between;
        bool copiedAsCheck;
        // The name of snapshot 1 in the working file after the open; empty when it fails.
        std::string verse;
    };
    const Case cases[] = {
        {"unchanged", true, [] {}, true, "Snapshot 1"},
        // A later write in the same tick of the file system's clock would leave its times.
        {"unchanged, written just before its check", false, [] {}, false, "Snapshot 1"},
        {"changed where it lies", true,
         [&] {
             SqLiteDatabase changed(chosen, SqLiteDatabase::OpenMode::ReadWriteCreate);
             changed.execute("UPDATE Snapshot SET name = 'Changed' WHERE id = 1;");
         },
         false, "Changed"},
        {"replaced by a copy of itself", true,
         [&] {
             QFile::copy(chosen, other);
             QFile::remove(chosen);
             QFile::rename(other, chosen);
         },
         false, "Snapshot 1"},
        {"damaged where it lies", true,
         [&] {
             QFile::copy(chosen, other);
             writeBrokenInnerPage(chosen, other);
         },
         false, ""},
        {"damaged where it lies, written just before its check", false,
         [&] {
             QFile::copy(chosen, other);
             writeBrokenInnerPage(chosen, other);
         },
         false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(chosen);
        QFile::remove(other);
        writeNewest(chosen);
        if (c.datedBack)
            ASSERT_TRUE(dateModificationBack(chosen));
        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 0);
        c.between();
        const QByteArray workingBeforeOpen = fileHash(working);

        LogCapture log;
        const std::string result = outcome(worker->open(chosen.toStdString()));
        EXPECT_EQ(log.contains(copiedAsRead), c.copiedAsCheck) << log.messages().join(QLatin1Char('\n')).toStdString();
        if (c.verse.empty()) {
            EXPECT_EQ(result, "Unable to open session file: " + chosen.toStdString());
            EXPECT_EQ(fileHash(working), workingBeforeOpen);
        } else {
            EXPECT_EQ(result, "");
            EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 1"), c.verse);
            EXPECT_EQ(read("SELECT quick_check AS v FROM pragma_quick_check"), "ok");
        }
        EXPECT_FALSE(leftTemporaryFiles(home.path()));
        EXPECT_EQ(outcome(worker->closeFile()), "");
        if (c.copiedAsCheck) {
            EXPECT_EQ(dump(working), openedWithoutCheck);
            // What the check noted serves one open only.
            log.clear();
            EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
            EXPECT_FALSE(log.contains(copiedAsRead));
            EXPECT_EQ(outcome(worker->closeFile()), "");
        }
    }
}

// The working file is checked while the program starts: its open takes the verdict only while
// the file is exactly what was checked, and checks it itself otherwise, with the reason as ever.
TEST_F(SessionFileTest, AWorkingFileCheckedAheadIsOpenedOnTheVerdictOnlyWhileItIsWhatWasChecked)
{
    const QString openedAsChecked = QStringLiteral("SqlWorker: Opening the working file as its check read it whole.");
    const QString intact = file("intact.session");
    writeNewest(intact);
    struct Case
    {
        const char* name;
        std::function<void()> before;
        // Whether the file was last written long before its check, or just before it.
        bool datedBack;
        std::function<void()> between;
        bool openedOnTheVerdict;
        // What the open reports, and a part of the reason it logs.
        std::string outcome;
        const char* reason;
    };
    const Case cases[] = {
        {"unchanged", [] {}, true, [] {}, true, "", ""},
        // A later write in the same tick of the file system's clock would leave its times.
        {"unchanged, written just before its check", [] {}, false, [] {}, false, "", ""},
        {"damaged after its check", [] {}, true, [&] { writeBrokenInnerPage(working, intact); }, false,
         "Opening the autosave session failed!", ""},
        {"damaged after its check, written just before it", [] {}, false,
         [&] { writeBrokenInnerPage(working, intact); }, false, "Opening the autosave session failed!", ""},
        {"refused by its check",
         [&] {
             SqLiteDatabase(working, SqLiteDatabase::OpenMode::ReadWriteCreate)
                 .execute("CREATE TRIGGER late AFTER INSERT ON Snapshot BEGIN SELECT 1; END;");
         },
         true, [] {}, false, "Opening the autosave session failed!",
         "holds triggers, which the program never makes: late"},
        {"refused by its check and mended before the open",
         [&] {
             SqLiteDatabase(working, SqLiteDatabase::OpenMode::ReadWriteCreate)
                 .execute("CREATE TRIGGER late AFTER INSERT ON Snapshot BEGIN SELECT 1; END;");
         },
         true,
         [&] {
             // Waits for the check's readers, should they still read.
             SqLiteDatabase mended(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
             mended.setLockWait([] { return true; });
             mended.execute("DROP TRIGGER late;");
         },
         false, "", ""},
        {"at an older version",
         [&] {
             QFile::remove(working);
             writeBaseline(working, 84);
         },
         true, [] {}, false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(working);
        ASSERT_TRUE(QFile::copy(intact, working));
        c.before();
        if (c.datedBack)
            ASSERT_TRUE(dateModificationBack(working));
        worker->checkWorkingFileAhead();
        c.between();
        LogCapture log;
        EXPECT_EQ(outcome(worker->open(false)), c.outcome);
        EXPECT_EQ(log.contains(openedAsChecked), c.openedOnTheVerdict) << log.messages().join('\n').toStdString();
        EXPECT_TRUE(log.messages().join('\n').contains(QString::fromLatin1(c.reason)))
            << log.messages().join('\n').toStdString();
        if (c.outcome.empty()) {
            EXPECT_EQ(read("SELECT quick_check AS v FROM pragma_quick_check"), "ok");
            // The verdict serves the one open that follows it.
            EXPECT_EQ(outcome(worker->closeFile()), "");
            log.clear();
            EXPECT_EQ(outcome(worker->open(false)), "");
            EXPECT_FALSE(log.contains(openedAsChecked));
        }
        EXPECT_EQ(outcome(worker->closeFile()), "");
    }
}

// A working file in write-ahead-log mode keeps its content in its log until a client that
// writes it has it to itself. The check's verdict is on both: a log that another client wrote
// into after the check, and then left as a killed client does, has the file checked again at
// its open, however long ago the file itself was written.
TEST_F(SessionFileTest, AWorkingFileWhoseLogChangedAfterItsCheckIsCheckedAgainAtItsOpen)
{
    const QString openedAsChecked = QStringLiteral("SqlWorker: Opening the working file as its check read it whole.");
    const struct
    {
        const char* name;
        std::string written;
        bool openedOnTheVerdict;
        std::string outcome;
        const char* reason;
    } cases[] = {
        {"its log unchanged", "", true, "", ""},
        {"a trigger written into its log", "CREATE TRIGGER late AFTER INSERT ON Snapshot BEGIN SELECT 1; END;", false,
         "Opening the autosave session failed!", "holds triggers, which the program never makes: late"},
        {"a snapshot renamed in its log", "UPDATE Snapshot SET name = 'Renamed late' WHERE id = 2;", false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeNewestInWriteAheadLog(working);
        ASSERT_NO_FATAL_FAILURE(writeIntoLogAndEnd(working, "UPDATE Snapshot SET name = 'In the log' WHERE id = 1;"));
        // Both written long before the check, as an earlier run left them.
        ASSERT_TRUE(dateModificationBack(working));
        ASSERT_TRUE(dateModificationBack(working + "-wal"));
        const QByteArray fileBefore = fileHash(working);

        LogCapture log;
        worker->checkWorkingFileAhead();
        if (!c.written.empty()) {
            ASSERT_NO_FATAL_FAILURE(writeIntoLogAndEnd(working, c.written));
            ASSERT_TRUE(dateModificationBack(working + "-wal"));
            ASSERT_EQ(fileHash(working), fileBefore) << "only the log was written";
        }
        EXPECT_EQ(outcome(worker->open(false)), c.outcome);
        EXPECT_EQ(log.contains(openedAsChecked), c.openedOnTheVerdict) << log.messages().join('\n').toStdString();
        EXPECT_TRUE(log.messages().join('\n').contains(QString::fromLatin1(c.reason)))
            << log.messages().join('\n').toStdString();
        if (c.outcome.empty()) {
            EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 1"), "In the log");
            EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 2"),
                      c.written.empty() ? "Snapshot 2" : "Renamed late");
        }
        EXPECT_EQ(outcome(worker->closeFile()), "");
    }
}

// Another SQLite client (a backup tool, an sqlite3 shell) has the working file open in
// write-ahead-log mode: having read it, reading it, or holding its write lock. The file
// cannot leave that mode while the client has it open, and the open takes it as it is: it is
// read and written beside the client, which reads what the session writes, the client's write
// lock holding the session's writes back only as long as it is held. A Save as of it is an
// ordinary file, whole without a log.
TEST_F(SessionFileTest, AWorkingFileInWriteAheadLogModeThatAnotherClientHasOpenIsOpenedAndWrittenBesideIt)
{
    const char* const openHavingRead = "SELECT count(*) FROM sqlite_master";
    const struct
    {
        const char* name;
        const char* held;
        bool writeLock;
    } cases[] = {
        {"open, having read", openHavingRead, false},
        {"reading", SessionFileLock::Read, false},
        {"holding the write lock", SessionFileLock::Immediate, true},
    };
    const QString stays =
        QStringLiteral("SqlWorker: The session file %1 stays in write-ahead-log mode: another client has it open.")
            .arg(working);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeNewestInWriteAheadLog(working);
        ASSERT_TRUE(dateModificationBack(working));
        SessionFileLock client(working, c.held);
        ASSERT_TRUE(client.held()) << client.failure().toStdString();

        worker->checkWorkingFileAhead();
        LogCapture log;
        EXPECT_EQ(outcome(worker->open(false)), "");
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
        EXPECT_TRUE(log.contains(stays)) << log.messages().join('\n').toStdString();

        insertSnapshot(7, QStringLiteral("Beside the client"));
        if (c.writeLock) {
            QThread::msleep(300);
            EXPECT_EQ(scalar(working, "SELECT count(*) FROM Snapshot WHERE id = 7"), "0") << "held back by the lock";
            client.release();
        }
        EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 7"), "Beside the client");
        EXPECT_EQ(read("SELECT journal_mode AS v FROM pragma_journal_mode"), "wal");
        EXPECT_EQ(scalar(working, "SELECT name FROM Snapshot WHERE id = 7"), "Beside the client");

        const QString saved = file("saved.session");
        QFile::remove(saved);
        EXPECT_EQ(outcome(worker->saveAs(QUrl::fromLocalFile(saved))), "");
        EXPECT_FALSE(ReadOnlySessionFile::inWriteAheadLogMode(saved));
        EXPECT_FALSE(QFileInfo::exists(saved + "-wal"));
        EXPECT_EQ(scalar(saved, "SELECT name FROM Snapshot WHERE id = 7"), "Beside the client");
        EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty()) << log.messages().join('\n').toStdString();
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();

        // A chosen file takes the working file's place, and the log of the previous one goes
        // with it, never to be taken as the chosen file's; put back after a failed open, the
        // previous file has its log again.
        renameSnapshot(7, QStringLiteral("Only in the log"));
        EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 7"), "Only in the log");
        const QString chosen = file("chosen.session");
        QFile::remove(chosen);
        writeNewest(chosen, 4096, 5);
        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 0);
        second.refuseOpen = true;
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "Unable to open session file: " + chosen.toStdString());
        second.refuseOpen = false;
        EXPECT_EQ(outcome(worker->open(false)), "");
        EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 7"), "Only in the log");
        EXPECT_EQ(read("SELECT count(*) AS v FROM Snapshot"), "4");

        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 0);
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
        EXPECT_EQ(read("SELECT group_concat(id || ' ' || name, ', ') AS v FROM Snapshot"),
                  "1 Snapshot 1, 2 Snapshot 2, 3 Snapshot 3, 4 Snapshot 4, 5 Snapshot 5");
        EXPECT_EQ(read("SELECT quick_check AS v FROM pragma_quick_check"), "ok");
        EXPECT_EQ(read("SELECT journal_mode AS v FROM pragma_journal_mode"), "persist");
        EXPECT_FALSE(leftTemporaryFiles(home.path())) << entries(home.path()).join(' ').toStdString();

        EXPECT_EQ(outcome(worker->closeFile()), "");
    }
    // A file the program has to itself leaves write-ahead-log mode for the program's own.
    writeNewestInWriteAheadLog(working);
    EXPECT_EQ(outcome(worker->open(false)), "");
    EXPECT_EQ(read("SELECT journal_mode AS v FROM pragma_journal_mode"), "persist");
    EXPECT_FALSE(ReadOnlySessionFile::inWriteAheadLogMode(working));
}

TEST_F(SessionFileTest, OlderFilesThatAreDamagedOrFailTheirMigrationAreRefusedByTheCheckAndTheOpen)
{
    EXPECT_EQ(outcome(worker->open(false)), "");
    insertSnapshot(5, QStringLiteral("Kept"));
    EXPECT_EQ(outcome(worker->closeFile()), "");
    const QByteArray workingBefore = fileHash(working);

    writeDamagedBaseline(file("damaged84.session"));
    // Its master channel cannot move to 25, where one already is.
    writeBaseline(file("broken62.session"), 62,
                  "INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (9, 1, 25, 3);");
    const struct
    {
        QString path;
        QString reason;
    } cases[] = {
        {file("damaged84.session"), QStringLiteral("database disk image is malformed")},
        {file("broken62.session"), QStringLiteral("UNIQUE constraint failed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const QByteArray chosenBefore = fileHash(c.path);
        {
            LogCapture log;
            EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(c.path)), 1);
            EXPECT_TRUE(log.messages(QtWarningMsg).join(QLatin1Char('\n')).contains(c.reason))
                << log.messages().join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(outcome(worker->open(c.path.toStdString())), "Unable to open session file: " + c.path.toStdString());
        EXPECT_EQ(fileHash(working), workingBefore);
        EXPECT_EQ(fileHash(c.path), chosenBefore);
        EXPECT_FALSE(leftTemporaryFiles(home.path()));
    }
}

// A file that the program could open but not use as it is: it lacks a table or a column
// that the program reads, holds a trigger that would run on the program's writes, or holds
// text or bytes where a number belongs, which would read as 0 and be written back so. One
// check refuses it whether it is chosen or is the working file, and neither is changed.
TEST_F(SessionFileTest, FilesThatDoNotHoldWhatTheProgramReadsAreRefusedChosenOrAsTheWorkingFile)
{
    const auto newestWith = [](const std::string& sql) {
        return [sql](const QString& path) {
            writeNewest(path, 4096, 3);
            SqLiteDatabase(path, SqLiteDatabase::OpenMode::ReadWriteCreate).execute(sql);
        };
    };
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> write;
        const char* reason;
    };
    const Case cases[] = {
        {"a table missing", newestWith("DROP TABLE Gang;"), "lacks what the program reads: Gang"},
        {"a column missing", newestWith("ALTER TABLE Session DROP COLUMN peakHold;"),
         "lacks what the program reads: Session.peakHold"},
        {"a saved twin missing", newestWith("ALTER TABLE Input DROP COLUMN trim_saved;"),
         "lacks what the program reads: Input.trim_saved"},
        {"a trigger", newestWith("CREATE TRIGGER wipe AFTER UPDATE ON Snapshot BEGIN DELETE FROM Preset; END;"),
         "holds triggers, which the program never makes: wipe"},
        {"a trigger in an older file",
         [](const QString& path) {
             writeBaseline(path, 84, "CREATE TRIGGER late AFTER INSERT ON Gang BEGIN DELETE FROM Snapshot; END;");
         },
         "holds triggers, which the program never makes: late"},
        {"text for the sample rate",
         newestWith("INSERT INTO Session (id, name, sampleRate) VALUES (1, 'Gig', 'fast');"),
         "holds a value of the wrong type: Session.sampleRate (row 1) holds text"},
        {"empty text for the sample rate",
         newestWith("INSERT INTO Session (id, name, sampleRate) VALUES (1, 'Gig', '');"),
         "holds a value of the wrong type: Session.sampleRate (row 1) holds text"},
        {"bytes for a saved gain",
         newestWith("INSERT INTO Channel (id, snapshotId, channelNumber, type, gain, gain_saved) "
                    "VALUES (4, 2, 5, 0, -3.0, x'00ff');"),
         "holds a value of the wrong type: Channel.gain_saved (row 4) holds bytes"},
        {"text in an older file",
         [](const QString& path) { writeBaseline(path, 84, "UPDATE Session SET peakHold = 'long';"); },
         "holds a value of the wrong type: Session.peakHold (row 1) holds text"},
        // A key that is not the row number takes text, and the program's new rows would
        // follow it while the user's snapshot and its channels were left behind.
        {"text in a snapshot's key",
         newestWith("DROP TABLE Snapshot; CREATE TABLE Snapshot (id INT NOT NULL PRIMARY KEY ASC, number INTEGER, "
                    "name TEXT, note TEXT, hasUnsavedChanges BOOLEAN, gpoSnapshotBehaviour INTEGER); "
                    "INSERT INTO Snapshot (id, number, name) VALUES ('verse', 1, 'Verse');"),
         "declares what the program does not: table Snapshot has id INT NOT NULL PRIMARY KEY ASC"},
        // As the sqlite3 shell leaves a table rebuilt under its old name: the other tables'
        // foreign keys follow the rename, and the open fails on the first write.
        {"foreign keys to a missing table",
         [&newestWith](const QString& path) {
             newestWith("ALTER TABLE Snapshot RENAME TO SnapshotOld; CREATE TABLE Snapshot (id INTEGER NOT NULL "
                        "PRIMARY KEY ASC, number INTEGER, name TEXT, note TEXT, hasUnsavedChanges BOOLEAN, "
                        "gpoSnapshotBehaviour INTEGER); DROP TABLE SnapshotOld;")(path);
             EXPECT_EQ(scalar(path, "SELECT group_concat(DISTINCT \"table\") FROM pragma_foreign_key_list('Channel')"),
                       "SnapshotOld");
             EXPECT_EQ(scalar(path, "SELECT integrity_check FROM pragma_integrity_check"), "ok");
         },
         "has foreign keys to tables or columns the program does not have: SnapshotOld from Channel, "
         "GraphicEqualiserBand, ReceiverSocket, SenderSocket, GraphicEqualiser, MatrixBusSend, Effect, Automixer"},
        // A snapshot table rebuilt by hand with its rows gone: the file would load as an empty
        // show, and a snapshot made later could take up the rows left behind.
        {"rows of snapshots that are gone",
         [](const QString& path) {
             writeRowsOfMissingSnapshots(path);
             EXPECT_EQ(scalar(path, "SELECT group_concat(DISTINCT \"table\") FROM pragma_foreign_key_list('Channel')"),
                       "Snapshot");
             EXPECT_EQ(scalar(path, "SELECT count(*) FROM Snapshot"), "0");
             EXPECT_EQ(scalar(path, "SELECT integrity_check FROM pragma_integrity_check"), "ok");
         },
         "has rows that refer to rows it lacks: 3 Channel rows to Snapshot, 1 Effect row to Snapshot"},
        {"an input of a channel that is gone",
         newestWith("INSERT INTO Input (id, snapshotId, channelNumber, channelType) VALUES (9, 2, 5, 0);"),
         "has rows that refer to rows it lacks: 1 Input row to Channel"},
        // Dynamics rows name their snapshot without a foreign key: SQLite's check does not see
        // them, and the next snapshot made under that id would take them up.
        {"dynamics rows of a snapshot that is gone",
         newestWith("INSERT INTO Dynamics (snapshotId, channelNumber, channelType, dynamicsType) VALUES "
                    "(1, 4, 0, 1), (7, 4, 0, 1), (7, 4, 0, 0);"),
         "has rows that refer to rows it lacks: 2 Dynamics rows to Snapshot"},
        // An input channel's input and panner are written with its own row: a recall of a
        // snapshot without them would store the defaults as its trims and pans.
        {"a snapshot without the inputs of its input channels",
         newestWith("INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES "
                    "(1, 2, 3, 0), (2, 2, 1, 0), (3, 2, 17, 3), (4, 3, 1, 0);"
                    "INSERT INTO Pan (snapshotId, parentId, channelNumber, channelType, panType) VALUES "
                    "(2, 3, 3, 0, 0), (2, 1, 1, 0, 0), (3, 1, 1, 0, 0);"
                    "INSERT INTO Input (snapshotId, channelNumber, channelType) VALUES (3, 1, 0);"),
         "lacks rows the program always writes: the snapshot numbered 2 (id 2) has no Input rows for 2 input "
         "channels, the first channelNumber 1"},
        {"an input channel without its panner",
         newestWith("INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (1, 3, 5, 0), (2, 3, 6, 0);"
                    "INSERT INTO Input (snapshotId, channelNumber, channelType) VALUES (3, 5, 0), (3, 6, 0);"
                    "INSERT INTO Pan (snapshotId, parentId, channelNumber, channelType, panType) VALUES "
                    "(3, 6, 6, 0, 0);"),
         "lacks rows the program always writes: the snapshot numbered 3 (id 3) has no Pan row for input channel 5"},
        // The program keeps a snapshot's number in 16 bits: cut to them, a number would name
        // another snapshot.
        {"snapshot numbers beyond 16 bits", [](const QString& path) { writeSnapshotNumbersBeyondSixteenBits(path); },
         "holds snapshot numbers the program cannot hold (0 to 65535): the snapshot with id 2 is numbered 70000, and "
         "1 more"},
        {"a negative snapshot number", newestWith("UPDATE Snapshot SET number = -3 WHERE id = 1;"),
         "holds snapshot numbers the program cannot hold (0 to 65535): the snapshot with id 1 is numbered -3"},
        {"rows of a snapshot that is gone in an older file",
         [](const QString& path) { writeBaseline(path, 84, "PRAGMA foreign_keys = OFF; DELETE FROM Snapshot WHERE id = 2;"); },
         "has rows that refer to rows it lacks: 1 Channel row to Snapshot"},
        {"a virtual table of an unknown module",
         newestWith("PRAGMA writable_schema = ON; INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) "
                    "VALUES ('table', 'notes', 'notes', 0, 'CREATE VIRTUAL TABLE notes USING nosuchmodule(a, b)');"),
         "holds what the program never makes: virtual table notes"},
        {"a full-text table", newestWith("CREATE VIRTUAL TABLE notes USING fts5(text);"),
         "holds what the program never makes: virtual table notes, table notes_config"},
        {"an r-tree", newestWith("CREATE VIRTUAL TABLE places USING rtree(id, x0, x1);"),
         "holds what the program never makes: virtual table places, table places_node"},
        {"a view", newestWith("CREATE VIEW names AS SELECT name FROM Snapshot;"),
         "holds what the program never makes: view names"},
        {"a unique index of its own", newestWith("CREATE UNIQUE INDEX one_name ON Snapshot(name);"),
         "holds what the program never makes: index one_name on Snapshot"},
        {"a table of its own in an older file",
         [](const QString& path) { writeBaseline(path, 84, "CREATE TABLE Notes (id INTEGER PRIMARY KEY, text TEXT);"); },
         "holds what the program never makes: table Notes"},
        {"a check that refuses the program's writes",
         newestWith("DROP TABLE Gang; CREATE TABLE Gang (id INTEGER NOT NULL PRIMARY KEY ASC, gangType INTEGER, "
                    "color TEXT, CHECK (gangType < 0));"),
         "declares what the program does not: table Gang has CHECK (gangType < 0)"},
        {"a unique column in an older file",
         [](const QString& path) {
             writeBaseline(path, 84, "DROP TABLE Gang; CREATE TABLE Gang (id INTEGER NOT NULL PRIMARY KEY ASC, "
                                     "gangType INTEGER UNIQUE, color TEXT);");
         },
         "declares what the program does not: table Gang has gangType INTEGER UNIQUE"},
        {"a table without row numbers",
         newestWith("DROP TABLE Gang; CREATE TABLE Gang (id INTEGER NOT NULL PRIMARY KEY ASC, gangType INTEGER, "
                    "color TEXT) WITHOUT ROWID;"),
         "declares what the program does not: table Gang is CREATE TABLE Gang"},
        // The per-channel tables' foreign keys need the channel keys' unique index.
        {"the channel keys' index not unique",
         newestWith("DROP INDEX i1; CREATE INDEX i1 ON Channel(snapshotId, channelNumber, type);"),
         "declares what the program does not: index i1 is CREATE INDEX i1 ON Channel(snapshotId, channelNumber, type)"},
        {"an index missing", newestWith("DROP INDEX i1;"), "lacks what the program reads: Channel index i1"},
        // The program keeps one row for each object of a snapshot: more rows for one key are
        // read for nothing, or, by the thousand, hold the load up.
        {"a channel's pan three times",
         newestWith("INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (4, 2, 5, 0);"
                    "INSERT INTO Pan (snapshotId, parentId, channelNumber, channelType, panType, balance) VALUES "
                    "(2, 5, 5, 0, 1, 0.5), (2, 5, 5, 0, 0, 0.5), (2, 3, 5, 0, 1, 0.5), (2, 5, 5, 0, 0, 0.25), "
                    "(2, 5, 5, 0, 0, 0.5);"),
         "holds more than one row for what the program keeps once: 3 Pan rows with snapshotId 2, channelNumber 5, "
         "channelType 0, parentId 5, panType 0"},
        {"an equaliser band twice",
         newestWith("INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (4, 3, 1, 0);"
                    "INSERT INTO EqualiserBand (snapshotId, channelNumber, channelType, bandNumber) VALUES "
                    "(3, 1, 0, 2), (3, 1, 0, 3), (3, 1, 0, 2);"),
         "holds more than one row for what the program keeps once: 2 EqualiserBand rows with snapshotId 3, "
         "channelNumber 1, channelType 0, bandNumber 2"},
        // A table without an index of its keys is sorted whole.
        {"a dynamics switch twice",
         newestWith("INSERT INTO Dynamics (snapshotId, channelNumber, channelType, dynamicsType) VALUES "
                    "(1, 4, 0, 1), (1, 4, 0, 0), (1, 4, 0, 1);"),
         "holds more than one row for what the program keeps once: 2 Dynamics rows with snapshotId 1, "
         "channelNumber 4, channelType 0, dynamicsType 1"},
        {"a snapshot's automixer twice",
         newestWith("INSERT INTO Automixer (snapshotId) VALUES (1), (2), (2);"),
         "holds more than one row for what the program keeps once: 2 Automixer rows with snapshotId 2"},
        // The parts of the check run side by side; the reason is still the one the check
        // names first, whichever part ends first.
        {"a repeated key, a value of the wrong type and a trigger",
         newestWith("INSERT INTO Automixer (snapshotId) VALUES (2), (2);"
                    "INSERT INTO Session (id, name, sampleRate) VALUES (1, 'Gig', 'fast');"
                    "CREATE TRIGGER late AFTER INSERT ON Snapshot BEGIN SELECT 1; END;"),
         "holds triggers, which the program never makes: late"},
        {"a repeated key and a value of the wrong type",
         newestWith("INSERT INTO Automixer (snapshotId) VALUES (2), (2);"
                    "INSERT INTO Session (id, name, sampleRate) VALUES (1, 'Gig', 'fast');"),
         "holds a value of the wrong type: Session.sampleRate (row 1) holds text"},
    };

    EXPECT_EQ(outcome(worker->open(false)), "");
    insertSnapshot(5, QStringLiteral("Kept"));
    EXPECT_EQ(outcome(worker->closeFile()), "");
    notices.take();
    const QByteArray workingBefore = fileHash(working);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString chosen = file("chosen.session");
        QFile::remove(chosen);
        c.write(chosen);
        const QByteArray chosenBefore = fileHash(chosen);
        {
            LogCapture log;
            EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 1);
            EXPECT_TRUE(log.messages(QtWarningMsg).join('\n').contains(QString::fromLatin1(c.reason)))
                << log.messages().join('\n').toStdString();
            // The reason for the user is the logged one.
            EXPECT_TRUE(worker->refusal().contains(QString::fromLatin1(c.reason))) << worker->refusal().toStdString();
        }
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "Unable to open session file: " + chosen.toStdString());
        EXPECT_EQ(fileHash(chosen), chosenBefore);
        EXPECT_EQ(fileHash(working), workingBefore);
        EXPECT_TRUE(notices.take().empty());

        // The same file as the working file at start-up.
        ASSERT_TRUE(QFile::rename(working, working + ".kept"));
        ASSERT_TRUE(QFile::copy(chosen, working));
        {
            LogCapture log;
            EXPECT_EQ(outcome(worker->open(false)), "Opening the autosave session failed!");
            EXPECT_TRUE(log.messages(QtCriticalMsg).join('\n').contains(QString::fromLatin1(c.reason)))
                << log.messages().join('\n').toStdString();
        }
        EXPECT_EQ(fileHash(working), chosenBefore);
        EXPECT_TRUE(notices.take().empty());
        ASSERT_TRUE(QFile::remove(working));
        ASSERT_TRUE(QFile::rename(working + ".kept", working));
    }

    // Numbers written as text that reads as a number are stored as numbers: such a file is
    // taken.
    const QString numbers = file("numbers.session");
    newestWith("INSERT INTO Session (id, name, sampleRate, peakHold) VALUES (1, 'Gig', '48000', ' 2.5');")(numbers);
    EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(numbers)), 0);
    EXPECT_EQ(outcome(worker->open(numbers.toStdString())), "");
    EXPECT_EQ(read("SELECT sampleRate || ' ' || peakHold AS v FROM Session"), "48000 2.5");

    // Input channels with their inputs and panners, and buses, the master and dynamics rows
    // of snapshots that are there: taken.
    const QString complete = file("complete.session");
    newestWith("INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (1, 1, 1, 0), (2, 1, 25, 3), "
               "(3, 1, 2, 1), (4, 2, 1, 0);"
               "INSERT INTO Input (snapshotId, channelNumber, channelType) VALUES (1, 1, 0), (2, 1, 0);"
               "INSERT INTO Pan (snapshotId, parentId, channelNumber, channelType, panType) VALUES "
               "(1, 1, 1, 0, 0), (2, 1, 1, 0, 0), (2, 2, 1, 0, 1);"
               "INSERT INTO Dynamics (snapshotId, channelNumber, channelType, dynamicsType) VALUES (1, 1, 0, 1), "
               "(1, 2, 1, 0);")(complete);
    EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(complete)), 0) << worker->refusal().toStdString();
}

// The most memory the program has held at once since the last reset, in bytes.
long long peakResidentBytes()
{
    const long kib = processStatusKiB("VmHWM");
    return kib < 0 ? -1 : kib * 1024LL;
}

bool resetPeakResident()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// A show grown by other means than the program: one channel's pan row, copied to millions of
// rows with ids of their own. Chosen or as the working file, it is refused by the check with
// its reason, in memory far below the file's size (SQLite sorts what it must in bounded
// memory), and a stop late in the check ends it at once, the file as it was.
TEST_F(SessionFileTest, AShowWithMillionsOfRowsForOneKeyIsRefusedWithItsReasonInBoundedMemory)
{
    constexpr long long kRows = 4000000;
    constexpr long long kMemoryBound = 200ll << 20;
    const QString bloated = file("bloated.session");
    writeNewest(bloated, 4096, 3);
    {
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(bloated.toUtf8().constData(), &handle), SQLITE_OK);
        const std::string grow =
            "BEGIN;"
            "INSERT INTO Channel (id, snapshotId, channelNumber, type, name, name_saved, gain, gain_saved) "
            "VALUES (1, 1, 1, 0, 'Vox', 'Vox', -5.0, -5.0);"
            "INSERT INTO Pan (id, snapshotId, parentId, channelNumber, channelType, panType, balance, balance_saved, "
            "lcrBlend, lcrBlend_saved, lrmSendGain, lrmSendGain_saved) VALUES (1, 1, 1, 1, 0, 0, 0.25, 0.25, 0.0, "
            "0.0, -150.0, -150.0);"
            "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < "
            + std::to_string(kRows)
            + ") INSERT INTO Pan (id, snapshotId, parentId, channelNumber, channelType, panType, balance, "
              "balance_saved, lcrBlend, lcrBlend_saved, lrmSendGain, lrmSendGain_saved) "
              "SELECT i, 1, 1, 1, 0, 0, 0.25, 0.25, 0.0, 0.0, -150.0, -150.0 FROM n;"
              "COMMIT;";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(handle, grow.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(handle);
    }
    ASSERT_EQ(scalar(bloated, "SELECT count(*) FROM Pan"), std::to_string(kRows));
    const char* const reason = "holds more than one row for what the program keeps once: 4000000 Pan rows with "
                               "snapshotId 1, channelNumber 1, channelType 0, parentId 1, panType 0";

    ASSERT_TRUE(resetPeakResident());
    const long long before = peakResidentBytes();
    EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(bloated)), 1);
    EXPECT_TRUE(worker->refusal().contains(QString::fromLatin1(reason))) << worker->refusal().toStdString();
    EXPECT_LT(peakResidentBytes() - before, kMemoryBound);

    // As the working file: the open fails with the reason, the file is left as it is.
    ASSERT_TRUE(QFile::rename(bloated, working));
    const qint64 size = QFileInfo(working).size();
    ASSERT_TRUE(resetPeakResident());
    const long long beforeOpen = peakResidentBytes();
    QElapsedTimer checking;
    checking.start();
    EXPECT_EQ(outcome(worker->open(false), std::chrono::seconds(180)), "Opening the autosave session failed!");
    const qint64 checkMs = checking.elapsed();
    EXPECT_TRUE(worker->refusal().contains(QString::fromLatin1(reason))) << worker->refusal().toStdString();
    EXPECT_LT(peakResidentBytes() - beforeOpen, kMemoryBound);
    EXPECT_EQ(QFileInfo(working).size(), size);

    // A stop halfway through the same check ends it at once. (The first check may have taken
    // longer, reading the file from the disk, than this one reading it from the cache.)
    using Kestrune::Common::StopRequest;
    std::future<void> open = worker->open(false);
    std::this_thread::sleep_for(std::chrono::milliseconds(checkMs / 2));
    QElapsedTimer stopping;
    stopping.start();
    StopRequest::raise();
    const std::string stopped = outcome(std::move(open), std::chrono::seconds(180));
    const qint64 stopMs = stopping.elapsed();
    StopRequest::clear();
    EXPECT_EQ(stopped, "The autosave session was not opened: the program is stopping.");
    EXPECT_LT(stopMs, 2000) << "the check took " << checkMs << " ms in all";
    EXPECT_EQ(QFileInfo(working).size(), size);
    EXPECT_EQ(scalar(working, "SELECT count(*) FROM Pan"), std::to_string(kRows));
}

// SQLite reads a file in write-ahead-log mode only through an index and a log beside it,
// which a reader creates when they are missing and leaves behind. A chosen file is only
// read: nothing appears or changes beside it, and what its log holds is read too.
TEST_F(SessionFileTest, AChosenFileInWriteAheadLogModeIsReadWithoutAnythingAppearingBesideIt)
{
    QTemporaryDir elsewhere;
    const QString source = QDir(elsewhere.path()).filePath(QStringLiteral("made.session"));
    writeNewest(source, 4096, 3);
    {
        SqLiteDatabase writer(source, SqLiteDatabase::OpenMode::ReadWriteCreate);
        writer.execute("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
        writer.execute("INSERT INTO Snapshot (id, number, name) VALUES (50, 50, 'In the log');");
        // As another program left it, still open: the new row lies only in the log.
        ASSERT_TRUE(QFile::copy(source, file("logged.session")));
        ASSERT_TRUE(QFile::copy(source + "-wal", file("logged.session-wal")));
        ASSERT_GT(QFileInfo(file("logged.session-wal")).size(), 0);
    }
    // Closed, the log is gone into the file, which stays in write-ahead-log mode.
    ASSERT_TRUE(QFile::copy(source, file("closed.session")));
    ASSERT_FALSE(QFile::exists(source + "-wal"));

    for (const char* name : {"logged.session", "closed.session"}) {
        SCOPED_TRACE(name);
        const QString chosen = file(name);
        const QStringList before = entries(files.path());
        std::map<QString, QByteArray> hashes;
        for (const QString& entry : before)
            hashes[entry] = fileHash(files.filePath(entry));

        EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 0);
        EXPECT_EQ(entries(files.path()), before);
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
        EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 50"), "In the log");
        EXPECT_EQ(read("SELECT journal_mode AS v FROM pragma_journal_mode"), "persist");

        EXPECT_EQ(entries(files.path()), before);
        for (const auto& [entry, hash] : hashes)
            EXPECT_EQ(fileHash(files.filePath(entry)), hash) << entry.toStdString();
        EXPECT_FALSE(leftTemporaryFiles(home.path()));
        EXPECT_FALSE(QFile::exists(working + "-wal"));
        EXPECT_FALSE(QFile::exists(working + "-shm"));
    }
}

TEST_F(SessionFileTest, AChosenLinkToTheWorkingFileKeepsWhatTheCloseWrites)
{
    EXPECT_EQ(outcome(worker->open(false)), "");
    const QString link = file("link.session");
    ASSERT_EQ(::link(QFile::encodeName(working).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(link)), 0);

    // Queued, and written by the close that the open starts with.
    insertSnapshot(7, QStringLiteral("Queued"));
    EXPECT_EQ(outcome(worker->open(link.toStdString())), "");
    EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 7"), "Queued");
}

TEST_F(SessionFileTest, AChosenFileThatCannotBeOpenedFailsAndKeepsTheWorkingFile)
{
    EXPECT_EQ(outcome(worker->open(false)), "");
    insertSnapshot(5, QStringLiteral("Kept"));
    EXPECT_EQ(outcome(worker->open(false)), "");

    writeVersion(file("v61.session"), 61);
    // Its master channel cannot move to 25, where one already is.
    writeBaseline(file("broken.session"), 84,
                  "INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (9, 1, 25, 3);");
    // An older file whose snapshots are damaged: its migration never reads those pages.
    writeDamagedBaseline(file("damaged84.session"));
    std::vector<QString> cases = writeUnreadableFiles();
    for (const QString& other : {file("v61.session"), file("broken.session"), file("damaged84.session"),
                                 file("missing.session"), working})
        cases.push_back(other);
    const QByteArray workingBefore = fileHash(working);
    for (const QString& chosen : cases) {
        SCOPED_TRACE(chosen.toStdString());
        const QByteArray chosenBefore = fileHash(chosen);
        const std::string failure = "Unable to open session file: " + chosen.toStdString();
        LogCapture log;
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), failure);
        EXPECT_TRUE(std::any_of(log.entries().cbegin(), log.entries().cend(), [&failure](const LogCapture::Entry& entry) {
            return entry.type == QtCriticalMsg
                   && entry.message.startsWith(QString::fromStdString("SqlWorker: " + failure + " The exception was: "));
        })) << log.messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(fileHash(working), workingBefore);
        EXPECT_EQ(fileHash(chosen), chosenBefore);
        EXPECT_FALSE(leftTemporaryFiles(home.path()));
        EXPECT_THROW(worker->load("SELECT 1 AS v", {}, {}).get(), SessionFileNotOpenException);

        // The working file is still the session, and opens as it did.
        EXPECT_EQ(outcome(worker->open(false)), "");
        EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 5"), "Kept");
        EXPECT_EQ(read("SELECT quick_check AS v FROM pragma_quick_check"), "ok");
        EXPECT_EQ(outcome(worker->closeFile()), "");
        EXPECT_EQ(fileHash(working), workingBefore);
    }
}

// Whatever makes the open of a chosen file fail once its copy has taken the working file's
// place, the working file is put back as it was, byte for byte, and the session it holds
// opens again.
TEST_F(SessionFileTest, AChosenFileWhoseOpenFailsPutsTheWorkingFileBackAsItWas)
{
    EXPECT_EQ(outcome(worker->open(false)), "");
    insertSnapshot(5, QStringLiteral("Kept"));
    EXPECT_EQ(outcome(worker->closeFile()), "");
    const QByteArray workingBefore = fileHash(working);
    const QString chosen = file("chosen.session");
    writeNewest(chosen, 4096, 3);
    const QByteArray chosenBefore = fileHash(chosen);
    EXPECT_EQ(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)), 0);
    EXPECT_EQ(worker->refusal(), "");

    second.refuseOpen = true;
    LogCapture log;
    EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "Unable to open session file: " + chosen.toStdString());
    EXPECT_EQ(worker->refusal(), "refused");
    EXPECT_TRUE(log.contains(QtCriticalMsg, "SqlWorker: Unable to open session file: " + chosen
                                                + " The exception was: refused"))
        << log.messages().join('\n').toStdString();
    EXPECT_EQ(fileHash(working), workingBefore);
    EXPECT_EQ(fileHash(chosen), chosenBefore);
    EXPECT_FALSE(leftTemporaryFiles(home.path()));

    second.refuseOpen = false;
    EXPECT_EQ(outcome(worker->open(false)), "");
    EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 5"), "Kept");
    EXPECT_EQ(read("SELECT count(*) AS v FROM Snapshot"), "1");
    // The next open of the same file, when nothing fails, takes its place for good.
    EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "");
    EXPECT_EQ(read("SELECT count(*) AS v FROM Snapshot"), "3");
    EXPECT_FALSE(leftTemporaryFiles(home.path()));
}

TEST_F(SessionFileTest, SaveAsCopiesEveryQueuedStatementAndReplacesTheTargetOnlyWhenComplete)
{
    EXPECT_EQ(outcome(worker->open(true)), "");
    insertSnapshot(1, QStringLiteral("Verse"));

    const QString target = file("show.session");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();
    renameSnapshot(1, QStringLiteral("Chorus"));
    EXPECT_EQ(outcome(worker->saveAs(QUrl::fromLocalFile(target))), "");
    EXPECT_EQ(scalar(target, "SELECT name FROM Snapshot WHERE id = 1"), "Chorus");
    EXPECT_EQ(scalar(target, "SELECT user_version FROM pragma_user_version"), "99");
    EXPECT_FALSE(leftTemporaryFiles(files.path()));

    // Targets that cannot take the copy.
    ASSERT_TRUE(QDir().mkpath(file("folder.session/inside")));
    const QByteArray workingBefore = fileHash(working);
    EXPECT_EQ(outcome(worker->saveAs(QUrl::fromLocalFile(file("folder.session")))),
              "Unable to save session. Can't delete existing file.");
    EXPECT_TRUE(QFileInfo(file("folder.session/inside")).isDir());
    EXPECT_NE(outcome(worker->saveAs(QUrl::fromLocalFile(working))), "");
    EXPECT_NE(outcome(worker->saveAs(QUrl::fromLocalFile(file("missing/show.session")))), "");
    EXPECT_FALSE(QFileInfo::exists(file("missing")));
    EXPECT_NE(outcome(worker->saveAs(QUrl())), "");
    EXPECT_EQ(fileHash(working), workingBefore);

    // A copy that fails leaves the earlier target as it was: the copy waits for another
    // client's lock on the working file, and gives up at a stop request.
    const QByteArray targetBefore = fileHash(target);
    {
        SqLiteDatabase other(working, SqLiteDatabase::OpenMode::ReadWriteCreate);
        other.execute("BEGIN EXCLUSIVE;");
        std::future<void> saving = worker->saveAs(QUrl::fromLocalFile(target));
        EXPECT_EQ(saving.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);
        Kestrune::Common::StopRequest::raise();
        const std::string failure = outcome(std::move(saving));
        Kestrune::Common::StopRequest::clear();
        EXPECT_EQ(failure, "database is locked");
        other.execute("COMMIT;");
    }
    EXPECT_EQ(fileHash(target), targetBefore);
    EXPECT_FALSE(leftTemporaryFiles(files.path()));

    // The session goes on in the working file.
    renameSnapshot(1, QStringLiteral("Outro"));
    EXPECT_EQ(read("SELECT name AS v FROM Snapshot WHERE id = 1"), "Outro");
    EXPECT_EQ(scalar(target, "SELECT name FROM Snapshot WHERE id = 1"), "Chorus");
}

// A saved file, and the working file made from a chosen one, take the permissions the
// user's umask gives any new file, as the working file itself does.
TEST_F(SessionFileTest, SavedAndCopiedFilesTakeTheUmasksPermissions)
{
    EXPECT_EQ(outcome(worker->open(true)), "");
    const struct
    {
        mode_t umask;
        QFileDevice::Permissions expected;
    } cases[] = {
        {022, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {027, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup},
        {002, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup
                  | QFileDevice::ReadOther},
    };
    const QFileDevice::Permissions userBits = QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
    const mode_t before = ::umask(022);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.umask);
        ::umask(c.umask);
        const QString target = file(qPrintable(QStringLiteral("show-%1.session").arg(c.umask, 3, 8, QLatin1Char('0'))));
        EXPECT_EQ(outcome(worker->saveAs(QUrl::fromLocalFile(target))), "");
        EXPECT_EQ(QFile::permissions(target) & ~userBits, c.expected);
        // Saving over an existing file gives it the same.
        ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        EXPECT_EQ(outcome(worker->saveAs(QUrl::fromLocalFile(target))), "");
        EXPECT_EQ(QFile::permissions(target) & ~userBits, c.expected);

        EXPECT_EQ(outcome(worker->open(target.toStdString())), "");
        EXPECT_EQ(QFile::permissions(working) & ~userBits, c.expected);
    }
    ::umask(before);
}

// A saved file outlasts a power cut only once its folder is on the medium too: the folder
// is flushed after the saved file has taken the target's place.
TEST_F(SessionFileTest, SaveAsFlushesTheTargetsFolderOnceTheSavedFileIsInPlace)
{
    EXPECT_EQ(outcome(worker->open(true)), "");
    insertSnapshot(1, QStringLiteral("Verse"));
    ASSERT_TRUE(QDir().mkpath(file("shows")));
    const QString target = file("shows/show.session");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older file");
    old.close();

    std::mutex mutex;
    std::vector<std::pair<QString, QByteArray>> flushed;
    Kestrune::Common::FolderSync::setObserver([&](const QString& folder) {
        std::lock_guard<std::mutex> lock(mutex);
        flushed.emplace_back(folder, fileHash(target));
    });
    const std::string saved = outcome(worker->saveAs(QUrl::fromLocalFile(target)));
    Kestrune::Common::FolderSync::setObserver({});
    EXPECT_EQ(saved, "");
    EXPECT_EQ(scalar(target, "SELECT name FROM Snapshot WHERE id = 1"), "Verse");
    ASSERT_EQ(flushed.size(), 1u);
    EXPECT_EQ(flushed.front().first, QFileInfo(target).absolutePath());
    EXPECT_EQ(flushed.front().second, fileHash(target)) << "flushed before the rename";
}

// A Save as killed before its copy was in place leaves the hidden copy, perhaps with its
// journal or log, in the folder the user chose, where the start does not look. The next Save
// as into that folder removes what stopped runs left there, each removal logged. A copy a
// living run still marks stays, with its journal, until that run has gone; so does whatever
// is not unmistakably such a leftover, and the save goes on beside it all.
TEST_F(SessionFileTest, SaveAsRemovesTheCopiesThatStoppedSavesLeftInTheChosenFolder)
{
    enum class Made
    {
        // A copy SQLite was writing: the file with its journal.
        StoppedCopy,
        Empty,
        // A journal, or a log and its index, whose file went before them.
        JournalOnly,
        LogOnly,
        // A copy a living run writes: a descriptor holds its mark.
        Living,
        HardLinked,
        OtherUsers,
        SymbolicLink,
        Folder,
    };
    struct Case
    {
        const char* name;
        Made made;
        bool removed;
    };
    const Case cases[] = {
        {".session-new-a1B2c3", Made::StoppedCopy, true},
        {".session-new-Empty0", Made::Empty, true},
        {".session-new-Orphn0", Made::JournalOnly, true},
        {".session-new-Orphn1", Made::LogOnly, true},
        {".session-new-Alive0", Made::Living, false},
        {".session-new-Linkd0", Made::HardLinked, false},
        {".session-new-Other0", Made::OtherUsers, false},
        {".session-new-Symln0", Made::SymbolicLink, false},
        {".session-new-Foldr0", Made::Folder, false},
        // Names that only look like the program's.
        {".session-new-abc", Made::StoppedCopy, false},
        {".session-new-x1Y2z3w", Made::StoppedCopy, false},
        {".session-new-x1_2z3", Made::StoppedCopy, false},
        {".session-new-x1Y2z3.bak", Made::StoppedCopy, false},
        {"session-new-x1Y2z3", Made::StoppedCopy, false},
        {".session-previous-Prev00", Made::StoppedCopy, false},
        {".session-Lgcy00", Made::StoppedCopy, false},
    };
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    const auto all = [this] {
        return QDir(files.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name);
    };
    const auto writeBytes = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QString notes = file("notes.txt");
    ASSERT_TRUE(writeBytes(notes, "the user's notes"));
    int living = -1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only root can give a file away: an ordinary user's run has no other user's file.
        if (c.made == Made::OtherUsers && !root)
            continue;
        const QString path = file(c.name);
        const QString journal = path + "-journal";
        switch (c.made) {
        case Made::StoppedCopy:
        case Made::Living:
        case Made::HardLinked:
        case Made::OtherUsers:
            ASSERT_TRUE(writeBytes(path, QByteArray(4096, 'p')));
            ASSERT_TRUE(writeBytes(journal, QByteArray(512, 'j')));
            break;
        case Made::Empty:
            ASSERT_TRUE(writeBytes(path, QByteArray()));
            break;
        case Made::JournalOnly:
            ASSERT_TRUE(writeBytes(journal, QByteArray(512, 'j')));
            break;
        case Made::LogOnly:
            ASSERT_TRUE(writeBytes(path + "-wal", QByteArray(512, 'w')));
            ASSERT_TRUE(writeBytes(path + "-shm", QByteArray(512, 's')));
            break;
        case Made::SymbolicLink:
            ASSERT_TRUE(ChosenFileFixtures::makeLink(path, notes));
            ASSERT_TRUE(writeBytes(journal, QByteArray(512, 'j')));
            break;
        case Made::Folder:
            ASSERT_TRUE(QDir().mkpath(path));
            ASSERT_TRUE(writeBytes(journal, QByteArray(512, 'j')));
            break;
        }
        if (c.made == Made::Living) {
            living = TemporarySessionFile::mark(path);
            ASSERT_GE(living, 0);
        } else if (c.made == Made::HardLinked) {
            ASSERT_EQ(::link(QFile::encodeName(path).constData(), QFile::encodeName(file("kept.session")).constData()),
                      0);
        } else if (c.made == Made::OtherUsers) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
            ASSERT_EQ(::chown(QFile::encodeName(journal).constData(), kNobody, kNobody), 0);
        }
    }
    std::map<QString, QByteArray> before;
    for (const QString& entry : all())
        before[entry] = fileHash(file(qPrintable(entry)));

    EXPECT_EQ(outcome(worker->open(true)), "");
    insertSnapshot(1, QStringLiteral("Verse"));
    const QString target = file("show.session");
    LogCapture log;
    EXPECT_EQ(outcome(worker->saveAs(QUrl::fromLocalFile(target))), "");
    EXPECT_EQ(scalar(target, "SELECT name FROM Snapshot WHERE id = 1"), "Verse");

    QStringList expected = QStringList{QStringLiteral("show.session")};
    QStringList removals;
    for (const auto& entry : before) {
        const auto c = std::find_if(std::begin(cases), std::end(cases), [&](const Case& c) {
            return c.removed && entry.first.startsWith(QLatin1String(c.name));
        });
        if (c == std::end(cases))
            expected.append(entry.first);
        else
            removals.append("Removed " + file(qPrintable(entry.first))
                            + " left by a Save as that was stopped before its end");
    }
    expected.sort();
    EXPECT_EQ(all().join(' ').toStdString(), expected.join(' ').toStdString());
    for (const QString& entry : expected) {
        if (entry != QLatin1String("show.session"))
            EXPECT_EQ(fileHash(file(qPrintable(entry))), before[entry]) << entry.toStdString();
    }
    EXPECT_EQ(removals.size(), 6);
    QStringList logged = log.messages().filter(QStringLiteral("left by a Save as"));
    logged.sort();
    EXPECT_EQ(logged.join('\n').toStdString(), removals.join('\n').toStdString());
    EXPECT_TRUE(TemporarySessionFile::inUse(file(".session-new-Alive0")));

    // Once the living run has gone, its copy is a leftover like any other.
    ::close(living);
    log.clear();
    EXPECT_EQ(outcome(worker->saveAs(QUrl::fromLocalFile(target))), "");
    const QString stopped = QStringLiteral(" left by a Save as that was stopped before its end");
    EXPECT_EQ(log.messages().filter(QStringLiteral("left by a Save as")).join('\n').toStdString(),
              ("Removed " + file(".session-new-Alive0") + stopped + "\nRemoved " + file(".session-new-Alive0-journal")
               + stopped)
                  .toStdString());
    EXPECT_EQ(all().filter(QStringLiteral("Alive0")).join(' ').toStdString(), "");
}

TEST_F(SessionFileTest, StatementsHandedInWhileASaveRunsAreKept)
{
    EXPECT_EQ(outcome(worker->open(true)), "");
    constexpr unsigned long long kMaximum = 20000;
    std::atomic<bool> saving{true};
    std::atomic<unsigned long long> handedIn{0};
    std::thread editor([&] {
        for (unsigned long long id = 1; saving && id <= kMaximum; ++id) {
            insertSnapshot(id, QStringLiteral("Edit"));
            handedIn = id;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    while (handedIn < 100)
        std::this_thread::yield();
    const QString target = file("during.session");
    const std::string saved = outcome(worker->saveAs(QUrl::fromLocalFile(target)));
    saving = false;
    editor.join();

    EXPECT_EQ(saved, "");
    EXPECT_EQ(read("SELECT count(*) || '/' || max(id) AS v FROM Snapshot"),
              std::to_string(handedIn) + "/" + std::to_string(handedIn));
    EXPECT_GE(std::stoull(scalar(target, "SELECT count(*) FROM Snapshot")), 100u);
}


// A session file in write-ahead-log mode, closed: the log beside it is made by the test.
void writeClosedWriteAheadLogSession(const QString& path)
{
    writeNewest(path, 4096, 3);
    SqLiteDatabase writer(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    writer.execute("PRAGMA journal_mode = WAL;");
}

// The private copies of the process with that id in the temporary folder.
QStringList privateCopiesOf(const QString& temporary, qint64 processId)
{
    return QDir(temporary).entryList({ReadOnlySessionFile::copyFolderPrefix(processId) + QLatin1Char('*')},
                                     QDir::AllEntries | QDir::Hidden | QDir::System);
}

// When the child's termination signal came, read by the child itself; set by its handler as
// the program's own handler raises the stop request.
timespec gSignalled{};

void raiseStopRequest(int)
{
    ::clock_gettime(CLOCK_MONOTONIC, &gSignalled);
    Kestrune::Common::StopRequest::raise();
}

qint64 millisecondsSince(const timespec& start)
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

// The check of a chosen file in a child process with a temporary folder of its own: what it
// answered, how long it took (or, after a termination signal, how long after it) and what
// it warned, one per line.
ChildProcess::Outcome checkInChild(OpenableSqlWorker& worker, const QString& chosen, const QString& temporary)
{
    return ChildProcess::run(
        [&] {
            qputenv("TMPDIR", QFile::encodeName(temporary));
            struct sigaction action{};
            action.sa_handler = &raiseStopRequest;
            sigemptyset(&action.sa_mask);
            action.sa_flags = SA_RESTART;
            ::sigaction(SIGTERM, &action, nullptr);
            LogCapture log;
            timespec started{};
            ::clock_gettime(CLOCK_MONOTONIC, &started);
            const int answer = worker.checkSessionSchema(QUrl::fromLocalFile(chosen));
            const qint64 took = millisecondsSince(gSignalled.tv_sec != 0 ? gSignalled : started);
            return (QStringList{QString::number(answer), QString::number(took)} + log.messages(QtWarningMsg))
                .join(QLatin1Char('\n'))
                .toStdString();
        },
        std::chrono::seconds(10));
}

// Sends the child that checks a chosen file with temporary as its temporary folder a
// termination signal once the file named copied in its private copy holds at least bytes,
// after a delay; looks no more once destroyed.
class SignalOnCopy
{
public:
    SignalOnCopy(const QString& temporary, const QString& copied, qint64 bytes,
                 std::chrono::milliseconds delay = std::chrono::milliseconds(0))
        : m_thread([this, temporary, copied, bytes, delay] { watch(temporary, copied, bytes, delay); })
    {
    }
    ~SignalOnCopy()
    {
        m_done = true;
        m_thread.join();
    }
    SignalOnCopy(const SignalOnCopy&) = delete;
    SignalOnCopy& operator=(const SignalOnCopy&) = delete;

private:
    void watch(const QString& temporary, const QString& copied, qint64 bytes, std::chrono::milliseconds delay)
    {
        const QRegularExpression name(QStringLiteral("^%1(\\d+)-").arg(
            QRegularExpression::escape(ReadOnlySessionFile::copyFolderPrefix(0).chopped(2))));
        while (!m_done) {
            for (const QString& entry : entries(temporary)) {
                const QRegularExpressionMatch match = name.match(entry);
                if (match.hasMatch() && QFileInfo(QDir(temporary).filePath(entry + "/" + copied)).size() >= bytes) {
                    std::this_thread::sleep_for(delay);
                    ::kill(pid_t(match.captured(1).toLongLong()), SIGTERM);
                    return;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

TEST_F(SessionFileTest, AChosenFileWhoseLogIsAFifoOrTooLargeIsRefusedAtOnceWithoutCopyingIt)
{
    using namespace ChosenFileFixtures;
    EXPECT_EQ(outcome(worker->open(false)), "");
    const QByteArray workingBefore = fileHash(working);
    const QString fifoLogged = file("fifo.session");
    writeClosedWriteAheadLogSession(fifoLogged);
    ASSERT_TRUE(makeFifo(fifoLogged + "-wal"));
    const QString hugeLogged = file("huge.session");
    writeClosedWriteAheadLogSession(hugeLogged);
    // Three times what any session file may be, taking no disk space.
    ASSERT_TRUE(makeSparse(hugeLogged + "-wal", qint64(3) << 30));
    const std::map<QString, QString> reasons{
        {fifoLogged, QStringLiteral("it is not a regular file")},
        {hugeLogged, QStringLiteral("it is 3221225472 bytes long, more than the 1073741824 bytes such a file can have")}};

    for (const auto& [chosen, reason] : reasons) {
        SCOPED_TRACE(chosen.toStdString());
        const QString refusal = QStringLiteral("The file %1-wal beside the session file is not read: %2").arg(chosen, reason);
        QTemporaryDir temporary;
        {
            // Lets a check that blocks on the FIFO go after the bound.
            FifoRelease release(chosen + "-wal", std::chrono::seconds(8));
            const ChildProcess::Outcome checked = checkInChild(*worker, chosen, temporary.path());
            ASSERT_EQ(checked.status, "exit 0");
            const QStringList answer = QString::fromStdString(checked.answer).split('\n');
            ASSERT_GE(answer.size(), 3) << checked.answer;
            EXPECT_EQ(answer[0], "1");
            EXPECT_LT(answer[1].toInt(), 2000);
            EXPECT_TRUE(answer.mid(2).join('\n').contains(refusal)) << checked.answer;
        }
        EXPECT_EQ(entries(temporary.path()), QStringList());

        FifoRelease release(chosen + "-wal", std::chrono::seconds(8));
        LogCapture log;
        QElapsedTimer opening;
        opening.start();
        EXPECT_EQ(outcome(worker->open(chosen.toStdString())), "Unable to open session file: " + chosen.toStdString());
        EXPECT_LT(opening.elapsed(), 2000);
        EXPECT_TRUE(log.messages().join('\n').contains(refusal)) << log.messages().join('\n').toStdString();
        EXPECT_EQ(fileHash(working), workingBefore);
        EXPECT_EQ(privateCopiesOf(QDir::tempPath(), QCoreApplication::applicationPid()), QStringList());
        EXPECT_EQ(outcome(worker->open(false)), "");
    }
}

// A termination signal while the check copies a large chosen file, or the large log beside
// it, ends the copy within two seconds: the check refuses the file, and the private copy
// is gone.
TEST_F(SessionFileTest, AStopRequestEndsTheCopyOfAChosenFileOrItsLog)
{
    using namespace ChosenFileFixtures;
    const QString largeFile = file("large.session");
    writeNewest(largeFile);
    ASSERT_TRUE(QFile(largeFile).resize(ReadOnlySessionFile::maxBytes));
    const QString largeLog = file("logged.session");
    writeClosedWriteAheadLogSession(largeLog);
    ASSERT_TRUE(makeSparse(largeLog + "-wal", ReadOnlySessionFile::maxBytes));

    for (const auto& [chosen, copied] : {std::pair{largeFile, "session"}, std::pair{largeLog, "session-wal"}}) {
        SCOPED_TRACE(chosen.toStdString());
        QTemporaryDir temporary;
        ChildProcess::Outcome checked;
        {
            // Signals the child once its copy has come some way.
            const SignalOnCopy signaller(temporary.path(), QString::fromLatin1(copied), (qint64(64) << 20) + 1);
            checked = checkInChild(*worker, chosen, temporary.path());
        }
        ASSERT_EQ(checked.status, "exit 0");
        const QStringList answer = QString::fromStdString(checked.answer).split('\n');
        ASSERT_GE(answer.size(), 3) << checked.answer;
        EXPECT_EQ(answer[0], "1");
        EXPECT_LT(answer[1].toInt(), 2000);
        EXPECT_TRUE(answer.mid(2).join('\n').contains("stopped: the program is stopping")) << checked.answer;
        EXPECT_EQ(entries(temporary.path()), QStringList());
    }
}

// A termination signal while the check reads a chosen file in write-ahead-log mode, once its
// copy is made: the copy is written to (its log taken in), yet the check gives up within two
// seconds like the check of any other file, and the private copy is gone.
TEST_F(SessionFileTest, AStopRequestEndsTheCheckOfAChosenFileInWriteAheadLogMode)
{
    using namespace ChosenFileFixtures;
    const QString chosen = file("logged-rows.session");
    writeNewest(chosen, 4096, 3);
    {
        // Millions of band rows of the first snapshot: reading them all takes seconds.
        SqLiteDatabase writer(chosen, SqLiteDatabase::OpenMode::ReadWriteCreate);
        writer.execute("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000000) "
                       "INSERT INTO GraphicEqualiserBand (snapshotId, equaliserNumber, bandNumber, gain) "
                       "SELECT 1, i % 16, i / 16, (i % 30) - 15.0 FROM n; COMMIT;");
        writer.execute("PRAGMA journal_mode = WAL;");
    }
    ASSERT_TRUE(ReadOnlySessionFile::inWriteAheadLogMode(chosen));
    QTemporaryDir temporary;
    ChildProcess::Outcome checked;
    {
        // Signals the child a moment after its copy is whole, while it reads the copy.
        const SignalOnCopy signaller(temporary.path(), QStringLiteral("session"), QFileInfo(chosen).size(),
                                     std::chrono::milliseconds(100));
        checked = checkInChild(*worker, chosen, temporary.path());
    }
    ASSERT_EQ(checked.status, "exit 0");
    // Refused as stopped, not read to the end and taken.
    const QStringList answer = QString::fromStdString(checked.answer).split('\n');
    EXPECT_EQ(answer.value(0), "1") << checked.answer;
    EXPECT_LT(answer.value(1).toInt(), 2000) << checked.answer;
    EXPECT_TRUE(answer.mid(2).join('\n').contains("interrupted")) << checked.answer;
    EXPECT_EQ(entries(temporary.path()), QStringList());
}

// A FIFO and a session file given the chosen path in turn, again and again, while the check
// runs over and over: the check never blocks on the FIFO, whichever it finds at the path when,
// since it reads only the file it opened and checked.
TEST_F(SessionFileTest, TheCheckReadsTheFileItOpenedWhenAFifoTakesThePathMeanwhile)
{
    using namespace ChosenFileFixtures;
    const QString chosen = file("chosen.session");
    const QString regular = file("regular.template");
    const QString fifo = file("fifo.template");
    writeNewest(regular, 4096, 3);
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QFile::copy(regular, chosen));
    QTemporaryDir temporary;

    std::atomic<bool> swapping{true};
    std::thread swapper([&] {
        const QByteArray target = QFile::encodeName(chosen);
        const QByteArray staged = QFile::encodeName(file("staged"));
        for (bool toFifo = true; swapping; toFifo = !toFifo) {
            ::link(QFile::encodeName(toFifo ? fifo : regular).constData(), staged.constData());
            ::rename(staged.constData(), target.constData());
        }
    });
    const ChildProcess::Outcome checked = ChildProcess::run(
        [&] {
            qputenv("TMPDIR", QFile::encodeName(temporary.path()));
            const LogCapture quiet;
            int accepted = 0;
            int refused = 0;
            QElapsedTimer running;
            running.start();
            while (running.elapsed() < 3000)
                ++(worker->checkSessionSchema(QUrl::fromLocalFile(chosen)) == 0 ? accepted : refused);
            return std::to_string(accepted) + " " + std::to_string(refused);
        },
        std::chrono::seconds(15));
    swapping = false;
    swapper.join();
    // A check that blocked is let go.
    releaseFifo(chosen);
    ASSERT_EQ(checked.status, "exit 0");
    const QStringList counts = QString::fromStdString(checked.answer).split(' ');
    ASSERT_EQ(counts.size(), 2) << checked.answer;
    EXPECT_GT(counts[0].toInt() + counts[1].toInt(), 10) << checked.answer;
    EXPECT_EQ(entries(temporary.path()), QStringList());
}

} // namespace
