/*
 * Tests a note of lost statements that is written beside a working session file and used up by the
 * first take. The fixture gives each test its own temporary folder and derives the working path
 * and the note's path from it; the working file itself is not created, so the note hangs on the
 * path alone. One test follows a note through write and take, the other puts foreign content under
 * the note's name and expects no result, one warning and a free name again, save for a folder.
 */
#include "database/sqlite/LostChangesNote.h"

#include "tests/support/LogCapture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using Kestrune::Database::LostChangesNote;

namespace {

class LostChangesNoteTest : public ::testing::Test
{
protected:
    // The members are initialised in the order they are declared: working needs dir, and note
    // needs working, so this order has to stay.
    QTemporaryDir dir;
    QString working = dir.filePath(".autosave.session");
    QString note = LostChangesNote::pathBeside(working);
};

// A note written at a stop is read once, whole, by the next start, and is gone after it; a
// later note takes an older one's place.
TEST_F(LostChangesNoteTest, IsReadOnceAsWritten)
{
    EXPECT_EQ(note, dir.filePath(".autosave.lost-changes"));
    EXPECT_FALSE(LostChangesNote::take(working));

    const QDateTime when = QDateTime::fromString("2026-12-16T21:30:05.250Z", Qt::ISODateWithMs);
    // The two notes differ in count, time and reason, so anything left of the older one would show
    // in the checks below.
    ASSERT_TRUE(LostChangesNote::write(working, {7, when.addDays(-1), "older"}));
    ASSERT_TRUE(LostChangesNote::write(working, {3, when, "another program holds a lock on it"}));
    // The name begins with a dot, so without QDir::Hidden the listing would come back empty.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{".autosave.lost-changes"})
        << "nothing else is left beside it";

    LogCapture log;
    const auto lost = LostChangesNote::take(working);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->count, 3);
    // The quarter of a second in the time has to survive the round trip, not just whole seconds.
    EXPECT_EQ(lost->time, when);
    EXPECT_EQ(lost->reason, "another program holds a lock on it");
    EXPECT_FALSE(QFileInfo::exists(note));
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1) << "the log says it too";
    EXPECT_FALSE(LostChangesNote::take(working));
}

// Whatever else is found under the note's name is not taken for a loss, and is removed unread
// (a folder is left as it is); nothing outside the note is read or touched.
TEST_F(LostChangesNoteTest, WhatIsNoNoteOfTheProgramsIsNotReadAsOne)
{
    const QString elsewhere = dir.filePath("elsewhere.txt");
    const auto writeNote = [this](const QByteArray& bytes) {
        QFile file(note);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> cases{
        {"empty", [&] { writeNote(""); }},
        {"not a note", [&] { writeNote("garbage"); }},
        {"no count", [&] { writeNote(R"({"time":"2026-12-16T21:30:05Z","reason":"x"})"); }},
        {"no time", [&] { writeNote(R"({"statements":3,"reason":"x"})"); }},
        {"too large",
         [&] {
             // Count and time are well formed here and the filler alone is MaxBytes long, so with
             // the JSON around it the note is over the limit and its size is the only ground to
             // refuse it.
             writeNote(R"({"statements":3,"time":"2026-12-16T21:30:05Z","reason":")"
                       + QByteArray(LostChangesNote::MaxBytes, 'x') + "\"}");
         }},
        {"a link to a note elsewhere",
         [&] {
             QFile other(elsewhere);
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write(R"({"statements":3,"time":"2026-12-16T21:30:05Z","reason":"x"})");
             other.close();
             ASSERT_TRUE(QFile::link(elsewhere, note));
         }},
    };
    for (const auto& found : cases) {
        SCOPED_TRACE(found.first);
        found.second();
        LogCapture log;
        EXPECT_FALSE(LostChangesNote::take(working));
        // QFileInfo::exists follows links and is false for a dangling one, so a link left behind
        // is asked for separately.
        EXPECT_FALSE(QFileInfo::exists(note) || QFileInfo(note).isSymLink()) << "removed";
        EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);
    }
    EXPECT_TRUE(QFileInfo(elsewhere).isFile()) << "the link's file is left alone";

    ASSERT_TRUE(QDir(dir.path()).mkdir(".autosave.lost-changes"));
    EXPECT_FALSE(LostChangesNote::take(working));
    EXPECT_TRUE(QFileInfo(note).isDir());
    EXPECT_FALSE(LostChangesNote::write(working, {1, QDateTime::currentDateTime(), "x"})) << "a folder is not replaced";
}

} // namespace
