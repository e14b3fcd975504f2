#include "tests/support/QStringPrinter.h"

#include "common/FolderSync.h"
#include "common/ReplacingFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ChosenFileFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <utility>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

using Kestrune::Common::FolderSync;
using Kestrune::Common::ReplacingFile;

namespace {

constexpr std::chrono::seconds kChildBound(20);
constexpr uid_t kNobody = 65534;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

bool writeFile(const QString& path, const QByteArray& bytes, mode_t mode)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size()
        && (file.close(), ::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

mode_t modeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// A written file takes the chosen file's place whole: a new one with the permissions the
// umask lets through, one that replaces a file with that file's, and through a link the file
// the link leads to, the link staying. Nothing else is left in the folder.
TEST(ReplacingFileTest, AWrittenFileTakesTheChosenOnesPlaceWithItsPermissions)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    ASSERT_TRUE(writeFile(at("kept-mode"), "an earlier export, longer than the new one", 0640));
    ASSERT_TRUE(writeFile(at("linked"), "an earlier export", 0600));
    ASSERT_TRUE(ChosenFileFixtures::makeLink(at("link"), at("linked")));
    // Links to files not there yet, one relative, one through a second link.
    ASSERT_EQ(::symlink("made-by-link", QFile::encodeName(at("dangling")).constData()), 0);
    ASSERT_TRUE(ChosenFileFixtures::makeLink(at("chain"), at("chained")));
    ASSERT_TRUE(ChosenFileFixtures::makeLink(at("chained"), at("made-by-chain")));
    const mode_t umask = ::umask(027);
    const struct
    {
        const char* chosen;
        const char* written; // where the bytes end up
        mode_t mode;
    } cases[] = {
        {"new", "new", 0640},
        {"kept-mode", "kept-mode", 0640},
        {"link", "linked", 0600},
        {"dangling", "made-by-link", 0640},
        {"chain", "made-by-chain", 0640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ReplacingFile file(at(c.chosen));
        QString reason;
        ASSERT_TRUE(file.open(reason)) << qPrintable(reason);
        EXPECT_TRUE(file.commit("new", reason)) << qPrintable(reason);
        EXPECT_EQ(bytesOf(at(c.written)), "new");
        EXPECT_EQ(modeOf(at(c.written)), S_IFREG | c.mode);
    }
    ::umask(umask);
    for (const char* link : {"link", "dangling", "chain", "chained"})
        EXPECT_TRUE(QFileInfo(at(link)).isSymLink()) << link;
    EXPECT_EQ(entries(dir), QStringList({"chain", "chained", "dangling", "kept-mode", "link", "linked", "made-by-chain",
                                         "made-by-link", "new"}));
}

// What cannot be replaced as writing over it could is refused at once with the real reason,
// and left as it was: nothing is opened but a regular file, and no new file is left.
TEST(ReplacingFileTest, WhatCannotBeWrittenOverIsRefusedWithItsReason)
{
    using namespace ChosenFileFixtures;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QString notRegular = QStringLiteral("it is not a regular file");
    const struct
    {
        const char* name;
        std::function<bool(const QString&)> make;
        QString chosen; // the path in the folder when empty
        QString reason;
    } cases[] = {
        {"fifo", makeFifo, {}, notRegular},
        {"link-to-fifo", [&](const QString& path) { return makeLink(path, at("fifo")); }, {}, notRegular},
        {"full", [](const QString& path) { return makeLink(path, "/dev/full"); }, {}, notRegular},
        {"folder", [](const QString& path) { return QDir().mkpath(path); }, {}, notRegular},
        {"under-a-file", [](const QString& path) { return writeFile(path, "x", 0644); }, at("under-a-file/new"),
         QStringLiteral("Not a directory")},
        {"missing-folder", [](const QString&) { return true; }, at("missing-folder/new"),
         QStringLiteral("No such file or directory")},
        // A link is followed as an open for writing would follow it, and stays a link.
        {"link-into-missing-folder", [&](const QString& path) { return makeLink(path, at("nowhere/new")); }, {},
         QStringLiteral("No such file or directory")},
        {"link-to-folder-path",
         [&](const QString& path) {
             return ::symlink("nowhere-folder/", QFile::encodeName(path).constData()) == 0;
         },
         {},
         QStringLiteral("Is a directory")},
        // A folder that is there but takes no file answers as if it were not.
        {"proc", [](const QString&) { return true; }, QStringLiteral("/proc/exported.preset"),
         QStringLiteral("its folder takes no new files")},
        {"unnamed", [](const QString&) { return true; }, QStringLiteral(""), QStringLiteral("no file was named")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.chosen.isNull() ? at(c.name) : c.chosen;
        ASSERT_TRUE(c.make(at(c.name)));
        const QStringList before = entries(dir);
        const ChildProcess::Outcome outcome = ChildProcess::run(
            [&] {
                ReplacingFile file(path);
                QString reason;
                return (file.open(reason) ? QStringLiteral("opened") : reason).toStdString();
            },
            kChildBound);
        releaseFifo(at("fifo"));
        EXPECT_EQ(outcome.status, "exit 0");
        EXPECT_EQ(outcome.answer, c.reason.toStdString());
        EXPECT_EQ(entries(dir), before);
    }
    EXPECT_EQ(bytesOf(at("under-a-file")), "x");
}

// A file its user may only read is not replaced, though its folder would take a new file:
// writing over it could not have changed it either. Run as "nobody" when the tests run as
// root, whom no mode stops.
TEST(ReplacingFileTest, AFileTheUserMayOnlyReadIsNotReplaced)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("read-only"));
    ASSERT_TRUE(writeFile(path, "an earlier export", 0444));
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(dir.path()).constData(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    }
    const ChildProcess::Outcome outcome = ChildProcess::run(
        [&] {
            if (root && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
                return std::string("cannot become nobody");
            ReplacingFile file(path);
            QString reason;
            return (file.open(reason) ? QStringLiteral("opened") : reason).toStdString();
        },
        kChildBound);
    EXPECT_EQ(outcome.answer, "Permission denied");
    EXPECT_EQ(bytesOf(path), "an earlier export");
    EXPECT_EQ(entries(dir), QStringList{"read-only"});
}

// The new file of an export that was stopped by force (here the process ends itself with
// SIGKILL while writing), bearing a name no session copy takes, is removed by the next
// export into that folder. A file a living export still writes stays and is still put in
// place, and nothing that is not unmistakably such a leftover is touched.
TEST(ReplacingFileTest, TheNextExportRemovesTheNewFileOfOneStoppedByForce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&dir](const QString& name) { return dir.filePath(name); };
    ASSERT_TRUE(writeFile(at("session"), "an earlier export", 0644));

    for (int run = 0; run < 2; ++run) {
        const ChildProcess::Outcome killed = ChildProcess::run(
            [&] {
                ReplacingFile file(at("session"));
                QString reason;
                if (!file.open(reason))
                    return reason.toStdString();
                ::raise(SIGKILL);
                return std::string("still running");
            },
            kChildBound);
        ASSERT_EQ(killed.status, "signal 9");
    }
    // The second run, once it had made its own file, removed the first one's.
    const QStringList leftovers = entries(dir).filter(QStringLiteral(".session"));
    ASSERT_EQ(leftovers.size(), 1) << qPrintable(entries(dir).join(", "));
    for (const QString& name : leftovers) {
        // Not a name the session file's own copies take (".session-XXXXXX" and the like).
        EXPECT_TRUE(name.startsWith(QStringLiteral(".session") + ReplacingFile::ExportMark)) << qPrintable(name);
        EXPECT_FALSE(ReplacingFile::inUse(at(name)));
    }

    // Names that only look like a leftover, or are no file of this user's alone.
    const QString like = QStringLiteral(".lookalike") + ReplacingFile::ExportMark;
    ASSERT_TRUE(writeFile(at(like + "abcde"), "five letters", 0644));
    ASSERT_TRUE(writeFile(at(like + "abcdefg"), "seven letters", 0644));
    ASSERT_TRUE(writeFile(at(".session-new-abcdef"), "a session copy", 0644));
    ASSERT_TRUE(writeFile(at("notes.txt"), "the user's", 0644));
    ASSERT_TRUE(QDir().mkpath(at(like + "folder")));
    ASSERT_TRUE(ChosenFileFixtures::makeFifo(at(like + "fifo00")));
    ASSERT_TRUE(writeFile(at("linked"), "a file with a second name", 0644));
    ASSERT_EQ(::link(QFile::encodeName(at("linked")).constData(), QFile::encodeName(at(like + "second")).constData()), 0);
    ASSERT_TRUE(ChosenFileFixtures::makeLink(at(like + "symlnk"), at("notes.txt")));

    // A living export into the same folder, of this very process.
    ReplacingFile living(at("other"));
    QString reason;
    ASSERT_TRUE(living.open(reason)) << qPrintable(reason);
    const QStringList before = entries(dir);

    ReplacingFile next(at("session"));
    ASSERT_TRUE(next.open(reason)) << qPrintable(reason);
    ASSERT_TRUE(next.commit("the next export", reason)) << qPrintable(reason);
    QStringList expected = before;
    for (const QString& name : leftovers)
        expected.removeAll(name);
    EXPECT_EQ(entries(dir), expected);
    EXPECT_EQ(bytesOf(at("session")), "the next export");

    const QStringList livingFile = expected.filter(QStringLiteral(".other") + ReplacingFile::ExportMark);
    ASSERT_EQ(livingFile.size(), 1);
    EXPECT_TRUE(ReplacingFile::inUse(at(livingFile.front())));
    ASSERT_TRUE(living.commit("the living export", reason)) << qPrintable(reason);
    EXPECT_EQ(bytesOf(at("other")), "the living export");
    expected.removeAll(livingFile.front());
    expected.append(QStringLiteral("other"));
    expected.sort();
    QStringList after = entries(dir);
    after.sort();
    EXPECT_EQ(after, expected);
    EXPECT_EQ(bytesOf(at(like + "second")), "a file with a second name");
}

// Once the new file has taken the chosen one's place, the folder that holds it is flushed:
// the folder of the file a link leads to, not the link's, and only after the rename.
TEST(ReplacingFileTest, TheFolderOfTheReplacedFileIsFlushedAfterTheRename)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(dir.filePath("links")) && QDir().mkpath(dir.filePath("files")));
    const QString file = dir.filePath("files/show.preset");
    ASSERT_TRUE(writeFile(file, "an earlier export", 0644));
    ASSERT_TRUE(ChosenFileFixtures::makeLink(dir.filePath("links/show.preset"), file));

    std::vector<std::pair<QString, QByteArray>> flushed;
    FolderSync::setObserver([&](const QString& folder) { flushed.emplace_back(folder, bytesOf(file)); });
    for (const char* content : {"refused", "exported"}) {
        ReplacingFile export_(dir.filePath("links/show.preset"));
        QString reason;
        ASSERT_TRUE(export_.open(reason)) << qPrintable(reason);
        if (QByteArray(content) == "exported") {
            EXPECT_TRUE(export_.commit(content, reason)) << qPrintable(reason);
        }
    }
    FolderSync::setObserver({});
    ASSERT_EQ(flushed.size(), 1u);
    EXPECT_EQ(flushed.front().first, QFileInfo(file).absolutePath());
    EXPECT_EQ(flushed.front().second, "exported");
}

} // namespace
