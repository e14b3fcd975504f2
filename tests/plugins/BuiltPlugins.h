#pragma once

#include <QLatin1String>
#include <QString>

// The test plug-ins as built beside the test program ("core_echo", "ui_echo", ...).
inline QString builtPlugin(const char* name)
{
    return QStringLiteral(MIXDESK_TEST_PLUGIN_DIR "/lib%1.dylib").arg(QLatin1String(name));
}

// What stands before the first entry of a load report and after every entry.
inline QString loadReportSeparator()
{
    return QLatin1Char('\n') + QString(84, QLatin1Char('='));
}
