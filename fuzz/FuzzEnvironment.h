#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

// What every fuzz target needs before its first input: one Qt application object for the
// whole run, and Qt's log output dropped, since damaged input makes the readers log on
// nearly every call.
namespace FuzzEnvironment {

inline void prepare()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)quiet;
}

// Runs what Qt deferred during an input (deleteLater above all): without an event loop it
// would pile up, and an input that seems to leak makes libFuzzer scan the whole heap for
// leaks after it, which costs far more than the input.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
}

// A template for QTemporaryDir, in memory where the system offers it: for the targets whose
// inputs become files, writing, syncing and removing them on a disk costs far more than the
// code under test.
inline QString scratchTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString folder = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return QDir(folder).filePath(QStringLiteral("mixdesk-fuzz-XXXXXX"));
}

// A broken promise of the code under test: reported and ended like a crash, so that the
// fuzzer keeps the input and the replay fails.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

} // namespace FuzzEnvironment
