/*
 * Tests a rename that must not overwrite: a move succeeds onto a free name and otherwise fails
 * with its cause in errno, leaving things as they were. The tests run the same checks for each
 * entry of kWays, so both ways are held to one result, and each round has a fresh temporary
 * folder, so nothing carries over from the round before. Before a move that should fail, errno is
 * set to zero, and it is read right after the move, before file checks can change it.
 */
#include "database/sqlite/NoReplaceRename.h"

#include "tests/support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

#include <unistd.h>

using namespace Kestrune::Database;

namespace {

// A file that cannot be opened reads as empty; the callers compare with text that is not empty, so
// a missing file still fails their checks.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function returns, so its bytes are written out before a test moves
// it.
bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

struct WayCase
{
    const char* name;
    NoReplaceRename::Way way;
};

// The second way is asked for by name so that it is tested even on a file system where the first
// one would not need it.
const WayCase kWays[] = {{"renameat2 or what the file system takes", NoReplaceRename::Way::Any},
                         {"link then unlink", NoReplaceRename::Way::LinkThenUnlink}};

} // namespace

// Onto a free name the file moves whole, its old name gone, by either way.
TEST(NoReplaceRenameTest, MovesTheFileOntoAFreeName)
{
    for (const WayCase& c : kWays) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString from = folder.filePath(".session-new-abc123");
        const QString to = folder.filePath(".autosave.session");
        ASSERT_TRUE(write(from, "written anew"));

        ASSERT_TRUE(NoReplaceRename::move(from, to, c.way)) << qt_error_string(errno).toStdString();
        EXPECT_FALSE(QFileInfo::exists(from));
        EXPECT_EQ(bytesOf(to), QByteArray("written anew"));
        // An old name left behind after the link step would show here as a second entry.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".autosave.session"});
    }
}

// Whatever is at the name (the user's file, a link, even one that leads nowhere) stays as it
// is, and so does the file that was to move: the move fails with EEXIST.
TEST(NoReplaceRenameTest, LeavesWhatIsAtTheNameAndFailsWithEexist)
{
    enum class AtName { File, Link, DanglingLink };
    struct Case
    {
        const char* name;
        AtName atName;
    };
    for (const WayCase& way : kWays) {
        for (const Case& c : {Case{"file", AtName::File}, Case{"link", AtName::Link},
                              Case{"dangling link", AtName::DanglingLink}}) {
            SCOPED_TRACE(std::string(way.name) + ", " + c.name);
            QTemporaryDir folder;
            ASSERT_TRUE(folder.isValid());
            const QString from = folder.filePath(".session-new-abc123");
            const QString to = folder.filePath(".autosave.session");
            const QString users = folder.filePath("users.session");
            ASSERT_TRUE(write(from, "written anew"));
            if (c.atName == AtName::File) {
                ASSERT_TRUE(write(to, "the user's own"));
            } else {
                if (c.atName == AtName::Link)
                    ASSERT_TRUE(write(users, "the user's own"));
                // The link is relative and so leads to users.session in the same folder. Making a
                // link does not need its target, which is how the dangling case arises: only the
                // Link case wrote that file.
                ASSERT_EQ(::symlink("users.session", QFile::encodeName(to).constData()), 0);
            }

            errno = 0;
            EXPECT_FALSE(NoReplaceRename::move(from, to, way.way));
            EXPECT_EQ(errno, EEXIST);
            EXPECT_EQ(bytesOf(from), QByteArray("written anew")) << "the file to move where it was";
            if (c.atName == AtName::File) {
                EXPECT_FALSE(QFileInfo(to).isSymLink());
                EXPECT_EQ(bytesOf(to), QByteArray("the user's own"));
            } else {
                EXPECT_TRUE(QFileInfo(to).isSymLink()) << "the link stays a link";
                // Qt gives the target as an absolute path although the link holds a relative one,
                // so it can be compared with the full path.
                EXPECT_EQ(QFileInfo(to).symLinkTarget(), users);
            }
            if (c.atName == AtName::Link) {
                EXPECT_EQ(bytesOf(users), QByteArray("the user's own"));
            }
            if (c.atName == AtName::DanglingLink) {
                EXPECT_FALSE(QFileInfo::exists(users)) << "nothing made through the link";
            }
        }
    }
}

// A file that is not there fails as the system says, by either way, and nothing appears.
TEST(NoReplaceRenameTest, AMissingFileFailsAndMakesNothing)
{
    for (const WayCase& c : kWays) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString to = folder.filePath(".autosave.session");
        errno = 0;
        EXPECT_FALSE(NoReplaceRename::move(folder.filePath("missing"), to, c.way));
        EXPECT_EQ(errno, ENOENT);
        EXPECT_FALSE(QFileInfo::exists(to));
        // A dangling link would pass the check above, because exists looks at what the link leads
        // to.
        EXPECT_FALSE(QFileInfo(to).isSymLink());
    }
}
