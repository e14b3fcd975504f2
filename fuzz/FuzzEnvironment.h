#pragma once

#include <QCoreApplication>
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

// A broken promise of the code under test: reported and ended like a crash, so that the
// fuzzer keeps the input and the replay fails.
[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz target: %s\n", what);
    std::abort();
}

} // namespace FuzzEnvironment
