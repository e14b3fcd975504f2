#include "database/sqlite/LinkedFile.h"

#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace Kestrune::Database;

namespace {

bool link(const QString& leadsTo, const QString& at)
{
    return ::symlink(QFile::encodeName(leadsTo).constData(), QFile::encodeName(at).constData()) == 0;
}

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

} // namespace

// The file a path leads to: itself when no link, the end of a chain of links (relative ones
// read from their own folder), or the file a link names before it is there.
TEST(LinkedFileTest, FollowsLinksToTheFileTheyLeadTo)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkpath("shows/current"));
    const QString show = home.filePath("shows/current/main.session");
    ASSERT_TRUE(touch(show));
    ASSERT_TRUE(link("shows/current/main.session", home.filePath(".autosave.session")));
    ASSERT_TRUE(link(".autosave.session", home.filePath("second-link")));
    ASSERT_TRUE(link(home.filePath("shows/current/later.session"), home.filePath("not-yet")));

    EXPECT_EQ(LinkedFile::target(show), show);
    EXPECT_EQ(LinkedFile::target(home.filePath("none-yet.session")), home.filePath("none-yet.session"));
    EXPECT_EQ(LinkedFile::target(home.filePath(".autosave.session")), home.filePath("shows/current/main.session"));
    EXPECT_EQ(LinkedFile::target(home.filePath("second-link")), home.filePath("shows/current/main.session"));
    EXPECT_EQ(LinkedFile::target(home.filePath("not-yet")), home.filePath("shows/current/later.session"));
}

// Links that go round, lead to a folder or into a folder that is not there give no file, with
// the reason.
TEST(LinkedFileTest, RefusesWhatLeadsToNoFileItCouldWrite)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(link("round-b", home.filePath("round-a")));
    ASSERT_TRUE(link("round-a", home.filePath("round-b")));
    ASSERT_TRUE(QDir(home.path()).mkpath("folder"));
    ASSERT_TRUE(link("folder", home.filePath("to-folder")));
    ASSERT_TRUE(link("gone/file.session", home.filePath("into-nothing")));

    struct Case
    {
        const char* path;
        const char* reason;
    };
    for (const Case& c : {Case{"round-a", "go round or too deep"}, Case{"to-folder", "is no regular file"},
                          Case{"into-nothing", "is not there"}}) {
        SCOPED_TRACE(c.path);
        QString reason;
        EXPECT_TRUE(LinkedFile::target(home.filePath(QString::fromLatin1(c.path)), &reason).isEmpty());
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << reason.toStdString();
    }
}
