/*
 * Gathers version facts as label and value pairs and logs them in two groups. apiDetails() asks
 * the libraries in use, while buildDetails() mostly reports values fixed at compile time.
 * printSystemInfo() passes both lists to one printer, which keeps their order.
 */
#include "app/SystemInfo.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QtGlobal>

#include <sqlite3.h>

#ifndef MIXDESK_VERSION
// A build that defines no version still compiles and logs "unknown".
#define MIXDESK_VERSION "unknown"
#endif
#ifndef MIXDESK_BUILD_TYPE
#define MIXDESK_BUILD_TYPE "unknown"
#endif

namespace {
// Clang is tested first because it defines __GNUC__ too and would otherwise be reported as GCC.
QString compiler()
{
#if defined(__clang__)
    return QStringLiteral("Clang %1").arg(QStringLiteral(__clang_version__));
#elif defined(__GNUC__)
    return QStringLiteral("GCC %1.%2.%3").arg(__GNUC__).arg(__GNUC_MINOR__).arg(__GNUC_PATCHLEVEL__);
#else
    return QStringLiteral("unknown");
#endif
}

void printLines(const char* heading, const SystemInfoLines& lines)
{
    qInfo("%s", heading);
    for (const auto& line : lines)
        qInfo("%s: %s", qPrintable(line.first), qPrintable(line.second));
}
} // namespace

SystemInfoLines apiDetails()
{
    // The Qt version appears twice because a shared library can be newer than the headers compiled
    // against.
    return {
        {QStringLiteral("Qt run time"), QString::fromLatin1(qVersion())},
        {QStringLiteral("Qt build time"), QStringLiteral(QT_VERSION_STR)},
        {QStringLiteral("SQLite library"), QString::fromLatin1(sqlite3_libversion())},
        {QStringLiteral("Operating system"),
         QStringLiteral("%1 (%2 %3, %4)")
             .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                  QSysInfo::currentCpuArchitecture())},
    };
}

SystemInfoLines buildDetails()
{
    return {
        {QStringLiteral("Program"),
         QStringLiteral("%1 %2").arg(QCoreApplication::applicationName(), QStringLiteral(MIXDESK_VERSION))},
        {QStringLiteral("Build type"), QStringLiteral(MIXDESK_BUILD_TYPE)},
        {QStringLiteral("Compiler"), compiler()},
    };
}

void printSystemInfo()
{
    printLines("API details", apiDetails());
    printLines("Build details", buildDetails());
}
