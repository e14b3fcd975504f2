/*
 * Checks that a path is read only if it leads to a regular file of limited size, and that other
 * kinds of entry are refused promptly with a reason. One table pairs each kind of entry with its
 * expected reason, and refusal, read and openRegular must all agree with it. The rows share a
 * temporary folder and are made in table order, so a link can point to an earlier row's entry. The
 * second test raises the static stop request and has to clear it again.
 */
#include "tests/support/QStringPrinter.h"

#include "common/ChosenFile.h"
#include "common/StopRequest.h"
#include "tests/support/ChosenFileFixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

using Kestrune::Common::ChosenFile;
using Kestrune::Common::StopRequest;

namespace {

constexpr qint64 kBound = 1024;

// Only a regular file within the bound is read, whatever a link leads to; nothing blocks,
// and the reason says what the file is.
TEST(ChosenFileTest, OnlyRegularFilesWithinTheBoundAreRead)
{
    using namespace ChosenFileFixtures;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    const QString notRegular = QStringLiteral("it is not a regular file");
    const struct
    {
        const char* name;
        // Creates the entry at the path and returns whether that worked; the "missing" row creates
        // nothing and still returns true.
        std::function<bool(const QString&)> make;
        QString reason; // empty: read
    } cases[] = {
        {"bound", [](const QString& path) { return makeSparse(path, kBound, "abc"); }, QString()},
        {"link-to-bound", [&](const QString& path) { return makeLink(path, at("bound")); }, QString()},
        {"over", [](const QString& path) { return makeSparse(path, kBound + 1); },
         QStringLiteral("it is 1025 bytes long, more than the 1024 bytes such a file can have")},
        {"fifo", makeFifo, notRegular},
        {"link-to-fifo", [&](const QString& path) { return makeLink(path, at("fifo")); }, notRegular},
        {"zero", [](const QString& path) { return makeLink(path, "/dev/zero"); }, notRegular},
        {"folder", [](const QString& path) { return QDir().mkpath(path); }, notRegular},
        {"missing", [](const QString&) { return true; }, QStringLiteral("No such file or directory")},
        {"loop", [&](const QString& path) { return makeLink(path, path); }, QStringLiteral("Too many levels of symbolic links")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = at(c.name);
        ASSERT_TRUE(c.make(path));
        EXPECT_EQ(ChosenFile::refusal(path, kBound), c.reason);
        QElapsedTimer clock;
        clock.start();
        // Old content shows that a refused read empties the buffer: the size must be 0, not 3.
        QByteArray bytes("old");
        QString reason;
        EXPECT_EQ(ChosenFile::read(path, kBound, bytes, reason), c.reason.isEmpty());
        EXPECT_EQ(reason, c.reason);
        // The bound is inclusive: 1024 bytes are read whole, while 1025 are refused.
        EXPECT_EQ(bytes.size(), c.reason.isEmpty() ? kBound : 0);
        const int descriptor = ChosenFile::openRegular(path, kBound, reason);
        EXPECT_EQ(descriptor >= 0, c.reason.isEmpty());
        // An opened descriptor belongs to the caller, so it is closed here.
        if (descriptor >= 0)
            ::close(descriptor);
        // By default, opening a FIFO without a writer blocks, and /dev/zero has no end.
        EXPECT_LT(clock.elapsed(), 5000);
    }
}

// A stop request ends a read at its next block; the file is then not taken.
TEST(ChosenFileTest, AStopRequestEndsARead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(ChosenFileFixtures::makeSparse(path, 10));
    // Raised before the read starts, so the result doesn't depend on timing, even for 10 bytes.
    StopRequest::raise();
    QByteArray bytes;
    QString reason;
    EXPECT_FALSE(ChosenFile::read(path, kBound, bytes, reason));
    // Cleared before the second read, which would otherwise be stopped too.
    StopRequest::clear();
    EXPECT_EQ(reason, QStringLiteral("the program is stopping"));
    EXPECT_TRUE(ChosenFile::read(path, kBound, bytes, reason));
    EXPECT_EQ(bytes, QByteArray(10, '\0'));
}

} // namespace
