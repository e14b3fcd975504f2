#include "database/sqlite/SessionFileLeftovers.h"
#include "database/sqlite/TemporarySessionFile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Kestrune::Database;

namespace {

QStringList entriesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

enum class Made
{
    // A copy stopped half-way: the file with the journal SQLite was writing.
    PartialCopy,
    // A file of the program's naming made and not yet written.
    Empty,
    // A journal whose file went before it.
    JournalOnly,
    // A second name of the working file.
    WorkingFileLink,
    // The previous working file under its second name: the loaded file had taken its place.
    FormerWorkingFile,
    // Names like the program's that are not the program's.
    Foreign,
};

enum class After
{
    Removed,
    KeptAside,
    LeftAlone,
};

} // namespace

// What a killed run left beside the working file goes at the next start, except the session the
// user had before a load: that is kept under a visible name, and logged. Both the names that
// say what a file holds and the older names that do not are cleared; an older name that holds a
// whole file may be either kind and is kept. The working file and anything else stay as they
// were.
TEST(SessionFileLeftoversTest, PartialCopiesAndSecondNamesGoAndTheSessionBeforeAStoppedLoadIsKeptAside)
{
    struct Case
    {
        const char* name;
        Made made;
        After after;
    };
    const Case cases[] = {
        {".session-new-a1B2c3", Made::PartialCopy, After::Removed},
        {".session-new-Empty0", Made::Empty, After::Removed},
        {".session-new-Orphan", Made::JournalOnly, After::Removed},
        {".session-x9Y8z7", Made::PartialCopy, After::Removed},
        {".session-Empty1", Made::Empty, After::Removed},
        {".session-Orphn1", Made::JournalOnly, After::Removed},
        {".session-previous-Link00", Made::WorkingFileLink, After::Removed},
        {".session-Link01", Made::WorkingFileLink, After::Removed},
        {".session-previous-Show00", Made::FormerWorkingFile, After::KeptAside},
        {".session-Show01", Made::FormerWorkingFile, After::KeptAside},
        {".session-toolong", Made::PartialCopy, After::LeftAlone},
        {".session-new-abc", Made::PartialCopy, After::LeftAlone},
        {"session-new-a1B2c3", Made::PartialCopy, After::LeftAlone},
        {".session-new-a1B2c3.bak", Made::Foreign, After::LeftAlone},
    };
    TemporaryHome home;
    const QString documents = home.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    ASSERT_NO_FATAL_FAILURE(write(working, "today's show"));
    ASSERT_NO_FATAL_FAILURE(write(working + "-journal", "its journal"));
    for (const Case& c : cases) {
        const QString path = home.filePath(QString::fromLatin1(c.name));
        switch (c.made) {
        case Made::PartialCopy:
            ASSERT_NO_FATAL_FAILURE(write(path, QByteArray(4096, 'p')));
            ASSERT_NO_FATAL_FAILURE(write(path + "-journal", QByteArray(512, 'j')));
            break;
        case Made::Empty:
            ASSERT_NO_FATAL_FAILURE(write(path, QByteArray()));
            break;
        case Made::JournalOnly:
            ASSERT_NO_FATAL_FAILURE(write(path + "-journal", QByteArray(512, 'j')));
            break;
        case Made::WorkingFileLink:
            ASSERT_EQ(::link(QFile::encodeName(working).constData(), QFile::encodeName(path).constData()), 0);
            break;
        case Made::FormerWorkingFile:
        case Made::Foreign:
            ASSERT_NO_FATAL_FAILURE(write(path, QByteArray("yesterday's show: ") + c.name));
            break;
        }
    }

    LogCapture capture;
    const QStringList kept = SessionFileLeftovers::clear(working);

    const QStringList after = entriesOf(home.path());
    EXPECT_EQ(bytesOf(working), QByteArray("today's show"));
    EXPECT_EQ(bytesOf(working + "-journal"), QByteArray("its journal"));
    QStringList expectedKept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        const QStringList left = after.filter(QRegularExpression("^" + QRegularExpression::escape(name) + "(-journal)?$"));
        if (c.after == After::LeftAlone) {
            EXPECT_FALSE(left.isEmpty());
            continue;
        }
        EXPECT_EQ(left, QStringList());
        const QString path = home.filePath(name);
        if (c.after == After::Removed) {
            if (c.made == Made::WorkingFileLink) {
                EXPECT_TRUE(capture.contains(
                    QtInfoMsg, "Removed " + path + ", a second name of the working session file left by a stopped run"));
            } else if (c.made != Made::JournalOnly) {
                EXPECT_TRUE(
                    capture.contains(QtInfoMsg, "Removed " + path + ", a session file left unfinished by a stopped run"));
            }
            continue;
        }
        // Kept where the file dialogs of the clean session open, under a name that says what it is.
        const auto found = std::find_if(kept.begin(), kept.end(), [&](const QString& keptPath) {
            return bytesOf(keptPath) == QByteArray("yesterday's show: ") + c.name;
        });
        ASSERT_NE(found, kept.end()) << kept.join(' ').toStdString();
        EXPECT_EQ(QFileInfo(*found).absolutePath(), documents);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^autosave\\.before-load-\\d{8}-\\d{6}(-\\d+)?\\.session$"))
                        .match(QFileInfo(*found).fileName())
                        .hasMatch())
            << found->toStdString();
        EXPECT_TRUE(capture.contains(
            QtWarningMsg, "A session load was stopped before it ended; the session open before it was kept as " + *found));
    }
    EXPECT_EQ(kept.size(), 2);
    EXPECT_EQ(entriesOf(documents).size(), 2) << entriesOf(documents).join(' ').toStdString();
    EXPECT_TRUE(capture.messages(QtCriticalMsg).isEmpty());

    // Nothing is left to do at the start after.
    LogCapture again;
    EXPECT_EQ(SessionFileLeftovers::clear(working), QStringList());
    EXPECT_EQ(entriesOf(home.path()), after);
    EXPECT_TRUE(again.messages().isEmpty()) << again.messages().join('\n').toStdString();
}

// The files of a run that still goes on (another instance of the program loading or saving) are
// left alone: a copy it writes, and the second name of the working file it replaces.
TEST(SessionFileLeftoversTest, TheFilesOfARunThatStillGoesOnAreLeftAlone)
{
    TemporaryHome home;
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    ASSERT_NO_FATAL_FAILURE(write(working, "today's show"));
    auto copy = std::make_unique<TemporarySessionFile>(home.path());
    ASSERT_NO_FATAL_FAILURE(write(copy->path(), QByteArray(4096, 'c')));
    ASSERT_NO_FATAL_FAILURE(write(copy->path() + "-journal", QByteArray(512, 'j')));
    const std::unique_ptr<TemporarySessionFile> previous = TemporarySessionFile::keep(working);
    // The loaded file has taken the working file's place: the previous one is only under its
    // second name.
    ASSERT_TRUE(QFile::remove(working));
    ASSERT_NO_FATAL_FAILURE(write(working, "the loaded show"));
    const QStringList before = entriesOf(home.path());
    ASSERT_EQ(before.size(), 4) << before.join(' ').toStdString();
    EXPECT_TRUE(TemporarySessionFile::inUse(copy->path()));
    EXPECT_TRUE(TemporarySessionFile::inUse(previous->path()));
    EXPECT_FALSE(TemporarySessionFile::inUse(working));

    LogCapture capture;
    EXPECT_EQ(SessionFileLeftovers::clear(working), QStringList());
    EXPECT_EQ(entriesOf(home.path()), before);
    EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();

    // Once the copy's run has let go of it (as a killed one does), the next start clears it.
    const QString copyPath = copy->path();
    ASSERT_EQ(::link(QFile::encodeName(copyPath).constData(), QFile::encodeName(copyPath + ".held").constData()), 0);
    copy.reset();
    ASSERT_EQ(::rename(QFile::encodeName(copyPath + ".held").constData(), QFile::encodeName(copyPath).constData()), 0);
    EXPECT_FALSE(TemporarySessionFile::inUse(copyPath));
    SessionFileLeftovers::clear(working);
    EXPECT_FALSE(QFileInfo::exists(copyPath));
    EXPECT_TRUE(QFileInfo::exists(previous->path()));
}

// Only regular files are the program's own: a folder, a pipe or a link under one of its names
// (one that leads to a file, one that leads nowhere) stays where it is, is not announced as a
// session kept from a stopped load, and is never logged as removed.
TEST(SessionFileLeftoversTest, EntriesThatAreNoRegularFilesStayAndAreNeitherKeptNorLoggedAsRemoved)
{
    TemporaryHome home;
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Documents"))));
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    ASSERT_NO_FATAL_FAILURE(write(working, "today's show"));
    const QString target = home.filePath(QStringLiteral("a show of the user's"));
    ASSERT_NO_FATAL_FAILURE(write(target, "the user's show"));
    QStringList made;
    for (const char* prefix : {".session-previous-", ".session-new-", ".session-"}) {
        const QString base = home.filePath(QString::fromLatin1(prefix));
        ASSERT_TRUE(QDir().mkpath(base + "Fold00"));
        ASSERT_NO_FATAL_FAILURE(write(base + "Fold00/inside", "kept inside"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(base + "Pipe00").constData(), 0644), 0);
        ASSERT_TRUE(QFile::link(target, base + "Link00"));
        ASSERT_TRUE(QFile::link(base + "nowhere", base + "Gone00"));
        made << base + "Fold00" << base + "Pipe00" << base + "Link00" << base + "Gone00";
    }
    const QStringList before = entriesOf(home.path());

    LogCapture capture;
    EXPECT_EQ(SessionFileLeftovers::clear(working), QStringList());
    EXPECT_EQ(entriesOf(home.path()), before);
    EXPECT_EQ(entriesOf(home.filePath(QStringLiteral("Documents"))), QStringList());
    EXPECT_EQ(bytesOf(target), QByteArray("the user's show"));
    EXPECT_EQ(bytesOf(working), QByteArray("today's show"));
    for (const QString& path : made) {
        EXPECT_TRUE(capture.contains(QtInfoMsg, path + " is no file the program made; it stays as it is")) << path.toStdString();
    }
    EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty()) << capture.messages().join('\n').toStdString();
    EXPECT_TRUE(capture.messages().filter(QStringLiteral("Removed")).isEmpty()) << capture.messages().join('\n').toStdString();
}
