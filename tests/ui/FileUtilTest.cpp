/*
 * Puts FileUtil's questions about files and folders to real temporary folders: whether a URL names
 * something that exists locally, where a file dialog opens, why a folder takes no file and which
 * platform flushes its buffers. The tests create the files they need first and then compare the
 * answers. The one on start folders also moves the process's current folder and puts it back at
 * the end.
 */
#include "ui/FileUtil.h"

#include "tests/support/QStringPrinter.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Kestrune::Core::HardwarePlatform;

namespace {

TEST(FileUtilTest, OnlyLocalFileUrlsOfExistingFilesExist)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("show.session")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    const FileUtil util;
    EXPECT_TRUE(util.fileExists(QUrl::fromLocalFile(file.fileName())));
    // The false rows each fail for a reason of their own: a missing path, another scheme, an empty
    // URL, a file URL without a path and a path without a scheme. The last row shows that an
    // existing folder counts as well.
    const struct
    {
        const char* url;
        bool exists;
    } cases[] = {
        {"file:///no/such", false},
        {"http://x/y", false},
        {"", false},
        {"file:", false},
        // A plain path is no URL of a local file.
        {"/tmp", false},
        {"file:///tmp", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(util.fileExists(QUrl(QString::fromLatin1(c.url))), c.exists);
    }
}

// The file dialogs open where the session is, else in the documents folder, else at home:
// never in the folder the program was started from.
TEST(FileUtilTest, DialogsStartAtThePlaceTheDocumentsOrTheHomeFolder)
{
    TemporaryHome home;
    ASSERT_TRUE(home.isValid());
    const FileUtil util;
    const QUrl homeUrl = QUrl::fromLocalFile(home.path());
    const QUrl documents = QUrl::fromLocalFile(home.filePath(QStringLiteral("Documents")));
    const QString shows = home.filePath(QStringLiteral("shows"));
    ASSERT_TRUE(QDir().mkpath(shows));
    QFile show(QDir(shows).filePath(QStringLiteral("gig.session")));
    ASSERT_TRUE(show.open(QIODevice::WriteOnly));
    show.close();
    const QString before = QDir::currentPath();
    // The current folder is now none of the expected fallbacks, so an answer taken from it would
    // come out as shows instead of home or documents.
    ASSERT_TRUE(QDir::setCurrent(shows));

    const QUrl places[] = {QUrl(), QUrl(QStringLiteral("file:///no/such/folder/x.session")),
                           QUrl(QStringLiteral("http://host/x.session"))};
    for (const QUrl& place : places) {
        SCOPED_TRACE(place.toString().toStdString());
        EXPECT_EQ(util.startFolderFor(place), homeUrl) << "no documents folder: home";
    }
    // The same util answered with home a moment ago. Its answer has to change once the folder
    // exists, so the choice can't be made once and kept.
    ASSERT_TRUE(QDir().mkpath(documents.toLocalFile()));
    for (const QUrl& place : places) {
        SCOPED_TRACE(place.toString().toStdString());
        EXPECT_EQ(util.startFolderFor(place), documents);
    }
    EXPECT_EQ(util.startFolderFor(QUrl::fromLocalFile(show.fileName())), QUrl::fromLocalFile(shows));
    // The session file is gone but its folder is there, which is enough. A folder given as the
    // place, as in the next check, is itself the answer and not its parent.
    EXPECT_EQ(util.startFolderFor(QUrl::fromLocalFile(QDir(shows).filePath("deleted.session"))),
              QUrl::fromLocalFile(shows));
    EXPECT_EQ(util.startFolderFor(QUrl::fromLocalFile(shows)), QUrl::fromLocalFile(shows));
    QDir::setCurrent(before);
}

TEST(FileUtilTest, WriteFailureNamesWhyAFolderTakesNoFileAndLeavesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const FileUtil util;
    EXPECT_EQ(util.writeFailure(dir.path()), "");
    // Hidden entries are listed too, so a leftover whose name begins with a dot would also be
    // noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_FALSE(util.writeFailure(plain.fileName() + QStringLiteral("/home")).isEmpty());
    EXPECT_FALSE(util.writeFailure(dir.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_EQ(util.workingFolder(), QDir::homePath());
}

TEST(FileUtilTest, BuffersAreFlushedOnlyOnAConsole)
{
    // The platform is an argument here, so the console's answer can be checked in a desktop build.
    EXPECT_FALSE(FileUtil::syncFor(HardwarePlatform::Desktop));
    EXPECT_TRUE(FileUtil::syncFor(HardwarePlatform::Console));
    // This build is the desktop software: sync() does nothing.
    EXPECT_EQ(Kestrune::Core::RunningPlatform, HardwarePlatform::Desktop);
    FileUtil::sync();
}

} // namespace
