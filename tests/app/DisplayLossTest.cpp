#include "app/DisplayLoss.h"

#include "tests/support/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt's X11 platform says that the display went away, in the main thread (its event connection)
// or in another (the render thread's GL calls), and would then run exit() there. The stop set
// runs once, in the main thread, and the process ends with the status of its own; the other
// thread never returns to its exit(). A main thread that does not come (it waits for the render
// thread) leaves the stop to the render thread. Any other warning passes on and stops nothing.
// Each case runs in a child process, which the stop ends.
TEST(DisplayLossTest, TheWordThatTheDisplayWentAwayRunsTheStopOnceInTheMainThreadAndEndsWithItsStatus)
{
    EXPECT_TRUE(DisplayLoss::saysDisplayLost(QStringLiteral("The X11 connection broke (error 1). Did the X11 server die?")));
    EXPECT_TRUE(DisplayLoss::saysDisplayLost(QStringLiteral("The X11 connection broke: I/O error (code 1)")));
    EXPECT_FALSE(DisplayLoss::saysDisplayLost(QStringLiteral("QXcbConnection: XCB error: 3 (BadWindow)")));

    struct Case
    {
        const char* name;
        bool fromAnotherThread;
        // The main thread delivers the posted stop (rather than waiting for the render thread).
        bool mainThreadComes;
        const char* warning;
        const char* stoppedIn;
    };
    const Case cases[] = {
        {"in the main thread", false, true, "The X11 connection broke (error 1). Did the X11 server die?", "main\n"},
        {"in the render thread", true, true, "The X11 connection broke: I/O error (code 1)", "main\n"},
        {"in the render thread, the main thread waiting for it", true, false,
         "The X11 connection broke: I/O error (code 1)", "other\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString marker = QDir(folder.path()).filePath(QStringLiteral("stopped"));
        const ChildProcess::Outcome outcome = ChildProcess::run(
            [&] {
                DisplayLoss displayLoss;
                displayLoss.setStop([&marker](bool inMainThread) {
                    QFile file(marker);
                    file.open(QIODevice::WriteOnly | QIODevice::Append);
                    const bool main = QThread::currentThread() == QCoreApplication::instance()->thread();
                    file.write(main == inMainThread ? (main ? "main\n" : "other\n") : "told wrongly\n");
                });
                qWarning("The X11 server answers as ever");
                if (QFile::exists(marker))
                    return std::string("stopped by another warning");
                if (!c.fromAnotherThread) {
                    qWarning("%s", c.warning);
                    return std::string("returned to exit()");
                }
                std::thread render([&c] { qWarning("%s", c.warning); });
                render.detach();
                // The stop comes as a call posted to the application. Only posted calls are
                // delivered: the child shares the parent's connection to the X server.
                for (int turn = 0; turn < 2000; ++turn) {
                    if (c.mainThreadComes)
                        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                }
                return std::string("never stopped");
            },
            std::chrono::seconds(30));
        EXPECT_EQ(outcome.status, "exit " + std::to_string(DisplayLoss::Status)) << outcome.answer;
        EXPECT_EQ(outcome.answer, "");
        EXPECT_EQ(bytesOf(marker), QByteArray(c.stoppedIn));
    }
}
