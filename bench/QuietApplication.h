#pragma once

#include "app/ConsoleApplication.h"
#include "tests/support/TemporaryHome.h"

#include <QtGlobal>

// The program's application object for a benchmark, made once per program: in a home of its
// own (replaced before the application exists, so that nothing sees the real one), its log
// silenced so that it does not weigh on the figures.
inline void prepareQuietApplication(const char* programName)
{
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(programName), nullptr};
    static TemporaryHome home;
    static ConsoleApplication application(argc, argv);
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Q_UNUSED(previous);
}
