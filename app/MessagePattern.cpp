#include "app/MessagePattern.h"

#include <QtGlobal>

QString consoleMessagePattern()
{
    return QStringLiteral("%1 %2%3")
        .arg(QStringLiteral("[%{time hh:mm:ss}]"),
             QStringLiteral("%{if-warning}WARNING: %{endif}%{if-critical}CRITICAL: %{endif}"
                            "%{if-fatal}FATAL: %{endif}"),
             QStringLiteral("%{message}"));
}

void installConsoleMessagePattern()
{
    qSetMessagePattern(consoleMessagePattern());
}
