#include "tests/support/QStringPrinter.h"

#include "common/ReplacingFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ChosenFileFixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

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
    EXPECT_TRUE(QFileInfo(at("link")).isSymLink());
    EXPECT_EQ(entries(dir), QStringList({"kept-mode", "link", "linked", "new"}));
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

} // namespace
